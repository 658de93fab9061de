#pragma once
// CPaintDC: the DC of a WM_PAINT handler (BeginPaint ... EndPaint).
#include "platform/framework/DC.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};
