// CGridCtrl: construction, cells, sizes, layout and printing. Painting is in
// GridCtrlPaint.cpp, keys, mouse, focus and editing in GridCtrlInput.cpp.
#include "platform/grid/GridCtrl.h"

#include <algorithm>

#include "platform/framework/ClientDC.h"
#include "platform/framework/DataExchange.h"
#include "platform/grid/GridMetrics.h"
#include "platform/grid/GridPrinter.h"

using namespace grid_metrics;

namespace {

constexpr int kResizeSlack = 3;  // how near a column border the sizing cursor appears
constexpr int kFontSlot = 0;     // window extra bytes: the font given by WM_SETFONT

// Text width from the font's character widths: as exact as GetTextExtent
// for these fonts and fast enough to size 50,000 rows.
class CCharWidths {
public:
    // Fills the table with the widths of byte values 0 to 255 in the font selected into hDC; if
    // GetCharWidth32A fails, each character is measured on its own with GetTextExtentPoint32A
    // instead.
    void Load(HDC hDC)
    {
        if (!::GetCharWidth32A(hDC, 0, 255, m_widths)) {
            for (int ch = 0; ch < 256; ++ch) {
                const char c = static_cast<char>(ch);
                SIZE size = {};
                ::GetTextExtentPoint32A(hDC, &c, 1, &size);
                m_widths[ch] = size.cx;
            }
        }
    }
    // Sums one table entry per byte. The cast to unsigned char makes bytes above 127 index entries
    // 128 to 255 rather than a negative slot; "ab" with widths 7 and 8 gives 15.
    int Measure(const CString& text) const
    {
        int width = 0;
        for (int i = 0; i < text.GetLength(); ++i)
            width += m_widths[static_cast<unsigned char>(text[i])];
        return width;
    }

private:
    // Zero until Load runs, so Measure before Load returns 0 for any text.
    INT m_widths[256] = {};
};

}  // namespace

// The four default cells are indexed [fixed row][fixed column]: only ordinary cells get the window
// colour, the three fixed kinds get the button face. Columns are set before rows so that
// SetRowCount creates rows of the right length, and fixed counts come last because they may raise
// the counts.
CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) : m_edit(*this)
{
    RegisterWindowClass();
    m_defaultCells[0][0] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_WINDOW));
    m_defaultCells[0][1] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_BTNFACE));
    m_defaultCells[1][0] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_BTNFACE));
    m_defaultCells[1][1] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_BTNFACE));
    // No window exists yet, so GridFont gives the stock DEFAULT_GUI_FONT and the height is
    // measured from it.
    m_nDefRowHeight = DefaultRowHeight();
    m_nDefColWidth = m_nDefRowHeight * 4;
    SetColumnCount(nCols);
    SetRowCount(nRows);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);
}

CGridCtrl::~CGridCtrl()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// Registers the class once per module; later calls find it with GetClassInfoA and return TRUE. The
// one LONG_PTR of window extra bytes is the kFontSlot that ClassWndProc keeps the font in, and
// CS_DBLCLKS is what lets the window receive WM_LBUTTONDBLCLK.
BOOL CGridCtrl::RegisterWindowClass()
{
    HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
    WNDCLASSA existing = {};
    if (::GetClassInfoA(hInstance, GRIDCTRL_CLASSNAME, &existing))
        return TRUE;
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CGridCtrl::ClassWndProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = GRIDCTRL_CLASSNAME;
    return ::RegisterClassA(&wc) != 0;
}

// The window procedure until a CGridCtrl takes the window over, and below
// it afterwards: it keeps the font, which a dialog sets before binding.
LRESULT CALLBACK CGridCtrl::ClassWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The low word of lParam is the redraw flag of WM_SETFONT; only then is the window repainted.
    case WM_SETFONT:
        ::SetWindowLongPtrA(hWnd, kFontSlot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam))
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: {
        // A zero slot means no font was ever set, and the stock GUI font is answered instead.
        const LONG_PTR font = ::GetWindowLongPtrA(hWnd, kFontSlot);
        return font != 0 ? static_cast<LRESULT>(font) : reinterpret_cast<LRESULT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

// Refused when this object already owns a window or there is no parent. The new window takes the
// parent's font, without a redraw, before Bind subclasses it.
BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (m_hWnd != nullptr || pParentWnd == nullptr)
        return FALSE;
    HWND hWnd = ::CreateWindowExA(0, GRIDCTRL_CLASSNAME, "", dwStyle | WS_HSCROLL | WS_VSCROLL, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), ::GetModuleHandleA(nullptr),
                                  nullptr);
    if (hWnd == nullptr)
        return FALSE;
    ::SendMessageA(hWnd, WM_SETFONT, static_cast<WPARAM>(::SendMessageA(pParentWnd->m_hWnd, WM_GETFONT, 0, 0)), FALSE);
    return Bind(hWnd);
}

