// CGridCtrl input: the message dispatch, keys, mouse, scrolling, the focus
// cell and in-place editing.
#include "platform/grid/GridCtrl.h"

#include <algorithm>

#include "platform/grid/GridMetrics.h"

using namespace grid_metrics;

// ---------------------------------------------------------------- focus

CCellID CGridCtrl::SetFocusCell(int nRow, int nCol)
{
    const CCellID previous = m_focus;
    // A negative position, or a grid with no ordinary rows or no ordinary columns, clears the
    // focus. Otherwise the position is clamped into the ordinary cells: with 1 fixed row and
    // column in a 10 by 5 grid, (0,0) becomes (1,1) and (20,2) becomes (9,2).
    if (nRow < 0 || nCol < 0 || GetRowCount() <= GetFixedRowCount() || GetColumnCount() <= GetFixedColumnCount()) {
        m_focus = CCellID();
    } else {
        m_focus = CCellID(std::clamp(nRow, GetFixedRowCount(), GetRowCount() - 1),
                          std::clamp(nCol, GetFixedColumnCount(), GetColumnCount() - 1));
    }
    // Repaints only when the focus actually moved.
    if (m_focus != previous && m_hWnd != nullptr)
        Invalidate();
    return previous;
}

// Unlike SetFocusCell, this also scrolls the new focus into view and tells the parent with
// GVN_SELCHANGED, but only when the focus changed.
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
    // Steps one column and wraps across rows: with 5 columns and 1 fixed, going forward from (3,4)
    // reaches (4,1), going back from (3,1) reaches (2,4). A step past the last ordinary cell or
    // before the first leaves the focus where it is.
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
    // Without a window or a parent nothing is sent and 0 is returned; otherwise the parent's
    // answer comes back, which GVN_ENDLABELEDIT uses to refuse text.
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
    // Only ordinary cells of an editable grid with a window can be edited. The previous edit is
    // ended, and the cell focused and scrolled into view, before GetCellRect, which fails for a
    // cell out of view.
    if (!m_bEditable || nRow < GetFixedRowCount() || nCol < GetFixedColumnCount() || !IsValid(nRow, nCol) ||
        m_hWnd == nullptr)
        return FALSE;
    EndEditing();
    MoveFocusByUser(nRow, nCol);
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return FALSE;
    // The font is the cell's own, built into a CFont, else the ordinary default cell's handle,
    // else the grid font.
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
    // Kept to tell whether the text changed and to put it back when the parent refuses the new
    // text.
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
    // m_bEnding makes calls that arrive while the edit is being torn down return at once.
    if (m_bEnding || !IsEditing())
        return;
    m_bEnding = true;
    // The text, the cell and whether the edit had the keyboard focus are read before the edit box
    // is destroyed.
    const CString text = m_edit.GetText();
    const CCellID cell = m_editCell;
    const bool hadFocus = ::GetFocus() == m_edit.GetSafeHwnd();
    m_edit.DestroyWindow();
    m_editCell = CCellID();
    // Focus goes back to the grid only when the edit had it, so a click elsewhere that ended the
    // edit keeps its target.
    if (hadFocus && m_hWnd != nullptr && ::IsWindowVisible(m_hWnd))
        ::SetFocus(m_hWnd);
    m_bEnding = false;

    // Commits only changed text and only to a cell still in the grid. The text is written before
    // the parent is asked; a negative answer restores the original.
    if (bCommit && text != m_strEditOriginal && IsValid(cell.row, cell.col)) {
        SetItemText(cell.row, cell.col, text);
        if (SendNotify(GVN_ENDLABELEDIT, cell.row, cell.col) < 0)
            SetItemText(cell.row, cell.col, m_strEditOriginal);
    }
    Invalidate();
    // The move key runs after the edit has closed, as the key itself would on the grid.
    switch (nMoveKey) {
    case VK_TAB:
        if (m_bHandleTabKey)
            MoveToNextCell(bShift);
        break;
    case VK_UP:
        MoveFocusByUser(m_focus.row - 1, m_focus.col);
        break;
    case VK_DOWN:
        MoveFocusByUser(m_focus.row + 1, m_focus.col);
        break;
    default:
        break;
    }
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
    // The edit box is closed because its rectangle belongs to the old layout; the bars are then
    // recomputed for the new size.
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
        // DLGC_WANTTAB only when the grid handles Tab, so otherwise the dialog moves to the next
        // control.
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
        // Losing the mouse capture by any means ends a column drag.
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

