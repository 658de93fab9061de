#pragma once
// Dialog data exchange: DoDataExchange calls the DDX_ functions below, which
// move values between members and controls in the direction UpdateData asks.
#include "platform/framework/String.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members
    CWnd* m_pDlgWnd;
    bool m_bFailed = false;  // set by Fail; the remaining exchanges are skipped

    HWND PrepareCtrl(int nIDC);  // NULL (and failed) when the control is missing
    void Fail() { m_bFailed = true; }
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
// Shown with six significant digits. Text that is not a number is answered
// with "Please enter a number." and leaves the member as it was.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
