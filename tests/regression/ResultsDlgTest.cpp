// The Regression Results dialog driven as a user would: the check boxes as a
// group, Plot All, what OK hands back, Cancel, resizing; and what the chart
// painted, read back from its window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <string>

#include "tests/regression/ChartPixels.h"
#include "tests/regression/ResultsData.h"
#include "tests/ui/UiTest.h"
#include "regression/RegressionResultsDlg.h"
#include "resources/regression_results_resource.h"

namespace {

// The dialog stores its size in the profile section named by kSection; SetUp and TearDown clear
// that section.
const char kCaption[] = "Regression Results";
const char kSection[] = "9d";

const COLORREF kLinear = RGB(0, 0, 200);
const COLORREF kQuad = RGB(0, 192, 0);
const COLORREF kLog = RGB(128, 0, 0);
const COLORREF kPower = RGB(153, 0, 204);
// The index order linear, quadratic, log, power matches the dialog's best-form values, as do the
// letters "LQGP" (G for the log form) used below.
const COLORREF kFormColours[] = {kLinear, kQuad, kLog, kPower};  // by best-form index
// The check boxes follow the same order, so kBoxes[m_nBestForm] is the best form's box.
const int kBoxes[] = {IDC_RESULTS_LINEAR, IDC_RESULTS_QUADRATIC, IDC_RESULTS_LOG, IDC_RESULTS_POWER};

bool Checked(HWND hDlg, int id)
{
    return ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED;
}

// The window rectangle comes in screen coordinates, and MapWindowPoints converts its two corners
// to the dialog's client coordinates.
CRect ChildRect(HWND hDlg, int id)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(hDlg, id), &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

class ResultsDlg : public CUiTest {
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        // A null entry name removes the whole section, so a size remembered by an earlier test or
        // run cannot change the opening size.
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
        // DBH over stump diameter: nearly straight, as a cruise gives it.
        sample = CSample::Make(40, 8.2f, 24.9f, 0.6, 0.82, 0.0, 1.1);
        // The fixture's dlg is filled once here; tests that need another sample or a second dialog
        // refill it or build their own.
        FillResults(dlg, sample, "DBH");
    }
    void TearDown() override
    {
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
        CUiTest::TearDown();
    }

    HWND Chart(HWND hDlg) const { return ::GetDlgItem(hDlg, IDC_RESULTS_CHART); }
    // Pixels of a colour inside the plot area of the last paint.
    int InPlot(const CPixels& px, COLORREF colour) const { return px.Count(colour, dlg.m_Chart.m_rcPlot); }
    // Pixels of a colour in the legend, right of the plot.
    int InLegend(const CPixels& px, COLORREF colour) const
    {
        const CRect& plot = dlg.m_Chart.m_rcPlot;
        // The legend region runs from one pixel right of the plot to the capture's right edge, and
        // from the top down to the plot's bottom.
        return px.Count(colour, CRect(plot.right + 1, 0, px.Width(), plot.bottom));
    }
    // Which of the four forms' colours the plot shows, by best-form index.
    std::string FormsShown(const CPixels& px) const
    {
        std::string shown;
        // A form counts as shown only with more than 20 pixels of its colour in the plot, so a
        // plot showing only the quadratic gives "-Q--".
        for (int form = 0; form < 4; ++form)
            shown += InPlot(px, kFormColours[form]) > 20 ? "LQGP"[form] : '-';
        return shown;
    }

    CSample sample;
    CRegressionResultsDlg dlg;
};

}  // namespace

