/*
 * Keeps a pointer to the single application object for the global accessors, and drives start-up.
 * AfxWinMain takes the registered object, and AfxWinInit stores the instance handle, command line
 * and show flag and derives the names from the program file. InitInstance then decides between
 * Run's message loop and an immediate ExitInstance. Profile reads and writes go to the private INI
 * file named after the program.
 */
#include "platform/framework/WinApp.h"

#include "platform/framework/MessageMap.h"

namespace {
// Set by the constructor and cleared by the destructor only while it still points at that object,
// so a second CWinApp replaces the first.
CWinApp* g_pApp = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR lpszAppName)
{
    g_pApp = this;
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CWinApp::SetNamesFromModule()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
    CString name(path);
    // Example: C:\Tools\Calc.exe becomes Calc.exe here, and Calc after the extension is cut below.
    name = name.Mid(name.ReverseFind('\\') + 1);
    const int dot = name.ReverseFind('.');
    // Requiring dot > 0 keeps a name that starts with a dot whole instead of leaving it empty.
    if (dot > 0)
        name = name.Left(dot);
    m_strExeName = name;
    m_pszExeName = m_strExeName;
    // A name given to the constructor wins; otherwise the program name is also the title.
    if (m_strAppName.IsEmpty()) {
        m_strAppName = name;
        m_pszAppName = m_strAppName;
    }
    // With no folder in the name, for example Calc.INI, the private profile functions look for the
    // file in the Windows directory.
    m_strProfileName = name + ".INI";
    m_pszProfileName = m_strProfileName;
}

int CWinApp::Run()
{
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on error, so testing > 0 ends the loop in both
    // cases.
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // The exit code comes from ExitInstance, not from the WM_QUIT wParam.
    return ExitInstance();
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) const
{
    return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) const
{
    CString text;
    // The profile functions store only text, so the integer is written as decimal digits.
    text.Format("%d", nValue);
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, text, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) const
{
    // Values longer than 4095 characters are cut to fit the buffer and its terminator.
    char buffer[4096];
    ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault != nullptr ? lpszDefault : "", buffer, sizeof buffer,
                               m_pszProfileName);
    return CString(buffer);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) const
{
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName()
{
    // Returns an empty string, never null, so the result can go straight into a caption.
    return g_pApp != nullptr && g_pApp->m_pszAppName != nullptr ? g_pApp->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    // Until AfxWinInit stores a handle, this falls back to the executable's own module handle.
    return g_pApp != nullptr && g_pApp->m_hInstance != nullptr ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    // With no application object constructed, this fails and AfxWinMain returns -1.
    if (g_pApp == nullptr)
        return FALSE;
    g_pApp->m_hInstance = hInstance;
    g_pApp->m_lpCmdLine = lpCmdLine;
    g_pApp->m_nCmdShow = nCmdShow;
    g_pApp->SetNamesFromModule();
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    // A failed InitInstance skips the message loop, and ExitInstance's result becomes the exit
    // code.
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}
