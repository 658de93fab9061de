/*
 * Provides a read-only, scrollable, selectable text view as a registered window class. The window
 * procedure keeps one CTextViewState per window in the window's extra bytes: it is created on
 * WM_NCCREATE and deleted on WM_NCDESTROY, and every message between goes to its Handle method.
 * WM_SETTEXT stores the text and indexes where lines start. Scrolling moves a top line and a left
 * column in whole character cells. Keys and the mouse move an anchor and caret pair that forms the
 * selection, and painting draws only the damaged rows through an off-screen bitmap. Edit-control
 * messages such as EM_GETSEL and EM_SETSEL let callers drive it like a read-only edit control.
 */
#include "platform/textview/ReportTextView.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Register checks for this name first, so registering it twice is harmless.
const char CReportTextView::kClassName[] = "KorvaneTextView";

namespace {

// The state of one view window, kept in the window's extra bytes so that
// the view works before and after a CWnd subclasses it.
class CTextViewState {
public:
    // This runs during WM_NCCREATE, when the handle is already valid for GetDC. Passing a null
    // font selects the stock font and measures it, so m_cxChar and m_cyLine hold real values
    // before any later message divides by them.
    explicit CTextViewState(HWND hWnd) : m_hWnd(hWnd) { SetFont(nullptr); }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The text and where each of its lines starts.
    void SetText(const char* pszText);
    int LineCount() const { return static_cast<int>(m_LineStarts.size()); }
    // nLine must lie in [0, LineCount()).
    size_t LineStart(int nLine) const { return m_LineStarts[static_cast<size_t>(nLine)]; }
    // The count excludes the line's '\n'; a '\r' before it counts as a character.
    size_t LineLength(int nLine) const;
    // Returns the line holding offset nChar; a newline's offset belongs to the line it ends.
    int LineOf(size_t nChar) const;

    // Layout: whole lines and columns in sight, and the scroll position.
    void SetFont(HFONT hFont);
    int PageLines() const;
    int PageColumns() const;
    void ScrollTo(int nTopLine, long nLeftColumn);
    void UpdateScrollBars();
    void OnScroll(int nBar, WORD nCode);
    void OnWheel(int nDelta);
    size_t CharFromPoint(int x, int y) const;
    POINT PointOfChar(size_t nChar) const;

    // Selection: from the anchor to the caret, which the view keeps in sight.
    void Select(size_t nAnchor, size_t nCaret);
    void MoveCaret(size_t nCaret, bool bExtend);
    void ScrollCaretIntoView();
    void PlaceCaret() const;
    void OnKeyDown(UINT nKey);
    void Copy() const;

    void Paint();
    void PaintLine(HDC hDC, int nLine, int y, const RECT& rcClient, int* pWidths) const;

