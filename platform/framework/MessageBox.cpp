/*
 * Shows a message box titled with the application name and owned by the window CWnd::GetSafeOwner
 * picks; the help ID goes unused.
 */
#include "platform/framework/MessageBox.h"

#include "platform/framework/String.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT)
{
    return ::MessageBoxA(CWnd::GetSafeOwner(nullptr), lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}
