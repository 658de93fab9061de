/*
 * Implements a chart window that composes each paint offscreen. OnPaint takes the client
 * rectangle, lets the derived class set the world range through SetRange, lays out the chart and
 * plot rectangles, creates a memory DC filled with the background, runs the parent dialog's
 * painter for m_nPlotType, then copies the bitmap to the screen and frees it. Every text element
 * reuses the one LOGFONT: it creates a font, selects it, draws, restores the old font and deletes
 * its own. The tick, grid, legend and marker primitives place their pieces from the plot rectangle
 * and margins that Layout computes. They draw on m_hDrawDC, so they work only between CreateMemDC
 * and BlitAndRelease.
 */
#include "regression/XYChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/framework/PaintDC.h"

BEGIN_MESSAGE_MAP(CXYChart, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
const double kDegreesToRadians = 0.017453292519943295;
const int kMinCharHeight = 10;
const int kTitleWeight = 700;
const int kLabelWeight = 700;
const int kTickWeight = 500;
const double kLabelFraction = 0.05;
const double kTickFraction = 0.04;  // tick numbers and legend texts
const int kTitleDivisor = 15;
const int kFrameInset = 5;
// Texts keep this far from the chart's edge: the frame, its pen and a gap.
const int kTextInset = kFrameInset + 4;

// The placement factor of an alignment: 0 at the start, 1/2 centred, 1 at
// the end; nOutside for a value that names no alignment.
double AlignFactor(int nAlign, double dOutside)
{
    // Worked values: centred text 100 pixels wide gets factor 0.5, so DrawRotatedText starts it 50
    // pixels before its anchor.
    switch (nAlign) {
    case 0:
        return 0.0;
    case 1:
        return 0.5;
    case 2:
        return 1.0;
    default:
        return dOutside;
    }
}
}  // namespace

// Zeroing first leaves every font field this constructor does not set at zero. Height, weight and
// escapement are filled in by CreateElementFont for each element.
CXYChart::CXYChart()
{
    std::memset(&m_LogFont, 0, sizeof m_LogFont);
    m_LogFont.lfCharSet = 0;
    m_LogFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    m_LogFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    m_LogFont.lfQuality = PROOF_QUALITY;
    m_LogFont.lfPitchAndFamily = 0;
    std::strcpy(m_LogFont.lfFaceName, "Ariel");
}

// BlitAndRelease deletes the bitmap and clears the handle, so this only frees a bitmap still held
// by a paint that did not reach the copy.
CXYChart::~CXYChart()
{
    if (m_hMemBitmap != nullptr)
        ::DeleteObject(m_hMemBitmap);
}

void CXYChart::SetWindowFractions(double dLeft, double dTop, double dRight, double dBottom)
{
    m_dWindowLeft = dLeft;
    m_dWindowTop = dTop;
    m_dWindowRight = dRight;
    m_dWindowBottom = dBottom;
}

// Each paint resets the chart to the whole client area. SetRange must run before Layout, because
// Layout derives the world-per-pixel scales from the range that SetRange stores. If the memory DC
// cannot be made, for example when the client area is empty, nothing is drawn.
void CXYChart::OnPaint()
{
    CPaintDC dc(this);
    GetClientRect(&m_rcDevice);
    SetWindowFractions(0.0, 0.0, 1.0, 1.0);
    SetRange(m_nAxisMinX, m_nAxisMinY, m_nAxisMaxX, m_nAxisMaxY);
    Layout(m_rcDevice);
    // The owner is the parent window's permanent CWnd. When the parent is not a CXYChartOwner, the
    // cast yields null and only the background is shown.
    CXYChartOwner* pOwner = dynamic_cast<CXYChartOwner*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (!CreateMemDC(&dc))
        return;
    // By plot type; any other type paints the background only.
    typedef void (CXYChartOwner::*Painter)();
    // The table's order matches the plot-type enum, so m_nPlotType indexes it directly.
    static const Painter kPainters[] = {&CXYChartOwner::PlotData,      &CXYChartOwner::PlotLinear,
                                        &CXYChartOwner::PlotQuadratic, &CXYChartOwner::PlotLog,
                                        &CXYChartOwner::PlotPower,     &CXYChartOwner::PlotAllModels};
    if (pOwner != nullptr && m_nPlotType >= 0 && m_nPlotType < static_cast<int>(sizeof kPainters / sizeof *kPainters))
        (pOwner->*kPainters[m_nPlotType])();
    BlitAndRelease(&dc);
}