TEST_F(ResultsDlg, OpensWithTheBestFormCheckedAndPlotted)
{
    // Each best-form value must open with only its own box checked and only its own curve drawn.
    const struct {
        int best;
        const char* shown;
    } cases[] = {{0, "L---"}, {1, "-Q--"}, {2, "--G-"}, {3, "---P"}};
    for (const auto& c : cases) {
        // Each case uses a fresh dialog and reads through one.m_Chart, because the fixture's dlg
        // is not the one on screen.
        CRegressionResultsDlg one;
        FillResults(one, sample, "DBH");
        one.m_nBestForm = c.best;
        std::string shown;
        bool boxes[4] = {};
        std::string texts;
        CUiDriver driver;
        driver
            .Inspect(kCaption,
                     [&](HWND hDlg) {
                         for (int i = 0; i < 4; ++i)
                             boxes[i] = Checked(hDlg, kBoxes[i]);
                         // The capture is taken while the dialog is open, before the Cancel click.
                         const CPixels px = CPixels::Capture(::GetDlgItem(hDlg, IDC_RESULTS_CHART));
                         for (int form = 0; form < 4; ++form)
                             shown += px.Count(kFormColours[form], one.m_Chart.m_rcPlot) > 20 ? "LQGP"[form] : '-';
                         // The eight statistics boxes must show exactly the strings FillResults
                         // formatted.
                         for (int id :
                              {IDC_RESULTS_LINEAR_MSE, IDC_RESULTS_LINEAR_R2, IDC_RESULTS_QUAD_MSE, IDC_RESULTS_QUAD_R2,
                               IDC_RESULTS_LOG_MSE, IDC_RESULTS_LOG_R2, IDC_RESULTS_POWER_MSE, IDC_RESULTS_POWER_R2})
                             texts += CUiDriver::ControlText(hDlg, id) + "|";
                     })
            .Click(kCaption, IDCANCEL);
        // DoModal must return IDCANCEL, from the Cancel click queued last.
        EXPECT_EQ(driver.Run([&] { return one.DoModal(); }), IDCANCEL);
        EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
        EXPECT_EQ(shown, c.shown) << "best " << c.best;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(boxes[i], i == c.best) << "best " << c.best << ", box " << i;
        std::string expected;
        for (const CString* t : {&one.m_strLinearMse, &one.m_strLinearR2, &one.m_strQuadMse, &one.m_strQuadR2,
                                 &one.m_strLogMse, &one.m_strLogR2, &one.m_strPowerMse, &one.m_strPowerR2})
            expected += std::string(*t) + "|";
        EXPECT_EQ(texts, expected);
        // Cancel hands nothing back.
        EXPECT_EQ(std::string(one.m_strModelName), "");
    }
}

TEST_F(ResultsDlg, ClickingTheCheckedBoxLeavesTheDataAloneAndAgainBringsItBack)
{
    // Linear is set as best so its box opens checked, and the first click turns it off.
    dlg.m_nBestForm = CRegressionResultsDlg::BestLinear;
    std::string shownBefore, shownOff, shownOn;
    bool offChecked = true, onChecked = false;
    ui.Inspect(kCaption, [&](HWND hDlg) { shownBefore = FormsShown(CPixels::Capture(Chart(hDlg))); })
        .Click(kCaption, IDC_RESULTS_LINEAR)
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     offChecked = Checked(hDlg, IDC_RESULTS_LINEAR);
                     shownOff = FormsShown(CPixels::Capture(Chart(hDlg)));
                 })
        .Click(kCaption, IDC_RESULTS_LINEAR)
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     onChecked = Checked(hDlg, IDC_RESULTS_LINEAR);
                     shownOn = FormsShown(CPixels::Capture(Chart(hDlg)));
                 })
        .Click(kCaption, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    EXPECT_EQ(shownBefore, "L---");
    EXPECT_FALSE(offChecked);
    // With its only box unchecked the plot shows no curve; the second click brings the linear
    // curve back.
    EXPECT_EQ(shownOff, "----");
    EXPECT_TRUE(onChecked);
    EXPECT_EQ(shownOn, "L---");
    // OK after rechecking returns the linear form by name.
    EXPECT_EQ(std::string(dlg.m_strModelName), "Linear");
}

