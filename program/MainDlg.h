#pragma once
// CMainDlg: the program's main window. It keeps the path of the open case
// file, creates and opens cases, and starts the working dialogs on the case.
#include "platform/framework/Framework.h"

class c4_View;
class CNewCaseDlg;

class CMainDlg : public CDialog {
public:
    explicit CMainDlg(CWnd* pParent = nullptr);
    ~CMainDlg() override = default;

    CButton m_btnCreateReports;
    CButton m_btnRegressionAnalysis;
    CButton m_btnOpenStudy;
    CButton m_btnNewStudy;
    CButton m_btnDone;
    CButton m_btnDataManagement;

    CString m_strCasePath;  // empty while no case is open

    // Opens the case and greets it, or asks for its description: 0. When
    // the case cannot be written, says so and gives 1.
    int OpenCase(CString strPath);

protected:
    HICON m_hIcon;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnDone();
    void OnOpenStudy();
    void OnNewStudy();
    void OnDataManagement();
    void OnRegressionAnalysis();
    void OnCreateReports();

    DECLARE_MESSAGE_MAP()

private:
    void EnableCaseButtons(BOOL bEnable);
    // Row 0 of CruiseTable from the dialog's fields; the view has a row.
    static void WriteCaseDescription(c4_View& cruiseTable, const CNewCaseDlg& dlg);
};
