#pragma once
// CClientDC: a DC on a window's client area, outside WM_PAINT.
#include "platform/framework/DC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);  // NULL: the whole screen
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