TEST_F(ResultsDlg, CheckingASecondBoxUnchecksTheFirstAndOkReturnsIt)
{
    dlg.m_nBestForm = CRegressionResultsDlg::BestLinear;
    bool linear = true, log = false;
    std::string shown;
    // Checking Log while Linear is checked shows that the boxes act as one group.
    ui.Click(kCaption, IDC_RESULTS_LOG)
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     linear = Checked(hDlg, IDC_RESULTS_LINEAR);
                     log = Checked(hDlg, IDC_RESULTS_LOG);
                     shown = FormsShown(CPixels::Capture(Chart(hDlg)));
                 })
        .Click(kCaption, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    EXPECT_FALSE(linear);
    EXPECT_TRUE(log);
    EXPECT_EQ(shown, "--G-");
    EXPECT_EQ(std::string(dlg.m_strModelName), "Log");
    EXPECT_EQ(dlg.m_dChosenB0, dlg.m_dLogB0);
    EXPECT_EQ(dlg.m_dChosenB1, dlg.m_dLogB1);
    // The log form has two coefficients, so the third comes back as 0.
    EXPECT_EQ(dlg.m_dChosenB2, 0.0);
    EXPECT_EQ(std::string(dlg.m_strChosenR2), std::string(dlg.m_strLogR2));
    EXPECT_EQ(std::string(dlg.m_strChosenMse), std::string(dlg.m_strLogMse));
}

TEST_F(ResultsDlg, OkHandsBackTheCheckedFormWithItsCoefficientsAndTexts)
{
    // The box the user ends on, with the form OK must report.
    const struct {
        int box;
        const char* name;
    } cases[] = {{IDC_RESULTS_LINEAR, "Linear"},
                 {IDC_RESULTS_QUADRATIC, "Quadratic"},
                 {IDC_RESULTS_LOG, "Log"},
                 {IDC_RESULTS_POWER, "Power"}};
    for (const auto& c : cases) {
        CRegressionResultsDlg one;
        FillResults(one, sample, "DBH");
        // The best form is set to a different form from the one clicked, so the click checks a new
        // box instead of unchecking the open one: Power when another box is clicked, Linear when
        // Power is.
        one.m_nBestForm = c.box == IDC_RESULTS_POWER ? CRegressionResultsDlg::BestLinear
                                                     : CRegressionResultsDlg::BestPower;
        CUiDriver driver;
        driver.Click(kCaption, c.box).Click(kCaption, IDOK);
        EXPECT_EQ(driver.Run([&] { return one.DoModal(); }), IDOK);
        EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
        EXPECT_EQ(std::string(one.m_strModelName), c.name);
        // Two-coefficient forms report 0 for the third coefficient.
        const double expected[4][3] = {{one.m_dLinearB0, one.m_dLinearB1, 0.0},
                                       {one.m_dQuadB0, one.m_dQuadB1, one.m_dQuadB2},
                                       {one.m_dLogB0, one.m_dLogB1, 0.0},
                                       {one.m_dPowerA, one.m_dPowerB, 0.0}};
        const CString* texts[4][2] = {{&one.m_strLinearR2, &one.m_strLinearMse},
                                      {&one.m_strQuadR2, &one.m_strQuadMse},
                                      {&one.m_strLogR2, &one.m_strLogMse},
                                      {&one.m_strPowerR2, &one.m_strPowerMse}};
        // The case's position in cases follows the same linear, quadratic, log, power order as the
        // rows of expected and texts.
        const int form = static_cast<int>(&c - cases);
        EXPECT_EQ(one.m_dChosenB0, expected[form][0]) << c.name;
        EXPECT_EQ(one.m_dChosenB1, expected[form][1]) << c.name;
        EXPECT_EQ(one.m_dChosenB2, expected[form][2]) << c.name;
        EXPECT_EQ(std::string(one.m_strChosenR2), std::string(*texts[form][0])) << c.name;
        EXPECT_EQ(std::string(one.m_strChosenMse), std::string(*texts[form][1])) << c.name;
    }
}

