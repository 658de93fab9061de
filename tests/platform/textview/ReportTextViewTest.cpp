#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "platform/textview/ReportTextView.h"

namespace {

// Lines "line 000000" to "line NNNNNN", the last without a line feed.
std::string NumberedLines(int nLines)
{
    std::string text;
    char line[32];
    for (int i = 0; i < nLines; ++i) {
        std::snprintf(line, sizeof line, i + 1 < nLines ? "line %06d\n" : "line %06d", i);
        text += line;
    }
    return text;
}

// A view in a window of its own in the screen's top left corner, where no
// dialog of the other tests comes, in the viewer's font.
class TextView : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CReportTextView::Register());
        m_hFont = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
        m_hView = ::CreateWindowExA(0, CReportTextView::kClassName, "", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL,
                                    0, 0, 300, 240, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hView, nullptr);
        Send(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
        ::ShowWindow(m_hView, SW_SHOW);
        ::UpdateWindow(m_hView);
    }
    void TearDown() override
    {
        PressKeys({});
        ::DestroyWindow(m_hView);
        ::DeleteObject(m_hFont);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hView, message, wParam, lParam);
    }
    void SetText(const std::string& text) const
    {
        Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::UpdateWindow(m_hView);
    }
    int FirstLine() const { return static_cast<int>(Send(EM_GETFIRSTVISIBLELINE)); }
    std::pair<DWORD, DWORD> Selection() const
    {
        DWORD nStart = 0, nEnd = 0;
        Send(EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
        return {nStart, nEnd};
    }
    // Keys the view reads as held down (Shift, Ctrl) while others are pressed.
    static void PressKeys(std::initializer_list<int> keys)
    {
        BYTE state[256] = {};
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    void Key(UINT nKey) const
    {
        Send(WM_KEYDOWN, nKey, 1);
        ::UpdateWindow(m_hView);
    }
    // How many whole lines the window shows.
    int PageLines() const
    {
        RECT rc;
        ::GetClientRect(m_hView, &rc);
        return rc.bottom / LineHeight();
    }
    int LineHeight() const
    {
        SetText("a\nb");
        const int cy = HIWORD(Send(EM_POSFROMCHAR, 2)) - HIWORD(Send(EM_POSFROMCHAR, 0));
        return cy;
    }
    SCROLLINFO Bar(int nBar) const
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_ALL;
        ::GetScrollInfo(m_hView, nBar, &si);
        return si;
    }
    void Wheel(int nDelta) const { Send(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(nDelta)) << 16); }
    LPARAM PointOf(DWORD nChar) const { return static_cast<LPARAM>(Send(EM_POSFROMCHAR, nChar)); }
    // The mouse as the user moves it: through the system's input queue.
    static void Mouse(POINT pt, DWORD dwButton)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = pt.x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = pt.y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = dwButton | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
        ::SendInput(1, &input, sizeof input);
    }
    // Handles messages until the condition holds (at most five seconds).
    static void HandleMessagesUntil(const std::function<bool()>& done)
    {
        const DWORD dwStart = ::GetTickCount();
        while (!done() && ::GetTickCount() - dwStart < 5000) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            ::Sleep(5);
        }
    }
    static std::string Clipboard()
    {
        std::string text;
        if (!::OpenClipboard(nullptr))
            return "(no clipboard)";
        if (HANDLE hData = ::GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(::GlobalLock(hData));
            ::GlobalUnlock(hData);
        }
        ::CloseClipboard();
        return text;
    }

    // Whether the second line (lines cy pixels high) shows anything but
    // the window's colour; the caret stays on the first.
    bool SecondLineShowsInk(int cy) const
    {
        ::InvalidateRect(m_hView, nullptr, TRUE);
        ::UpdateWindow(m_hView);
        RECT rc;
        ::GetClientRect(m_hView, &rc);
        const COLORREF background = ::GetSysColor(COLOR_WINDOW);
        HDC hDC = ::GetDC(m_hView);
        bool bInk = false;
        for (int y = cy; y < 2 * cy && !bInk; ++y) {
            for (int x = 0; x < rc.right && !bInk; ++x)
                bInk = ::GetPixel(hDC, x, y) != background;
        }
        ::ReleaseDC(m_hView, hDC);
        return bInk;
    }

    HFONT m_hFont = nullptr;
    HWND m_hView = nullptr;
};

}  // namespace

