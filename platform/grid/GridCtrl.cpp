#include "grid/GridCtrl.h"

#include <algorithm>

#include "framework/ClientDC.h"
#include "framework/DataExchange.h"
#include "framework/PaintDC.h"
#include "grid/GridPrinter.h"

namespace {

constexpr int kTextMargin = 3;   // pixels between a cell's border and its text
constexpr int kGridLine = 1;     // each cell's right and bottom pixel is its grid line
constexpr int kResizeSlack = 3;  // how near a column border the sizing cursor appears
constexpr int kMinColumnWidth = 8;
constexpr int kFontSlot = 0;     // window extra bytes: the font given by WM_SETFONT

// Text width from the font's character widths: as exact as GetTextExtent
// for these fonts and fast enough to size 50,000 rows.
class CCharWidths {
public:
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
    int Measure(const CString& text) const
    {
        int width = 0;
        for (int i = 0; i < text.GetLength(); ++i)
            width += m_widths[static_cast<unsigned char>(text[i])];
        return width;
    }

private:
    INT m_widths[256] = {};
};

}  // namespace

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) : m_edit(*this)
{
    RegisterWindowClass();
    m_defaultCells[0][0] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_WINDOW));
    m_defaultCells[0][1] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_BTNFACE));
    m_defaultCells[1][0] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_BTNFACE));
    m_defaultCells[1][1] = std::make_unique<CGridDefaultCell>(::GetSysColor(COLOR_BTNFACE));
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
    case WM_SETFONT:
        ::SetWindowLongPtrA(hWnd, kFontSlot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(lParam))
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: {
        const LONG_PTR font = ::GetWindowLongPtrA(hWnd, kFontSlot);
        return font != 0 ? static_cast<LRESULT>(font) : reinterpret_cast<LRESULT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (m_hWnd != nullptr || pParentWnd == nullptr)
        return FALSE;
    HWND hWnd = ::CreateWindowExA(0, GRIDCTRL_CLASSNAME, "", dwStyle | WS_HSCROLL | WS_VSCROLL, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top, pParentWnd->m_hWnd,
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
    ModifyStyle(0, WS_HSCROLL | WS_VSCROLL, SWP_FRAMECHANGED);
    UpdateScrollBars();
    Invalidate();
    return TRUE;
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl)
{
    if (rControl.m_hWnd != nullptr || pDX->m_bFailed)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (hWnd != nullptr && !rControl.Bind(hWnd))
        pDX->Fail();
}

// ---------------------------------------------------------------- counts

BOOL CGridCtrl::SetRowCount(int nRows)
{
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
    return const_cast<CGridCell*>(&m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)]);
}

CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const
{
    return m_defaultCells[bFixedRow ? 1 : 0][bFixedCol ? 1 : 0].get();
}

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
        if (cell->GetBackClr() != CLR_DEFAULT)
            return cell->GetBackClr();
    }
    return GetDefaultCell(nRow < GetFixedRowCount(), nCol < GetFixedColumnCount())->GetEffectiveBackClr();
}

// ---------------------------------------------------------------- rows

int CGridCtrl::InsertRow(LPCSTR strHeading, int nRow)
{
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
    m_rows.resize(static_cast<size_t>(GetFixedRowCount()));
    m_rowAxis.SetCount(GetFixedRowCount(), m_nDefRowHeight);
    m_focus = CCellID();
    Refresh();
}

// ---------------------------------------------------------------- sizes

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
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
    if (m_hWnd != nullptr)
        return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int CGridCtrl::DefaultRowHeight() const
{
    CClientDC dc(nullptr);
    HGDIOBJ old = ::SelectObject(dc, GridFont());
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc, old);
    return tm.tmHeight + tm.tmExternalLeading + 2 * kTextMargin + kGridLine;
}

