/*
 * Checks in-cell editing of the grid through a visible host window that receives keys and
 * characters as typing would. Each test starts from four rows by three columns: a heading row,
 * "old" across row 1, the focus on cell (1,1), and the setup's notices cleared. Typed text reaches
 * the cell only when the edit ends by Tab, an arrow, Return or a click elsewhere. Escape and
 * unchanged text raise no end notice, and the host's endEditResult lets the parent refuse new
 * text. Other tests cover a read-only grid, closing the window mid-edit and turning Tab handling
 * off.
 */
#include <gtest/gtest.h>

#include "tests/platform/grid/GridTestHost.h"

namespace {

class GridEdit : public ::testing::Test {
protected:
    // Four rows by three columns; the host's default makes row 0 the one fixed heading row.
    GridEdit() : host(4, 3)
    {
        for (int col = 0; col < 3; ++col) {
            host.grid.SetItemText(0, col, col == 0 ? "Plot" : col == 1 ? "Species" : "StumpDiam");
            host.grid.SetItemText(1, col, "old");
        }
        host.grid.SetFocusCell(1, 1);
        host.grid.SetFocus();
        // Filling and focusing may raise notices, so clearing them lets each test count only its
        // own.
        host.Forget();
    }

    CGridTestHost host;
};

}  // namespace

TEST_F(GridEdit, TypingReplacesTheTextAndTabMovesToTheNextCell)
{
    // The first character goes to the grid, which has the focus, and opens the editor on cell
    // (1,1); the rest go to the editor.
    CGridTestHost::Type("DF");
    ASSERT_TRUE(host.grid.IsEditing());
    EXPECT_EQ(host.grid.GetItemText(1, 1), "old") << "stored only when the edit ends";
    CGridTestHost::Key(VK_TAB);
    EXPECT_FALSE(host.grid.IsEditing());
    EXPECT_EQ(host.grid.GetItemText(1, 1), "DF");
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(1, 2));
    ASSERT_EQ(host.Count(GVN_ENDLABELEDIT), 1);
    // The only notice names cell (1,1), the cell edited, not (1,2), where the focus went.
    const CGridNotice& end = host.notices[0];
    EXPECT_EQ(end.code, GVN_ENDLABELEDIT) << "the edit ends before the focus moves";
    EXPECT_EQ(end.row, 1);
    EXPECT_EQ(end.col, 1);

    // Tab from the last column wraps to the first cell of the next row.
    CGridTestHost::Type("12.5");
    // Column 2 is the last of three, so Tab moves on to (2,0).
    CGridTestHost::Key(VK_TAB);
    EXPECT_EQ(host.grid.GetItemText(1, 2), "12.5");
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(2, 0));
    // After the edit ends, the keyboard focus is back on the grid's own window, not on an editor.
    EXPECT_EQ(::GetFocus(), host.grid.GetSafeHwnd());

    // Up and Down end the edit too, and move the focus up or down.
    CGridTestHost::Type("3");
    CGridTestHost::Key(VK_DOWN);
    EXPECT_EQ(host.grid.GetItemText(2, 0), "3");
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(3, 0));
}

TEST_F(GridEdit, EscapeCancelsAndUnchangedTextTellsNothing)
{
    CGridTestHost::Type("XX");
    CGridTestHost::Key(VK_ESCAPE);
    EXPECT_FALSE(host.grid.IsEditing());
    EXPECT_EQ(host.grid.GetItemText(1, 1), "old");
    EXPECT_EQ(host.Count(GVN_ENDLABELEDIT), 0);
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(1, 1));

    // F2 edits the text as it stands; ending it unchanged is no change.
    CGridTestHost::Key(VK_F2);
    ASSERT_TRUE(host.grid.IsEditing());
    // Return ends the F2 edit with the text still "old", so no end notice is raised.
    CGridTestHost::Key(VK_RETURN);
    EXPECT_FALSE(host.grid.IsEditing());
    EXPECT_EQ(host.Count(GVN_ENDLABELEDIT), 0);

    // Retyping the same text is no change either.
    CGridTestHost::Type("old");
    // Even with nothing stored, Tab still moves the focus cell on.
    CGridTestHost::Key(VK_TAB);
    EXPECT_EQ(host.Count(GVN_ENDLABELEDIT), 0);
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(1, 2));
}

TEST_F(GridEdit, ParentMayRefuseTheNewText)
{
    // The host returns this to GVN_ENDLABELEDIT; the notice is still raised, but the cell keeps
    // "old".
    host.endEditResult = -1;
    CGridTestHost::Type("bad");
    CGridTestHost::Key(VK_RETURN);
    EXPECT_EQ(host.Count(GVN_ENDLABELEDIT), 1);
    EXPECT_EQ(host.grid.GetItemText(1, 1), "old");
}

TEST_F(GridEdit, OnlyOrdinaryCellsOfAnEditableGridOpen)
{
    // Row 0 is the fixed heading row.
    EXPECT_FALSE(host.grid.EditCell(0, 1)) << "headings are never edited";
    host.grid.SetEditable(FALSE);
    CGridTestHost::Type("x");
    EXPECT_FALSE(host.grid.IsEditing());
    // With editing off, neither a typed character nor a double-click opens an editor.
    host.DoubleClick(2, 2);
    EXPECT_FALSE(host.grid.IsEditing());

    host.grid.SetEditable(TRUE);
    host.DoubleClick(2, 2);
    ASSERT_TRUE(host.grid.IsEditing());
    CGridTestHost::Type("9");
    host.Click(3, 0);  // clicking elsewhere keeps what was typed
    EXPECT_FALSE(host.grid.IsEditing());
    EXPECT_EQ(host.grid.GetItemText(2, 2), "9");
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(3, 0));
}

TEST_F(GridEdit, ClosingTheWindowKeepsWhatWasTyped)
{
    // The host is made on the heap so its window can be closed mid-edit while the grid object
    // still exists; delete runs the destructor afterwards.
    auto* host2 = new CGridTestHost(3, 2);
    host2->grid.SetFocusCell(1, 0);
    host2->grid.SetFocus();
    CGridTestHost::Type("kept");
    ASSERT_TRUE(host2->grid.IsEditing());
    // Closing the window with the editor open ends the edit and stores its text in the cell.
    host2->DestroyWindow();
    EXPECT_EQ(host2->grid.GetItemText(1, 0), "kept");
    EXPECT_EQ(host2->grid.GetRowCount(), 3) << "cells outlive the window";
    delete host2;
}

TEST_F(GridEdit, WithoutTabHandlingTabLeavesTheGridAlone)
{
    host.grid.SetHandleTabKey(FALSE);
    // WM_GETDLGCODE tells a dialog whether the grid wants Tab; with the bit clear, Tab leaves the
    // focus cell where it was.
    EXPECT_EQ(host.grid.SendMessage(WM_GETDLGCODE) & DLGC_WANTTAB, 0u);
    CGridTestHost::Key(VK_TAB);
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(1, 1));
    host.grid.SetHandleTabKey(TRUE);
    EXPECT_NE(host.grid.SendMessage(WM_GETDLGCODE) & DLGC_WANTTAB, 0u);
}
