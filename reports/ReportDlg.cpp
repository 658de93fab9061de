#include "reports/ReportDlg.h"

#include <optional>

#include "data_management/ViewDataDlg.h"
#include "data_management/ViewGrid.h"
#include "casefile/CaseSettings.h"
#include "casefile/CaseViews.h"
#include "reports/ReportViewerDlg.h"
#include "resources/reports_resource.h"

BEGIN_MESSAGE_MAP(CReportDlg, CDialog)
ON_BN_CLICKED(IDC_MAKE_REPORTS, OnMakeReports)
ON_BN_CLICKED(IDC_VIEW_PREDICTED_VALUES, OnViewPredictedValues)
END_MESSAGE_MAP()

CReportDlg::CReportDlg(CWnd* pParent) : CDialog(IDD_REPORT_DIALOG, pParent) {}

void CReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

bool CReportDlg::ShowRefusal(CReportEngine::Outcome outcome)
{
    using Outcome = CReportEngine::Outcome;
    if (outcome == Outcome::NoStumps)
        MessageBox("No Stump Data Exists.", "Information", MB_OK | MB_ICONEXCLAMATION);
    else if (outcome == Outcome::NoModels)
        MessageBox("No Regression Data Exists.", "Information", MB_OK | MB_ICONEXCLAMATION);
    return outcome == Outcome::NoStumps || outcome == Outcome::NoModels;
}

bool CReportDlg::ShowPrediction(CReportEngine::Outcome outcome)
{
    if (ShowRefusal(outcome))
        return false;
    // Predicted all the same: the values are shown, though the file does not hold them.
    if (outcome == CReportEngine::Outcome::NotStored)
        MessageBox("Unable to store the predicted values in the case file.", "Error", MB_OK | MB_ICONSTOP);
    return true;
}

int CReportDlg::PredictStumps()
{
    return ShowPrediction(CReportEngine(m_pStorage).PredictStumps()) ? 0 : -1;
}

void CReportDlg::ShowPredictedValues()
{
    c4_View view = m_pStorage->View(STUMP_PREDICT);
    CViewDataDlg dlg(nullptr);
    FillGridFromView(dlg.m_Grid, view, false);
    dlg.DoModal();
    // The grid is read-only: this stores the same rows again.
    WriteGridToView(dlg.m_Grid, view, *m_pStorage);
}

bool CReportDlg::CheckFixedPlotDesign()
{
    const char* refusal = CCaseSettings(m_pStorage->View(GLOBAL_CONFIG)).FixedPlotRefusal();
    if (refusal != nullptr)
        MessageBox(refusal, "Warning", MB_OK | MB_ICONEXCLAMATION);
    return refusal == nullptr;
}

void CReportDlg::OnViewPredictedValues()
{
    CReportEngine engine(m_pStorage);
    if (engine.IsRegrModified()) {
        if (!CheckFixedPlotDesign() || !ShowPrediction(engine.PredictStumps()))
            return;
        engine.ClearRegrModified();
    }
    ShowPredictedValues();
}

// Make Reports: the engine predicts, writes and stores every page, and the
// viewer shows the report.
void CReportDlg::OnMakeReports()
{
    if (!CheckFixedPlotDesign())
        return;  // nothing predicted, no page written
    std::optional<CWaitCursor> wait(std::in_place);
    CReportViewerDlg viewer(nullptr);
    CReportEngine engine(m_pStorage);
    const CReportEngine::Outcome outcome = engine.MakeReports(viewer.m_strReport);
    if (ShowRefusal(outcome))
        return;  // the pages stay as they were
    // The work is done: the viewer shows the hourglass while it takes the
    // text, and the reader then has the ordinary cursor.
    wait.reset();
    // A commit that fails leaves the file as it was; the report is still shown.
    if (outcome == CReportEngine::Outcome::NotStored)
        MessageBox("Unable to store the report pages in the case file.", "Error", MB_OK | MB_ICONSTOP);
    viewer.m_ReportPages = engine.m_ReportPages;
    viewer.DoModal();
}
