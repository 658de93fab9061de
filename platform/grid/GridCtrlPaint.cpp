// CGridCtrl painting: off screen, only the cells in the dirty rectangle.
#include "platform/grid/GridCtrl.h"

#include "platform/framework/PaintDC.h"
#include "platform/grid/GridMetrics.h"

using namespace grid_metrics;

// Everything is drawn into a bitmap the size of the client area, but only rows and columns that
// meet the paint rectangle are drawn, and only that rectangle is copied to the screen.
void CGridCtrl::OnPaint()
{
    CPaintDC screen(this);
    CRect client;
    GetClientRect(&client);
    // A zero-sized client area would also give a zero-sized bitmap, so nothing is drawn.
    if (client.IsRectEmpty())
        return;
    const CRect dirty(screen.m_ps.rcPaint);

    // Drawn off screen and copied in one go: a display call per cell is slow.
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    // DrawCell selects fonts into dc, so the font that was there at the start is put back before
    // dc is destroyed.
    HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
    // Transparent, so that text drawn by DrawCell keeps the fill of its cell behind it.
    dc.SetBkMode(TRANSPARENT);

    CPaintState state;
    state.bHasFocus = ::GetFocus() == m_hWnd;
    const HFONT gridFont = GridFont();
    // kindFonts is indexed [fixed row][fixed column]. Each entry is that kind's default-cell font,
    // or the grid's font when the kind has none. It is worked out once per paint, not once per
    // cell.
    for (int fixedRow = 0; fixedRow < 2; ++fixedRow) {
        for (int fixedCol = 0; fixedCol < 2; ++fixedCol) {
            HFONT font = m_defaultCells[fixedRow][fixedCol]->GetFontHandle();
            state.kindFonts[fixedRow][fixedCol] = font != nullptr ? font : gridFont;
        }
    }

    int y = 0;
    // Every shown row advances y, even one that misses the paint rectangle. For example, with rows
    // 20 high and a paint rectangle from 45 to 60, the row at y=20 is skipped (40 > 45 fails) and
    // the row at y=40 is drawn.
    for (int row = m_rowAxis.FirstShown(); row < GetRowCount() && y < client.bottom; row = m_rowAxis.NextShown(row)) {
        const int height = m_rowAxis.Size(row);
        int x = 0;
        if (y + height > dirty.top && y < dirty.bottom) {
            for (int col = m_colAxis.FirstShown(); col < GetColumnCount() && x < client.right;
                 col = m_colAxis.NextShown(col)) {
                const int width = m_colAxis.Size(col);
                const CRect rect(x, y, x + width, y + height);
                if (rect.right > dirty.left && rect.left < dirty.right)
                    DrawCell(dc, row, col, rect, state);
                x += width;
            }
            // The strip to the right of the last column is filled with the workspace colour.
            if (x < client.right)
                dc.FillSolidRect(x, y, client.right - x, height, ::GetSysColor(COLOR_APPWORKSPACE));
        }
        y += height;
    }
    // The same is done for the area below the last row.
    if (y < client.bottom)
        dc.FillSolidRect(0, y, client.right, client.bottom - y, ::GetSysColor(COLOR_APPWORKSPACE));

    // The client rectangle from GetClientRect starts at 0,0, so the bitmap and the screen share
    // coordinates and dirty serves as both source and destination.
    screen.BitBlt(dirty.left, dirty.top, dirty.Width(), dirty.Height(), &dc, dirty.left, dirty.top, SRCCOPY);
    ::SelectObject(dc, oldFont);
    // The bitmap is taken out of dc before both are destroyed.
    dc.SelectObject(oldBitmap);
}

// A cell is drawn in this order: background inside its grid lines, the right and bottom grid
// lines, a raised top and left edge for fixed cells, a focus frame, then its text.
void CGridCtrl::DrawCell(CDC& dc, int nRow, int nCol, const CRect& rect, CPaintState& state)
{
    const bool fixedRow = nRow < GetFixedRowCount();
    const bool fixedCol = nCol < GetFixedColumnCount();
    const bool fixed = fixedRow || fixedCol;
    // While an edit is open, the focus cell is not marked.
    const bool focus = m_focus == CCellID(nRow, nCol) && !IsEditing();
    const bool highlight = focus && state.bHasFocus;
    const CGridCell& cell = m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
    // This is sent for each cell drawn, before its text is read at the empty check below.
    SendNotify(GVN_GETDISPINFO, nRow, nCol);

    // The inner rectangle leaves out the kGridLine pixel on the right and bottom that holds the
    // grid line.
    const CRect inner(rect.left, rect.top, rect.right - kGridLine, rect.bottom - kGridLine);
    dc.FillSolidRect(&inner, highlight ? ::GetSysColor(COLOR_HIGHLIGHT) : GetItemBkColour(nRow, nCol));
    const COLORREF line = fixed ? ::GetSysColor(COLOR_3DSHADOW) : RGB(192, 192, 192);
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, line);
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), line);
    if (fixed) {
        // Fixed cells get highlight lines on their top and left edges, which with the shadow lines
        // gives a raised look.
        dc.FillSolidRect(rect.left, rect.top, rect.Width() - 1, 1, ::GetSysColor(COLOR_3DHIGHLIGHT));
        dc.FillSolidRect(rect.left, rect.top, 1, rect.Height() - 1, ::GetSysColor(COLOR_3DHIGHLIGHT));
    }
    // When the grid lacks focus, the focus cell gets only a frame in the highlight colour instead
    // of a filled highlight.
    if (focus && !state.bHasFocus) {
        CBrush frame(::GetSysColor(COLOR_HIGHLIGHT));
        dc.FrameRect(&inner, &frame);
    }
    if (cell.Text().IsEmpty())
        return;

    CFont own;
    HFONT font = state.kindFonts[fixedRow ? 1 : 0][fixedCol ? 1 : 0];
    // A cell with a LOGFONT of its own gets a font built for this call alone. If creation fails,
    // the kind font is used.
    if (cell.GetFont() != nullptr && own.CreateFontIndirect(cell.GetFont()))
        font = own;
    // state.current remembers the font selected into dc, so a run of cells with the same font
    // costs a single SelectObject.
    if (font != state.current) {
        ::SelectObject(dc, font);
        state.current = font;
    }
    dc.SetTextColor(::GetSysColor(highlight ? COLOR_HIGHLIGHTTEXT : fixed ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    CRect text(inner.left + kTextMargin, inner.top, inner.right - kTextMargin, inner.bottom);
    dc.DrawText(cell.Text(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // dc must not keep a font that is about to be deleted, and state.current must not keep its
    // handle, so the ordinary cells' font is selected again.
    if (font == own.m_hObject) {  // it goes at the end of this call
        ::SelectObject(dc, state.kindFonts[0][0]);
        state.current = state.kindFonts[0][0];
    }
}