BOOL CGridCtrl::Bind(HWND hWnd)
{
    if (!SubclassWindow(hWnd))
        return FALSE;
    // SWP_FRAMECHANGED makes the added scroll bar styles take effect; UpdateScrollBars right after
    // hides whichever bar is not needed.
    ModifyStyle(0, WS_HSCROLL | WS_VSCROLL, SWP_FRAMECHANGED);
    UpdateScrollBars();
    Invalidate();
    return TRUE;
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl)
{
    // Binds only once: a grid already bound, or an exchange that has already failed, is left
    // alone, so repeated data exchanges do not subclass the window again.
    if (rControl.m_hWnd != nullptr || pDX->m_bFailed)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd != nullptr && !rControl.Bind(hWnd))
        pDX->Fail();
}

// ---------------------------------------------------------------- counts

BOOL CGridCtrl::SetRowCount(int nRows)
{
    // Any open edit is ended first, since its cell may be removed. New rows get one cell per
    // current column and the default row height; going from 3 to 5 rows adds two rows of
    // GetColumnCount cells. A focus row past the new end is cleared.
    if (nRows < 0)
        return FALSE;
    EndEditing();
    m_rows.resize(static_cast<size_t>(nRows), std::vector<CGridCell>(static_cast<size_t>(GetColumnCount())));
    m_rowAxis.SetCount(nRows, m_nDefRowHeight);
    if (m_focus.row >= nRows)
        m_focus = CCellID();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols)
{
    // Each existing row is resized to the new column count and new columns take the default width;
    // a focus column past the new end is cleared.
    if (nCols < 0)
        return FALSE;
    EndEditing();
    for (auto& row : m_rows)
        row.resize(static_cast<size_t>(nCols));
    m_colAxis.SetCount(nCols, m_nDefColWidth);
    if (m_focus.col >= nCols)
        m_focus = CCellID();
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows)
{
    if (nFixedRows < 0)
        return FALSE;
    // Raises the row count when needed so the fixed rows never outnumber the rows. The focus is
    // then reset through SetFocusCell, whose clamp moves a focus now inside the fixed rows down:
    // raising the fixed count from 1 to 2 moves focus (1,3) to (2,3), and with no ordinary row
    // left it clears the focus.
    if (nFixedRows > GetRowCount())
        SetRowCount(nFixedRows);
    m_rowAxis.SetFixedCount(nFixedRows);
    if (m_focus.IsValid())
        SetFocusCell(m_focus);
    Refresh();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols)
{
    if (nFixedCols < 0)
        return FALSE;
    // Same rule for columns: the column count grows to hold the fixed columns, and the focus is
    // clamped out of them.
    if (nFixedCols > GetColumnCount())
        SetColumnCount(nFixedCols);
    m_colAxis.SetFixedCount(nFixedCols);
    if (m_focus.IsValid())
        SetFocusCell(m_focus);
    Refresh();
    return TRUE;
}

// ---------------------------------------------------------------- cells

BOOL CGridCtrl::IsValid(int nRow, int nCol) const
{
    return nRow >= 0 && nRow < GetRowCount() && nCol >= 0 && nCol < GetColumnCount();
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCSTR str)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)].SetText(str);
    return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol))
        return CString();
    return m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)].Text();
}

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol))
        return nullptr;
    // A const grid still hands out a mutable cell; outside the grid the result is nullptr.
    return const_cast<CGridCell*>(&m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)]);
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const
{
    // Any nonzero BOOL selects index 1, the fixed kind.
    return m_defaultCells[bFixedRow ? 1 : 0][bFixedCol ? 1 : 0].get();
}