// A report of 100,000 lines passes the 16 bits of a scroll message: the
// bar, the wheel and the keys all reach its last line.
TEST_F(TextView, ReachesTheEndOfALongTextByBarWheelAndKeys)
{
    const int nPage = PageLines();
    ASSERT_GT(nPage, 5);
    const int nLines = 100000;
    const std::string text = NumberedLines(nLines) + "\n" + std::string(3000, '=');
    SetText(text);
    EXPECT_EQ(Send(EM_GETLINECOUNT), nLines + 1);
    EXPECT_EQ(static_cast<size_t>(Send(WM_GETTEXTLENGTH)), text.size());
    std::string back(text.size() + 1, '\0');
    back.resize(static_cast<size_t>(Send(WM_GETTEXT, back.size(), reinterpret_cast<LPARAM>(&back[0]))));
    EXPECT_EQ(back, text);
    EXPECT_EQ(FirstLine(), 0);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));

    const int nLastTop = nLines + 1 - nPage;
    Send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(FirstLine(), nLastTop) << "the last line at the bottom of the window";
    EXPECT_EQ(Bar(SB_VERT).nPos, nLastTop);
    EXPECT_EQ(Bar(SB_VERT).nMax, nLines);
    Send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(FirstLine(), nLastTop);
    Send(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(FirstLine(), 0);

    UINT nWheelLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nWheelLines, 0);
    Wheel(-2 * WHEEL_DELTA);
    EXPECT_EQ(FirstLine(), static_cast<int>(2 * nWheelLines));
    Wheel(WHEEL_DELTA / 2);
    Wheel(WHEEL_DELTA / 2);
    EXPECT_EQ(FirstLine(), static_cast<int>(nWheelLines)) << "two half notches make one";

    // Ctrl+End goes to the end of the wide last line, which scrolls into
    // sight sideways too; Ctrl+Home back to the start.
    PressKeys({VK_CONTROL});
    Key(VK_END);
    EXPECT_EQ(Selection(), std::make_pair(DWORD(text.size()), DWORD(text.size())));
    EXPECT_EQ(FirstLine(), nLastTop);
    EXPECT_GT(Bar(SB_HORZ).nPos, 2000);
    EXPECT_EQ(Bar(SB_HORZ).nMax, 3000);
    Key(VK_HOME);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
    EXPECT_EQ(FirstLine(), 0);
    EXPECT_EQ(Bar(SB_HORZ).nPos, 0);
}

// Dragging the thumb to near the end of 100,000 lines passes the 16 bits
// that a scroll message has for its position.
TEST_F(TextView, TheThumbDragsToAnyOfManyLines)
{
    SetText(NumberedLines(100000));
    RECT rcClient;
    ::GetClientRect(m_hView, &rcClient);
    POINT thumb = {rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, ::GetSystemMetrics(SM_CYVSCROLL) + 3};
    POINT low = {thumb.x, rcClient.bottom * 9 / 10};
    ::ClientToScreen(m_hView, &thumb);
    ::ClientToScreen(m_hView, &low);
    ::SetForegroundWindow(m_hView);
    ASSERT_EQ(::WindowFromPoint(thumb), m_hView) << "another window covers the scroll bar";
    ::SetCursorPos(thumb.x, thumb.y);
    Mouse(thumb, 0);
    Mouse(thumb, MOUSEEVENTF_LEFTDOWN);
    Mouse(low, 0);
    Mouse(low, MOUSEEVENTF_LEFTUP);
    // The scroll bar follows the mouse until the button is up.
    HandleMessagesUntil([&] { return FirstLine() > 0 && ::GetKeyState(VK_LBUTTON) >= 0; });
    EXPECT_GT(FirstLine(), 70000);
    EXPECT_EQ(Bar(SB_VERT).nPos, FirstLine());
}