    HWND m_hWnd;
    std::string m_Text;
    // Starting with one entry means even empty text has one empty line, so LineCount is never
    // zero.
    std::vector<size_t> m_LineStarts{0};
    // Counted in characters; it sets the horizontal scroll range.
    long m_nWidestLine = 0;
    HFONT m_hFont = nullptr;
    // Placeholder cell sizes until SetFont measures the font; afterwards both are at least 1.
    int m_cxChar = 8;
    int m_cyLine = 16;
    int m_nTopLine = 0;
    long m_nLeftColumn = 0;
    // Anchor and caret are offsets in [0, m_Text.size()]; when they are equal, nothing is
    // selected.
    size_t m_nAnchor = 0;
    size_t m_nCaret = 0;
    long m_nGoalColumn = -1;  // the column Up and Down keep to, when set
    // The part of the wheel movement that has not yet made up a whole notch.
    int m_nWheelDelta = 0;
    // A caret exists only while the window has focus, so PlaceCaret checks this flag.
    bool m_bFocus = false;
};

// Each newline starts a new line one past it, so text ending in '\n' gets a final empty line.
// Example: "ab\ncde" gives starts {0, 3} and a widest line of 3.
void CTextViewState::SetText(const char* pszText)
{
    m_Text.assign(pszText != nullptr ? pszText : "");
    m_LineStarts.assign(1, 0);
    m_nWidestLine = 0;
    size_t nStart = 0;
    for (const char* p = m_Text.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', m_Text.size() - (p - m_Text.data())))) != nullptr;) {
        const size_t nEnd = static_cast<size_t>(p - m_Text.data());
        m_nWidestLine = std::max(m_nWidestLine, static_cast<long>(nEnd - nStart));
        nStart = nEnd + 1;
        m_LineStarts.push_back(nStart);
        ++p;
    }
    // The text after the last newline, which no newline terminates, can also be the widest line.
    m_nWidestLine = std::max(m_nWidestLine, static_cast<long>(m_Text.size() - nStart));
    m_nAnchor = m_nCaret = 0;
    m_nGoalColumn = -1;
    m_nTopLine = 0;
    m_nLeftColumn = 0;
    // The scroll bars must match the new line count before the caret is placed at offset 0.
    UpdateScrollBars();
    PlaceCaret();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

size_t CTextViewState::LineLength(int nLine) const
{
    const size_t nEnd = nLine + 1 < LineCount() ? LineStart(nLine + 1) - 1 : m_Text.size();
    return nEnd - LineStart(nLine);
}

int CTextViewState::LineOf(size_t nChar) const
{
    // upper_bound finds the first start greater than nChar; the line is the one before it. With
    // starts {0, 3}, nChar 3 gives 2 - 1 = 1, and nChar 2 gives 0. Because the first start is 0,
    // the result is never negative.
    return static_cast<int>(std::upper_bound(m_LineStarts.begin(), m_LineStarts.end(), nChar) - m_LineStarts.begin()) -
           1;
}

void CTextViewState::SetFont(HFONT hFont)
{
    // A null font falls back to the stock fixed font, which is also how WM_SETFONT with a null
    // handle behaves.
    m_hFont = hFont != nullptr ? hFont : static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
    HDC hDC = ::GetDC(m_hWnd);
    HGDIOBJ hOld = ::SelectObject(hDC, m_hFont);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, "M", 1, &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    // The width of "M" becomes the column width. Height plus external leading becomes the row
    // height. Both are clamped to at least 1 because later code divides by them.
    m_cxChar = std::max(1, static_cast<int>(size.cx));
    m_cyLine = std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
    // A visible caret keeps the old height unless it is recreated.
    if (m_bFocus) {
        ::DestroyCaret();
        ::CreateCaret(m_hWnd, nullptr, 1, m_cyLine);
        ::ShowCaret(m_hWnd);
    }
    UpdateScrollBars();
    PlaceCaret();
}

int CTextViewState::PageLines() const
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Only whole rows count, and the result is at least 1 so page moves never stall.
    return std::max(1, static_cast<int>(rc.bottom) / m_cyLine);
}

int CTextViewState::PageColumns() const
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    return std::max(1, static_cast<int>(rc.right) / m_cxChar);
}

// The last line can come up to the bottom of the window, no further.
void CTextViewState::ScrollTo(int nTopLine, long nLeftColumn)
{
    // The top line is clamped to [0, LineCount() - PageLines()]: 100 lines with 30 per page allow
    // tops 0 to 70. The left column may go one past the widest line, so a caret after that line's
    // last character still shows.
    nTopLine = std::max(0, std::min(nTopLine, LineCount() - PageLines()));
    nLeftColumn = std::max(0L, std::min(nLeftColumn, m_nWidestLine + 1 - PageColumns()));
    if (nTopLine == m_nTopLine && nLeftColumn == m_nLeftColumn)
        return;
    // nDown is positive when the view moves toward the start, which means the pixels shift down.
    const int nDown = m_nTopLine - nTopLine;
    const long nRight = m_nLeftColumn - nLeftColumn;
    m_nTopLine = nTopLine;
    m_nLeftColumn = nLeftColumn;
    // Only the thumb moves: a bar given its whole state again redraws all.
    if (nDown != 0)
        ::SetScrollPos(m_hWnd, SB_VERT, m_nTopLine, TRUE);
    if (nRight != 0)
        ::SetScrollPos(m_hWnd, SB_HORZ, static_cast<int>(m_nLeftColumn), TRUE);
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // When less than a page moved in both directions, the existing pixels are shifted and only the
    // uncovered strip is invalidated. Otherwise the whole window is repainted.
    if (std::abs(nDown) < PageLines() && std::labs(nRight) < PageColumns())
        ::ScrollWindowEx(m_hWnd, static_cast<int>(nRight) * m_cxChar, nDown * m_cyLine, nullptr, nullptr, nullptr,
                         nullptr, SW_INVALIDATE | SW_ERASE);
    else
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    PlaceCaret();
}