TEST_F(ResultsDlg, PlotAllShowsEveryCurveWhileTheCheckedBoxStays)
{
    // Volumes curve upward, so the four forms part.
    sample = CSample::Make(60, 6.5f, 31.0f, -8.0, 1.2, 0.085, 6.0);
    // This overwrites what SetUp put into dlg.
    FillResults(dlg, sample, "GrsCuft");
    dlg.m_nBestForm = CRegressionResultsDlg::BestQuadratic;
    std::string shown;
    bool quad = false;
    int legend[4] = {};
    // Plot All must draw every form while the quadratic box stays checked and remains the form
    // that OK returns.
    ui.Click(kCaption, IDC_RESULTS_PLOT_ALL)
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     quad = Checked(hDlg, IDC_RESULTS_QUADRATIC);
                     const CPixels px = CPixels::Capture(Chart(hDlg));
                     shown = FormsShown(px);
                     for (int form = 0; form < 4; ++form)
                         legend[form] = InLegend(px, kFormColours[form]);
                 })
        .Click(kCaption, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    EXPECT_EQ(shown, "LQGP");
    EXPECT_TRUE(quad);
    // Each form must also have more than 5 pixels of its colour in the legend.
    for (int form = 0; form < 4; ++form)
        EXPECT_GT(legend[form], 5) << "legend line of form " << form;
    EXPECT_EQ(std::string(dlg.m_strModelName), "Quadratic");
    EXPECT_EQ(dlg.m_dChosenB2, dlg.m_dQuadB2);
}

TEST_F(ResultsDlg, OkWithNoBoxCheckedReturnsNoneAndLeavesTheChoiceAlone)
{
    // Power opens checked, so the single click on its box leaves no box checked.
    dlg.m_nBestForm = CRegressionResultsDlg::BestPower;
    // These values are preset before the dialog opens, to show that OK with no box checked does
    // not overwrite them.
    dlg.m_dChosenB0 = 1.5;
    dlg.m_strChosenMse = "kept";
    ui.Click(kCaption, IDC_RESULTS_POWER).Click(kCaption, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    EXPECT_EQ(std::string(dlg.m_strModelName), "None");
    EXPECT_EQ(dlg.m_dChosenB0, 1.5);
    EXPECT_EQ(std::string(dlg.m_strChosenMse), "kept");
}

TEST_F(ResultsDlg, MarkersSitAtTheDataPointsAndTheYLabelIsTurned)
{
    // Linear opens checked, so clicking its box leaves only the data markers in the plot.
    dlg.m_nBestForm = CRegressionResultsDlg::BestLinear;
    int misplaced = -1, points = 0;
    CRect label;
    CRect plot;
    int zeroLegend = 0;
    ui.Click(kCaption, IDC_RESULTS_LINEAR)  // data alone
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     const CPixels px = CPixels::Capture(Chart(hDlg));
                     plot = dlg.m_Chart.m_rcPlot;
                     misplaced = 0;
                     for (size_t i = 0; i < sample.x.size(); ++i) {
                         POINT pt;
                         // Points that WorldToDevice does not map are skipped and not counted; the
                         // later check for 40 points requires every one of them to map.
                         if (!dlg.m_Chart.WorldToDevice(&pt, sample.x[i], sample.y[i]))
                             continue;
                         ++points;
                         // The diamond's four corners are black; its middle is not drawn.
                         const bool corners = px.At(pt.x - 2, pt.y) == RGB(0, 0, 0) &&
                                              px.At(pt.x + 2, pt.y) == RGB(0, 0, 0) &&
                                              px.At(pt.x, pt.y - 2) == RGB(0, 0, 0) &&
                                              px.At(pt.x, pt.y + 2) == RGB(0, 0, 0);
                         // A marker counts as misplaced when any of the four pixels two away from
                         // its centre is not black.
                         misplaced += !corners;
                     }
                     // The y label's column: left of the tick numbers, inside the frame.
                     const CRect& chart = dlg.m_Chart.m_rcChart;
                     // The column starts 8 pixels in from the chart's left and ends 12 pixels past
                     // a third of the margin between the chart's left and the plot's left; a
                     // 60-pixel margin puts its right edge 32 pixels in.
                     const int right = chart.left + (plot.left - chart.left) / 3 + 12;
                     label = px.DarkBounds(CRect(chart.left + 8, plot.top, right, plot.bottom));
                     // Counts pixels of RGB(192, 192, 192) right of the plot; more than 5 are
                     // expected.
                     zeroLegend = InLegend(px, RGB(192, 192, 192));
                 })
        .Click(kCaption, IDCANCEL);
    Drive([&] { return dlg.DoModal(); });
    // All 40 sample points must map into the plot, and none may be misplaced.
    EXPECT_EQ(points, 40);
    EXPECT_EQ(misplaced, 0);
    // "DBH" turned upward: taller than wide, centred on the plot's height.
    EXPECT_GT(label.Height(), 2 * label.Width())
        << label.left << "," << label.top << " " << label.Width() << "x" << label.Height();
    EXPECT_GT(label.Width(), 4);
    // The label's vertical centre must lie within 4 pixels of the plot's.
    EXPECT_LT(std::abs((label.top + label.bottom) / 2 - (plot.top + plot.bottom) / 2), 4);
    EXPECT_GT(zeroLegend, 5);
}