// Falls back from the cell's own font to its kind's default cell font and then to the grid's
// window font. That last result points into m_lfGrid, which each call that reaches it overwrites,
// so the pointer stays meaningful only until the next such call.
const LOGFONTA* CGridCtrl::GetItemFont(int nRow, int nCol) const
{
    if (const CGridCellBase* cell = GetCell(nRow, nCol)) {
        if (const LOGFONTA* own = cell->GetFont())
            return own;
    }
    if (const LOGFONTA* shared = GetDefaultCell(nRow < GetFixedRowCount(), nCol < GetFixedColumnCount())->GetFont())
        return shared;
    ::GetObjectA(GridFont(), sizeof m_lfGrid, &m_lfGrid);
    return &m_lfGrid;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const
{
    if (const CGridCellBase* cell = GetCell(nRow, nCol)) {
        // A cell colour of CLR_DEFAULT defers to the default cell of the cell's kind, chosen by
        // comparing row and column with the fixed counts.
        if (cell->GetBackClr() != CLR_DEFAULT)
            return cell->GetBackClr();
    }
    return GetDefaultCell(nRow < GetFixedRowCount(), nCol < GetFixedColumnCount())->GetEffectiveBackClr();
}

// ---------------------------------------------------------------- rows

int CGridCtrl::InsertRow(LPCSTR strHeading, int nRow)
{
    // Refused without columns, since the heading goes into column 0. Any index outside 0 to the
    // row count, -1 included, appends. A focus at or below the insert point moves down one so it
    // stays on the same cell: focus row 4 with a row inserted at 2 becomes row 5.
    if (GetColumnCount() < 1)
        return -1;
    EndEditing();
    if (nRow < 0 || nRow > GetRowCount())
        nRow = GetRowCount();
    m_rows.insert(m_rows.begin() + nRow, std::vector<CGridCell>(static_cast<size_t>(GetColumnCount())));
    m_rowAxis.Insert(nRow, m_nDefRowHeight);
    m_rows[static_cast<size_t>(nRow)][0].SetText(strHeading);
    if (m_focus.IsValid() && m_focus.row >= nRow)
        ++m_focus.row;
    Refresh();
    return nRow;
}

BOOL CGridCtrl::DeleteRow(int nRow)
{
    if (nRow < 0 || nRow >= GetRowCount())
        return FALSE;
    EndEditing();
    m_rows.erase(m_rows.begin() + nRow);
    m_rowAxis.Erase(nRow);
    // The focus on the deleted row is cleared; a focus below it moves up one so it keeps its cell.
    if (m_focus.row == nRow)
        m_focus = CCellID();
    else if (m_focus.row > nRow)
        --m_focus.row;
    Refresh();
    return TRUE;
}

void CGridCtrl::DeleteNonFixedRows()
{
    EndEditing();
    // Keeps only the fixed rows, so every ordinary row and with it the focus goes.
    m_rows.resize(static_cast<size_t>(GetFixedRowCount()));
    m_rowAxis.SetCount(GetFixedRowCount(), m_nDefRowHeight);
    m_focus = CCellID();
    Refresh();
}

// ---------------------------------------------------------------- sizes

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    // A width of zero is accepted; only negative widths and columns outside the grid are refused.
    if (nCol < 0 || nCol >= GetColumnCount() || nWidth < 0)
        return FALSE;
    m_colAxis.SetSize(nCol, nWidth);
    Refresh();
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < GetColumnCount() ? m_colAxis.Size(nCol) : 0;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight)
{
    if (nRow < 0 || nRow >= GetRowCount() || nHeight < 0)
        return FALSE;
    m_rowAxis.SetSize(nRow, nHeight);
    Refresh();
    return TRUE;
}

int CGridCtrl::GetRowHeight(int nRow) const
{
    return nRow >= 0 && nRow < GetRowCount() ? m_rowAxis.Size(nRow) : 0;
}

HFONT CGridCtrl::GridFont() const
{
    // Asks through WM_GETFONT so the answer comes from ClassWndProc's font slot, or its stock
    // fallback; without a window the stock GUI font is used directly.
    if (m_hWnd != nullptr)
        return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int CGridCtrl::DefaultRowHeight() const
{
    // A screen DC serves because no window is needed to read the metrics. The result is the font
    // height plus external leading, a text margin above and below, and one grid line.
    CClientDC dc(nullptr);
    HGDIOBJ old = ::SelectObject(dc, GridFont());
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc, old);
    return tm.tmHeight + tm.tmExternalLeading + 2 * kTextMargin + kGridLine;
}