void CTextViewState::UpdateScrollBars()
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    // With nMax at LineCount() - 1 and nPage at PageLines(), the bar's furthest position equals
    // ScrollTo's clamp. SIF_DISABLENOSCROLL keeps a bar shown but disabled when everything fits.
    si.nMax = LineCount() - 1;
    si.nPage = static_cast<UINT>(PageLines());
    si.nPos = m_nTopLine;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    // Setting nMax to the widest line gives m_nWidestLine + 1 columns, which matches the +1 in
    // ScrollTo.
    si.nMax = static_cast<int>(m_nWidestLine);
    si.nPage = static_cast<UINT>(PageColumns());
    si.nPos = static_cast<int>(m_nLeftColumn);
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
}

// Only the raw target is worked out here; ScrollTo clamps it, so SB_BOTTOM can overshoot on
// purpose.
void CTextViewState::OnScroll(int nBar, WORD nCode)
{
    const bool bVertical = nBar == SB_VERT;
    const long nPage = bVertical ? PageLines() : PageColumns();
    const long nNow = bVertical ? m_nTopLine : m_nLeftColumn;
    long nTo = nNow;
    switch (nCode) {
    case SB_LINEUP:
        nTo = nNow - 1;
        break;
    case SB_LINEDOWN:
        nTo = nNow + 1;
        break;
    case SB_PAGEUP:
        nTo = nNow - nPage;
        break;
    case SB_PAGEDOWN:
        nTo = nNow + nPage;
        break;
    case SB_TOP:
        nTo = 0;
        break;
    case SB_BOTTOM:
        nTo = bVertical ? LineCount() : m_nWidestLine;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message carries 16 bits of the position; the bar has all 32.
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(m_hWnd, nBar, &si);
        nTo = si.nTrackPos;
        break;
    }
    // Codes such as SB_ENDSCROLL change nothing.
    default:
        return;
    }
    if (bVertical)
        ScrollTo(static_cast<int>(nTo), m_nLeftColumn);
    else
        ScrollTo(m_nTopLine, nTo);
}

void CTextViewState::OnWheel(int nDelta)
{
    // Three lines per notch are used if the system setting cannot be read.
    UINT nLinesPerNotch = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLinesPerNotch, 0);
    // Wheels that send less than WHEEL_DELTA per event still scroll once the amounts add up. Three
    // events of 40 reach 120 on the third, giving one notch. Division truncates toward zero, so
    // the remainder keeps its sign.
    m_nWheelDelta += nDelta;
    const int nNotches = m_nWheelDelta / WHEEL_DELTA;
    m_nWheelDelta -= nNotches * WHEEL_DELTA;
    if (nNotches == 0)
        return;
    const int nLines = nLinesPerNotch == WHEEL_PAGESCROLL ? PageLines() : static_cast<int>(nLinesPerNotch);
    // A positive delta means wheel away from the user, and moves the top line back toward the
    // start.
    ScrollTo(m_nTopLine - nNotches * nLines, m_nLeftColumn);
}

size_t CTextViewState::CharFromPoint(int x, int y) const
{
    // Rounds down for negative y, so a drag above the window reaches rows above the top. With
    // m_cyLine 16, y = -1 and y = -16 give row -1, and y = -17 gives -2. Rows are then clamped to
    // real lines.
    const int nRow = y < 0 ? -1 - (-y - 1) / m_cyLine : y / m_cyLine;
    const int nLine = std::max(0, std::min(LineCount() - 1, m_nTopLine + nRow));
    // Adding half a cell sends a click on a character's right half to the offset after it. With
    // m_cxChar 8, x = 3 gives column 0 and x = 4 gives column 1.
    const long nColumn = m_nLeftColumn + (x + m_cxChar / 2) / m_cxChar;
    const size_t nLength = LineLength(nLine);
    // The column is clamped to [0, line length], so the caret never lands past a line's end.
    return LineStart(nLine) + std::min(static_cast<size_t>(std::max(0L, nColumn)), nLength);
}

