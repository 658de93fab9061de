#pragma once
// CWinApp: the one application object. Its constructor registers it;
// AfxWinMain initialises it and runs InitInstance. Profile settings live in
// the application's INI file (the program's name + ".INI").
#include "platform/framework/CmdTarget.h"
#include "platform/framework/String.h"

class CWnd;

// The framework's Help command.
#define ID_HELP 0xE146

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    virtual int Run();  // message loop for a program that keeps a main window

    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) const;
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) const;
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr) const;
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) const;

    // Three-dimensional controls are built into every current Windows.
    BOOL Enable3dControlsStatic() { return TRUE; }
    HICON LoadIcon(UINT nIDResource) const;

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCSTR m_pszAppName = nullptr;      // title of message boxes
    LPCSTR m_pszExeName = nullptr;      // program file name without folder and extension
    LPCSTR m_pszProfileName = nullptr;  // INI file of the profile
    CWnd* m_pMainWnd = nullptr;

    // Fills in the names from the program file; called by AfxWinInit.
    void SetNamesFromModule();

protected:
    void OnHelp();  // no help file ships with the program: nothing to show

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strProfileName;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// The body of WinMain: initialise, InitInstance, then Run or ExitInstance.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
