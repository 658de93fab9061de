#pragma once
// CReportViewerDlg: the Report Viewer. It shows the report that the Report
// dialog has just made in a read-only text view in a fixed-pitch font, and
// saves that text as a file or prints the stored report pages, one
// ReportPages row per printed page (longer ones continue on further sheets).
// The caller sets m_strReport and m_ReportPages, then runs DoModal: 0 after
// Exit, IDCANCEL when the window is closed.
//
// Screen and paper show tabs the same way, as spaces up to the next stop of
// every seven columns; the saved file keeps the tabs.
#include "dialogs/ResizableDialog.h"
#include "platform/framework/Font.h"
#include "platform/framework/Framework.h"
#include "platform/textview/ReportTextView.h"
#include "mk4.h"

class CReportViewerDlg : public CResizableDialog {
public:
    explicit CReportViewerDlg(CWnd* pParent = nullptr);
    ~CReportViewerDlg() override = default;

    c4_View m_ReportPages;  // one string property, Pages
    CReportTextView m_TextView;
    CString m_strReport;
    CFont m_Font;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;  // Enter: the report stays open

    void OnSaveAs();
    void OnPrint();
    void OnExit();
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void ShowReport();
    void LeaveGripFree();
    bool PrintPages();
};

// The text with each tab replaced by the spaces up to the next multiple of
// seven columns, counted from the start of its line.
CString ExpandTabs(const CString& strText);
