/*
 * Counts the live wait cursors on each thread. The outermost constructor saves the cursor in use,
 * and every constructor and Restore show the hourglass. The last destructor puts back the saved
 * cursor, or the arrow if there was none.
 */
#include "platform/framework/WaitCursor.h"

namespace {
thread_local int t_nWaitCount = 0;
thread_local HCURSOR t_hCursorBefore = nullptr;
}  // namespace

CWaitCursor::CWaitCursor()
{
    if (t_nWaitCount++ == 0)
        t_hCursorBefore = ::GetCursor();
    Show();
}

CWaitCursor::~CWaitCursor()
{
    if (--t_nWaitCount == 0)
        ::SetCursor(t_hCursorBefore != nullptr ? t_hCursorBefore : ::LoadCursorA(nullptr, IDC_ARROW));
}

void CWaitCursor::Restore()
{
    Show();
}

bool CWaitCursor::IsActive()
{
    return t_nWaitCount > 0;
}

void CWaitCursor::Show()
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}
