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

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strInitialName;
    CString m_strFilterText;  // as given
    CString m_strFilter;      // with the bars turned into zeros
    char m_szFileName[MAX_PATH];
    char m_szFileTitle[MAX_PATH];
};
