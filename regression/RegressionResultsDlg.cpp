/*
 * Shows the four fitted forms of one Do Regression: their MSE and R-squared texts, a check box for
 * each, and a chart of the data with every form's curve. The caller fills in the coefficients,
 * texts, best form, data pointers and ranges before DoModal. OnInitDialog samples each curve over
 * the stump diameter range, widens the value axis to the curve ends and checks the best form. The
 * boxes pick the curve the chart shows, and OK keeps the first checked form's name, coefficients
 * and texts for the caller. Each Plot method draws one chart view on top of PlotCommon's frame,
 * axes and markers.
 */
#include "regression/RegressionResultsDlg.h"

#include <climits>
#include <cmath>

#include "resources/regression_results_resource.h"

BEGIN_MESSAGE_MAP(CRegressionResultsDlg, CResizableDialog)
ON_BN_CLICKED(IDC_RESULTS_LINEAR, OnLinear)
ON_BN_CLICKED(IDC_RESULTS_QUADRATIC, OnQuadratic)
ON_BN_CLICKED(IDC_RESULTS_LOG, OnLog)
ON_BN_CLICKED(IDC_RESULTS_POWER, OnPower)
ON_BN_CLICKED(IDC_RESULTS_PLOT_ALL, OnPlotAll)
END_MESSAGE_MAP()

