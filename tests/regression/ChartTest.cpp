// The chart's arithmetic: number labels, layout and font sizes, world to
// pixel conversion, and the curves with the axis range they widen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "regression/RegressionChart.h"
#include "regression/RegressionResultsDlg.h"

namespace {

// Formats value through CXYChart::FormatNumber into a 32-byte buffer and returns it as a string.
std::string Formatted(int decimals, float value)
{
    char out[32];
    CXYChart::FormatNumber(decimals, out, value);
    return out;
}

}  // namespace

// FormatNumber rounds to the given decimals, then drops trailing zeros and a bare point. With 1
// decimal, 20.0 gives "20", 0.99999 rounds up to "1", and -0.04 gives "0" with no sign. Seven
// requested decimals come out as five, and 0.0005 at 3 decimals rounds up to "0.001".
TEST(ChartFormatNumber, TickLabels)
{
    const struct {
        int decimals;
        float value;
        const char* expected;
    } cases[] = {
        {1, 20.0f, "20"},
        {1, 12.5f, "12.5"},
        {1, 0.5f, "0.5"},
        {1, 0.99999f, "1"},
        {1, 0.0f, "0"},
        {1, 0.04f, "0"},
        {0, 7.6f, "8"},
        {7, 0.1234567f, "0.12346"},
        {7, 3.1234567f, "3.12346"},
        {2, 1.25f, "1.25"},
        {2, 0.25f, "0.25"},
        {1, -3.6f, "-3.6"},
        {1, -0.04f, "0"},
        {1, 123456.0f, "123456"},
        {3, 0.0005f, "0.001"},
        {1, 1e-11f, "0"},
    };
    // The streamed text names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(c.decimals, c.value), c.expected) << c.decimals << " decimals of " << c.value;
}

// For range 7..25 by 0..31 in a 600 by 300 box, the margins are 75 left, 50 bottom and 30 top.
// With the legend the right margin is 1.5 times the left, 112, so the plot is 413 by 220. The
// scales are world units per pixel: 18/413 across and 31/220 up.
TEST(ChartLayout, PlotInsideMarginsAndFontSizes)
{
    CRegressionChart chart;
    chart.SetRange(7, 0, 25, 31);
    chart.Layout(CRect(0, 0, 600, 300));
    EXPECT_EQ(chart.m_rcPlot, CRect(75, 30, 600 - (3 * 75) / 2, 250));
    EXPECT_EQ(chart.m_nLeftMargin, 75);
    EXPECT_EQ(chart.m_nBottomMargin, 50);
    EXPECT_EQ(chart.m_nFontBase, 220);  // the plot's height, its shorter side
    EXPECT_DOUBLE_EQ(chart.m_dScaleX, 18.0 / chart.m_nPlotWidth);
    EXPECT_DOUBLE_EQ(chart.m_dScaleY, 31.0 / 220);

    // Without the legend the right margin equals the left one, so the plot ends at 525.
    chart.m_bLegend = false;
    chart.Layout(CRect(0, 0, 600, 300));
    EXPECT_EQ(chart.m_rcPlot.right, 600 - 75);

    // Text never gets smaller than 10 pixels; the title grows from 150 up.
    const struct {
        // At a base of 220 the label is 0.05*220 = 11, and the tick size 0.04*220 = 8.8 is raised
        // to the 10-pixel floor. At 300 they are 15 and 12.
        int base, title, label, ticks;
    } sizes[] = {{100, 10, 10, 10}, {150, 10, 10, 10}, {220, 14, 11, 10}, {300, 20, 15, 12}};
    for (const auto& s : sizes) {
        chart.m_nFontBase = s.base;
        EXPECT_EQ(chart.TitleHeight(), s.title) << s.base;
        EXPECT_EQ(chart.CharHeight(0.05), s.label) << s.base;
        EXPECT_EQ(chart.CharHeight(0.04), s.ticks) << s.base;
    }
}

