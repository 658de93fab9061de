#include "reports/ReportDlg.h"

#include <optional>

#include "casefile/CaseViews.h"
#include "reports/ReportViewerDlg.h"

namespace {

// The text goes straight into the new row: a warning page can be tens of
// megabytes, and a row built first would hold one more copy of it.
void AddPage(c4_View& pages, const CString& strText)
{
    const int nRow = pages.GetSize();
    pages.SetSize(nRow + 1);
    c4_StringProp("Pages")(pages[nRow]) = strText;
}

}  // namespace

// Make Reports: predicts, writes every page into ReportPages (replacing the
// last run's), commits once and shows the report. The viewer's text joins
// the pages as printed: the header and the descriptive summary share a
// sheet, and a form feed stands before the volume page, the appraisal pages
// and the warning. The appraisal writer adds its own rows, one a species.
void CReportDlg::OnMakeReports()
{
    if (!CheckFixedPlotDesign())
        return;  // nothing predicted, no page written
    std::optional<CWaitCursor> wait(std::in_place);
    CReportViewerDlg viewer(nullptr);
    m_strNegativeVolumes.Empty();
    m_ReportPages = m_pStorage->GetAs(REPORT_PAGES_VIEW);
    if (PredictStumps() == -1)
        return;  // the prediction said why; the pages stay as they were
    ClearRegrModified();
    m_ReportPages.SetSize(0);
    m_StumpPredict = m_pStorage->View(STUMP_PREDICT);

    CString& strReport = viewer.m_strReport;
    {
        // The pages' own texts end here: the viewer holds the report once.
        const CString strHeader = WriteCaseHeader();
        strReport = strHeader + "\n\n";
        AddPage(m_ReportPages, strHeader);
        const CString strDescriptive = WriteDescriptiveSummary();
        strReport += strDescriptive;
        AddPage(m_ReportPages, strDescriptive);
        // The volume page reads other columns: the heights go before its
        // warning lines grow.
        m_PredictedCells.ReleaseNumbers();
        strReport += "\f";
        const CString strVolume = WriteVolumeSummary();
        strReport += strVolume;
        const CString strFixedPlot = WriteFixedPlotErrors();
        strReport += strFixedPlot;
        AddPage(m_ReportPages, strVolume + strFixedPlot);
        strReport += "\f";
        strReport += WriteAppraisalReport();
        // The last page that sums the predicted numbers is written: they
        // go before the warning page grows.
        m_PredictedCells = CPredictedCells();
        const CString strRegression = WriteRegressionSummary();
        strReport += strRegression;
        AddPage(m_ReportPages, strRegression);
        strReport += "\f";
        const CString strWarning = WriteNegativeVolumeWarning();
        strReport += strWarning;
        AddPage(m_ReportPages, strWarning);
    }

    const bool bStored = m_pStorage->Commit();
    // The work is done: the viewer shows the hourglass while it takes the
    // text, and the reader then has the ordinary cursor.
    wait.reset();
    // A commit that fails leaves the file as it was; the report is still shown.
    if (!bStored)
        MessageBox("Unable to store the report pages in the case file.", "Error", MB_OK | MB_ICONSTOP);
    viewer.m_ReportPages = m_ReportPages;
    viewer.DoModal();
}