TEST_F(ResultsDlg, EveryStatisticsTextOfTwelveCharactersShowsWhole)
{
    // As the fitting formats them, and the widest twelve characters a number takes.
    const char* const texts[] = {"291.41229", "14815.05469", "-0.1234", "123456789012", "-1234567.891"};
    const int boxes[] = {IDC_RESULTS_LINEAR_MSE, IDC_RESULTS_LINEAR_R2, IDC_RESULTS_QUAD_MSE,  IDC_RESULTS_QUAD_R2,
                         IDC_RESULTS_LOG_MSE,    IDC_RESULTS_LOG_R2,    IDC_RESULTS_POWER_MSE, IDC_RESULTS_POWER_R2};
    std::string cut;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          for (const char* text : texts) {
              for (int id : boxes) {
                  HWND hBox = ::GetDlgItem(hDlg, id);
                  ::SetWindowTextA(hBox, text);
                  // EM_GETRECT gives the edit box's formatting rectangle, which is the width the
                  // text actually has.
                  CRect format;
                  ::SendMessageA(hBox, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
                  HDC hDC = ::GetDC(hBox);
                  // The box's own font is selected so the measured extent matches what the box
                  // draws; the old object is restored before the DC is released.
                  HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageA(hBox, WM_GETFONT, 0, 0)));
                  SIZE extent = {};
                  ::GetTextExtentPoint32A(hDC, text, static_cast<int>(std::strlen(text)), &extent);
                  ::SelectObject(hDC, hOld);
                  ::ReleaseDC(hBox, hDC);
                  // Each text wider than its box adds a line naming the text, the box id and both
                  // widths, so one failure lists every cut text.
                  if (extent.cx > format.Width())
                      cut += std::string(text) + " in " + std::to_string(id) + ": " + std::to_string(extent.cx) +
                             " > " + std::to_string(format.Width()) + "\n";
              }
          }
      }).Click(kCaption, IDCANCEL);
    Drive([&] { return dlg.DoModal(); });
    EXPECT_EQ(cut, "");
}

