#pragma once
// CReportDlg: the Report dialog. It holds the open case storage and is the
// home of the stump prediction, the report-page writers and the report
// assembly, which share the fields below. Each writer returns its page text.
#include "platform/framework/Framework.h"
#include "mk4.h"
#include "reports/PredictedCells.h"

class CReportDlg : public CDialog {
public:
    explicit CReportDlg(CWnd* pParent = nullptr);
    ~CReportDlg() override = default;

    // The case storage; opened and deleted by the creator.
    c4_Storage* m_pStorage = nullptr;

    // Dialog and Regr/Modified flag (ReportDlg.cpp).
    bool IsRegrModified();
    void ClearRegrModified();
    void ShowPredictedValues();
    // False, after the sampling design dialog's message, when a fixed-plot
    // design's plot size or acres cannot expand the stumps.
    bool CheckFixedPlotDesign();

    // Stump prediction (StumpPrediction.cpp).
    int PredictStumps();
    float EvaluateModel(float fStumpDiam, c4_View rows, int nRow);
    int ChooseDiameterGroup(c4_View rows, float fDiam, int nRows);
    int FindProductRow(c4_View rows, const CString& strProduct, int nRows);
    CString GetPlotExpansion(c4_View stumps);
    int ReadFixedPlotDesign(float& fPlotSize, float& fAcres);  // 1 for fixed plots, else -1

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
    c4_View BuildDiameterClasses(float fMinDbh, float fMaxDbh, const CString& strSpecies);
    void ReadModelRow(c4_View rows, int nRow, float& fB0, float& fB1, float& fB2, CString& strModel);

    // Shared by the writers; see the volume page for the order of the columns.
    enum { kVolumeColumns = 12 };
    double m_ColumnTotals[kVolumeColumns];  // sums of many lines: float would drop units
    int m_ColumnFlags[kVolumeColumns];
    c4_View m_StumpPredict;
    c4_View m_ReportPages;
    CString m_strNegativeVolumes;
    // The numbers of m_StumpPredict's cells: the prediction's, or read
    // from the view when the prediction did not fill them for it.
    CPredictedCells& PredictedCells();
    CPredictedCells m_PredictedCells;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // Buttons (ReportDlg.cpp; Make Reports in ReportAssembly.cpp).
    void OnMakeReports();
    void OnViewPredictedValues();

    DECLARE_MESSAGE_MAP()
};