namespace {
const COLORREF kDataColour = RGB(0, 0, 0);
const COLORREF kLinearColour = RGB(0, 0, 200);
const COLORREF kQuadColour = RGB(0, 192, 0);
const COLORREF kLogColour = RGB(128, 0, 0);
const COLORREF kPowerColour = RGB(153, 0, 204);
const COLORREF kZeroColour = RGB(192, 192, 192);
const int kDiamond = 5;
const int kMarkerSize = 2;

// Toward zero, to a whole number that the chart's int range can hold; a
// value that is not a number gives 0.
int TruncToInt(double d)
{
    if (std::isnan(d))
        return 0;
    // Infinities clamp too, so a power curve point of 1e12 gives INT_MAX rather than an
    // out-of-range conversion.
    if (d >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (d <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(d);
}
}  // namespace

// The chart grows with the dialog, OK and Cancel stay at the lower right corner, and Plot All
// stays at the bottom edge.
CRegressionResultsDlg::CRegressionResultsDlg(CWnd* pParent) : CResizableDialog(IDD_REGRESSION_RESULTS, pParent)
{
    AddAnchor(IDC_RESULTS_CHART, StretchWidth | StretchHeight);
    AddAnchor(IDOK, MoveRight | MoveDown);
    AddAnchor(IDCANCEL, MoveRight | MoveDown);
    AddAnchor(IDC_RESULTS_PLOT_ALL, MoveDown);
}

void CRegressionResultsDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizableDialog::DoDataExchange(pDX);
    // The MSE and R-squared texts only go out to the controls; the click handlers keep the four
    // check flags current, and OnOK reads those flags.
    DDX_Text(pDX, IDC_RESULTS_LINEAR_MSE, m_strLinearMse);
    DDX_Text(pDX, IDC_RESULTS_QUAD_MSE, m_strQuadMse);
    DDX_Text(pDX, IDC_RESULTS_LOG_MSE, m_strLogMse);
    DDX_Text(pDX, IDC_RESULTS_POWER_MSE, m_strPowerMse);
    DDX_Text(pDX, IDC_RESULTS_LINEAR_R2, m_strLinearR2);
    DDX_Text(pDX, IDC_RESULTS_QUAD_R2, m_strQuadR2);
    DDX_Text(pDX, IDC_RESULTS_LOG_R2, m_strLogR2);
    DDX_Text(pDX, IDC_RESULTS_POWER_R2, m_strPowerR2);
    DDX_Check(pDX, IDC_RESULTS_LINEAR, m_bLinear);
    DDX_Check(pDX, IDC_RESULTS_LOG, m_bLog);
    DDX_Check(pDX, IDC_RESULTS_POWER, m_bPower);
    DDX_Check(pDX, IDC_RESULTS_QUADRATIC, m_bQuad);
}

BOOL CRegressionResultsDlg::OnInitDialog()
{
    CResizableDialog::OnInitDialog();
    m_pChart = &m_Chart;
    m_Chart.SubclassDlgItem(IDC_RESULTS_CHART, this);
    m_Chart.m_bLegend = true;
    // The curves first set the axes from the data range, and only then can their ends widen the
    // value axis; in the other order, ComputeCurves would undo that widening.
    ComputeCurves();
    ExtendRangeToCurves();
    // The plot type is the best form's index plus one, so the log form (2) gives 3; with no best
    // form (-1) it gives 0 and no flag is set.
    m_Chart.m_nPlotType = m_nBestForm + 1;
    switch (m_nBestForm) {
    case BestLinear:
        m_bLinear = 1;
        break;
    case BestQuadratic:
        m_bQuad = 1;
        break;
    case BestLog:
        m_bLog = 1;
        break;
    case BestPower:
        m_bPower = 1;
        break;
    default:
        break;
    }
    UpdateData(FALSE);
    m_Chart.Invalidate(TRUE);
    return TRUE;
}

void CRegressionResultsDlg::ComputeCurves()
{
    // The x axis reaches one unit past the data on each side, truncated toward zero: diameters 4.6
    // to 20.3 give 3 to 21, a step of 0.9 and curve points at 3, 3.9, 4.8 and so on. A smallest
    // diameter below 2 gives a lower end of 0.
    const int nLowerX = TruncToInt(m_fMinX - 1.0f);
    const int nUpperX = TruncToInt(m_fMaxX + 1.0f);
    m_Chart.m_nAxisMinX = nLowerX;
    m_Chart.m_nAxisMaxX = nUpperX;
    m_Chart.m_nAxisMinY = TruncToInt(m_fMinY - 1.0f);
    m_Chart.m_nAxisMaxY = TruncToInt(m_fMaxY + 1.0f);
    const float fStep = static_cast<float>((static_cast<double>(nUpperX) - nLowerX) * 0.05);
    for (int i = 0; i < kCurvePoints; ++i) {
        const float x = static_cast<float>(i * fStep + nLowerX);
        m_fCurveX[i] = x;
        m_fZeroLine[i] = 0.0f;
        m_fLinearCurve[i] = static_cast<float>(x * m_dLinearB1 + m_dLinearB0);
        m_fQuadCurve[i] = static_cast<float>((x * m_dQuadB2 + m_dQuadB1) * x + m_dQuadB0);
        // Not finite where ln x or x^b is not (x = 0 when the smallest
        // diameter is below 2): the chart leaves such points out.
        m_fLogCurve[i] = static_cast<float>(std::log(static_cast<double>(x)) * m_dLogB1 + m_dLogB0);
        m_fPowerCurve[i] = static_cast<float>(std::pow(static_cast<double>(x), m_dPowerB) * m_dPowerA);
    }
}

// Only the two ends of each curve are looked at: the first end may lower the axis minimum and the
// last end may raise its maximum. A linear curve ending at 53.7 over an axis top of 41 moves the
// top to 53; a peak between the ends widens nothing.
void CRegressionResultsDlg::ExtendRangeToCurves()
{
    const float* const curves[] = {m_fLinearCurve, m_fQuadCurve, m_fPowerCurve, m_fLogCurve};
    for (const float* pCurve : curves) {
        // An end without a finite value has nothing to show, so it widens nothing.
        const float fFirst = pCurve[0];
        const float fLast = pCurve[kCurvePoints - 1];
        if (std::isfinite(fFirst) && fFirst < m_Chart.m_nAxisMinY)
            m_Chart.m_nAxisMinY = TruncToInt(fFirst);
        if (std::isfinite(fLast) && fLast > m_Chart.m_nAxisMaxY)
            m_Chart.m_nAxisMaxY = TruncToInt(fLast);
    }
}

// Keeps at most one form checked. Clicking the checked form unchecks it and shows the data alone;
// clicking another form clears all four flags, checks that one and shows its curve.
void CRegressionResultsDlg::ChooseForm(int& bFlag, int nPlotType)
{
    if (bFlag) {
        bFlag = 0;
        m_Chart.m_nPlotType = CXYChart::PlotTypeData;
    } else {
        m_bLinear = m_bQuad = m_bLog = m_bPower = 0;
        bFlag = 1;
        UpdateData(FALSE);
        m_Chart.m_nPlotType = nPlotType;
    }
    m_Chart.Invalidate(TRUE);
}

void CRegressionResultsDlg::OnLinear()
{
    ChooseForm(m_bLinear, CXYChart::PlotTypeLinear);
}

void CRegressionResultsDlg::OnQuadratic()
{
    ChooseForm(m_bQuad, CXYChart::PlotTypeQuadratic);
}

void CRegressionResultsDlg::OnLog()
{
    ChooseForm(m_bLog, CXYChart::PlotTypeLog);
}

void CRegressionResultsDlg::OnPower()
{
    ChooseForm(m_bPower, CXYChart::PlotTypePower);
}

void CRegressionResultsDlg::OnPlotAll()
{
    // Only the chart changes; the check flags, and so the form OK keeps, stay as they were.
    m_Chart.m_nPlotType = CXYChart::PlotTypeAll;
    m_Chart.Invalidate(TRUE);
}

void CRegressionResultsDlg::OnOK()
{
    // The first checked form, in this order, is the one kept.
    const struct {
        const int* pFlag;
        const char* szName;
        const double* pB0;
        const double* pB1;
        const double* pB2;  // null: 0
        const CString* pR2;
        const CString* pMse;
    } forms[] = {
        {&m_bLinear, "Linear", &m_dLinearB0, &m_dLinearB1, nullptr, &m_strLinearR2, &m_strLinearMse},
        {&m_bQuad, "Quadratic", &m_dQuadB0, &m_dQuadB1, &m_dQuadB2, &m_strQuadR2, &m_strQuadMse},
        {&m_bLog, "Log", &m_dLogB0, &m_dLogB1, nullptr, &m_strLogR2, &m_strLogMse},
        {&m_bPower, "Power", &m_dPowerA, &m_dPowerB, nullptr, &m_strPowerR2, &m_strPowerMse},
    };
    // The name stays "None" when no box is checked, and FitModels then stores nothing.
    m_strModelName = "None";
    for (const auto& form : forms) {
        if (!*form.pFlag)
            continue;
        m_strModelName = form.szName;
        m_dChosenB0 = *form.pB0;
        m_dChosenB1 = *form.pB1;
        // The linear, log and power forms have no third coefficient, so 0 is kept.
        m_dChosenB2 = form.pB2 != nullptr ? *form.pB2 : 0.0;
        m_strChosenR2 = *form.pR2;
        m_strChosenMse = *form.pMse;
        break;
    }
    CResizableDialog::OnOK();
}

// Draws what every chart view shares. The data take legend slot 1, so the form curves start at 2.
// The pen is put back before it is deleted, so the chart's DC never holds a deleted pen.
void CRegressionResultsDlg::PlotCommon()
{
    CRegressionChart& chart = m_Chart;
    chart.DrawFrame(RGB(0, 0, 0), 2);
    chart.DrawXLabel("Stump Diam", 1);
    chart.DrawYLabel(m_strYLabel, 0);
    chart.DrawTitle(m_strTitle, 0);
    chart.DrawAxes();
    chart.DrawGridLines();
    HPEN hPen = ::CreatePen(PS_SOLID, 0, kDataColour);
    HGDIOBJ hOldPen = ::SelectObject(chart.m_hDrawDC, hPen);
    // Markers are drawn only when the caller gave both arrays; without them the chart shows the
    // frame and axes alone.
    if (m_pStumpDiams != nullptr && m_pValues != nullptr)
        chart.DrawMarkers(m_pStumpDiams, m_pValues, m_nPoints, kDiamond, kMarkerSize);
    if (chart.m_bLegend)
        chart.DrawLegendEntry(kDataColour, 1, "Data", kDiamond, kMarkerSize);
    ::SelectObject(chart.m_hDrawDC, hOldPen);
    ::DeleteObject(hPen);
}

void CRegressionResultsDlg::PlotFormCurve(const float* pCurve, COLORREF crColor, int nLegendIndex, const char* szLegend)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 0, crColor);
    HGDIOBJ hOldPen = ::SelectObject(m_Chart.m_hDrawDC, hPen);
    m_Chart.DrawPolyline(m_fCurveX, pCurve, kCurvePoints);
    if (m_Chart.m_bLegend)
        m_Chart.DrawLegendLine(crColor, nLegendIndex, szLegend);
    ::SelectObject(m_Chart.m_hDrawDC, hOldPen);
    ::DeleteObject(hPen);
}