// The range corners land on the plot corners: (7, 0) at the bottom-left (75, 250) and (25, 31) at
// the top-right. World y grows upward while pixel y grows downward. A round trip may be off by up
// to one pixel's worth of world units on each axis.
TEST(ChartLayout, WorldToDeviceAndBack)
{
    CRegressionChart chart;
    chart.SetRange(7, 0, 25, 31);
    chart.Layout(CRect(0, 0, 600, 300));
    POINT pt = {-1, -1};
    ASSERT_TRUE(chart.WorldToDevice(&pt, 7.0f, 0.0f));
    EXPECT_EQ(pt.x, 75);
    EXPECT_EQ(pt.y, 250);
    ASSERT_TRUE(chart.WorldToDevice(&pt, 25.0f, 31.0f));
    EXPECT_EQ(pt.x, chart.m_rcPlot.right);
    EXPECT_EQ(pt.y, 30);
    // WorldToDevice also stores the converted point as m_ptCurrent.
    EXPECT_EQ(chart.m_ptCurrent, CPoint(pt));
    ASSERT_TRUE(chart.WorldToDevice(&pt, 16.0f, 15.5f));
    float x = 0, y = 0;
    chart.DeviceToWorld(&pt, &x, &y);
    EXPECT_NEAR(x, 16.0, chart.m_dScaleX);
    EXPECT_NEAR(y, 15.5, chart.m_dScaleY);

    // No pixel for what is not a number; the current point stays.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const POINT before = pt;
    // For non-finite input it returns false and changes neither pt nor m_ptCurrent.
    EXPECT_FALSE(chart.WorldToDevice(&pt, nan, 3.0f));
    EXPECT_FALSE(chart.WorldToDevice(&pt, 10.0f, -inf));
    EXPECT_EQ(pt.x, before.x);
    EXPECT_EQ(chart.m_ptCurrent, CPoint(before));
    // Far outside is drawn where it falls, within what GDI takes.
    ASSERT_TRUE(chart.WorldToDevice(&pt, 10.0f, 3e30f));
    EXPECT_LE(std::abs(pt.y), 1000000);
    EXPECT_LT(pt.y, 0);
}

// ComputeCurves widens the data range by one on each side and truncates toward zero: 8.2 gives 7,
// 24.9 gives 25, 0.5 gives 0 (from -0.5) and 30.2 gives 31. The 21 curve points then run evenly
// from 7 to 25, in steps of 18/20 = 0.9.
TEST(ChartCurves, RangeAndPositions)
{
    CRegressionResultsDlg dlg;
    dlg.m_fMinX = 8.2f;
    dlg.m_fMaxX = 24.9f;
    dlg.m_fMinY = 0.5f;
    dlg.m_fMaxY = 30.2f;
    dlg.m_dLinearB0 = 0.5;  // at 25: 33.7
    dlg.m_dLinearB1 = 1.328;
    dlg.m_dQuadB0 = 1.0;
    dlg.m_dQuadB1 = 1.0;
    dlg.m_dQuadB2 = 0.0;
    dlg.m_dLogB0 = 1.0;
    dlg.m_dLogB1 = 2.0;
    dlg.m_dPowerA = 1.0;
    dlg.m_dPowerB = 1.0;
    dlg.ComputeCurves();
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinX, 7);
    EXPECT_EQ(dlg.m_Chart.m_nAxisMaxX, 25);
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinY, 0);  // -0.5 toward zero
    EXPECT_EQ(dlg.m_Chart.m_nAxisMaxY, 31);
    // Every curve is evaluated at the same 21 x positions.
    for (int i = 0; i < 21; ++i) {
        EXPECT_NEAR(dlg.m_fCurveX[i], 7.0 + 0.9 * i, 1e-4) << i;
        EXPECT_EQ(dlg.m_fZeroLine[i], 0.0f);
        const double x = dlg.m_fCurveX[i];
        EXPECT_FLOAT_EQ(dlg.m_fLinearCurve[i], static_cast<float>(x * 1.328 + 0.5));
        EXPECT_FLOAT_EQ(dlg.m_fLogCurve[i], static_cast<float>(std::log(x) * 2.0 + 1.0));
        EXPECT_FLOAT_EQ(dlg.m_fPowerCurve[i], static_cast<float>(x));
        EXPECT_FLOAT_EQ(dlg.m_fQuadCurve[i], static_cast<float>(x + 1.0));
    }
    // Widening truncates without adding one: the linear curve peaks at 0.5 + 1.328*25 = 33.7,
    // which gives 33. The lowest curve value, about 4.9 for the log curve at 7, is above 0, so the
    // minimum stays put.
    dlg.ExtendRangeToCurves();
    EXPECT_EQ(dlg.m_Chart.m_nAxisMaxY, 33);  // the linear curve's 33.7
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinY, 0);
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinX, 7);  // x never widens
    EXPECT_EQ(dlg.m_Chart.m_nAxisMaxX, 25);

    // A curve that starts below the range lowers it (toward zero).
    dlg.m_dQuadB0 = -11.7;  // at 7: -4.7
    // -4.7 truncated toward zero is -4.
    dlg.ComputeCurves();
    dlg.ExtendRangeToCurves();
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinY, -4);
}

