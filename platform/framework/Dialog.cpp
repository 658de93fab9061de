#include "platform/framework/Dialog.h"

#include "platform/framework/MessageMap.h"
#include "platform/framework/WinApp.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

INT_PTR CDialog::DoModal()
{
    // Like a user would expect: a dialog without a parent is still modal to
    // the window in front, so the main dialog cannot be used behind it.
    HWND hWndOwner = GetSafeOwner(m_pParentWnd);
    HookWindowCreate(this);
    const INT_PTR result = ::DialogBoxParamA(AfxGetResourceHandle(), m_lpszTemplateName, hWndOwner,
                                             &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    UnhookWindowCreate();
    if (m_hWnd != nullptr)  // failed before destruction reached us
        Detach();
    return result;
}

void CDialog::EndDialog(int nResult)
{
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCmdMsg(nID, nCode, wParam, lParam))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, wParam, lParam);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM)
{
    // Everything else reaches the dialog through its message map first.
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* pDialog = dynamic_cast<CDialog*>(FromHandlePermanent(hWnd));
    if (pDialog != nullptr && !pDialog->OnInitDialog())
        return FALSE;  // the dialog placed the focus itself
    // The focus goes to the first control through the dialog manager, which
    // also makes a focused push button the default one, as on Windows, so
    // Enter presses the button that has the focus.
    HWND hFirst = reinterpret_cast<HWND>(wParam);
    if (hFirst == nullptr)
        hFirst = ::GetNextDlgTabItem(hWnd, nullptr, FALSE);
    if (hFirst == nullptr)
        return TRUE;
    ::SendMessageA(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFirst), TRUE);
    return FALSE;
}