TEST_F(ResultsDlg, ChartTextsStayInsideTheFrameAtEverySize)
{
    // The longest title the fitting gives, at the first size (the smallest
    // the dialog allows), wider, taller, larger and maximised.
    CRegressionResultsDlg one;
    // The long title puts the most strain on the y label, which is checked against the frame
    // below.
    FillResults(one, sample, "Merch Cubic Volume Gross Primary + Secondary");
    const struct {
        const char* name;
        int dx, dy;
    } sizes[] = {{"first", 0, 0}, {"wider", 350, 0}, {"taller", 0, 400}, {"larger", 350, 300}, {"maximised", -1, -1}};
    struct Seen {
        CRect chart;
        CRect label;    // dark pixels of the y label's column inside the frame
        int nearFrame;  // dark pixels just inside the frame
    } seen[5] = {};
    CRect first;
    CUiDriver driver;
    for (int i = 0; i < 5; ++i) {
        // i is copied into each lambda so each inspection keeps its own size index.
        driver.Inspect(kCaption, [&, i](HWND hDlg) {
            // The first inspection records the opening size, the smallest the dialog allows, which
            // every later size builds on.
            if (i == 0)
                ::GetWindowRect(hDlg, &first);
            if (sizes[i].dx < 0)
                ::ShowWindow(hDlg, SW_MAXIMIZE);
            else  // at the screen's corner, so that all of it can be read back
                ::SetWindowPos(hDlg, nullptr, 0, 0, first.Width() + sizes[i].dx, first.Height() + sizes[i].dy,
                               SWP_NOZORDER);
            const CPixels px = CPixels::Capture(Chart(hDlg));
            const CRect& chart = one.m_Chart.m_rcChart;
            const CRect& plot = one.m_Chart.m_rcPlot;
            // The frame runs 4 and 5 pixels in from the edge: texts keep off it.
            CRect inside = chart;
            // Six pixels in from each side clears the frame drawn 4 and 5 pixels in.
            inside.DeflateRect(6, 6);
            seen[i].chart = chart;
            // The label's column runs from inside the frame to halfway across the left margin.
            seen[i].label = px.DarkBounds(
                CRect(inside.left, inside.top, chart.left + (plot.left - chart.left) / 2, inside.bottom));
            // Counts dark pixels in 2-pixel strips along the four inner edges; any such pixel
            // means a text touches the frame.
            seen[i].nearFrame = px.CountDark(CRect(inside.left, inside.top, inside.right, inside.top + 2)) +
                                px.CountDark(CRect(inside.left, inside.bottom - 2, inside.right, inside.bottom)) +
                                px.CountDark(CRect(inside.left, inside.top, inside.left + 2, inside.bottom)) +
                                px.CountDark(CRect(inside.right - 2, inside.top, inside.right, inside.bottom));
        });
    }
    driver.Click(kCaption, IDCANCEL);
    driver.Run([&] { return one.DoModal(); });
    EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(sizes[i].name);
        const Seen& at = seen[i];
        const CRect& label = at.label;
        EXPECT_EQ(at.nearFrame, 0);
        // Whole and off the frame: white between the label's ends and the frame.
        EXPECT_GT(label.top, at.chart.top + 7) << label.top << ".." << label.bottom;
        EXPECT_LT(label.bottom, at.chart.bottom - 8) << label.top << ".." << label.bottom;
        // A smaller font only as far as needed: the label still runs most of the height.
        EXPECT_GT(label.Height(), (at.chart.Height() - 12) * 6 / 10);
    }
}