void CGridCtrl::AutoSizeColumns(UINT nAutoSizeStyle)
{
    const bool heading = nAutoSizeStyle != GVS_DATA;
    const bool data = nAutoSizeStyle != GVS_HEADER;
    const int first = heading ? 0 : GetFixedRowCount();
    const int last = data ? GetRowCount() : GetFixedRowCount();

    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
    // One width table per font kind; cells with a font of their own are measured alone.
    CCharWidths widths[2];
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

// Scroll positions count ordinary rows and columns, not pixels.
void CGridCtrl::UpdateScrollBars()
{
    if (m_hWnd == nullptr)
        return;
    const CSize extent = ClientExtent();
    const struct {
        int bar;
        CGridAxis& axis;
        int extent;
    } bars[] = {{SB_VERT, m_rowAxis, extent.cy}, {SB_HORZ, m_colAxis, extent.cx}};
    for (const auto& bar : bars) {
        bar.axis.Clamp(bar.extent);
        const int ordinary = bar.axis.Count() - bar.axis.FixedCount();
        SCROLLINFO info = {sizeof info, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, ordinary - 1), 0, 0, 0};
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
    return point.y < m_rowAxis.FixedExtent() ? m_colAxis.BorderAt(point.x, kResizeSlack) : -1;
}

BOOL CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    const CSize extent = ClientExtent();
    m_rowAxis.ScrollToShow(nRow, extent.cy);
    m_colAxis.ScrollToShow(nCol, extent.cx);
    Refresh();
    return TRUE;
}

// ---------------------------------------------------------------- focus

CCellID CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    const CCellID previous = m_focus;
    if (nRow < 0 || nCol < 0 || GetRowCount() <= GetFixedRowCount() || GetColumnCount() <= GetFixedColumnCount()) {
        m_focus = CCellID();
    } else {
        m_focus = CCellID(std::clamp(nRow, GetFixedRowCount(), GetRowCount() - 1),
                          std::clamp(nCol, GetFixedColumnCount(), GetColumnCount() - 1));
    }
    if (m_focus != previous && m_hWnd != nullptr)
        Invalidate();
    return previous;
}

void CGridCtrl::MoveFocusByUser(int nRow, int nCol)
{
    const CCellID previous = m_focus;
    SetFocusCell(nRow, nCol);
    if (m_focus.IsValid())
        EnsureVisible(m_focus.row, m_focus.col);
    if (m_focus != previous)
        SendNotify(GVN_SELCHANGED, m_focus.row, m_focus.col);
}

void CGridCtrl::MoveToNextCell(bool bBackwards)
{
    if (!m_focus.IsValid()) {
        MoveFocusByUser(GetFixedRowCount(), GetFixedColumnCount());
        return;
    }
    int row = m_focus.row;
    int col = m_focus.col + (bBackwards ? -1 : 1);
    if (col >= GetColumnCount()) {
        col = GetFixedColumnCount();
        ++row;
    } else if (col < GetFixedColumnCount()) {
        col = GetColumnCount() - 1;
        --row;
    }
    if (row < GetFixedRowCount() || row >= GetRowCount())
        return;  // no cell before the first or after the last
    MoveFocusByUser(row, col);
}

LRESULT CGridCtrl::SendNotify(int nCode, int nRow, int nCol) const
{
    HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    if (hParent == nullptr)
        return 0;
    NM_GRIDVIEW nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = static_cast<UINT>(nCode);
    nm.iRow = nRow;
    nm.iColumn = nCol;
    return ::SendMessageA(hParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// ---------------------------------------------------------------- editing

BOOL CGridCtrl::EditCell(int nRow, int nCol, UINT nFirstChar)
{
    if (!m_bEditable || nRow < GetFixedRowCount() || nCol < GetFixedColumnCount() || !IsValid(nRow, nCol) || m_hWnd == nullptr)
        return FALSE;
    EndEditing();
    MoveFocusByUser(nRow, nCol);
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return FALSE;
    CFont* font = nullptr;
    CFont own;
    HFONT hFont = GridFont();
    if (m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)].GetFont() != nullptr) {
        own.CreateFontIndirect(GetItemFont(nRow, nCol));
        font = &own;
    } else if (HFONT shared = GetDefaultCell(FALSE, FALSE)->GetFontHandle()) {
        hFont = shared;
    }
    m_editCell = CCellID(nRow, nCol);
    m_strEditOriginal = GetItemText(nRow, nCol);
    if (!m_edit.Open(rect, font != nullptr ? static_cast<HFONT>(*font) : hFont, m_strEditOriginal, nFirstChar)) {
        m_editCell = CCellID();
        return FALSE;
    }
    own.Detach();  // the edit box uses it until it closes; a cell font is rare
    return TRUE;
}