// Example: with a client area 400 pixels wide and fractions 0.1 left and 0.9 right, the chart
// spans x 40 to 360.
void CXYChart::ComputeChartRect(int nLeft, int nTop, int nRight, int nBottom)
{
    const int w = nRight - nLeft;
    const int h = nBottom - nTop;
    m_rcChart.left = static_cast<int>(nLeft + w * m_dWindowLeft);
    m_rcChart.top = static_cast<int>(nTop + h * m_dWindowTop);
    m_rcChart.right = static_cast<int>(nRight - (1.0 - m_dWindowRight) * w);
    m_rcChart.bottom = static_cast<int>(nBottom - (1.0 - m_dWindowBottom) * h);
}

// Worked layout for a 400 by 300 chart with a legend: the left margin is 50 and the right margin
// (3*50)/2 = 75. The top margin is 30 and the bottom 50. The plot is therefore 275 by 220, and the
// font base is 220.
void CXYChart::Layout(const CRect& rcDevice)
{
    m_rcDevice = rcDevice;
    ComputeChartRect(rcDevice.left, rcDevice.top, rcDevice.right, rcDevice.bottom);
    const int W = m_rcChart.Width();
    const int H = m_rcChart.Height();
    m_nBottomMargin = H / 6;
    m_nLeftMargin = W / 8;
    // The legend's lines and texts sit in this wider right margin.
    const int nRightMargin = m_bLegend ? (3 * (W / 8)) / 2 : W / 8;
    m_rcPlot.left = m_rcChart.left + W / 8;
    m_rcPlot.top = m_rcChart.top + H / 10;
    m_rcPlot.right = m_rcChart.right - nRightMargin;
    m_rcPlot.bottom = m_rcChart.bottom - H / 6;
    m_nPlotWidth = m_rcPlot.Width();
    m_nPlotHeight = m_rcPlot.Height();
    m_dScaleX = (m_dMaxX - m_dMinX) / m_nPlotWidth;
    m_dScaleY = (m_dMaxY - m_dMinY) / m_nPlotHeight;
    m_nFontBase = m_nPlotWidth < m_nPlotHeight ? m_nPlotWidth : m_nPlotHeight;
}

// The window origin is moved so that drawing on the memory DC uses the same client coordinates as
// m_rcDevice, even when the client rectangle does not start at 0,0.
BOOL CXYChart::CreateMemDC(CDC* pPaintDC)
{
    const int w = m_rcDevice.Width();
    const int h = m_rcDevice.Height();
    if (w <= 0 || h <= 0)
        return FALSE;
    HDC hMemDC = ::CreateCompatibleDC(pPaintDC->GetSafeHdc());
    if (hMemDC == nullptr)
        return FALSE;
    m_hMemBitmap = ::CreateCompatibleBitmap(pPaintDC->GetSafeHdc(), w, h);
    if (m_hMemBitmap == nullptr) {
        ::DeleteDC(hMemDC);
        return FALSE;
    }
    m_hOldBitmap = ::SelectObject(hMemDC, m_hMemBitmap);
    ::SetWindowOrgEx(hMemDC, m_rcDevice.left, m_rcDevice.top, nullptr);
    m_hDrawDC = hMemDC;
    FillBackground();
    return TRUE;
}

// Rectangle fills with the temporary brush and outlines with whatever pen the fresh DC holds.
void CXYChart::FillBackground()
{
    HBRUSH hBrush = ::CreateSolidBrush(m_crBackground);
    HGDIOBJ hOldBrush = ::SelectObject(m_hDrawDC, hBrush);
    ::Rectangle(m_hDrawDC, m_rcDevice.left, m_rcDevice.top, m_rcDevice.right, m_rcDevice.bottom);
    ::SelectObject(m_hDrawDC, hOldBrush);
    ::DeleteObject(hBrush);
}

