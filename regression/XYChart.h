#pragma once
// CXYChart: a chart window that takes over a static control of a dialog. It
// lays a plot area out inside margins for the title, the axis labels and the
// legend, composes every paint in a memory bitmap copied to the screen with
// one BitBlt, and offers the primitives the plots are drawn with. What a
// paint shows is drawn by the owner dialog (CXYChartOwner) for the plot type.
//
// All coordinates are device pixels of the client area; every conversion of
// a floating-point value to a pixel truncates toward zero. The primitives
// draw on the memory DC, so they may be called only while OnPaint runs.
#include "platform/framework/DC.h"
#include "platform/framework/Framework.h"

// The painters of the dialog that owns a chart: one per plot type, run
// between the background fill and the copy to the screen.
class CXYChartOwner {
public:
    virtual ~CXYChartOwner() = default;
    virtual void PlotData() = 0;
    virtual void PlotLinear() = 0;
    virtual void PlotQuadratic() = 0;
    virtual void PlotLog() = 0;
    virtual void PlotPower() = 0;
    virtual void PlotAllModels() = 0;
};

class CXYChart : public CWnd {
public:
    CXYChart();
    ~CXYChart() override;

    // Plot types: which of the owner's painters a paint runs.
    enum { PlotTypeData = 0, PlotTypeLinear, PlotTypeQuadratic, PlotTypeLog, PlotTypePower, PlotTypeAll };

    int m_nAxisMinX = 0;  // axis range as whole numbers, set by the owner
    int m_nAxisMinY = 0;
    int m_nAxisMaxX = 1;
    int m_nAxisMaxY = 1;
    int m_nPlotType = PlotTypeData;  // any other value paints the background only
    double m_dScaleX = 1.0;          // world units per pixel
    double m_dScaleY = 1.0;
    double m_dMinX = 0.0;  // world range (SetRange)
    double m_dMinY = 0.0;
    double m_dMaxX = 1.0;
    double m_dMaxY = 1.0;
    double m_dWindowLeft = 0.0;  // chart rectangle as fractions of the client rectangle
    double m_dWindowTop = 0.0;
    double m_dWindowRight = 1.0;
    double m_dWindowBottom = 1.0;
    LOGFONTA m_LogFont;  // shared by every text element
    COLORREF m_crBackground = RGB(255, 255, 255);
    COLORREF m_crGrid = RGB(192, 192, 192);
    COLORREF m_crAxis = RGB(0, 0, 0);
    COLORREF m_crTickLabel = RGB(0, 0, 0);
    COLORREF m_crTitle = RGB(0, 0, 0);
    HFONT m_hFont = nullptr;  // the font of the text element being drawn
    int m_nFontBase = 0;      // smaller side of the plot; font heights are fractions of it
    int m_nHorizAlign = 0;    // DrawRotatedText: 0 left, 1 centre, 2 right
    int m_nVertAlign = 0;     // 0 top, 1 centre, 2 bottom
    int m_nXDecimals = 1;
    int m_nYDecimals = 1;
    bool m_bLegend = true;
    int m_nLeftMargin = 0;
    int m_nBottomMargin = 0;
    CRect m_rcChart;
    CRect m_rcDevice;
    HDC m_hDrawDC = nullptr;  // the memory DC during a paint
    CPoint m_ptCurrent;       // last point converted to device coordinates
    HBITMAP m_hMemBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    CRect m_rcPlot;
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    int m_nXTicks = 50;
    int m_nYTicks = 50;
    int m_nXGrid = 10;
    int m_nYGrid = 10;

    virtual BOOL SetRange(double dMinX, double dMinY, double dMaxX, double dMaxY) = 0;
    virtual void DrawXTicks();
    virtual void DrawYTicks();
    virtual void DrawGridLines();
    virtual void DrawLegendLine(COLORREF crColor, int nIndex, const char* szText);

    void SetWindowFractions(double dLeft, double dTop, double dRight, double dBottom);

    // The steps of a paint.
    void Layout(const CRect& rcDevice);
    void ComputeChartRect(int nLeft, int nTop, int nRight, int nBottom);
    BOOL CreateMemDC(CDC* pPaintDC);
    void FillBackground();
    void BlitAndRelease(CDC* pPaintDC);

    // Text.
    void DrawTitle(const char* szText, int nBelow);
    void DrawXLabel(const char* szText, int nBelow);
    void DrawYLabel(const char* szText, int nRight);
    void DrawRotatedText(int x, int y, int nAngle, const char* szText);
    // Tick label text; out must hold at least 32 characters.
    static void FormatNumber(int nDecimals, char* szOut, float fValue);

    // Axes and frame.
    void DrawFrame(COLORREF crColor, int nWidth);
    void DrawAxes();
    void DrawTicks();

    // Shapes, with the pen (and brush) selected.
    void DrawMarker(int x, int y, int nType, int nSize);
    void DrawCircle(int x, int y, int nRadius);
    void DrawFilledCircle(int x, int y, int nRadius);
    void DrawRectangle(int x1, int y1, int x2, int y2);

    // Height in pixels of a text element: a fraction of the font base, never
    // below 10.
    int CharHeight(double dFraction) const;
    int TitleHeight() const;  // one fifteenth of the font base, never below 10
    // Fills the shared description and creates m_hFont; FALSE when that fails.
    BOOL CreateElementFont(int nHeight, int nWeight, int nEscapement);
    void DeleteElementFont();
    // The largest height, at most nHeight, at which the text is no longer
    // than nRoom pixels (at least 1).
    int FitTextHeight(const char* szText, int nHeight, int nWeight, int nRoom);
    // Width a text centred at x may take above or below the plot: inside
    // the frame, and clear of the y label at the left.
    int CentredTextRoom(int x) const;

    // Legend entries, with the legend font selected: the entry's y, the unit
    // b its pieces are placed by (plot right + 2b ... 7b), and its text.
    int LegendY(int nIndex) const;
    int LegendUnit() const;
    void DrawLegendText(COLORREF crColor, int nIndex, const char* szText);

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
