#pragma once
// CFileDialog: the system's file open and save dialogs. The filter takes
// the "Label (*.x)|*.x|All Files (*.*)|*.*||" form.
#include <windows.h>
#include <commdlg.h>

#include "platform/framework/Dialog.h"

class CFileDialog : public CDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;  // IDOK or IDCANCEL

    CString GetPathName() const { return CString(m_szFileName); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    OPENFILENAMEA m_ofn;

    // Whether the path the open dialog hDlg would make of the folder it
    // shows and the name in its name box (with the default extension, when
    // the name has none) fits MAX_PATH characters and m_ofn's buffer.
    bool IsNameWithinBuffers(HWND hDlg) const;

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strInitialName;
    CString m_strFilterText;  // as given
    CString m_strFilter;      // with the bars turned into zeros
    // Both buffers in characters of the A functions, as nMaxFile counts them.
    static const int kBufferLength = MAX_PATH;
    char m_szFileName[kBufferLength];
    char m_szFileTitle[kBufferLength];
};