POINT CTextViewState::PointOfChar(size_t nChar) const
{
    const int nLine = LineOf(nChar);
    // The result is the top-left of the character's cell in client coordinates; it lies outside
    // the client area when that cell is scrolled away.
    const long nColumn = static_cast<long>(nChar - LineStart(nLine));
    return POINT{static_cast<LONG>((nColumn - m_nLeftColumn) * m_cxChar),
                 static_cast<LONG>((nLine - m_nTopLine) * m_cyLine)};
}

void CTextViewState::Select(size_t nAnchor, size_t nCaret)
{
    // Both ends are clamped to the text, so callers may pass any offset.
    nAnchor = std::min(nAnchor, m_Text.size());
    nCaret = std::min(nCaret, m_Text.size());
    if (nAnchor == m_nAnchor && nCaret == m_nCaret)
        return;
    // Repaint the lines whose selection changes: between the old and the new ends.
    const size_t nEnds[] = {m_nAnchor, m_nCaret, nAnchor, nCaret};
    // Only rows from the lowest to the highest of the old and new ends can change highlight. That
    // band is clipped to the client area, and a band wholly off screen invalidates nothing.
    const int nFirst = LineOf(*std::min_element(nEnds, nEnds + 4));
    const int nLast = LineOf(*std::max_element(nEnds, nEnds + 4));
    m_nAnchor = nAnchor;
    m_nCaret = nCaret;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    rc.top = std::max(rc.top, static_cast<LONG>(nFirst - m_nTopLine) * m_cyLine);
    rc.bottom = std::min(rc.bottom, static_cast<LONG>(nLast - m_nTopLine + 1) * m_cyLine);
    if (rc.top < rc.bottom)
        ::InvalidateRect(m_hWnd, &rc, TRUE);
    PlaceCaret();
}

void CTextViewState::MoveCaret(size_t nCaret, bool bExtend)
{
    // Without extending, the anchor collapses onto the caret and the selection vanishes.
    Select(bExtend ? m_nAnchor : nCaret, nCaret);
    ScrollCaretIntoView();
}

// Scrolls only as far as needed: a caret out of view is brought to the nearest edge, and a caret
// in view leaves the view unchanged.
void CTextViewState::ScrollCaretIntoView()
{
    const int nLine = LineOf(m_nCaret);
    const long nColumn = static_cast<long>(m_nCaret - LineStart(nLine));
    int nTop = m_nTopLine;
    if (nLine < nTop)
        nTop = nLine;
    else if (nLine >= nTop + PageLines())
        nTop = nLine - PageLines() + 1;
    long nLeft = m_nLeftColumn;
    if (nColumn < nLeft)
        nLeft = nColumn;
    else if (nColumn >= nLeft + PageColumns())
        nLeft = nColumn - PageColumns() + 1;
    ScrollTo(nTop, nLeft);
}

void CTextViewState::PlaceCaret() const
{
    // SetCaretPos acts on the caret made in WM_SETFOCUS; without focus there is none.
    if (!m_bFocus)
        return;
    const POINT pt = PointOfChar(m_nCaret);
    ::SetCaretPos(pt.x, pt.y);
}

void CTextViewState::OnKeyDown(UINT nKey)
{
    // The high bit, read as a negative value, means the key was down when this message was posted.
    const bool bShift = ::GetKeyState(VK_SHIFT) < 0;
    const bool bControl = ::GetKeyState(VK_CONTROL) < 0;
    const int nLine = LineOf(m_nCaret);
    const long nColumn = static_cast<long>(m_nCaret - LineStart(nLine));
    // Up, Down and the page keys keep to the column they started from.
    const long nGoal = m_nGoalColumn >= 0 ? m_nGoalColumn : nColumn;
    auto onLine = [&](int nTo) {
        nTo = std::max(0, std::min(LineCount() - 1, nTo));
        return LineStart(nTo) + std::min(static_cast<size_t>(nGoal), LineLength(nTo));
    };
    size_t nTo = m_nCaret;
    bool bKeepsColumn = false;
    switch (nKey) {
    case VK_LEFT:
        // Left and Right step over newlines like any other character. Select clamps Right at the
        // end of the text.
        nTo = m_nCaret > 0 ? m_nCaret - 1 : 0;
        break;
    case VK_RIGHT:
        nTo = m_nCaret + 1;
        break;
    case VK_UP:
    case VK_DOWN:
        nTo = onLine(nKey == VK_UP ? nLine - 1 : nLine + 1);
        bKeepsColumn = true;
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // The text moves a page with the caret, as far as it goes.
        const int nPage = nKey == VK_NEXT ? PageLines() : -PageLines();
        nTo = onLine(nLine + nPage);
        // ScrollTo clamps, so near either end the text may move less than the caret.
        ScrollTo(m_nTopLine + nPage, m_nLeftColumn);
        bKeepsColumn = true;
        break;
    }
    case VK_HOME:
        nTo = bControl ? 0 : LineStart(nLine);
        break;
    case VK_END:
        nTo = bControl ? m_Text.size() : LineStart(nLine) + LineLength(nLine);
        break;
    case VK_INSERT:
        if (bControl)
            Copy();
        return;
    default:
        return;  // Ctrl+A and Ctrl+C come as characters
    }
    MoveCaret(nTo, bShift);
    // Only vertical moves keep the goal column; any other move starts afresh from the caret's
    // column.
    m_nGoalColumn = bKeepsColumn ? nGoal : -1;
}

