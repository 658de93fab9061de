/*
 * Print runs the dialog and takes over the printer DC. PrintTo then measures the printer, splits
 * the ordinary rows and columns into bands that fit the page, and prints one page for each pair of
 * bands, with columns on the outside. Screen sizes are scaled to printer pixels by Width and
 * Height. FontFor does the same for fonts and caches one font per distinct scaled LOGFONT in
 * m_fonts.
 */
#include "platform/grid/GridPrinter.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/ClientDC.h"
#include "platform/framework/PrintDialog.h"
#include "platform/framework/WaitCursor.h"
#include "platform/grid/GridCtrl.h"

namespace {
// The fill colour of fixed cells on paper.
constexpr COLORREF kHeadingShade = RGB(224, 224, 224);
}

CGridPrinter::Outcome CGridPrinter::Print(CPrintDialog* pDialog, const CString& strDocName)
{
    // The standard dialog is used only when the caller passes none; it lives until Print returns.
    CPrintDialog standard(FALSE);
    CPrintDialog* dialog = pDialog != nullptr ? pDialog : &standard;
    if (dialog->DoModal() != IDOK)
        return Outcome::Cancelled;
    HDC hDC = dialog->GetPrinterDC();
    if (hDC == nullptr)
        hDC = dialog->CreatePrinterDC();
    if (hDC == nullptr)
        return Outcome::Failed;
    dialog->m_pd.hDC = nullptr;  // ours now: deleted with dc
    CDC dc;
    dc.Attach(hDC);
    dc.m_bPrinting = TRUE;
    CWaitCursor wait;
    return PrintTo(dc, strDocName) ? Outcome::Printed : Outcome::Failed;
}

BOOL CGridPrinter::PrintTo(CDC& dc, const CString& strDocName)
{
    {
        // The screen's DPI is read from a DC that is scoped so it is released before printing
        // starts.
        CClientDC screen(nullptr);
        m_screenDpiX = screen.GetDeviceCaps(LOGPIXELSX);
        m_screenDpiY = screen.GetDeviceCaps(LOGPIXELSY);
    }
    dc.SetMapMode(MM_TEXT);
    m_dpiX = dc.GetDeviceCaps(LOGPIXELSX);
    m_dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    // Half an inch all round, and a line for the page number at the bottom.
    const int marginX = m_dpiX / 2;
    const int marginY = m_dpiY / 2;
    const int footer = m_dpiY / 3;
    m_body = CRect(marginX, marginY, dc.GetDeviceCaps(HORZRES) - marginX, dc.GetDeviceCaps(VERTRES) - marginY - footer);
    // A page too small for the margins fails before a document is started.
    if (m_body.Width() <= 0 || m_body.Height() <= 0)
        return FALSE;

    int fixedWidth = 0;
    for (int col = 0; col < m_grid.GetFixedColumnCount(); ++col)
        fixedWidth += Width(col);
    int fixedHeight = 0;
    for (int row = 0; row < m_grid.GetFixedRowCount(); ++row)
        fixedHeight += Height(row);
    // The room for bands is what the repeated fixed rows and columns leave. If that room is zero
    // or less, each ordinary row or column gets a page of its own.
    const std::vector<Band> rowBands = MakeBands(true, m_body.Height() - fixedHeight);
    const std::vector<Band> colBands = MakeBands(false, m_body.Width() - fixedWidth);
    // For example, 3 row bands and 2 column bands give 6 pages, which is the total shown in "Page
    // n of m".
    const int pages = static_cast<int>(rowBands.size() * colBands.size());

    if (dc.StartDoc(strDocName) <= 0)
        return FALSE;
    int page = 0;
    for (const Band& cols : colBands) {
        for (const Band& rows : rowBands) {
            // A failed page aborts the whole document.
            if (dc.StartPage() <= 0) {
                dc.AbortDoc();
                return FALSE;
            }
            PrintPage(dc, rows, cols, ++page, pages);
            if (dc.EndPage() <= 0) {
                dc.AbortDoc();
                return FALSE;
            }
        }
    }
    return dc.EndDoc() > 0;
}