void CGridCtrl::EndEditing(bool bCommit, UINT nMoveKey, bool bShift)
{
    if (m_bEnding || !IsEditing())
        return;
    m_bEnding = true;
    const CString text = m_edit.GetText();
    const CCellID cell = m_editCell;
    const bool hadFocus = ::GetFocus() == m_edit.GetSafeHwnd();
    m_edit.DestroyWindow();
    m_editCell = CCellID();
    if (hadFocus && m_hWnd != nullptr && ::IsWindowVisible(m_hWnd))
        ::SetFocus(m_hWnd);
    m_bEnding = false;

    if (bCommit && text != m_strEditOriginal && IsValid(cell.row, cell.col)) {
        SetItemText(cell.row, cell.col, text);
        if (SendNotify(GVN_ENDLABELEDIT, cell.row, cell.col) < 0)
            SetItemText(cell.row, cell.col, m_strEditOriginal);
    }
    Invalidate();
    switch (nMoveKey) {
    case VK_TAB:
        if (m_bHandleTabKey)
            MoveToNextCell(bShift);
        break;
    case VK_UP: MoveFocusByUser(m_focus.row - 1, m_focus.col); break;
    case VK_DOWN: MoveFocusByUser(m_focus.row + 1, m_focus.col); break;
    default: break;
    }
}

// ---------------------------------------------------------------- printing

void CGridCtrl::Print(CPrintDialog* pPrntDialog)
{
    EndEditing();
    CString title;
    if (m_hWnd != nullptr && ::GetParent(m_hWnd) != nullptr)
        GetParent()->GetWindowText(title);
    CGridPrinter printer(*this);
    printer.Print(pPrntDialog, title.IsEmpty() ? CString("Grid") : title);
}

