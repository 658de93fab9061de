#include "platform/framework/FileDialog.h"

#include <dlgs.h>

#include <cstring>
#include <string>

#include "platform/framework/FileDialogSeam.h"

namespace {

const char kNameTooLong[] =
    "The file name is too long.\nA file's whole path can have at most 259 characters; choose a shorter name or "
    "folder.";

// Wine's file dialogs build the chosen path in buffers of MAX_PATH
// characters of their own and overrun them on a longer name, which ends
// the program while the dialog is still open. The dialog's window
// procedure is wrapped for its life to check the name first: OK and Enter
// in the name box reach it as IDOK. Other dialogs hold such a name to the
// same limit, as the buffer of the A functions does.
struct NameGuard {
    const CFileDialog* pDialog = nullptr;
    HHOOK hHook = nullptr;
    bool bTaken = false;  // the first dialog created is the file dialog
    WNDPROC pfnPrevious = nullptr;
};
thread_local NameGuard t_guard;

LRESULT CALLBACK GuardedDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnPrevious = t_guard.pfnPrevious;
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && t_guard.pDialog != nullptr &&
        !t_guard.pDialog->IsNameWithinBuffers(hDlg)) {
        ::MessageBoxA(hDlg, kNameTooLong, "Warning", MB_OK | MB_ICONEXCLAMATION);
        return 0;  // the dialog stays open with the name as typed
    }
    if (message == WM_NCDESTROY)
        ::SetWindowLongPtrW(hDlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnPrevious));
    return ::CallWindowProcW(pfnPrevious, hDlg, message, wParam, lParam);
}

LRESULT CALLBACK WatchForTheDialog(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && !t_guard.bTaken) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        char szClass[16] = "";
        ::GetClassNameA(hWnd, szClass, sizeof szClass);
        if (std::strcmp(szClass, "#32770") == 0) {
            t_guard.bTaken = true;
            t_guard.pfnPrevious = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GuardedDialogProc)));
        }
    }
    return ::CallNextHookEx(t_guard.hHook, nCode, wParam, lParam);
}

std::wstring Widened(const char* text)
{
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], n);
    wide.resize(wide.size() - 1);
    return wide;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                         CWnd* pParentWnd)
    : CDialog(0, pParentWnd),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt),
      m_strInitialName(lpszFileName),
      m_strFilterText(lpszFilter)
{
    std::memset(&m_ofn, 0, sizeof m_ofn);
    std::memset(m_szFileName, 0, sizeof m_szFileName);
    std::memset(m_szFileTitle, 0, sizeof m_szFileTitle);
    lstrcpynA(m_szFileName, m_strInitialName, kBufferLength);

    m_strFilter = m_strFilterText;
    m_strFilter.Replace('|', '\0');

    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = kBufferLength;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = kBufferLength;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strDefExt);
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strFilter);
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal()
{
    if (CFileDialogSeam::IsArmed()) {
        const CFileDialogRequest request = {m_bOpenFileDialog, m_strDefExt, m_strInitialName, m_strFilterText,
                                            m_ofn.Flags & ~static_cast<DWORD>(OFN_EXPLORER)};
        CString path;
        if (!CFileDialogSeam::Take(request, path))
            return IDCANCEL;
        lstrcpynA(m_szFileName, path, kBufferLength);
        lstrcpynA(m_szFileTitle, GetFileName(), kBufferLength);
        // The real dialogs move the current folder to the chosen file's.
        const int slash = path.ReverseFind('\\');
        if (!(m_ofn.Flags & OFN_NOCHANGEDIR) && slash > 0)
            ::SetCurrentDirectoryA(path.Left(slash == 2 ? 3 : slash));
        return IDOK;
    }

    m_ofn.hwndOwner = GetSafeOwner(m_pParentWnd);
    t_guard = NameGuard();
    t_guard.pDialog = this;
    t_guard.hHook = ::SetWindowsHookExA(WH_CBT, &WatchForTheDialog, nullptr, ::GetCurrentThreadId());
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    ::UnhookWindowsHookEx(t_guard.hHook);
    t_guard = NameGuard();
    return ok ? IDOK : IDCANCEL;
}

bool CFileDialog::IsNameWithinBuffers(HWND hDlg) const
{
    HWND hName = ::GetDlgItem(hDlg, cmb13);
    if (hName == nullptr)
        hName = ::GetDlgItem(hDlg, edt1);
    if (hName == nullptr)
        return true;  // a dialog of another layout checks the name itself
    std::wstring name(static_cast<size_t>(::GetWindowTextLengthW(hName)) + 1, L'\0');
    name.resize(static_cast<size_t>(::GetWindowTextW(hName, &name[0], static_cast<int>(name.size()))));

    // The dialog puts a name that is not a whole path after its folder, or
    // after the folder's drive when it starts with a backslash.
    std::wstring path = name;
    const bool bDrive = name.size() >= 2 && name[1] == L':';
    const bool bRooted = !name.empty() && (name[0] == L'\\' || name[0] == L'/');
    const bool bNetwork = bRooted && name.size() >= 2 && (name[1] == L'\\' || name[1] == L'/');
    if (!bDrive && !bRooted) {
        char szFolder[4096] = "";
        if (::SendMessageA(hDlg, CDM_GETFOLDERPATH, sizeof szFolder, reinterpret_cast<LPARAM>(szFolder)) > 0) {
            std::wstring folder = Widened(szFolder);
            if (!folder.empty() && folder.back() != L'\\')
                folder += L'\\';
            path = folder + name;
        }
    } else if (bRooted && !bNetwork) {
        path = L"C:" + name;
    }
    const size_t nSlash = path.find_last_of(L"\\/");
    if (!m_strDefExt.IsEmpty() && path.find(L'.', nSlash == std::wstring::npos ? 0 : nSlash) == std::wstring::npos)
        path += L"." + Widened(m_strDefExt);

    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    return path.size() < MAX_PATH && nBytes <= static_cast<int>(m_ofn.nMaxFile);
}

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
    return path.Mid(path.ReverseFind('\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}
