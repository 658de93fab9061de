#pragma once
// CReportEngine: the stump prediction, the report-page writers and the
// report assembly over an open case storage, without a window; they share
// the fields below. Each writer returns its page text; the prediction and
// the assembly return their outcome, which the Report dialog shows.
#include "platform/framework/String.h"
#include "mk4.h"
#include "appraisal/DiameterClasses.h"
#include "appraisal/PredictedCells.h"

class CReportEngine {
public:
    // The case storage; opened and deleted by the caller.
    explicit CReportEngine(c4_Storage* pStorage);

    c4_Storage* m_pStorage;

    // What a prediction or a report run came to. Refused: nothing written.
    enum class Outcome {
        Done,
        NoStumps,   // refused: StumpTable is empty
        NoModels,   // refused: RegrTable is empty
        NotStored,  // predicted (and written), but the commit failed: the file is as it was
    };

    // Regr/Modified flag (ReportEngine.cpp).
    bool IsRegrModified();
    void ClearRegrModified();

    // Stump prediction (StumpPrediction.cpp): Done, NoStumps, NoModels or NotStored.
    Outcome PredictStumps();
    float EvaluateModel(float fStumpDiam, c4_View rows, int nRow);
    int ChooseDiameterGroup(c4_View rows, float fDiam, int nRows);
    int FindProductRow(c4_View rows, const CString& strProduct, int nRows);
    CString GetPlotExpansion(c4_View stumps);
    int ReadFixedPlotDesign(float& fPlotSize, float& fAcres);  // 1 for fixed plots, else -1

    // Report assembly (ReportAssembly.cpp): predicts, writes every page
    // into ReportPages and the report as the viewer shows it into strReport.
    Outcome MakeReports(CString& strReport);

    // Regression summary page (RegressionSummaryPage.cpp).
    CString WriteRegressionSummary();
    CString WriteRegressionLines(c4_View rows);
    CString FormatEquation(const CString& strModel, const CString& strB0, const CString& strB1, const CString& strB2);

    // Case header and descriptive page (DescriptivePage.cpp).
    CString WriteCaseHeader();
    CString WriteDescriptiveSummary();
    int DescribeProductGroup(c4_View rows, int nRows, int nDbhPos, int nTotHtPos, int nMerchHtPos, CString& strMinDiam,
                             CString& strMaxDiam, CString& strStumps, CString& strAvgDbh, CString& strAvgTotHt,
                             CString& strAvgMerchHt, CString& strMinDbh);

    // Volume page (VolumePage.cpp).
    CString WriteVolumeSummary();
    bool BuildVolumeHeaders(CString& strPrimary1, CString& strPrimary2, CString& strPrimary3, CString& strPrimaryRule,
                            CString& strSecondary1, CString& strSecondary2, CString& strSecondary3,
                            CString& strSecondaryRule);
    int SumVolumeColumns(c4_View rows, int nRows, bool bSawtimber, CString& strPrimary, CString& strSecondary);

    // Fixed-plot error and negative-volume warning pages (FixedPlotPages.cpp).
    CString WriteFixedPlotErrors();
    // Takes the lines of m_strNegativeVolumes into the page (it is empty after).
    CString WriteNegativeVolumeWarning();

    // Appraisal by diameter class (AppraisalPage.cpp).
    CString WriteAppraisalReport();
    c4_View BuildDiameterClasses(c4_View speciesRows, const CString& strSpecies);
    // The classes of a species' stumps and where each counts.
    DiameterClassing ClassifySpecies(const SpeciesStumps& stumps, const CString& strSpecies);
    void ReadModelRow(c4_View rows, int nRow, float& fB0, float& fB1, float& fB2, CString& strModel);

    // Shared by the writers; see the volume page for the order of the columns.
    enum { kVolumeColumns = PredictColumns::kVolumes };
    double m_ColumnTotals[kVolumeColumns];  // sums of many lines: float would drop units
    int m_ColumnFlags[kVolumeColumns];
    c4_View m_StumpPredict;
    c4_View m_ReportPages;
    CString m_strNegativeVolumes;
    // The numbers of m_StumpPredict's cells: the prediction's, or read
    // from the view when the prediction did not fill them for it.
    CPredictedCells& PredictedCells();
    CPredictedCells m_PredictedCells;
    // After the descriptive page: lets go of the numbers that only it reads.
    void ReleaseDescriptiveColumns();
};