void CGridCtrl::AutoSizeColumns(UINT nAutoSizeStyle, int nDataRows)
{
    // GVS_DEFAULT and GVS_BOTH measure both heading and data rows. With 1 fixed row, 100 rows,
    // GVS_DATA and nDataRows 10, rows 1 to 10 are measured, since last is min(100, 1 + 10) and is
    // exclusive.
    const bool heading = nAutoSizeStyle != GVS_DATA;
    const bool data = nAutoSizeStyle != GVS_HEADER;
    const int first = heading ? 0 : GetFixedRowCount();
    int last = data ? GetRowCount() : GetFixedRowCount();
    if (data && nDataRows >= 0)
        last = std::min(last, GetFixedRowCount() + nDataRows);

    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
    // One width table per font kind; cells with a font of their own are measured alone.
    CCharWidths widths[2];
    // One table per row kind, taken from the default cell of column 0 of that kind: [0][0] for
    // ordinary rows, [1][0] for fixed rows.
    for (int fixed = 0; fixed < 2; ++fixed) {
        HFONT font = m_defaultCells[fixed][0]->GetFontHandle();
        ::SelectObject(dc, font != nullptr ? font : GridFont());
        widths[fixed].Load(dc);
    }
    std::vector<int> best(static_cast<size_t>(GetColumnCount()), 0);
    for (int row = first; row < last; ++row) {
        const auto& cells = m_rows[static_cast<size_t>(row)];
        const CCharWidths& table = widths[row < GetFixedRowCount() ? 1 : 0];
        for (int col = 0; col < GetColumnCount(); ++col) {
            const CGridCell& cell = cells[static_cast<size_t>(col)];
            int width;
            // Cells with a font of their own, and every cell of a fixed column (whose default cell
            // may carry another font), are measured with a font built from GetItemFont. The old
            // font is selected back before the temporary CFont goes out of scope.
            if (cell.GetFont() != nullptr || col < GetFixedColumnCount()) {
                CFont own;
                own.CreateFontIndirect(GetItemFont(row, col));
                ::SelectObject(dc, own);
                width = MeasureTextWidth(dc, cell.Text());
                ::SelectObject(dc, oldFont);
            } else {
                width = table.Measure(cell.Text());
            }
            best[static_cast<size_t>(col)] = std::max(best[static_cast<size_t>(col)], width);
        }
    }
    ::SelectObject(dc, oldFont);
    for (int col = 0; col < GetColumnCount(); ++col)
        m_colAxis.SetSize(col, std::max(kMinColumnWidth, best[static_cast<size_t>(col)] + 2 * kTextMargin + kGridLine));
    Refresh();
}

int CGridCtrl::MeasureTextWidth(HDC hDC, const CString& text) const
{
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, text, text.GetLength(), &size);
    return size.cx;
}

// Each row starts at the height of its kind's font, raised by any cell with a font of its own or
// in a fixed column. The ordinary kind's height becomes the default for rows added later.
void CGridCtrl::AutoSizeRows()
{
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
    auto heightOf = [&](HFONT font) {
        ::SelectObject(dc, font);
        TEXTMETRICA tm = {};
        dc.GetTextMetrics(&tm);
        return static_cast<int>(tm.tmHeight + tm.tmExternalLeading + 2 * kTextMargin + kGridLine);
    };
    int kindHeight[2];
    for (int fixed = 0; fixed < 2; ++fixed) {
        HFONT font = m_defaultCells[fixed][0]->GetFontHandle();
        kindHeight[fixed] = heightOf(font != nullptr ? font : GridFont());
    }
    for (int row = 0; row < GetRowCount(); ++row) {
        int height = kindHeight[row < GetFixedRowCount() ? 1 : 0];
        const auto& cells = m_rows[static_cast<size_t>(row)];
        for (int col = 0; col < GetColumnCount(); ++col) {
            if (cells[static_cast<size_t>(col)].GetFont() != nullptr || col < GetFixedColumnCount()) {
                CFont own;
                own.CreateFontIndirect(GetItemFont(row, col));
                height = std::max(height, heightOf(own));
                ::SelectObject(dc, oldFont);
            }
        }
        m_rowAxis.SetSize(row, height);
    }
    ::SelectObject(dc, oldFont);
    m_nDefRowHeight = kindHeight[0];
    Refresh();
}

void CGridCtrl::AutoSize(UINT nAutoSizeStyle)
{
    AutoSizeColumns(nAutoSizeStyle);
    AutoSizeRows();
}

void CGridCtrl::Refresh()
{
    // Before the window exists only the stored data changes; Bind refreshes the layout once a
    // window is taken over.
    if (m_hWnd == nullptr)
        return;
    UpdateScrollBars();
    Invalidate();
}

// ---------------------------------------------------------------- layout

CSize CGridCtrl::ClientExtent() const
{
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    return client.Size();
}

CSize CGridCtrl::RoomWithoutScrollBars() const
{
    // The client rectangle excludes the bars currently shown, so the width or height of each bar
    // present in the style is added back.
    CSize room = ClientExtent();
    if (m_hWnd == nullptr)
        return room;
    const LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    room.cx += (style & WS_VSCROLL) != 0 ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    room.cy += (style & WS_HSCROLL) != 0 ? ::GetSystemMetrics(SM_CYHSCROLL) : 0;
    return room;
}