// Here the x minimum is 1.5 - 1 = 0.5, truncated to 0, so the first curve point sits at x 0, where
// ln x and x to the -0.5 are not finite. The y maximum is 20 + 1 = 21.
TEST(ChartCurves, SmallestDiameterBelowTwoLeavesNoNonFiniteBound)
{
    CRegressionResultsDlg dlg;
    dlg.m_fMinX = 1.5f;  // lower x 0: ln 0 and 0^-0.5 have no value
    dlg.m_fMaxX = 12.0f;
    dlg.m_fMinY = 2.0f;
    dlg.m_fMaxY = 20.0f;
    dlg.m_dLogB0 = 3.0;
    dlg.m_dLogB1 = 4.0;
    dlg.m_dPowerA = 2.0;
    dlg.m_dPowerB = -0.5;
    dlg.ComputeCurves();
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinX, 0);
    EXPECT_EQ(dlg.m_fCurveX[0], 0.0f);
    EXPECT_FALSE(std::isfinite(dlg.m_fLogCurve[0]));
    EXPECT_FALSE(std::isfinite(dlg.m_fPowerCurve[0]));
    EXPECT_TRUE(std::isfinite(dlg.m_fLogCurve[1]));
    dlg.ExtendRangeToCurves();
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinY, 0);  // linear and quadratic are all 0 here
    EXPECT_EQ(dlg.m_Chart.m_nAxisMaxY, 21);

    // Coefficients that are not numbers widen nothing either.
    dlg.m_dLinearB1 = std::numeric_limits<double>::quiet_NaN();
    dlg.m_dQuadB0 = std::numeric_limits<double>::infinity();
    // With linear and quadratic non-finite, the minimum stays at the data's 2 - 1 = 1. The zero
    // line at 0 does not lower it.
    dlg.ComputeCurves();
    dlg.ExtendRangeToCurves();
    EXPECT_EQ(dlg.m_Chart.m_nAxisMinY, 1);
    EXPECT_EQ(dlg.m_Chart.m_nAxisMaxY, 21);
}

namespace {

// A white 32-bit bitmap the chart's primitives draw on, as in a paint.
class CCanvas {
public:
    // Makes a top-down 32-bit DIB in a memory DC, paints it white and points the chart's m_hDrawDC
    // at it. The destructor clears that pointer before freeing the DC, so a chart declared before
    // the canvas never holds a deleted DC.
    CCanvas(CXYChart& chart, int w, int h) : m_chart(chart), m_w(w), m_h(h)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hDib = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hDib);
        const RECT all = {0, 0, w, h};
        ::FillRect(m_hDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        m_chart.m_hDrawDC = m_hDC;
    }
    ~CCanvas()
    {
        m_chart.m_hDrawDC = nullptr;
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hDib);
        ::DeleteDC(m_hDC);
    }
    bool Black(int x, int y) const
    {
        ::GdiFlush();
        // A pixel counts as black when its low 24 bits are zero, whatever the top byte. Positions
        // outside the canvas are never black. GdiFlush runs first so pending drawing has reached
        // the bits.
        return x >= 0 && y >= 0 && x < m_w && y < m_h && (m_pBits[y * m_w + x] & 0xFFFFFF) == 0;
    }
    // Black pixels inside [x1, x2) x [y1, y2).
    int CountBlack(int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += Black(x, y);
        return n;
    }
    HDC DC() const { return m_hDC; }

private:
    CXYChart& m_chart;
    int m_w, m_h;
    HDC m_hDC;
    HBITMAP m_hDib;
    HGDIOBJ m_hOld;
    DWORD* m_pBits = nullptr;
};

}  // namespace

