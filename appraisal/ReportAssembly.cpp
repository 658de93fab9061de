#include "appraisal/ReportEngine.h"

#include "casefile/CaseViews.h"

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
// last run's) and commits once. The report text joins the pages as printed:
// the header and the descriptive summary share a sheet, and a form feed
// stands before the volume page, the appraisal pages and the warning. The
// appraisal writer adds its own rows, one a species.
CReportEngine::Outcome CReportEngine::MakeReports(CString& strReport)
{
    m_strNegativeVolumes.Empty();
    m_ReportPages = m_pStorage->GetAs(REPORT_PAGES_VIEW);
    // A prediction the file did not take is still written; the last commit
    // stores it with the pages, or says that nothing was stored.
    const Outcome prediction = PredictStumps();
    if (prediction == Outcome::NoStumps || prediction == Outcome::NoModels)
        return prediction;  // the pages stay as they were
    ClearRegrModified();
    m_ReportPages.SetSize(0);
    m_StumpPredict = m_pStorage->View(STUMP_PREDICT);

    {
        // The pages' own texts end here: the report holds them once.
        const CString strHeader = WriteCaseHeader();
        strReport = strHeader + "\n\n";
        AddPage(m_ReportPages, strHeader);
        const CString strDescriptive = WriteDescriptiveSummary();
        strReport += strDescriptive;
        AddPage(m_ReportPages, strDescriptive);
        // The volume page reads other columns: the descriptive page's own
        // go before its warning lines grow; the diameters, counts and DBHs
        // stay, read once, for the appraisal pages.
        ReleaseDescriptiveColumns();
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

    // A commit that fails leaves the file as it was.
    return m_pStorage->Commit() ? Outcome::Done : Outcome::NotStored;
}
