#pragma once
// CRegressionResultsDlg: the outcome of one regression run. The fitting
// fills the members marked "in" and runs the dialog; after IDOK it reads the
// members marked "out". The four form check boxes behave as a group in which
// at most one is checked; the chart shows the data with the checked form's
// curve, or with all four after Plot All.
#include "dialogs/ResizableDialog.h"
#include "platform/framework/Framework.h"
#include "regression/RegressionChart.h"

class CRegressionResultsDlg : public CResizableDialog, public CXYChartOwner {
public:
    // Best-form indexes (m_nBestForm); BestNone checks no box and plots the
    // data alone.
    enum { BestNone = -1, BestLinear = 0, BestQuadratic = 1, BestLog = 2, BestPower = 3 };
    enum { kCurvePoints = 21 };

    explicit CRegressionResultsDlg(CWnd* pParent = nullptr);
    ~CRegressionResultsDlg() override = default;

    double m_dLinearB0 = 0, m_dLinearB1 = 0;                   // in: y = b0 + b1 x
    double m_dLogB0 = 0, m_dLogB1 = 0;                         // in: y = b0 + b1 ln x
    double m_dQuadB0 = 0, m_dQuadB1 = 0, m_dQuadB2 = 0;        // in: y = b0 + b1 x + b2 x^2
    double m_dPowerA = 0, m_dPowerB = 0;                       // in: y = a x^b
    double m_dChosenB0 = 0, m_dChosenB1 = 0, m_dChosenB2 = 0;  // out
    float m_fMinX = 0, m_fMinY = 0, m_fMaxX = 0, m_fMaxY = 0;  // in: range of the data
    int m_nBestForm = BestLinear;                              // in: 0 linear, 1 quadratic, 2 log, 3 power, -1 none
    int m_nPoints = 0;                                         // in: number of data points
    float m_fLinearCurve[kCurvePoints] = {};
    float m_fQuadCurve[kCurvePoints] = {};
    float m_fLogCurve[kCurvePoints] = {};
    float m_fPowerCurve[kCurvePoints] = {};
    float m_fCurveX[kCurvePoints] = {};
    float m_fZeroLine[kCurvePoints] = {};
    CString m_strTitle;                    // in: chart title
    CString m_strYLabel;                   // in: the dependent variable's title
    CString m_strModelName;                // out: "Linear", "Quadratic", "Log", "Power" or "None"
    CString m_strChosenR2;                 // out: as shown
    CString m_strChosenMse;                // out: as shown
    const float* m_pStumpDiams = nullptr;  // in: n x values, the caller's
    const float* m_pValues = nullptr;      // in: n y values, the caller's
    CRegressionChart* m_pChart = nullptr;  // the chart member once the window exists
    CRegressionChart m_Chart;
    CString m_strLinearMse, m_strQuadMse, m_strLogMse, m_strPowerMse;  // in: as shown
    CString m_strLinearR2, m_strQuadR2, m_strLogR2, m_strPowerR2;
    int m_bLinear = 0, m_bLog = 0, m_bPower = 0, m_bQuad = 0;  // check boxes

    // The chart's axis range and the 21-point curves; OnInitDialog runs
    // them, ComputeCurves first.
    void ComputeCurves();
    void ExtendRangeToCurves();

    // Painters, one per plot type; the chart runs them inside its paint.
    void PlotData() override;
    void PlotLinear() override;
    void PlotQuadratic() override;
    void PlotLog() override;
    void PlotPower() override;
    void PlotAllModels() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnLinear();
    void OnQuadratic();
    void OnLog();
    void OnPower();
    void OnPlotAll();

private:
    // What the four check handlers share: the click toggled the box of
    // bFlag; nPlotType is its form's plot type.
    void ChooseForm(int& bFlag, int nPlotType);
    // Frame, labels, title, axes, grid and the data markers.
    void PlotCommon();
    // One form's curve with its own pen and a legend line.
    void PlotFormCurve(const float* pCurve, COLORREF crColor, int nLegendIndex, const char* szLegend);
    void PlotZeroLine(int nLegendIndex);
    // The common part, one form's curve (legend 2) and the zero line (3).
    void PlotOneForm(const float* pCurve, COLORREF crColor, const char* szLegend);

    DECLARE_MESSAGE_MAP()
};