void CGridCtrl::OnScroll(int nBar, UINT nCode)
{
    EndEditing();
    // Scroll positions count ordinary rows or columns, so the fixed count is added back before the
    // axis is set. With 2 fixed rows, SB_PAGEDOWN at position 5 with a page of 10 gives 15 and
    // scroll position 17.
    SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &info);
    int pos = info.nPos;
    // A page of at least 1, so paging always moves.
    const int page = std::max(1, static_cast<int>(info.nPage));
    switch (nCode) {
    case SB_LINEUP:
        --pos;
        break;
    case SB_LINEDOWN:
        ++pos;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = info.nTrackPos;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = info.nMax;
        break;
    default:
        return;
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
    // A positive delta, turning away from the user, scrolls up; each WHEEL_DELTA of rotation moves
    // three rows, so -240 scrolls down six.
    m_rowAxis.SetScrollPos(m_rowAxis.ScrollPos() - nDelta / WHEEL_DELTA * 3);
    Refresh();
}

void CGridCtrl::OnKeyDown(UINT nChar)
{
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    // Without a focus cell, an arrow key focuses the first ordinary cell and other keys except Tab
    // do nothing; Tab goes on because MoveToNextCell handles a missing focus.
    if (!m_focus.IsValid() && nChar != VK_TAB) {
        if (nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN)
            MoveFocusByUser(GetFixedRowCount(), GetFixedColumnCount());
        return;
    }
    // Page Up and Page Down move by the number of rows the axis reports as one page for the client
    // height; SetFocusCell clamps the result into the grid.
    const int page = m_rowAxis.PageAtEnd(ClientExtent().cy);
    switch (nChar) {
    case VK_TAB:
        if (m_bHandleTabKey)
            MoveToNextCell(shift);
        break;
    case VK_LEFT:
        MoveFocusByUser(m_focus.row, m_focus.col - 1);
        break;
    case VK_RIGHT:
        MoveFocusByUser(m_focus.row, m_focus.col + 1);
        break;
    case VK_UP:
        MoveFocusByUser(m_focus.row - 1, m_focus.col);
        break;
    case VK_DOWN:
        MoveFocusByUser(m_focus.row + 1, m_focus.col);
        break;
    case VK_PRIOR:
        MoveFocusByUser(m_focus.row - page, m_focus.col);
        break;
    case VK_NEXT:
        MoveFocusByUser(m_focus.row + page, m_focus.col);
        break;
    case VK_HOME:
        // Home and End go to the first or last ordinary column, and with Control also to the first
        // ordinary row or the last row.
        MoveFocusByUser(control ? GetFixedRowCount() : m_focus.row, GetFixedColumnCount());
        break;
    case VK_END:
        MoveFocusByUser(control ? GetRowCount() - 1 : m_focus.row, GetColumnCount() - 1);
        break;
    case VK_F2:
        EditCell(m_focus.row, m_focus.col);
        break;
    default:
        break;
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
        // A press on a column border in the heading band starts a resize and captures the mouse,
        // instead of selecting a cell.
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
    // Recorded so that the release can tell a click on one cell from a drag across cells.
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
    // NM_CLICK is sent only when the button comes up on the same cell it went down on.
    if (cell.IsValid() && cell == m_pressedCell)
        SendNotify(NM_CLICK, cell.row, cell.col);
    m_pressedCell = CCellID();
}

void CGridCtrl::OnLButtonDblClk(CPoint point)
{
    // A double click on a column border is ignored, since its first click began a resize.
    if (ColumnBorderAt(point) >= 0)
        return;
    const CCellID cell = GetCellFromPt(point);
    if (!cell.IsValid())
        return;
    SendNotify(NM_DBLCLK, cell.row, cell.col);
    // The parent hears of the double click before editing starts; EditCell refuses fixed cells.
    EditCell(cell.row, cell.col);
}

void CGridCtrl::OnMouseMove(CPoint point)
{
    if (m_nResizingCol < 0)
        return;
    // The new width is the starting width plus the mouse travel, never less than kMinColumnWidth:
    // starting at 80 and moving from x 200 to 170 gives 50.
    const int width = std::max(kMinColumnWidth, m_nResizeStartWidth + static_cast<int>(point.x) - m_nResizeStartX);
    if (width != m_colAxis.Size(m_nResizingCol)) {
        m_colAxis.SetSize(m_nResizingCol, width);
        Refresh();
        // Paints at once so the column follows the mouse during the drag.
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
    // The sizing cursor shows while dragging and over a heading border; FALSE elsewhere leaves the
    // class's arrow cursor in place.
    if (m_nResizingCol < 0 && ColumnBorderAt(point) < 0)
        return FALSE;
    ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
    return TRUE;
}