// Page Down moves the caret and the text a page; the bar's page leaves the
// caret where it is; neither goes past the last page.
TEST_F(TextView, PagesDownAndUpAPageAtATime)
{
    const int nPage = PageLines();
    const int nLines = 10 * nPage + 3;
    const std::string text = NumberedLines(nLines);
    SetText(text);
    const DWORD nLineLength = 12;  // "line 000000\n"

    Send(EM_SETSEL, 4, 4);
    Key(VK_NEXT);
    EXPECT_EQ(FirstLine(), nPage);
    EXPECT_EQ(Selection().second, nPage * nLineLength + 4) << "the same column a page down";
    Send(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(FirstLine(), 2 * nPage);
    EXPECT_EQ(Selection().second, nPage * nLineLength + 4);

    for (int i = 0; i < 20; ++i)
        Key(VK_NEXT);
    EXPECT_EQ(FirstLine(), nLines - nPage);
    EXPECT_EQ(Selection().second, (nLines - 1) * nLineLength + 4) << "on the last line";
    PressKeys({VK_SHIFT});
    Key(VK_PRIOR);
    EXPECT_EQ(FirstLine(), nLines - 2 * nPage);
    EXPECT_EQ(Selection(),
              std::make_pair(DWORD((nLines - 1 - nPage) * nLineLength + 4), DWORD((nLines - 1) * nLineLength + 4)))
        << "Shift+Page Up selects the page";
}

// The mouse and Shift+keys select; Ctrl+C copies the selection and Ctrl+A
// all of it, each line ended with CR LF.
TEST_F(TextView, SelectsByMouseAndShiftKeysAndCopiesTheSelection)
{
    const std::string text = "alpha\nbeta\t x\ngamma";  // "beta\t x" is at 6
    SetText(text);

    Send(WM_LBUTTONDOWN, MK_LBUTTON, PointOf(2));
    EXPECT_EQ(::GetFocus(), m_hView);
    Send(WM_MOUSEMOVE, MK_LBUTTON, PointOf(9));
    Send(WM_LBUTTONUP, 0, PointOf(9));
    EXPECT_EQ(Selection(), std::make_pair(DWORD{2}, DWORD{9}));
    Send(WM_CHAR, 3);  // Ctrl+C
    EXPECT_EQ(Clipboard(), "pha\r\nbet");

    // Shift+keys move the caret end; the anchor stays.
    PressKeys({VK_SHIFT});
    Key(VK_DOWN);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{2}, DWORD{17})) << "line 3, column 3";
    Key(VK_END);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{2}, DWORD(text.size())));
    PressKeys({VK_SHIFT, VK_CONTROL});
    Key(VK_HOME);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{2})) << "the caret before the anchor";
    Send(WM_MOUSEMOVE, 0, PointOf(12));
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{2})) << "no button, no selection";
    PressKeys({});
    Key(VK_RIGHT);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{1}, DWORD{1}));

    Send(WM_CHAR, 1);  // Ctrl+A
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD(text.size())));
    Send(WM_COPY);
    EXPECT_EQ(Clipboard(), "alpha\r\nbeta\t x\r\ngamma");
    Send(WM_CHAR, 'X');
    Send(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), static_cast<LRESULT>(text.size())) << "read-only";
}

// The page break between two pages of a report is a blank line on screen,
// as on paper: no glyph of a control character.
TEST_F(TextView, APageBreakShowsAsABlankLine)
{
    const int cy = LineHeight();
    ASSERT_GT(cy, 0);
    SetText("end of a page\n\f\nSUMMARY REPORT");
    EXPECT_FALSE(SecondLineShowsInk(cy));
    SetText("end of a page\nx\nSUMMARY REPORT");
    EXPECT_TRUE(SecondLineShowsInk(cy));
}
