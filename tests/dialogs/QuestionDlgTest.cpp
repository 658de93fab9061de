/*
 * Runs the question dialog under the UI driver in its two modes: mode 0 shows Yes and No, while
 * mode 1 relabels them Append and Cancel and adds Replace. The first test checks the controls and
 * the value DoModal returns for each click, key or close. The others read the message's edit
 * control to check that the text wraps without sideways scrolling and loses nothing, and that the
 * dialog keeps its width and grows in height for long text, within the work area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/QuestionDlg.h"
#include "tests/ui/UiTest.h"
#include "resources/resource.h"

namespace {

const char kCaption[] = "Question";

enum class Answer { Click, Key, Close };

// One scripted answer: the dialog mode, how the answer is given, which button or key, and what
// DoModal must return.
struct Case {
    int mode;
    Answer how;
    int what;  // the button clicked, or the key pressed
    INT_PTR result;
};

class Question : public CUiTest {};

}  // namespace

TEST_F(Question, EachAnswerGivesItsResult)
{
    // OK and Enter give 1; Cancel, Escape and the close box give 2; Replace, present only in mode
    // 1, gives 0.
    const Case cases[] = {
        {0, Answer::Click, IDOK, 1},     {0, Answer::Click, IDCANCEL, 2},    {0, Answer::Key, VK_RETURN, 1},
        {0, Answer::Key, VK_ESCAPE, 2},  {0, Answer::Close, 0, 2},           {1, Answer::Click, IDOK, 1},
        {1, Answer::Click, IDCANCEL, 2}, {1, Answer::Click, IDC_REPLACE, 0}, {1, Answer::Key, VK_ESCAPE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", answer " + std::to_string(c.what));
        CQuestionDlg dlg;
        dlg.m_nMode = c.mode;
        dlg.m_strMessage = "Regression Model Exists For Species 202 and Product 01.  Replace?";
        CUiDriver script;
        // Runs before the queued answer, while the dialog is still open.
        script.Inspect(kCaption, [&](HWND hDlg) {
            EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_QUESTION_TEXT), static_cast<const char*>(dlg.m_strMessage));
            const bool three = c.mode == 1;
            // In mode 0 Replace is both hidden and disabled, so no click or key reaches it.
            EXPECT_EQ(CUiDriver::IsVisible(hDlg, IDC_REPLACE), three);
            EXPECT_EQ(CUiDriver::IsEnabled(hDlg, IDC_REPLACE), three);
            EXPECT_EQ(CUiDriver::ControlText(hDlg, IDOK), three ? "Append" : "Yes");
            EXPECT_EQ(CUiDriver::ControlText(hDlg, IDCANCEL), three ? "Cancel" : "No");
        });
        if (c.how == Answer::Click)
            script.Click(kCaption, c.what);
        else if (c.how == Answer::Key)
            script.Key(kCaption, static_cast<UINT>(c.what));
        else
            script.Close(kCaption);
        EXPECT_EQ(script.Run([&] { return dlg.DoModal(); }), c.result);
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
    }
}

namespace {

// What the message box shows: each wrapped line measured with the box's font.
struct CShownMessage {
    bool scrollsSideways = false;
    int lines = 0;
    int widestLine = 0;   // pixels
    int formatWidth = 0;  // the box's formatting rectangle
    bool allLinesInView = false;
    std::string joined;  // the lines one after the other
    CRect window;
    CRect buttons;  // around Yes and No, in client coordinates
    CRect client;
};

// Reads what the message edit control shows: its scrolling style, formatting rectangle, font
// height and the width of each wrapped line. It also reads the button and edit positions in the
// dialog's client coordinates.
CShownMessage ReadMessage(HWND hDlg)
{
    CShownMessage shown;
    HWND hEdit = ::GetDlgItem(hDlg, IDC_QUESTION_TEXT);
    const LONG style = ::GetWindowLongA(hEdit, GWL_STYLE);
    // Either a horizontal scroll bar or automatic horizontal scrolling would let a line run past
    // the edge instead of wrapping.
    shown.scrollsSideways = (style & (WS_HSCROLL | ES_AUTOHSCROLL)) != 0;
    CRect format;
    ::SendMessageA(hEdit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    shown.formatWidth = format.Width();
    HDC hDC = ::GetDC(hEdit);
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageA(hEdit, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    shown.lines = static_cast<int>(::SendMessageA(hEdit, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < shown.lines; ++line) {
        // EM_GETLINE takes the buffer size in its first word and adds no terminator, so one byte
        // is held back and the buffer starts zeroed.
        char text[1024] = {};
        *reinterpret_cast<WORD*>(text) = sizeof text - 1;
        const int n = static_cast<int>(::SendMessageA(hEdit, EM_GETLINE, line, reinterpret_cast<LPARAM>(text)));
        SIZE extent = {};
        // Trailing blanks at a wrap take no room on screen.
        int visible = n;
        while (visible > 0 && text[visible - 1] == ' ')
            --visible;
        ::GetTextExtentPoint32A(hDC, text, visible, &extent);
        shown.widestLine = std::max(shown.widestLine, static_cast<int>(extent.cx));
        // The blanks are kept here, so joined equals the message exactly when wrapping only split
        // it.
        shown.joined.append(text, static_cast<size_t>(n));
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hEdit, hDC);
    // All lines are in view when none is scrolled off the top and their total height fits the
    // rectangle: 10 lines of 16 pixels need 160.
    shown.allLinesInView = ::SendMessageA(hEdit, EM_GETFIRSTVISIBLELINE, 0, 0) == 0 &&
                           shown.lines * tm.tmHeight <= format.Height();
    ::GetWindowRect(hDlg, &shown.window);
    ::GetClientRect(hDlg, &shown.client);
    CRect yes, no;
    ::GetWindowRect(::GetDlgItem(hDlg, IDOK), &yes);
    ::GetWindowRect(::GetDlgItem(hDlg, IDCANCEL), &no);
    ::UnionRect(&shown.buttons, &yes, &no);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&shown.buttons), 2);
    CRect edit;
    ::GetWindowRect(hEdit, &edit);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&edit), 2);
    EXPECT_GT(shown.buttons.top, edit.bottom) << "the buttons sit below the message";
    return shown;
}

}  // namespace

TEST_F(Question, TheWholeMessageShowsWrappedAndTheDialogGrowsForIt)
{
    std::string longMessage;
    // Numbered sentences are appended until the text reaches 600 characters, enough to need many
    // lines.
    for (int i = 0; longMessage.size() < 600; ++i)
        longMessage += "Stump " + std::to_string(i) + " has no model for its species and product. ";
    const struct {
        const char* name;
        std::string message;
        bool grows;
    } cases[] = {
        {"short", "Warning:  Data Exists.", false},
        {"replace question",
         "Regression Model Exists For Species 202 and Product 01.  Replace with this regression model?", false},
        {"many lines", longMessage, true},
        {"one long word", std::string(800, 'x'), true},
    };
    // Taken from the first case, which must not grow. Every case keeps that width, and only cases
    // marked grows are taller.
    CRect templateSize;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQuestionDlg dlg;
        dlg.m_nMode = 0;
        dlg.m_strMessage = c.message.c_str();
        CShownMessage shown;
        CUiDriver script;
        script.Inspect(kCaption, [&](HWND hDlg) { shown = ReadMessage(hDlg); }).Click(kCaption, IDOK);
        EXPECT_EQ(script.Run([&] { return dlg.DoModal(); }), 1);
        EXPECT_TRUE(script.Succeeded()) << script.Failures();

        EXPECT_FALSE(shown.scrollsSideways);
        EXPECT_LE(shown.widestLine, shown.formatWidth);
        EXPECT_TRUE(shown.allLinesInView) << shown.lines << " lines";
        // Wrapping may split the text but must not drop or add a character.
        EXPECT_EQ(shown.joined, c.message);  // nothing left out
        EXPECT_LE(shown.buttons.bottom, shown.client.bottom);
        if (templateSize.Width() == 0)
            templateSize = shown.window;
        EXPECT_EQ(shown.window.Width(), templateSize.Width());
        if (c.grows)
            EXPECT_GT(shown.window.Height(), templateSize.Height());
        else
            EXPECT_EQ(shown.window.Height(), templateSize.Height());
    }
}

TEST_F(Question, AMessageLongerThanTheScreenHoldsScrollsWithinTheWorkArea)
{
    CQuestionDlg dlg;
    dlg.m_nMode = 0;
    // 8000 characters with no break point, more than the screen holds even when wrapped.
    dlg.m_strMessage = CString('x', 8000);
    CRect window;
    LONG style = 0;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          ::GetWindowRect(hDlg, &window);
          style = ::GetWindowLongA(::GetDlgItem(hDlg, IDC_QUESTION_TEXT), GWL_STYLE);
      }).Click(kCaption, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), 1);
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect inside;
    // The window lies inside the work area when their intersection is the whole window.
    EXPECT_TRUE(::IntersectRect(&inside, &window, &work) && inside == window)
        << "the Yes and No buttons stay on screen";
    EXPECT_TRUE(style & WS_VSCROLL);
}