// The old bitmap is selected back before the memory bitmap is deleted. The handles are then
// cleared so that the destructor does not delete them again.
void CXYChart::BlitAndRelease(CDC* pPaintDC)
{
    ::BitBlt(pPaintDC->GetSafeHdc(), m_rcDevice.left, m_rcDevice.top, m_rcDevice.Width(), m_rcDevice.Height(),
             m_hDrawDC, m_rcDevice.left, m_rcDevice.top, SRCCOPY);
    ::SelectObject(m_hDrawDC, m_hOldBitmap);
    ::DeleteObject(m_hMemBitmap);
    m_hMemBitmap = nullptr;
    m_hOldBitmap = nullptr;
    ::DeleteDC(m_hDrawDC);
    m_hDrawDC = nullptr;
}

// Example with a font base of 220: fraction 0.05 gives 11 pixels, and 0.04 gives 8, which is
// raised to the minimum of 10.
int CXYChart::CharHeight(double dFraction) const
{
    const int nHeight = static_cast<int>(dFraction * m_nFontBase);
    return nHeight < kMinCharHeight ? kMinCharHeight : nHeight;
}

// Example: a font base of 220 gives 220/15 = 14 pixels.
int CXYChart::TitleHeight() const
{
    const int nHeight = m_nFontBase / kTitleDivisor;
    return nHeight < kMinCharHeight ? kMinCharHeight : nHeight;
}

// A negative lfHeight asks for the character height rather than the cell height. Escapement is
// given in tenths of a degree, and orientation is kept equal to it. The caller must call
// DeleteElementFont before the next create, because m_hFont is simply overwritten.
BOOL CXYChart::CreateElementFont(int nHeight, int nWeight, int nEscapement)
{
    m_LogFont.lfHeight = -nHeight;
    m_LogFont.lfWeight = nWeight;
    m_LogFont.lfEscapement = nEscapement;
    m_LogFont.lfOrientation = nEscapement;
    m_hFont = ::CreateFontIndirectA(&m_LogFont);
    return m_hFont != nullptr;
}

void CXYChart::DeleteElementFont()
{
    if (m_hFont != nullptr)
        ::DeleteObject(m_hFont);
    m_hFont = nullptr;
}

// Centred text reaches half its width on each side, so the room is twice the distance to the
// nearer limit. Example with the chart spanning 0 to 400, a left margin of 50 and x = 187: nLeft =
// 187 - 25 = 162 and nRight = 400 - 9 - 187 = 204, which gives 324.
int CXYChart::CentredTextRoom(int x) const
{
    // Left of the plot the text keeps clear of the y label's column.
    const int nLeft = x - (m_rcChart.left + m_nLeftMargin / 2);
    const int nRight = m_rcChart.right - kTextInset - x;
    return 2 * std::max(0, std::min(nLeft, nRight));
}

void CXYChart::DrawTitle(const char* szText, int nBelow)
{
    const int x = (m_rcPlot.left + m_rcPlot.right) / 2;
    const int nHeight = FitTextHeight(szText, TitleHeight(), kTitleWeight, CentredTextRoom(x));
    if (!CreateElementFont(nHeight, kTitleWeight, 0))
        return;
    HGDIOBJ hOldFont = ::SelectObject(m_hDrawDC, m_hFont);
    const int nOldMode = ::SetBkMode(m_hDrawDC, TRANSPARENT);
    const COLORREF crOld = ::GetTextColor(m_hDrawDC);
    m_nHorizAlign = 1;
    m_nVertAlign = 1;
    // When nBelow is 0, the title sits midway between the chart top and the plot top. Otherwise it
    // sits a third of the bottom margin above the chart bottom.
    const int y = nBelow == 0 ? (m_rcChart.top + m_rcPlot.top) / 2
                              : m_rcChart.bottom - (m_rcChart.bottom - m_rcPlot.bottom) / 3;
    // A black layer one pixel lower gives the title its depth.
    ::SetTextColor(m_hDrawDC, RGB(0, 0, 0));
    // The shadow is drawn first, so the coloured layer covers all of it except the one-pixel
    // offset.
    DrawRotatedText(x, y + 1, 0, szText);
    ::SetTextColor(m_hDrawDC, m_crTitle);
    DrawRotatedText(x, y, 0, szText);
    ::SetTextColor(m_hDrawDC, crOld);
    ::SetBkMode(m_hDrawDC, nOldMode);
    ::SelectObject(m_hDrawDC, hOldFont);
    DeleteElementFont();
}