// middle is indexed by type 0 to 10, and types 11 and 12 must draw nothing. The black brush is
// selected so that filled shapes fill black.
TEST(ChartPrimitives, MarkersByType)
{
    // Whether the middle is drawn: crossing lines and filled shapes, yes;
    // outlines, no.
    const bool middle[] = {true, true, true, false, false, false, false, true, true, true, true};
    for (int type = 0; type <= 12; ++type) {
        CRegressionChart chart;
        CCanvas canvas(chart, 40, 40);
        ::SelectObject(canvas.DC(), ::GetStockObject(BLACK_BRUSH));
        chart.DrawMarker(20, 20, type, 6);
        const int all = canvas.CountBlack(0, 0, 40, 40);
        if (type > 10) {
            EXPECT_EQ(all, 0) << "type " << type;
            continue;
        }
        EXPECT_GT(all, 8) << "type " << type;
        // Everything within the half-size (the triangle's apex reaches 2s/sqrt 3).
        EXPECT_EQ(canvas.CountBlack(13, 12, 28, 28), all) << "type " << type;
        EXPECT_EQ(canvas.Black(20, 20), middle[type]) << "type " << type;
    }
}

// DrawAxes divides each axis into 50 steps with truncated pixel positions; for a width of 413,
// xAt(5) is 75 + 41 = 116. Every fifth tick is long: bm/7 below the axis, or lm/10 left of it. The
// others are half as long, bm/14 or lm/20. Labels start bm/5 below the plot, and y labels end lm/6
// left of it.
TEST(ChartPrimitives, TicksAndLabelsAlongTheAxes)
{
    CRegressionChart chart;
    chart.SetRange(7, 0, 25, 31);
    chart.Layout(CRect(0, 0, 600, 300));
    CCanvas canvas(chart, 600, 300);
    chart.DrawAxes();
    const CRect plot = chart.m_rcPlot;  // 75, 30, 488, 250
    const int bm = chart.m_nBottomMargin, lm = chart.m_nLeftMargin;
    const auto xAt = [&](int i) {
        return plot.left + static_cast<int>(i * static_cast<double>(chart.m_nPlotWidth) / 50);
    };
    const auto yAt = [&](int i) {
        return plot.top + static_cast<int>(i * static_cast<double>(chart.m_nPlotHeight) / 50);
    };
    // The frame of the plot.
    EXPECT_TRUE(canvas.Black(plot.left, plot.top + 40));
    EXPECT_TRUE(canvas.Black(plot.right, plot.top + 40));
    // Long ticks at the labelled positions, short ones between, none at the ends.
    EXPECT_TRUE(canvas.Black(xAt(5), plot.bottom + bm / 7 - 1));
    // With bm 50 a short tick is 3 pixels and a long one 7. Each check tests the pixel just inside
    // a tick's end and the one just past it.
    EXPECT_TRUE(canvas.Black(xAt(1), plot.bottom + bm / 14 - 1));
    EXPECT_FALSE(canvas.Black(xAt(1), plot.bottom + bm / 14 + 1));
    EXPECT_FALSE(canvas.Black(xAt(0), plot.bottom + 2));
    EXPECT_FALSE(canvas.Black(xAt(50), plot.bottom + 2));
    // With lm 75, long y ticks reach 7 pixels left of the axis and short ones 3.
    EXPECT_TRUE(canvas.Black(plot.left - lm / 10 + 1, yAt(5)));
    EXPECT_TRUE(canvas.Black(plot.left - lm / 20 + 1, yAt(1)));
    EXPECT_FALSE(canvas.Black(plot.left - lm / 20 - 1, yAt(1)));
    EXPECT_FALSE(canvas.Black(plot.left - 2, yAt(0)));
    // Labels at both ends: "7" and "25" below the axis, "31" and "0" left of it.
    const int labelTop = plot.bottom + bm / 5;
    EXPECT_GT(canvas.CountBlack(xAt(0) - 8, labelTop, xAt(0) + 8, labelTop + 14), 3);
    EXPECT_GT(canvas.CountBlack(xAt(50) - 10, labelTop, xAt(50) + 10, labelTop + 14), 3);
    const int labelRight = plot.left - lm / 6;
    EXPECT_GT(canvas.CountBlack(labelRight - 20, yAt(0) - 7, labelRight + 1, yAt(0) + 7), 3);
    EXPECT_GT(canvas.CountBlack(labelRight - 20, yAt(50) - 7, labelRight + 1, yAt(50) + 7), 3);
    // Nothing right of where the y labels end, short of the ticks.
    EXPECT_EQ(canvas.CountBlack(labelRight + 1, plot.top, plot.left - lm / 10, plot.bottom), 0);
}
