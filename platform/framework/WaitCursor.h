#pragma once
// CWaitCursor: shows the hourglass for its lifetime; nested ones count.
#include <windows.h>

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore();  // shows it again, e.g. after a message box changed the cursor

    static bool IsActive();
    static void Show();
};