void CXYChart::DrawXLabel(const char* szText, int nBelow)
{
    const int x = (m_rcPlot.left + m_rcPlot.right) / 2;
    const int nHeight = FitTextHeight(szText, CharHeight(kLabelFraction), kLabelWeight, CentredTextRoom(x));
    if (!CreateElementFont(nHeight, kLabelWeight, 0))
        return;
    HGDIOBJ hOldFont = ::SelectObject(m_hDrawDC, m_hFont);
    const int nOldMode = ::SetBkMode(m_hDrawDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(m_hDrawDC, m_crTitle);
    m_nHorizAlign = 1;
    m_nVertAlign = 1;
    const int y = nBelow == 0 ? (m_rcPlot.top + m_rcChart.top) / 2
                              : m_rcChart.bottom - (m_rcChart.bottom - m_rcPlot.bottom) / 3;
    DrawRotatedText(x, y, 0, szText);
    ::SetTextColor(m_hDrawDC, crOld);
    ::SetBkMode(m_hDrawDC, nOldMode);
    ::SelectObject(m_hDrawDC, hOldFont);
    DeleteElementFont();
}

// The loop ends when the text fits, when the height reaches 1, or when font creation fails.
// Example: height 14, room 200, extent 280 scales to 10; if the extent at 10 is still 205, the
// next try is 9.
int CXYChart::FitTextHeight(const char* szText, int nHeight, int nWeight, int nRoom)
{
    const int nLength = static_cast<int>(std::strlen(szText));
    // Text extents grow about in step with the height: scale down, then
    // step down to what fits.
    bool bScaled = false;
    while (nHeight > 1 && CreateElementFont(nHeight, nWeight, 0)) {
        HGDIOBJ hOldFont = ::SelectObject(m_hDrawDC, m_hFont);
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(m_hDrawDC, szText, nLength, &extent);
        ::SelectObject(m_hDrawDC, hOldFont);
        DeleteElementFont();
        if (extent.cx <= nRoom)
            break;
        const int nScaled = static_cast<int>(static_cast<double>(nHeight) * nRoom / extent.cx);
        // The proportional guess is used only once, and only when it is smaller than the current
        // height. After that each pass steps down by one pixel, so every pass makes progress.
        nHeight = !bScaled && nScaled < nHeight ? nScaled : nHeight - 1;
        bScaled = true;
    }
    return nHeight > 1 ? nHeight : 1;
}

void CXYChart::DrawYLabel(const char* szText, int nRight)
{
    // Text turned 90 degrees reads upward on the left side; -90 reads downward on the right side.
    const int nAngle = nRight == 0 ? 90 : -90;
    // A long label gets a smaller font, so that it stays inside the frame.
    const int nRoom = m_rcChart.Height() - 2 * kTextInset;
    const int nHeight = FitTextHeight(szText, CharHeight(kLabelFraction), kLabelWeight, nRoom);
    if (!CreateElementFont(nHeight, kLabelWeight, nAngle * 10))
        return;
    HGDIOBJ hOldFont = ::SelectObject(m_hDrawDC, m_hFont);
    const int nOldMode = ::SetBkMode(m_hDrawDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(m_hDrawDC, m_crTitle);
    m_nHorizAlign = 1;
    m_nVertAlign = 1;
    const int x = nRight == 0 ? m_rcChart.left + (m_rcPlot.left - m_rcChart.left) / 3
                              : m_rcChart.right - (m_rcChart.right - m_rcPlot.right) / 3;
    // Centred on the plot's height, moved only as far as keeps it off the frame.
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(m_hDrawDC, szText, static_cast<int>(std::strlen(szText)), &extent);
    // The clamps keep the label's midpoint at least half its length plus the inset from the
    // chart's top and bottom. The top clamp comes last, so it wins for a label longer than the
    // room.
    const int nHalf = static_cast<int>(extent.cx + 1) / 2;
    int y = (m_rcPlot.top + m_rcPlot.bottom) / 2;
    y = std::min(y, static_cast<int>(m_rcChart.bottom) - kTextInset - nHalf);
    y = std::max(y, static_cast<int>(m_rcChart.top) + kTextInset + nHalf);
    DrawRotatedText(x, y, nAngle, szText);
    ::SetTextColor(m_hDrawDC, crOld);
    ::SetBkMode(m_hDrawDC, nOldMode);
    ::SelectObject(m_hDrawDC, hOldFont);
    DeleteElementFont();
}

// The text is drawn from its top-left corner, so the anchor is moved back along the rotated
// baseline by h times the width and across it by v times the height. Example: unrotated, centred,
// 100 by 20 pixels at (200, 50) starts at (150, 40).
void CXYChart::DrawRotatedText(int x, int y, int nAngle, const char* szText)
{
    const int nLength = static_cast<int>(std::strlen(szText));
    const UINT nOldAlign = ::SetTextAlign(m_hDrawDC, TA_LEFT | TA_TOP);
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(m_hDrawDC, szText, nLength, &extent);
    const double a = nAngle * kDegreesToRadians;
    double h = AlignFactor(m_nHorizAlign, 0.0);
    double v = AlignFactor(m_nVertAlign, 1.0);
    // If either alignment is out of range, both fall back together to left and bottom.
    if (m_nHorizAlign < 0 || m_nHorizAlign > 2 || m_nVertAlign < 0 || m_nVertAlign > 2) {
        h = 0.0;  // left and bottom
        v = 1.0;
    }
    const double cx = extent.cx;
    const double cy = extent.cy;
    const int px = static_cast<int>(x - h * cx * std::cos(a) - v * cy * std::sin(a));
    const int py = static_cast<int>(y + h * cx * std::sin(a) - v * cy * std::cos(a));
    ::TextOutA(m_hDrawDC, px, py, szText, nLength);
    ::SetTextAlign(m_hDrawDC, nOldAlign);
}

// With 0 decimals the value is printed rounded to a whole number. Otherwise it is rounded to the
// given decimals, or 5 when the count is outside 1 to 4. The trailing zeros are then removed: with
// 2 decimals, 4.999 gives "5.00", which becomes "5".
void CXYChart::FormatNumber(int nDecimals, char* szOut, float fValue)
{
    if (nDecimals == 0) {
        std::snprintf(szOut, 32, "%.f", fValue);
        return;
    }
    static const char* const kFormats[] = {"%.1f", "%.2f", "%.3f", "%.4f"};
    const char* szFormat = nDecimals >= 1 && nDecimals <= 4 ? kFormats[nDecimals - 1] : "%.5f";
    char work[24];
    std::snprintf(work, sizeof work, szFormat, fValue);
    const double dAbs = std::fabs(fValue);
    // The rounded text is parsed back and printed with %.12g, which drops trailing zeros. Example:
    // 12.3456 at 3 decimals gives "12.346".
    if (dAbs > 0.99999) {
        std::snprintf(szOut, 32, "%.12g", std::atof(work));
        const size_t n = std::strlen(szOut);
        if (n > 0 && szOut[n - 1] == '.')
            szOut[n - 1] = '\0';
    } else if (dAbs >= 1e-10) {
        std::snprintf(szOut, 32, "%s", work);
        size_t n = std::strlen(szOut);
        while (n > 0 && szOut[n - 1] == '0')
            szOut[--n] = '\0';
        if (n > 0 && szOut[n - 1] == '.')
            szOut[--n] = '\0';
        // A small negative value rounds to nothing: an axis shows 0, not -0.
        if (std::strcmp(szOut, "-0") == 0)
            std::strcpy(szOut, "0");
    } else {
        std::strcpy(szOut, "0");
    }
}

// The frame is drawn 5 pixels inside the chart rectangle, with a pen of the given width.
void CXYChart::DrawFrame(COLORREF crColor, int nWidth)
{
    HPEN hPen = ::CreatePen(PS_SOLID, nWidth, crColor);
    HGDIOBJ hOldPen = ::SelectObject(m_hDrawDC, hPen);
    DrawRectangle(m_rcChart.left + kFrameInset, m_rcChart.top + kFrameInset, m_rcChart.right - kFrameInset,
                  m_rcChart.bottom - kFrameInset);
    ::SelectObject(m_hDrawDC, hOldPen);
    ::DeleteObject(hPen);
}

// The plot border and tick marks share the axis pen. If the tick font cannot be made, only the
// border is drawn.
void CXYChart::DrawAxes()
{
    const int nOldMode = ::SetBkMode(m_hDrawDC, TRANSPARENT);
    HPEN hPen = ::CreatePen(PS_SOLID, 0, m_crAxis);
    HGDIOBJ hOldPen = ::SelectObject(m_hDrawDC, hPen);
    DrawRectangle(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom);
    if (CreateElementFont(CharHeight(kTickFraction), kTickWeight, 0)) {
        HGDIOBJ hOldFont = ::SelectObject(m_hDrawDC, m_hFont);
        const COLORREF crOld = ::SetTextColor(m_hDrawDC, m_crTickLabel);
        DrawTicks();
        ::SetTextColor(m_hDrawDC, crOld);
        ::SelectObject(m_hDrawDC, hOldFont);
        DeleteElementFont();
    }
    ::SelectObject(m_hDrawDC, hOldPen);
    ::DeleteObject(hPen);
    ::SetBkMode(m_hDrawDC, nOldMode);
}

// X labels are centred and hang below their position; y labels end at their position and are
// centred on it vertically.
void CXYChart::DrawTicks()
{
    m_nHorizAlign = 1;
    m_nVertAlign = 0;
    DrawXTicks();
    m_nHorizAlign = 2;
    m_nVertAlign = 1;
    DrawYTicks();
}

// n intervals give n+1 positions, and every nEvery-th one gets a label and a tick twice as long.
// With the default 50 ticks, nEvery is 5, so 11 labels are drawn. The two end positions get labels
// but no marks, since they lie on the plot border.
void CXYChart::DrawXTicks()
{
    const int n = m_nXTicks;
    if (n <= 0)
        return;
    const int nEvery = n / 10 > 0 ? n / 10 : 1;
    char szLabel[32];
    for (int i = 0; i <= n; ++i) {
        const int x = m_rcPlot.left + static_cast<int>(static_cast<double>(i) * m_nPlotWidth / n);
        int nLength = m_nBottomMargin / 14;
        if (i % nEvery == 0) {
            FormatNumber(m_nXDecimals, szLabel, static_cast<float>(m_dMinX + i * (m_dMaxX - m_dMinX) / n));
            DrawRotatedText(x, m_rcPlot.bottom + m_nBottomMargin / 5, 0, szLabel);
            nLength = m_nBottomMargin / 7;
        }
        if (i != 0 && i != n) {
            ::MoveToEx(m_hDrawDC, x, m_rcPlot.bottom, nullptr);
            ::LineTo(m_hDrawDC, x, m_rcPlot.bottom + nLength);
        }
    }
}

// Position 0 is the top of the plot, so the labels run from the maximum y downward.
void CXYChart::DrawYTicks()
{
    const int n = m_nYTicks;
    if (n <= 0)
        return;
    const int nEvery = n / 10 > 0 ? n / 10 : 1;
    char szLabel[32];
    for (int i = 0; i <= n; ++i) {
        const int y = m_rcPlot.top + static_cast<int>(static_cast<double>(i) * m_nPlotHeight / n);
        int nLength = m_nLeftMargin / 20;
        if (i % nEvery == 0) {
            FormatNumber(m_nYDecimals, szLabel, static_cast<float>(m_dMaxY - i * (m_dMaxY - m_dMinY) / n));
            DrawRotatedText(m_rcPlot.left - m_nLeftMargin / 6, y, 0, szLabel);
            nLength = m_nLeftMargin / 10;
        }
        if (i != 0 && i != n) {
            ::MoveToEx(m_hDrawDC, m_rcPlot.left - nLength, y, nullptr);
            ::LineTo(m_hDrawDC, m_rcPlot.left, y);
        }
    }
}

// Only interior lines are drawn, each kept 1 pixel off the border. A count of 1 or less draws
// none.
void CXYChart::DrawGridLines()
{
    HPEN hPen = ::CreatePen(PS_DOT, 0, m_crGrid);
    HGDIOBJ hOldPen = ::SelectObject(m_hDrawDC, hPen);
    const double dWidth = m_rcPlot.right - m_rcPlot.left;
    const double dHeight = m_rcPlot.bottom - m_rcPlot.top;
    for (int i = 1; i < m_nXGrid; ++i) {
        const int x = m_rcPlot.left + static_cast<int>(dWidth * i / m_nXGrid);
        ::MoveToEx(m_hDrawDC, x, m_rcPlot.top + 1, nullptr);
        ::LineTo(m_hDrawDC, x, m_rcPlot.bottom - 1);
    }
    for (int i = 1; i < m_nYGrid; ++i) {
        const int y = m_rcPlot.top + static_cast<int>(dHeight * i / m_nYGrid);
        ::MoveToEx(m_hDrawDC, m_rcPlot.left + 1, y, nullptr);
        ::LineTo(m_hDrawDC, m_rcPlot.right - 1, y);
    }
    ::SelectObject(m_hDrawDC, hOldPen);
    ::DeleteObject(hPen);
}

// lfHeight holds the height of the most recently created font, so this is meaningful only while
// the legend font is set. Example: a height of 10 puts index 2 at 30 pixels below the plot top.
int CXYChart::LegendY(int nIndex) const
{
    // The height field is negative: 1.5 character heights per index downward.
    return m_rcPlot.top - (m_LogFont.lfHeight * nIndex * 3) / 2;
}

// The +1 keeps the unit at least 1. Example: a right margin of 75 gives 4, so the line runs from
// plot right + 8 to + 24 and the text starts at + 28.
int CXYChart::LegendUnit() const
{
    return (m_rcChart.right - m_rcPlot.right) / 20 + 1;
}

// The text is left-aligned and centred vertically on its entry's line.
void CXYChart::DrawLegendText(COLORREF crColor, int nIndex, const char* szText)
{
    const int nOldMode = ::SetBkMode(m_hDrawDC, TRANSPARENT);
    const COLORREF crOld = ::SetTextColor(m_hDrawDC, crColor);
    m_nHorizAlign = 0;
    m_nVertAlign = 1;
    DrawRotatedText(m_rcPlot.right + 7 * LegendUnit(), LegendY(nIndex), 0, szText);
    ::SetTextColor(m_hDrawDC, crOld);
    ::SetBkMode(m_hDrawDC, nOldMode);
}

// The line uses the pen the caller has selected; only the text takes crColor.
void CXYChart::DrawLegendLine(COLORREF crColor, int nIndex, const char* szText)
{
    if (!CreateElementFont(CharHeight(kTickFraction), kTickWeight, 0))
        return;
    HGDIOBJ hOldFont = ::SelectObject(m_hDrawDC, m_hFont);
    const int b = LegendUnit();
    const int y = LegendY(nIndex);
    ::MoveToEx(m_hDrawDC, m_rcPlot.right + 2 * b, y, nullptr);
    ::LineTo(m_hDrawDC, m_rcPlot.right + 6 * b, y);
    DrawLegendText(crColor, nIndex, szText);
    ::SelectObject(m_hDrawDC, hOldFont);
    DeleteElementFont();
}

void CXYChart::DrawRectangle(int x1, int y1, int x2, int y2)
{
    ::MoveToEx(m_hDrawDC, x1, y1, nullptr);
    ::LineTo(m_hDrawDC, x1, y2);
    ::LineTo(m_hDrawDC, x2, y2);
    ::LineTo(m_hDrawDC, x2, y1);
    ::LineTo(m_hDrawDC, x1, y1);
}

// Equal start and end points make Arc draw the whole outline, unfilled.
void CXYChart::DrawCircle(int x, int y, int nRadius)
{
    ::Arc(m_hDrawDC, x - nRadius, y - nRadius, x + nRadius, y + nRadius, x, y + nRadius, x, y + nRadius);
}

// The circle is filled with the currently selected brush.
void CXYChart::DrawFilledCircle(int x, int y, int nRadius)
{
    ::Ellipse(m_hDrawDC, x - nRadius, y - nRadius, x + nRadius, y + nRadius);
}

// Marker types: 0 plus, 1 diagonal cross, 2 six-armed star, 3 circle, 4 triangle, 5 diamond, 6
// square; 7 to 10 are filled circle, triangle, diamond and square. Other types draw nothing.
void CXYChart::DrawMarker(int x, int y, int nType, int nSize)
{
    const int s = nSize;
    const HDC hDC = m_hDrawDC;
    const auto line = [hDC](int x1, int y1, int x2, int y2) {
        ::MoveToEx(hDC, x1, y1, nullptr);
        ::LineTo(hDC, x2, y2);
    };
    const double dRoot2 = std::sqrt(2.0);
    const double dRoot3 = std::sqrt(3.0);
    // Triangle corners: the base below the centre, the apex above it.
    const int yb = static_cast<int>(y + s * dRoot3 / 3);
    const int ya = static_cast<int>(y - 2 * s * dRoot3 / 3);
    switch (nType) {
    case 0:
        line(x - s, y, x + s, y);
        line(x, y - s, x, y + s);
        break;
    case 1: {
        // The arms end at (d, d), a distance of s from the centre.
        const int d = static_cast<int>(s * dRoot2 / 2);
        line(x + d, y - d, x - d, y + d);
        line(x - d, y - d, x + d, y + d);
        break;
    }
    case 2: {
        // Example with s = 6: k = 3 and e = 5, so the two slanted arms lie about 60 degrees from
        // the horizontal one.
        const int k = static_cast<int>(s / 2.0);
        const int e = static_cast<int>(s * dRoot3 / 2);
        line(x - s, y, x + s, y);
        line(x - k, y + e, x + k, y - e);
        line(x - k, y - e, x + k, y + e);
        break;
    }
    case 3:
        DrawCircle(x, y, s);
        break;
    case 4:
        line(x - s, yb, x + s, yb);
        line(x + s, yb, x, ya);
        line(x, ya, x - s, yb);
        break;
    case 5:
        ::MoveToEx(hDC, x - s, y, nullptr);
        ::LineTo(hDC, x, y + s);
        ::LineTo(hDC, x + s, y);
        ::LineTo(hDC, x, y - s);
        ::LineTo(hDC, x - s, y);
        break;
    case 6:
        DrawRectangle(x - s, y - s, x + s, y + s);
        break;
    case 7:
        DrawFilledCircle(x, y, s);
        break;
    case 8: {
        const POINT corners[] = {{x - s, yb}, {x + s, yb}, {x, ya}};
        ::Polygon(hDC, corners, 3);
        break;
    }
    case 9: {
        const POINT corners[] = {{x - s, y}, {x, y + s}, {x + s, y}, {x, y - s}};
        ::Polygon(hDC, corners, 4);
        break;
    }
    case 10:
        ::Rectangle(hDC, x - s, y - s, x + s, y + s);
        break;
    default:
        break;
    }
}