// The selection as text, its lines ended as other programs expect them.
void CTextViewState::Copy() const
{
    // Anchor and caret may lie either way round; the text between them is what gets copied.
    const size_t nStart = std::min(m_nAnchor, m_nCaret);
    const size_t nEnd = std::max(m_nAnchor, m_nCaret);
    if (nStart == nEnd)
        return;
    std::string text;
    // At most one '\r' is added per line break, plus the terminator.
    text.reserve(nEnd - nStart + (LineOf(nEnd) - LineOf(nStart)) + 1);
    for (size_t i = nStart; i < nEnd; ++i) {
        // Only bare '\n' gets a '\r', for CF_TEXT; existing "\r\n" pairs pass through unchanged.
        if (m_Text[i] == '\n' && (i == 0 || m_Text[i - 1] != '\r'))
            text += '\r';
        text += m_Text[i];
    }
    // Clipboard data must be movable global memory.
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (hMemory == nullptr)
        return;
    std::memcpy(::GlobalLock(hMemory), text.c_str(), text.size() + 1);
    ::GlobalUnlock(hMemory);
    if (!::OpenClipboard(m_hWnd)) {
        ::GlobalFree(hMemory);
        return;
    }
    ::EmptyClipboard();
    // Once SetClipboardData succeeds, the system owns the memory; it is freed here only on
    // failure.
    if (::SetClipboardData(CF_TEXT, hMemory) == nullptr)
        ::GlobalFree(hMemory);
    ::CloseClipboard();
}

void CTextViewState::Paint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    RECT rcClient;
    ::GetClientRect(m_hWnd, &rcClient);
    // The damaged rows run from the row touching rcPaint.top up to, but not including, a
    // rounded-up bottom row. With m_cyLine 16 and rcPaint 20 to 50, rows 1, 2 and 3 are drawn.
    const int nFirst = std::max(0, static_cast<int>(ps.rcPaint.top) / m_cyLine);
    const int nLast = static_cast<int>(ps.rcPaint.bottom + m_cyLine - 1) / m_cyLine;
    // The rows are drawn in memory and copied at once: one transfer to the
    // display instead of several per line.
    const int cx = std::max(1, static_cast<int>(rcClient.right));
    const int cy = std::max(1, (nLast - nFirst) * m_cyLine);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes a top-down bitmap, sized to the damaged rows only.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hMemory = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // If the memory DC or the bitmap cannot be made, rows are drawn straight onto the paint DC.
    HDC hTarget = hMemory != nullptr && hBitmap != nullptr ? hMemory : hDC;
    HGDIOBJ hOldBitmap = hTarget == hMemory ? ::SelectObject(hMemory, hBitmap) : nullptr;
    // Shifting the origin lets PaintLine use window y coordinates while drawing into a bitmap that
    // starts at row nFirst.
    if (hTarget == hMemory)
        ::SetViewportOrgEx(hMemory, 0, -nFirst * m_cyLine, nullptr);
    HGDIOBJ hOld = ::SelectObject(hTarget, m_hFont);
    // Every character advances exactly m_cxChar, so any font keeps to the column grid. PaintLine
    // draws at most PageColumns() + 1 characters per piece.
    std::vector<int> widths(static_cast<size_t>(PageColumns()) + 2, m_cxChar);
    for (int nRow = nFirst; nRow < nLast; ++nRow)
        PaintLine(hTarget, m_nTopLine + nRow, nRow * m_cyLine, rcClient, widths.data());
    ::SelectObject(hTarget, hOld);
    // The origin is reset first because BitBlt reads its source in logical coordinates.
    if (hTarget == hMemory) {
        ::SetViewportOrgEx(hMemory, 0, 0, nullptr);
        ::BitBlt(hDC, 0, nFirst * m_cyLine, cx, cy, hMemory, 0, 0, SRCCOPY);
        ::SelectObject(hMemory, hOldBitmap);
    }
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    if (hMemory != nullptr)
        ::DeleteDC(hMemory);
    ::EndPaint(m_hWnd, &ps);
}

