/*
 * Opens a dialog whose list box, spin control and rich edit control are bound to wrapper members
 * through DDX_Control. An Inspect step then drives those controls through the wrappers while the
 * modal dialog is running. The list box sorts its strings and allows multiple selection, the spin
 * control updates its buddy edit, and the rich edit control is checked for line count, length and
 * selection. A second test checks that CWaitCursor shows the hourglass while an instance exists,
 * including when instances are nested.
 */
#include <gtest/gtest.h>

#include "TestDialog.h"
#include "UiTest.h"
#include "framework/Framework.h"

namespace {

const char kCaption[] = "Controls Test";

// DoDataExchange attaches the three members to the template's controls, so calls made inside
// Inspect go through the wrapper classes.
class CControlsDlg : public CDialog {
public:
    CControlsDlg() : CDialog(IDD_CONTROLS_TEST) {}

    CListBox m_list;
    CSpinButtonCtrl m_spin;
    CRichEditCtrl m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_TEST_LIST, m_list);
        DDX_Control(pDX, IDC_TEST_SPIN, m_spin);
        DDX_Control(pDX, IDC_TEST_RICHEDIT, m_text);
    }
};

class Controls : public CUiTest {};

}  // namespace

TEST_F(Controls, ListSpinAndRichEditWorkThroughTheirClasses)
{
    // The rich edit library has to be loaded before DoModal creates the template's rich edit
    // control.
    ASSERT_TRUE(AfxInitRichEdit());
    EXPECT_NE(::GetModuleHandleA("RICHED32.DLL"), nullptr);
    CControlsDlg dlg;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          for (const char* item : {"263     01", "122     02", "202     01"})
              dlg.m_list.AddString(item);
          EXPECT_EQ(dlg.m_list.GetCount(), 3);
          CString first;
          dlg.m_list.GetText(0, first);
          EXPECT_STREQ(first, "122     02");  // the list sorts
          dlg.m_list.SetSel(0);
          dlg.m_list.SetSel(2);
          EXPECT_EQ(dlg.m_list.GetSelCount(), 2);
          int selected[3] = {};
          // The selected indices come back in ascending order, 0 and 2, so the second entry is 2.
          EXPECT_EQ(dlg.m_list.GetSelItems(3, selected), 2);
          EXPECT_EQ(selected[1], 2);
          // After sorting, "202     01" sits at index 1; a start of -1 searches the whole list.
          EXPECT_EQ(dlg.m_list.FindStringExact(-1, "202     01"), 1);

          dlg.m_spin.SetRange(0, 100);
          dlg.m_spin.SetPos(7);
          // The position is in the low word of the result, so the high word is masked off.
          EXPECT_EQ(dlg.m_spin.GetPos() & 0xFFFF, 7);
          EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_TEST_BUDDY), "7");

          const CString line(' ', 300);
          dlg.m_text.SetWindowText(line + "end\nsecond line");
          EXPECT_EQ(dlg.m_text.GetLineCount(), 2) << "long lines do not wrap";
          // 300 spaces, "end", the newline and "second line" add up to 300+3+1+11 = 315
          // characters.
          EXPECT_EQ(dlg.m_text.GetTextLength(), 315);
          dlg.m_text.SetSel(0, 3);
          long start = -1, end = -1;
          dlg.m_text.GetSel(start, end);
          EXPECT_EQ(end, 3);
          CHARFORMAT cf = {};
          EXPECT_NE(dlg.m_text.GetDefaultCharFormat(cf), 0u);
      }).Click(kCaption, IDOK);
    Drive([&] { return dlg.DoModal(); });
}

// An inner CWaitCursor that ends does not clear the outer one. Restore puts the hourglass back
// after something else changed the cursor, and destroying the last instance ends the wait state.
TEST(WaitCursor, ShowsTheHourglassWhileItLives)
{
    const HCURSOR hWait = ::LoadCursorA(nullptr, IDC_WAIT);
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    {
        CWaitCursor wait;
        EXPECT_TRUE(CWaitCursor::IsActive());
        EXPECT_EQ(::GetCursor(), hWait);
        {
            CWaitCursor nested;
        }
        EXPECT_TRUE(CWaitCursor::IsActive());
        ::SetCursor(nullptr);
        wait.Restore();
        EXPECT_EQ(::GetCursor(), hWait);
    }
    EXPECT_FALSE(CWaitCursor::IsActive());
    EXPECT_NE(::GetCursor(), hWait);
}
