#include "program/MainApp.h"

#include "program/MainDlg.h"

BEGIN_MESSAGE_MAP(CMainApp, CWinApp)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

// No application name: the title comes from the program file's name.
CMainApp::CMainApp() = default;

BOOL CMainApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CMainDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;

    // FALSE ends the process now that the main dialog has closed.
    return FALSE;
}