// Splits the ordinary rows (or columns) into pages of at most nRoom units;
// one that is larger than a page gets a page of its own. No ordinary rows
// still make one page, for the headings.
std::vector<CGridPrinter::Band> CGridPrinter::MakeBands(bool bRows, int nRoom) const
{
    const int first = bRows ? m_grid.GetFixedRowCount() : m_grid.GetFixedColumnCount();
    const int count = bRows ? m_grid.GetRowCount() : m_grid.GetColumnCount();
    std::vector<Band> bands;
    Band band = {first, first};
    int used = 0;
    for (int i = first; i < count; ++i) {
        const int size = bRows ? Height(i) : Width(i);
        // band.last > band.first keeps at least one row in every band. For example, with room 100,
        // first 1 and sizes 40, 40, 40, the third size would make 120, so the bands are {1,3} and
        // {3,4}.
        if (band.last > band.first && used + size > nRoom) {
            bands.push_back(band);
            band = {i, i};
            used = 0;
        }
        band.last = i + 1;
        used += size;
    }
    // The empty band is kept only when there are no ordinary rows, so that one page with the
    // headings still prints.
    if (band.last > band.first || bands.empty())
        bands.push_back(band);
    return bands;
}

void CGridPrinter::PrintPage(CDC& dc, const Band& rows, const Band& cols, int nPage, int nPages)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    // The pen is about 1/150 inch wide, and never less than one pixel.
    CPen pen(PS_SOLID, std::max(1, m_dpiX / 150), RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    // The fonts FontFor selects are owned by m_fonts; the original font goes back at the end.
    CFont* oldFont = dc.GetCurrentFont();

    int y = m_body.top;
    for (int row = 0; row < m_grid.GetFixedRowCount(); ++row) {
        PrintRow(dc, row, cols, y);
        y += Height(row);
    }
    for (int row = rows.first; row < rows.last; ++row) {
        PrintRow(dc, row, cols, y);
        y += Height(row);
    }

    CString number;
    number.Format("Page %d of %d", nPage, nPages);
    // The page number uses the font FontFor gives for the first ordinary row and column index.
    dc.SelectObject(FontFor(m_grid.GetFixedRowCount(), m_grid.GetFixedColumnCount()));
    // This is the footer strip PrintTo left below m_body.
    CRect footer(m_body.left, m_body.bottom, m_body.right, m_body.bottom + m_dpiY / 3);
    dc.DrawText(number, &footer, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);

    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CGridPrinter::PrintRow(CDC& dc, int nRow, const Band& cols, int y)
{
    const int height = Height(nRow);
    int x = m_body.left;
    // x is shared by both loops below, so fixed columns come first and the band's columns follow
    // them.
    auto printCell = [&](int col) {
        const int width = Width(col);
        const CRect cell(x, y, x + width, y + height);
        const bool fixed = nRow < m_grid.GetFixedRowCount() || col < m_grid.GetFixedColumnCount();
        if (fixed)
            dc.FillSolidRect(&cell, kHeadingShade);
        // Cells that touch draw their shared edge twice, on the same line.
        dc.MoveTo(cell.left, cell.top);
        dc.LineTo(cell.right, cell.top);
        dc.LineTo(cell.right, cell.bottom);
        dc.LineTo(cell.left, cell.bottom);
        dc.LineTo(cell.left, cell.top);
        const CString text = m_grid.GetItemText(nRow, col);
        if (!text.IsEmpty()) {
            dc.SelectObject(FontFor(nRow, col));
            // The text margin is 1/32 inch, and never less than one pixel.
            const int margin = std::max(1, m_dpiX / 32);
            CRect inner(cell.left + margin, cell.top, cell.right - margin, cell.bottom);
            dc.DrawText(text, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        x += width;
    };
    for (int col = 0; col < m_grid.GetFixedColumnCount(); ++col)
        printCell(col);
    for (int col = cols.first; col < cols.last; ++col)
        printCell(col);
}

int CGridPrinter::Width(int nCol) const
{
    // MulDiv scales and rounds. For example, a 96-pixel column at 96 screen dpi becomes 600 pixels
    // at 600 printer dpi.
    return ::MulDiv(m_grid.GetColumnWidth(nCol), m_dpiX, m_screenDpiX);
}

int CGridPrinter::Height(int nRow) const
{
    return ::MulDiv(m_grid.GetRowHeight(nRow), m_dpiY, m_screenDpiY);
}

// The cell's screen font at the printer's resolution; one per kind.
CFont* CGridPrinter::FontFor(int nRow, int nCol)
{
    LOGFONTA lf = *m_grid.GetItemFont(nRow, nCol);
    lf.lfHeight = ::MulDiv(lf.lfHeight, m_dpiY, m_screenDpiY);
    lf.lfWidth = ::MulDiv(lf.lfWidth, m_dpiX, m_screenDpiX);
    // Each font lives in its own heap object, so pointers already handed out stay valid when
    // m_fonts grows.
    for (PrinterFont& known : m_fonts) {
        if (std::memcmp(&known.lf, &lf, sizeof lf) == 0)
            return known.font.get();
    }
    auto font = std::make_unique<CFont>();
    font->CreateFontIndirect(&lf);
    m_fonts.push_back({lf, std::move(font)});
    return m_fonts.back().font.get();
}