// A scroll bar shows only while its direction does not fit. Each bar takes
// room from the other direction, so they are decided together from the room
// without either: cells that fit once neither bar is there show none.
void CGridCtrl::UpdateScrollBars()
{
    if (m_hWnd == nullptr)
        return;
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    const CSize room = RoomWithoutScrollBars();
    auto fits = [](const CGridAxis& axis, int nExtent) {
        return axis.PageAtEnd(nExtent) >= axis.Count() - axis.FixedCount();
    };
    bool bRows = false;
    bool bColumns = false;
    // Two passes settle the bars, since each takes room from the other. Say the columns fit
    // room.cx exactly and the rows overflow: pass 1 gives no column bar and a row bar; in pass 2
    // the row bar's width leaves the columns short, so both bars show.
    for (int pass = 0; pass < 2; ++pass) {
        bColumns = !fits(m_colAxis, room.cx - (bRows ? cxBar : 0));
        bRows = !fits(m_rowAxis, room.cy - (bColumns ? cyBar : 0));
    }
    ::ShowScrollBar(m_hWnd, SB_HORZ, bColumns);
    ::ShowScrollBar(m_hWnd, SB_VERT, bRows);

    // Scroll positions count ordinary rows and columns, not pixels.
    const CSize extent = ClientExtent();
    const struct {
        int bar;
        CGridAxis& axis;
        int extent;
    } bars[] = {{SB_VERT, m_rowAxis, extent.cy}, {SB_HORZ, m_colAxis, extent.cx}};
    for (const auto& bar : bars) {
        bar.axis.Clamp(bar.extent);
        const int ordinary = bar.axis.Count() - bar.axis.FixedCount();
        // The range is 0 to the ordinary count less one. With 1 fixed row and 51 rows it is 0 to
        // 49, and an axis scroll position of 11 shows as 10.
        SCROLLINFO info = {sizeof info, SIF_ALL, 0, std::max(0, ordinary - 1), 0, 0, 0};
        info.nPage = static_cast<UINT>(bar.axis.PageAtEnd(bar.extent));
        info.nPos = bar.axis.ScrollPos() - bar.axis.FixedCount();
        ::SetScrollInfo(m_hWnd, bar.bar, &info, TRUE);
    }
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const
{
    if (!IsValid(nRow, nCol) || m_hWnd == nullptr)
        return FALSE;
    const CSize extent = ClientExtent();
    const int y = m_rowAxis.Offset(nRow, extent.cy);
    const int x = m_colAxis.Offset(nCol, extent.cx);
    // A negative offset from the axis leaves the cell out of view, and FALSE is returned without
    // touching pRect.
    if (x < 0 || y < 0)
        return FALSE;
    ::SetRect(pRect, x, y, x + m_colAxis.Size(nCol), y + m_rowAxis.Size(nRow));
    return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const
{
    const int row = m_rowAxis.IndexAt(point.y);
    const int col = m_colAxis.IndexAt(point.x);
    return row < 0 || col < 0 ? CCellID() : CCellID(row, col);
}

int CGridCtrl::ColumnBorderAt(CPoint point) const
{
    // Column borders count only within the height of the fixed rows, so sizing starts from the
    // heading band alone.
    return point.y < m_rowAxis.FixedExtent() ? m_colAxis.BorderAt(point.x, kResizeSlack) : -1;
}

BOOL CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    const CSize extent = ClientExtent();
    // Both axes scroll as needed, and Refresh then brings the scroll bars up to date with the new
    // positions.
    m_rowAxis.ScrollToShow(nRow, extent.cy);
    m_colAxis.ScrollToShow(nCol, extent.cx);
    Refresh();
    return TRUE;
}

// ---------------------------------------------------------------- printing

BOOL CGridCtrl::Print(CPrintDialog* pPrntDialog)
{
    // Ending the edit first commits typed text so that it is printed too. The parent's caption
    // names the job, "Grid" when it is empty; any outcome but Failed, a cancelled dialog included,
    // returns TRUE.
    EndEditing();
    CString title;
    if (m_hWnd != nullptr && ::GetParent(m_hWnd) != nullptr)
        GetParent()->GetWindowText(title);
    CGridPrinter printer(*this);
    return printer.Print(pPrntDialog, title.IsEmpty() ? CString("Grid") : title) != CGridPrinter::Outcome::Failed;
}
