/*
 * Brackets a WM_PAINT handler with BeginPaint and EndPaint, detaching the DC before EndPaint
 * releases it.
 */
#include "platform/framework/PaintDC.h"

#include "platform/framework/Wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