TEST_F(ResultsDlg, ResizingStretchesTheChartAndTheSizeIsRemembered)
{
    CRect before[5], after[5];
    const int ids[5] = {IDC_RESULTS_CHART, IDOK, IDCANCEL, IDC_RESULTS_PLOT_ALL, IDC_RESULTS_LINEAR_MSE};
    CRect window, client;
    int paintedWidth = 0, paintedHeight = 0;
    std::string shown;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          for (int i = 0; i < 5; ++i)
              before[i] = ChildRect(hDlg, ids[i]);
          ::GetWindowRect(hDlg, &window);
          ::SetWindowPos(hDlg, nullptr, 0, 0, window.Width() + 101, window.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
          // After the window grows by 101 wide and 50 high in place, the same five rectangles are
          // read again.
          for (int i = 0; i < 5; ++i)
              after[i] = ChildRect(hDlg, ids[i]);
          const CPixels px = CPixels::Capture(Chart(hDlg));
          paintedWidth = dlg.m_Chart.m_rcDevice.Width();
          paintedHeight = dlg.m_Chart.m_rcDevice.Height();
          ::GetClientRect(Chart(hDlg), &client);
          shown = FormsShown(px);
      }).Click(kCaption, IDOK);
    Drive([&] { return dlg.DoModal(); });
    // The chart keeps its top-left corner and grows by the full amount in both directions.
    EXPECT_EQ(after[0], CRect(before[0].left, before[0].top, before[0].right + 101, before[0].bottom + 50));
    for (int i = 1; i <= 2; ++i) {
        // OK and Cancel move with the bottom-right corner.
        CRect moved = before[i];
        moved.OffsetRect(101, 50);
        EXPECT_EQ(after[i], moved) << "button " << ids[i];
    }
    CRect down = before[3];
    down.OffsetRect(0, 50);
    // Plot All moves down only.
    EXPECT_EQ(after[3], down);
    EXPECT_EQ(after[4], before[4]);           // the statistics stay at the top left
    EXPECT_EQ(paintedWidth, client.Width());  // the paint covers the grown control
    EXPECT_EQ(paintedHeight, client.Height());
    // The painted width must stay within 8 pixels of the chart's grown window rectangle.
    EXPECT_GT(paintedWidth, after[0].Width() - 8);
    std::string expectedShown = "----";
    // Only the best form's curve is shown, so a best form of 0 gives "L---".
    expectedShown[dlg.m_nBestForm] = "LQGP"[dlg.m_nBestForm];
    EXPECT_EQ(shown, expectedShown);
    // The stored size is the window's outer size after the resize.
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "CX", 0), static_cast<UINT>(window.Width() + 101));
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "CY", 0), static_cast<UINT>(window.Height() + 50));

    // The next run opens at the remembered size, chart stretched with it.
    CRegressionResultsDlg again;
    // A second dialog picks up the stored size when it opens.
    FillResults(again, sample, "DBH");
    CRect reopened, chartAgain;
    CUiDriver driver;
    driver
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     ::GetWindowRect(hDlg, &reopened);
                     chartAgain = ChildRect(hDlg, IDC_RESULTS_CHART);
                 })
        .Click(kCaption, IDCANCEL);
    driver.Run([&] { return again.DoModal(); });
    EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
    EXPECT_EQ(reopened.Width(), window.Width() + 101);
    EXPECT_EQ(reopened.Height(), window.Height() + 50);
    // The chart's rectangle must match the one after the resize, so the layout is reapplied at the
    // stored size.
    EXPECT_EQ(chartAgain, after[0]);
}

