/*
 * Maps world values to device pixels through the plot rectangle and the scales, and draws curves,
 * legend entries and markers in world coordinates. Every conversion passes through ToPixel, which
 * rejects non-finite values and clamps the rest; a failed conversion lifts the pen, so MoveToWorld
 * and LineToWorld break a curve there instead of joining across it. WorldToDevice also records
 * each converted point in m_ptCurrent. DrawMarkers skips repeated pixels using a per-pixel grid
 * over the device rectangle.
 */
#include "regression/RegressionChart.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {
// Pixels beyond this distance are held at it: far enough outside any window
// that what shows is unchanged, near enough that GDI takes it.
const double kFarPixel = 1.0e6;

// NaN and infinities give false; other values are clamped to plus or minus kFarPixel and truncated
// toward zero, so 3.5e7 becomes 1000000 and -0.7 becomes 0.
bool ToPixel(double d, LONG* pOut)
{
    if (!std::isfinite(d))
        return false;
    if (d > kFarPixel)
        d = kFarPixel;
    else if (d < -kFarPixel)
        d = -kFarPixel;
    *pOut = static_cast<LONG>(d);
    return true;
}
}  // namespace

// Stores the four bounds only; the scales that WorldToDevice divides by are not changed here.
BOOL CRegressionChart::SetRange(double dMinX, double dMinY, double dMaxX, double dMaxY)
{
    m_dMinX = dMinX;
    m_dMinY = dMinY;
    m_dMaxX = dMaxX;
    m_dMaxY = dMaxY;
    return TRUE;
}

BOOL CRegressionChart::WorldToDevice(POINT* pOut, float x, float y)
{
    POINT pt;
    // Screen y grows downward, so y is measured up from the plot's bottom; e.g. left 50, minimum
    // 0, scale 0.5 put x = 10 at pixel 70, and bottom 400, scale 2 put y = 100 at pixel 350. Both
    // must convert before anything is stored.
    if (!ToPixel(m_rcPlot.left + (x - m_dMinX) / m_dScaleX, &pt.x) ||
        !ToPixel(m_rcPlot.bottom - (y - m_dMinY) / m_dScaleY, &pt.y))
        return FALSE;
    m_ptCurrent = pt;
    *pOut = pt;
    return TRUE;
}

// The inverse of WorldToDevice, with no check; a pixel is whole, so a round trip loses the
// fraction that truncation dropped.
void CRegressionChart::DeviceToWorld(const POINT* pIn, float* x, float* y)
{
    *x = static_cast<float>((pIn->x - m_rcPlot.left) * m_dScaleX + m_dMinX);
    *y = static_cast<float>((m_rcPlot.bottom - pIn->y) * m_dScaleY + m_dMinY);
}

BOOL CRegressionChart::MoveToWorld(float x, float y)
{
    POINT pt;
    m_bPenDown = WorldToDevice(&pt, x, y) != FALSE;
    if (m_bPenDown)
        ::MoveToEx(m_hDrawDC, pt.x, pt.y, nullptr);
    return m_bPenDown;
}

BOOL CRegressionChart::LineToWorld(float x, float y)
{
    POINT pt;
    if (!WorldToDevice(&pt, x, y)) {
        m_bPenDown = false;  // the curve has a gap here
        return FALSE;
    }
    // After a gap the point starts a new piece instead of joining the last drawn one; e.g. A, a
    // non-finite B, then C draws nothing between A and C.
    if (m_bPenDown)
        ::LineTo(m_hDrawDC, pt.x, pt.y);
    else
        ::MoveToEx(m_hDrawDC, pt.x, pt.y, nullptr);
    m_bPenDown = true;
    return TRUE;
}

void CRegressionChart::DrawPolyline(const float* xs, const float* ys, int nCount)
{
    if (nCount <= 0)
        return;
    // A first point without a pixel leaves the pen up, so the line starts at the next point that
    // converts.
    MoveToWorld(xs[0], ys[0]);
    for (int i = 1; i < nCount; ++i)
        LineToWorld(xs[i], ys[i]);
}

void CRegressionChart::DrawCurve(const float* xs, const float* ys, int nCount, COLORREF crColor, int nLegendIndex,
                                 const char* szLegend, int nWidth, int nPenStyle)
{
    HPEN hPen = ::CreatePen(nPenStyle, nWidth, crColor);
    // The old pen is put back before the new one is deleted, as a GDI object selected into a DC
    // must not be deleted; the legend line is drawn while the curve's pen is still selected.
    HGDIOBJ hOldPen = ::SelectObject(m_hDrawDC, hPen);
    DrawPolyline(xs, ys, nCount);
    if (m_bLegend && nLegendIndex > 0 && szLegend != nullptr)
        DrawLegendLine(crColor, nLegendIndex, szLegend);
    ::SelectObject(m_hDrawDC, hOldPen);
    ::DeleteObject(hPen);
}

void CRegressionChart::DrawLegendEntry(COLORREF crColor, int nIndex, const char* szText, int nMarkerType,
                                       int nMarkerSize)
{
    // If the font cannot be made, nothing of the entry is drawn.
    if (!CreateElementFont(CharHeight(0.04), 500, 0))
        return;
    HGDIOBJ hOldFont = ::SelectObject(m_hDrawDC, m_hFont);
    // The marker sits in the middle of where a legend line would run.
    DrawMarker(m_rcPlot.right + 4 * LegendUnit(), LegendY(nIndex), nMarkerType, nMarkerSize);
    DrawLegendText(crColor, nIndex, szText);
    ::SelectObject(m_hDrawDC, hOldFont);
    DeleteElementFont();
}

void CRegressionChart::DrawMarkers(const float* xs, const float* ys, int nCount, int nMarkerType, int nMarkerSize)
{
    // A large sample puts many points on one pixel; the marker drawn there
    // again would change nothing.
    const int nWidth = m_rcDevice.Width();
    const int nHeight = m_rcDevice.Height();
    // One flag per pixel of the device rectangle; e.g. 200 by 100 gives 20000 flags, and a point
    // at column 5, row 3 uses cell 3 * 200 + 5 = 605. An empty rectangle gives none.
    std::vector<bool> drawn(nWidth > 0 && nHeight > 0 ? static_cast<size_t>(nWidth) * nHeight : 0);
    for (int i = 0; i < nCount; ++i) {
        POINT pt;
        if (!WorldToDevice(&pt, xs[i], ys[i]))
            continue;
        const int col = pt.x - m_rcDevice.left;
        const int row = pt.y - m_rcDevice.top;
        // Points outside the device rectangle have no flag and are drawn every time.
        if (col >= 0 && col < nWidth && row >= 0 && row < nHeight) {
            const size_t cell = static_cast<size_t>(row) * nWidth + col;
            if (drawn[cell])
                continue;
            drawn[cell] = true;
        }
        DrawMarker(pt.x, pt.y, nMarkerType, nMarkerSize);
    }
}
