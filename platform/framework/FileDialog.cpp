#include "platform/framework/FileDialog.h"

#include <cstring>

#include "platform/framework/FileDialogSeam.h"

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
    lstrcpynA(m_szFileName, m_strInitialName, MAX_PATH);

    m_strFilter = m_strFilterText;
    m_strFilter.Replace('|', '\0');

    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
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
        lstrcpynA(m_szFileName, path, MAX_PATH);
        lstrcpynA(m_szFileTitle, GetFileName(), MAX_PATH);
        // The real dialogs move the current folder to the chosen file's.
        const int slash = path.ReverseFind('\\');
        if (!(m_ofn.Flags & OFN_NOCHANGEDIR) && slash > 0)
            ::SetCurrentDirectoryA(path.Left(slash == 2 ? 3 : slash));
        return IDOK;
    }

    m_ofn.hwndOwner = GetSafeOwner(m_pParentWnd);
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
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