TEST_F(ResultsDlg, SmallDiametersAndCurvesWithoutValuesPaintSafely)
{
    // Smallest diameter below 2: the axis starts at 0, where ln x has no
    // value; the log curve is drawn from the next position on.
    CSample small = CSample::Make(30, 0.6f, 9.5f, 1.0, 1.1, 0.0, 0.3);
    CRegressionResultsDlg one;
    FillResults(one, small, "DBH");
    one.m_nBestForm = CRegressionResultsDlg::BestLog;
    // The exponent is overridden after FillResults so that the power curve has no value at x = 0
    // either.
    one.m_dPowerB = -0.4;  // infinite at 0 as well
    std::string shownLog, shownAll;
    CUiDriver driver;
    driver
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     // The first inspection only clears shownLog; the log result comes from the
                     // second.
                     shownLog.clear();
                     (void)hDlg;
                 })
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     const CPixels px = CPixels::Capture(::GetDlgItem(hDlg, IDC_RESULTS_CHART));
                     // The log curve, the only one checked, must still appear even though it has
                     // no value at the axis start.
                     shownLog = px.Count(kLog, one.m_Chart.m_rcPlot) > 20 ? "log" : "none";
                 })
        .Click(kCaption, IDC_RESULTS_PLOT_ALL)
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     const CPixels px = CPixels::Capture(::GetDlgItem(hDlg, IDC_RESULTS_CHART));
                     for (int form = 0; form < 4; ++form)
                         shownAll += px.Count(kFormColours[form], one.m_Chart.m_rcPlot) > 20 ? "LQGP"[form] : '-';
                 })
        .Click(kCaption, IDCANCEL);
    driver.Run([&] { return one.DoModal(); });
    EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
    // For this sample the x axis starts at 0.
    EXPECT_EQ(one.m_Chart.m_nAxisMinX, 0);
    EXPECT_EQ(shownLog, "log");
    EXPECT_EQ(shownAll, "LQGP");

    // Coefficients that are not numbers: nothing to draw for them, and the
    // paint still finishes with the data.
    CRegressionResultsDlg broken;
    FillResults(broken, small, "DBH");
    // With non-finite coefficients for the linear and quadratic forms, Plot All must draw no
    // linear pixels and still draw the markers.
    broken.m_dLinearB1 = std::nan("");
    broken.m_dQuadB0 = HUGE_VAL;
    broken.m_nBestForm = CRegressionResultsDlg::BestLinear;
    int markers = 0;
    CUiDriver second;
    second.Click(kCaption, IDC_RESULTS_PLOT_ALL)
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     const CPixels px = CPixels::Capture(::GetDlgItem(hDlg, IDC_RESULTS_CHART));
                     // Black pixels in the plot are the data markers; more than 100 are expected.
                     markers = px.Count(RGB(0, 0, 0), broken.m_Chart.m_rcPlot);
                     shownAll = px.Count(kLinear, broken.m_Chart.m_rcPlot) > 0 ? "linear" : "none";
                 })
        .Click(kCaption, IDCANCEL);
    second.Run([&] { return broken.DoModal(); });
    EXPECT_TRUE(second.Succeeded()) << second.Failures();
    EXPECT_EQ(shownAll, "none");
    EXPECT_GT(markers, 100);
}

// Pictures to look at, written only when KORVANE_CHART_SHOTS names a folder.
TEST_F(ResultsDlg, Screenshots)
{
    // The folder comes from the environment; without it the test is skipped.
    const char* szFolder = std::getenv("KORVANE_CHART_SHOTS");
    if (szFolder == nullptr)
        GTEST_SKIP() << "set KORVANE_CHART_SHOTS to a folder to get the pictures";
    const std::string folder = szFolder;
    CSample volume = CSample::Make(60, 6.5f, 31.0f, -8.0, 1.2, 0.085, 6.0);
    CRegressionResultsDlg vol;
    FillResults(vol, volume, "GrsCuft");
    CUiDriver driver;
    // shot builds an inspection that saves a screen capture of the dialog as name.bmp in the
    // folder; name is copied, and folder is held by reference and lives until the test ends.
    const auto shot = [&](const char* name) {
        return [&, name](HWND hDlg) { CPixels::CaptureScreen(hDlg).SaveBmp(folder + "\\" + name + ".bmp"); };
    };
    // Clicking the best form's box, which stays checked after Plot All, unchecks it before the
    // "data" shot.
    driver.Inspect(kCaption, shot("best"))
        .Click(kCaption, IDC_RESULTS_PLOT_ALL)
        .Inspect(kCaption, shot("all"))
        .Click(kCaption, kBoxes[vol.m_nBestForm])
        .Inspect(kCaption, shot("data"))
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     // Grows the dialog by 300 by 200 in place before the last Plot All and the
                     // "large" shot.
                     CRect rc;
                     ::GetWindowRect(hDlg, &rc);
                     ::SetWindowPos(hDlg, nullptr, 0, 0, rc.Width() + 300, rc.Height() + 200,
                                    SWP_NOMOVE | SWP_NOZORDER);
                 })
        .Click(kCaption, IDC_RESULTS_PLOT_ALL)
        .Inspect(kCaption, shot("large"))
        .Click(kCaption, IDCANCEL);
    driver.Run([&] { return vol.DoModal(); });
    EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
}
