#pragma once
// CNewCaseDlg: asks for the description of a case and, unless the case file
// is already known, for the file to create.
#include "platform/framework/Framework.h"

class CNewCaseDlg : public CDialog {
public:
    explicit CNewCaseDlg(CWnd* pParent = nullptr);
    ~CNewCaseDlg() override = default;

    BOOL m_bFileKnown = FALSE;  // set by the caller: no file dialog when non-zero

    CString m_strForest;
    CString m_strCaseName;
    CString m_strRegion;
    CString m_strCalendarYear;
    CString m_strDistrict;
    CString m_strDescription;

    CString m_strCasePath;  // the chosen case file

    bool CanCreateFile(const CString& strPath);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSave();

    DECLARE_MESSAGE_MAP()
};