// Draws a grey line at value 0 across the sampled x range, placed in the legend after the curves.
void CRegressionResultsDlg::PlotZeroLine(int nLegendIndex)
{
    m_Chart.DrawCurve(m_fCurveX, m_fZeroLine, kCurvePoints, kZeroColour, nLegendIndex, "Zero", 0, PS_SOLID);
}

void CRegressionResultsDlg::PlotData()
{
    PlotCommon();
    PlotZeroLine(2);
}

void CRegressionResultsDlg::PlotOneForm(const float* pCurve, COLORREF crColor, const char* szLegend)
{
    PlotCommon();
    PlotFormCurve(pCurve, crColor, 2, szLegend);
    PlotZeroLine(3);
}

void CRegressionResultsDlg::PlotLinear()
{
    PlotOneForm(m_fLinearCurve, kLinearColour, "Lin");
}

void CRegressionResultsDlg::PlotQuadratic()
{
    PlotOneForm(m_fQuadCurve, kQuadColour, "Quad");
}

void CRegressionResultsDlg::PlotLog()
{
    PlotOneForm(m_fLogCurve, kLogColour, "Log");
}

void CRegressionResultsDlg::PlotPower()
{
    PlotOneForm(m_fPowerCurve, kPowerColour, "Pow");
}

void CRegressionResultsDlg::PlotAllModels()
{
    PlotCommon();
    PlotFormCurve(m_fLinearCurve, kLinearColour, 2, "Lin");
    PlotFormCurve(m_fQuadCurve, kQuadColour, 3, "Quad");
    m_Chart.DrawCurve(m_fCurveX, m_fLogCurve, kCurvePoints, kLogColour, 4, "Log", 0, PS_SOLID);
    m_Chart.DrawCurve(m_fCurveX, m_fPowerCurve, kCurvePoints, kPowerColour, 5, "Pow", 0, PS_SOLID);
    PlotZeroLine(6);
}
