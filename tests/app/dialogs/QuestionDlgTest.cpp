/*
 * Drives CQuestionDlg through a CUiDriver script: an Inspect callback given the dialog's window
 * checks its controls, one Click, Key or Close action answers it, and Run wraps DoModal and yields
 * its result. Mode 0 is checked as a Yes/No question, and mode 1 as Append/Cancel with a visible,
 * enabled Replace button.
 */
#include <gtest/gtest.h>

#include "app/dialogs/QuestionDlg.h"
#include "tests/ui/UiTest.h"
#include "resources/resource.h"

namespace {

const char kCaption[] = "Question";

// How a case answers the dialog: by clicking a button, by pressing a key, or by closing the
// window.
enum class Answer { Click, Key, Close };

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
    // In mode 0, Yes or Return gives 1, and No, Escape or closing gives 2. Mode 1 adds Replace,
    // which gives 0.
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
        script.Inspect(kCaption, [&](HWND hDlg) {
            EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_QUESTION_TEXT), static_cast<const char*>(dlg.m_strMessage));
            const bool three = c.mode == 1;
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
        // Run returns what its lambda returns, so the dialog's DoModal result is compared with the
        // case's.
        EXPECT_EQ(script.Run([&] { return dlg.DoModal(); }), c.result);
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
    }
}

TEST_F(Question, ALongLineIsNotWrappedAndTheDialogKeepsItsSize)
{
    CRect sizes[2];
    // 400 letters without a space give the edit control no place to break the line.
    const CString messages[2] = {"Short?", CString('x', 400)};
    for (int i = 0; i < 2; ++i) {
        CQuestionDlg dlg;
        dlg.m_nMode = 0;
        dlg.m_strMessage = messages[i];
        CUiDriver script;
        script
            .Inspect(kCaption,
                     [&](HWND hDlg) {
                         ::GetWindowRect(hDlg, &sizes[i]);
                         EXPECT_EQ(::SendDlgItemMessageA(hDlg, IDC_QUESTION_TEXT, EM_GETLINECOUNT, 0, 0), 1);
                     })
            .Click(kCaption, IDOK);
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
    }
    // Both window rectangles were taken while the dialog was open, so equal sizes mean the long
    // message did not grow it.
    EXPECT_EQ(sizes[0].Size(), sizes[1].Size());
}