// ---------------------------------------------------------------- messages

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;  // painting covers the whole client area
    case WM_SIZE:
        EndEditing();
        UpdateScrollBars();
        Invalidate();
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_bHandleTabKey ? DLGC_WANTTAB : 0);
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_KEYUP:
        if (wParam == VK_APPS) {
            // The menu key: a context menu at no particular point, which
            // DefWindowProc hands on to the parent.
            SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(-1, -1));
            return 0;
        }
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(CPoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(CPoint(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(CPoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(CPoint(lParam));
        return 0;
    case WM_SETCURSOR:
        if (OnSetCursor())
            return TRUE;
        break;
    case WM_CAPTURECHANGED:
        m_nResizingCol = -1;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();  // the focus cell is drawn differently
        break;
    case WM_DESTROY:
        EndEditing();  // keep what was typed, whichever way the window goes
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CGridCtrl::OnPaint()
{
    CPaintDC screen(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    const CRect dirty(screen.m_ps.rcPaint);

    // Drawn off screen and copied in one go: a display call per cell is slow.
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()))
        return;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
    dc.SetBkMode(TRANSPARENT);

    CPaintState state;
    state.bHasFocus = ::GetFocus() == m_hWnd;
    const HFONT gridFont = GridFont();
    for (int fixedRow = 0; fixedRow < 2; ++fixedRow) {
        for (int fixedCol = 0; fixedCol < 2; ++fixedCol) {
            HFONT font = m_defaultCells[fixedRow][fixedCol]->GetFontHandle();
            state.kindFonts[fixedRow][fixedCol] = font != nullptr ? font : gridFont;
        }
    }

    int y = 0;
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
            if (x < client.right)
                dc.FillSolidRect(x, y, client.right - x, height, ::GetSysColor(COLOR_APPWORKSPACE));
        }
        y += height;
    }
    if (y < client.bottom)
        dc.FillSolidRect(0, y, client.right, client.bottom - y, ::GetSysColor(COLOR_APPWORKSPACE));

    screen.BitBlt(dirty.left, dirty.top, dirty.Width(), dirty.Height(), &dc, dirty.left, dirty.top, SRCCOPY);
    ::SelectObject(dc, oldFont);
    dc.SelectObject(oldBitmap);
}

void CGridCtrl::DrawCell(CDC& dc, int nRow, int nCol, const CRect& rect, CPaintState& state)
{
    const bool fixedRow = nRow < GetFixedRowCount();
    const bool fixedCol = nCol < GetFixedColumnCount();
    const bool fixed = fixedRow || fixedCol;
    const bool focus = m_focus == CCellID(nRow, nCol) && !IsEditing();
    const bool highlight = focus && state.bHasFocus;
    const CGridCell& cell = m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
    SendNotify(GVN_GETDISPINFO, nRow, nCol);

    const CRect inner(rect.left, rect.top, rect.right - kGridLine, rect.bottom - kGridLine);
    dc.FillSolidRect(&inner, highlight ? ::GetSysColor(COLOR_HIGHLIGHT) : GetItemBkColour(nRow, nCol));
    const COLORREF line = fixed ? ::GetSysColor(COLOR_3DSHADOW) : RGB(192, 192, 192);
    dc.FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, line);
    dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), line);
    if (fixed) {
        dc.FillSolidRect(rect.left, rect.top, rect.Width() - 1, 1, ::GetSysColor(COLOR_3DHIGHLIGHT));
        dc.FillSolidRect(rect.left, rect.top, 1, rect.Height() - 1, ::GetSysColor(COLOR_3DHIGHLIGHT));
    }
    if (focus && !state.bHasFocus) {
        CBrush frame(::GetSysColor(COLOR_HIGHLIGHT));
        dc.FrameRect(&inner, &frame);
    }
    if (cell.Text().IsEmpty())
        return;

    CFont own;
    HFONT font = state.kindFonts[fixedRow ? 1 : 0][fixedCol ? 1 : 0];
    if (cell.GetFont() != nullptr && own.CreateFontIndirect(cell.GetFont()))
        font = own;
    if (font != state.current) {
        ::SelectObject(dc, font);
        state.current = font;
    }
    dc.SetTextColor(::GetSysColor(highlight ? COLOR_HIGHLIGHTTEXT : fixed ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    CRect text(inner.left + kTextMargin, inner.top, inner.right - kTextMargin, inner.bottom);
    dc.DrawText(cell.Text(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (font == own.m_hObject) {  // it goes at the end of this call
        ::SelectObject(dc, state.kindFonts[0][0]);
        state.current = state.kindFonts[0][0];
    }
}

void CGridCtrl::OnScroll(int nBar, UINT nCode)
{
    EndEditing();
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &info);
    int pos = info.nPos;
    const int page = std::max(1, static_cast<int>(info.nPage));
    switch (nCode) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;
    }
    if (nBar == SB_VERT)
        m_rowAxis.SetScrollPos(GetFixedRowCount() + pos);
    else
        m_colAxis.SetScrollPos(GetFixedColumnCount() + pos);
    Refresh();
}

void CGridCtrl::OnMouseWheel(int nDelta)
{
    EndEditing();
    m_rowAxis.SetScrollPos(m_rowAxis.ScrollPos() - nDelta / WHEEL_DELTA * 3);
    Refresh();
}

void CGridCtrl::OnKeyDown(UINT nChar)
{
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (!m_focus.IsValid() && nChar != VK_TAB) {
        if (nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN)
            MoveFocusByUser(GetFixedRowCount(), GetFixedColumnCount());
        return;
    }
    const int page = m_rowAxis.PageAtEnd(ClientExtent().cy);
    switch (nChar) {
    case VK_TAB:
        if (m_bHandleTabKey)
            MoveToNextCell(shift);
        break;
    case VK_LEFT: MoveFocusByUser(m_focus.row, m_focus.col - 1); break;
    case VK_RIGHT: MoveFocusByUser(m_focus.row, m_focus.col + 1); break;
    case VK_UP: MoveFocusByUser(m_focus.row - 1, m_focus.col); break;
    case VK_DOWN: MoveFocusByUser(m_focus.row + 1, m_focus.col); break;
    case VK_PRIOR: MoveFocusByUser(m_focus.row - page, m_focus.col); break;
    case VK_NEXT: MoveFocusByUser(m_focus.row + page, m_focus.col); break;
    case VK_HOME:
        MoveFocusByUser(control ? GetFixedRowCount() : m_focus.row, GetFixedColumnCount());
        break;
    case VK_END:
        MoveFocusByUser(control ? GetRowCount() - 1 : m_focus.row, GetColumnCount() - 1);
        break;
    case VK_F2: EditCell(m_focus.row, m_focus.col); break;
    default: break;
    }
}

void CGridCtrl::OnChar(UINT nChar)
{
    // Typing on a cell starts editing it with what was typed.
    if (nChar >= 32 && nChar != 127 && m_focus.IsValid())
        EditCell(m_focus.row, m_focus.col, nChar);
}

void CGridCtrl::OnLButtonDown(CPoint point)
{
    SetFocus();  // also ends an open edit
    m_pressedCell = CCellID();
    if (m_bAllowColumnResize) {
        const int border = ColumnBorderAt(point);
        if (border >= 0) {
            m_nResizingCol = border;
            m_nResizeStartX = point.x;
            m_nResizeStartWidth = m_colAxis.Size(border);
            ::SetCapture(m_hWnd);
            return;
        }
    }
    const CCellID cell = GetCellFromPt(point);
    if (!cell.IsValid())
        return;
    m_pressedCell = cell;
    if (cell.row >= GetFixedRowCount() && cell.col >= GetFixedColumnCount())
        MoveFocusByUser(cell.row, cell.col);
    else if (cell.row >= GetFixedRowCount() && m_bFixedColumnSelection)
        MoveFocusByUser(cell.row, GetFixedColumnCount());  // a row heading selects its row's first cell
}

void CGridCtrl::OnLButtonUp(CPoint point)
{
    if (m_nResizingCol >= 0) {
        ::ReleaseCapture();  // WM_CAPTURECHANGED ends the drag
        m_nResizingCol = -1;
        Refresh();
        return;
    }
    const CCellID cell = GetCellFromPt(point);
    if (cell.IsValid() && cell == m_pressedCell)
        SendNotify(NM_CLICK, cell.row, cell.col);
    m_pressedCell = CCellID();
}

void CGridCtrl::OnLButtonDblClk(CPoint point)
{
    if (ColumnBorderAt(point) >= 0)
        return;
    const CCellID cell = GetCellFromPt(point);
    if (!cell.IsValid())
        return;
    SendNotify(NM_DBLCLK, cell.row, cell.col);
    EditCell(cell.row, cell.col);
}

void CGridCtrl::OnMouseMove(CPoint point)
{
    if (m_nResizingCol < 0)
        return;
    const int width = std::max(kMinColumnWidth, m_nResizeStartWidth + static_cast<int>(point.x) - m_nResizeStartX);
    if (width != m_colAxis.Size(m_nResizingCol)) {
        m_colAxis.SetSize(m_nResizingCol, width);
        Refresh();
        UpdateWindow();
    }
}

BOOL CGridCtrl::OnSetCursor()
{
    if (!m_bAllowColumnResize)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_nResizingCol < 0 && ColumnBorderAt(point) < 0)
        return FALSE;
    ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
    return TRUE;
}