// One line's columns in sight, the selected part highlighted; the row's
// rest, and rows past the text, in the window's colour.
void CTextViewState::PaintLine(HDC hDC, int nLine, int y, const RECT& rcClient, int* pWidths) const
{
    RECT rcRow = {rcClient.left, y, rcClient.right, y + m_cyLine};
    // Rows past the text are only filled with the background colour.
    if (nLine >= LineCount()) {
        ::SetBkColor(hDC, ::GetSysColor(COLOR_WINDOW));
        ::ExtTextOutA(hDC, 0, y, ETO_OPAQUE, &rcRow, "", 0, nullptr);
        return;
    }
    const size_t nLineStart = LineStart(nLine);
    const size_t nLength = LineLength(nLine);
    // nTo includes one partly visible column at the right edge.
    const size_t nFrom = std::min(nLength, static_cast<size_t>(m_nLeftColumn));
    const size_t nTo = std::min(nLength, nFrom + static_cast<size_t>(PageColumns()) + 1);
    const size_t nSelStart = std::min(m_nAnchor, m_nCaret);
    const size_t nSelEnd = std::max(m_nAnchor, m_nCaret);
    // Three pieces: before, in and after the selection.
    const size_t nCuts[] = {nFrom, std::max(nFrom, std::min(nTo, nSelStart > nLineStart ? nSelStart - nLineStart : 0)),
                            std::max(nFrom, std::min(nTo, nSelEnd > nLineStart ? nSelEnd - nLineStart : 0)), nTo};
    int x = static_cast<int>((static_cast<long>(nFrom) - m_nLeftColumn) * m_cxChar);
    for (int nPiece = 0; nPiece < 3; ++nPiece) {
        const size_t nCount = nCuts[nPiece + 1] - nCuts[nPiece];
        if (nCount == 0)
            continue;
        const bool bSelected = nPiece == 1;
        ::SetBkColor(hDC, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        ::SetTextColor(hDC, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT rcPiece = {x, y, x + static_cast<int>(nCount) * m_cxChar, y + m_cyLine};
        // A page break shows as the blank it is on paper, not as a glyph.
        std::string piece(m_Text, nLineStart + nCuts[nPiece], nCount);
        std::replace(piece.begin(), piece.end(), '\f', ' ');
        ::ExtTextOutA(hDC, x, y, ETO_OPAQUE | ETO_CLIPPED, &rcPiece, piece.data(), static_cast<UINT>(nCount), pWidths);
        x = rcPiece.right;
    }
    // The rest of the row, including a selected line's newline, is drawn as unselected background.
    rcRow.left = std::max(static_cast<int>(rcRow.left), x);
    ::SetBkColor(hDC, ::GetSysColor(COLOR_WINDOW));
    ::ExtTextOutA(hDC, 0, y, ETO_OPAQUE, &rcRow, "", 0, nullptr);
}

LRESULT CTextViewState::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        SetText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_Text.size());
    // wParam is the buffer size including the terminator. At most wParam - 1 characters are
    // copied, and the count excludes the terminator.
    case WM_GETTEXT: {
        if (wParam == 0)
            return 0;
        const size_t n = std::min(m_Text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), m_Text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam));
        // The low word of lParam asks for a redraw.
        if (LOWORD(lParam))
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_SIZE:
        // The bars take the new page size first; then ScrollTo re-clamps the position to it.
        UpdateScrollBars();
        ScrollTo(m_nTopLine, m_nLeftColumn);  // a taller window shows more of the end
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // every row is painted opaque
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_GETDLGCODE:
        // Asking for arrows and characters keeps a dialog from using those keys to move focus.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        m_bFocus = true;
        ::CreateCaret(m_hWnd, nullptr, 1, m_cyLine);
        PlaceCaret();
        ::ShowCaret(m_hWnd);
        return 0;
    case WM_KILLFOCUS:
        // PlaceCaret does nothing until focus comes back and a caret is made again.
        m_bFocus = false;
        ::DestroyCaret();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        // Ctrl+A and Ctrl+C arrive as characters too; nothing is typed.
        if (wParam == 1)
            Select(0, m_Text.size());
        else if (wParam == 3)
            Copy();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    // Capture lets a drag outside the window keep extending the selection. A double-click acts
    // like a single click.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ::SetFocus(m_hWnd);
        ::SetCapture(m_hWnd);
        MoveCaret(CharFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), (wParam & MK_SHIFT) != 0);
        m_nGoalColumn = -1;
        return 0;
    case WM_MOUSEMOVE:
        if (::GetCapture() == m_hWnd && (wParam & MK_LBUTTON) != 0)
            MoveCaret(CharFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return 0;
    case EM_GETLINECOUNT:
        return LineCount();
    case EM_GETFIRSTVISIBLELINE:
        return m_nTopLine;
    case EM_GETSEL: {
        // The pointers receive full 32-bit offsets; the return value saturates each at 0xFFFF.
        const DWORD nStart = static_cast<DWORD>(std::min(m_nAnchor, m_nCaret));
        const DWORD nEnd = static_cast<DWORD>(std::max(m_nAnchor, m_nCaret));
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = nStart;
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = nEnd;
        return MAKELONG(std::min<DWORD>(nStart, 0xFFFF), std::min<DWORD>(nEnd, 0xFFFF));
    }
    case EM_SETSEL: {
        // A negative start removes the selection; a negative end means the end of the text.
        const long nStart = static_cast<long>(wParam);
        const long nEnd = static_cast<long>(lParam);
        if (nStart < 0)
            Select(m_nCaret, m_nCaret);  // no selection, the caret stays
        else
            Select(static_cast<size_t>(nStart), nEnd < 0 ? m_Text.size() : static_cast<size_t>(nEnd));
        m_nGoalColumn = -1;
        return 0;
    }
    case EM_LINESCROLL:
        // lParam counts lines and wParam counts columns, both relative to the current position.
        ScrollTo(m_nTopLine + static_cast<int>(lParam), m_nLeftColumn + static_cast<long>(wParam));
        return TRUE;
    case EM_SCROLLCARET:
        ScrollCaretIntoView();
        return TRUE;
    case EM_POSFROMCHAR: {
        if (wParam > m_Text.size())
            return -1;
        const POINT pt = PointOfChar(wParam);
        // Each coordinate is cut to 16 bits, so negative values come back as their low words.
        return MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    case EM_CHARFROMPOS: {
        const size_t nChar = CharFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The low word holds the character offset and the high word its line, each cut to 16 bits.
        return MAKELONG(static_cast<WORD>(nChar), static_cast<WORD>(LineOf(nChar)));
    }
    default:
        return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK TextViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state pointer lives at extra-byte offset 0, which Register sizes for one LONG_PTR.
    auto* pState = reinterpret_cast<CTextViewState*>(::GetWindowLongPtrA(hWnd, 0));
    if (pState == nullptr) {
        // Messages sent before WM_NCCREATE have no state and take the default handling.
        if (message != WM_NCCREATE)
            return ::DefWindowProcA(hWnd, message, wParam, lParam);
        pState = new CTextViewState(hWnd);
        ::SetWindowLongPtrA(hWnd, 0, reinterpret_cast<LONG_PTR>(pState));
    }
    // The slot is cleared before the delete, so any later message gets default handling.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hWnd, 0, 0);
        delete pState;
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
    if (message == WM_NCCREATE || message == WM_CREATE)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return pState->Handle(message, wParam, lParam);
}

}  // namespace

// Returns true if this module already has the class.
bool CReportTextView::Register()
{
    HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
    WNDCLASSA existing = {};
    if (::GetClassInfoA(hInstance, kClassName, &existing))
        return true;
    WNDCLASSA wc = {};
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TextViewProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = hInstance;
    // No background brush is set, since Paint fills every pixel itself.
    wc.hCursor = ::LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = kClassName;
    return ::RegisterClassA(&wc) != 0;
}
