#pragma once
// CRegressionChart: the chart of the Regression Results dialog. It adds the
// world range, the conversion between world values and pixels, and drawing
// in world coordinates to CXYChart.
//
// World values that have no finite pixel (a log curve at x = 0, a power
// curve with a negative exponent there) are never handed to GDI: a curve is
// broken at such a point and a marker there is left out. Finite points far
// outside the window are drawn where they fall, held within the range of
// coordinates GDI takes.
#include "regression/XYChart.h"

class CRegressionChart : public CXYChart {
public:
    CRegressionChart() = default;
    ~CRegressionChart() override = default;

    BOOL SetRange(double dMinX, double dMinY, double dMaxX, double dMaxY) override;
    // FALSE, leaving out and the current point as they were, when the
    // point has no finite pixel.
    virtual BOOL WorldToDevice(POINT* pOut, float x, float y);
    virtual void DeviceToWorld(const POINT* pIn, float* x, float* y);

    void DrawCurve(const float* xs, const float* ys, int nCount, COLORREF crColor, int nLegendIndex,
                   const char* szLegend, int nWidth, int nPenStyle);
    // A polyline through the world points with the selected pen.
    void DrawPolyline(const float* xs, const float* ys, int nCount);
    // FALSE when the point has no finite pixel: nothing is drawn and the
    // next LineToWorld starts from there.
    BOOL MoveToWorld(float x, float y);
    BOOL LineToWorld(float x, float y);
    void DrawLegendEntry(COLORREF crColor, int nIndex, const char* szText, int nMarkerType, int nMarkerSize);
    // One marker per data point with the selected pen and brush; points that
    // fall on the pixel of an earlier one are drawn once.
    void DrawMarkers(const float* xs, const float* ys, int nCount, int nMarkerType, int nMarkerSize);

private:
    bool m_bPenDown = false;  // LineToWorld continues from a drawn point
};
