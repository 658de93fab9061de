/*
 * Runs the grid inside a modal dialog driven by scripted clicks and keys, as the data dialogs use
 * it. The caller fills the grid before DoModal. The dialog sets a bold heading font, appends a
 * blank row and gives it the focus, and the caller reads the typed rows after the dialog has
 * closed. The dialog's notification handler appends another row each time an edit ends in the last
 * row.
 */
#include <gtest/gtest.h>

#include "tests/platform/grid/GridTestDialog.h"
#include "tests/ui/UiTest.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"
#include "platform/grid/GridCtrl.h"

namespace {

const char kCaption[] = "Grid Dialog Test";

// Fills, edits and reads the grid as the data dialogs do: the caller fills
// it before the dialog opens and reads it after it has gone.
class CGridTestDlg : public CDialog {
public:
    CGridTestDlg() : CDialog(IDD_GRID_TEST) {}

    CGridCtrl m_Grid;
    // Both fonts are taken during OnInitDialog so they can be compared after the dialog has gone.
    HFONT m_hGridFont = nullptr;
    HFONT m_hDialogFont = nullptr;

protected:
    // Binds the grid object to the dialog's grid control, and the texts set before DoModal must
    // still be there afterwards.
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, IDC_GRID_TEST, m_Grid); }

    BOOL OnInitDialog() override
    {
        // The base call comes first, so the grid control is attached before any messages are sent
        // to it.
        CDialog::OnInitDialog();
        m_hGridFont = reinterpret_cast<HFONT>(m_Grid.SendMessage(WM_GETFONT));
        m_hDialogFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        LOGFONTA lf = {};
        ::GetObjectA(m_hGridFont, sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        m_Grid.GetDefaultCell(TRUE, FALSE)->SetFont(&lf);
        m_Grid.AutoSize();
        // Appends a blank row holding "0" in its first column and gives the focus to that cell, so
        // typing goes into it.
        m_Grid.InsertRow("0");
        m_Grid.SetFocusCell(m_Grid.GetRowCount() - 1, 0);
        m_Grid.Refresh();
        return TRUE;
    }

    // A finished edit in the last row appends a new blank row.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
        // Only an ended edit in this grid is handled here; every other notice goes to the base
        // class.
        if (wParam == IDC_GRID_TEST && static_cast<int>(nm->hdr.code) == GVN_ENDLABELEDIT) {
            if (nm->iRow + 1 == m_Grid.GetRowCount())
                m_Grid.InsertRow("0");
            *pResult = 1;
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

class GridDialog : public CUiTest {};

}  // namespace

TEST_F(GridDialog, TypedRowsOutliveTheDialogAndEscapeOnlyCancelsTheEdit)
{
    CGridTestDlg dlg;
    dlg.m_Grid.SetColumnCount(3);
    dlg.m_Grid.SetRowCount(2);
    dlg.m_Grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(RGB(255, 255, 224));
    dlg.m_Grid.SetItemText(0, 0, "Plot");
    dlg.m_Grid.SetItemText(0, 1, "Species");
    dlg.m_Grid.SetItemText(0, 2, "StumpDiam");
    dlg.m_Grid.SetItemText(1, 0, "1");
    dlg.m_Grid.SetItemText(1, 1, "DF");
    dlg.m_Grid.SetItemText(1, 2, "14.2");
    // The counts are set before the texts because SetItemText refuses cells outside the table.
    dlg.m_Grid.SetFixedRowCount(1);

    // The user clicks into the blank row, then types.
    ui.Inspect(kCaption,
               [&](HWND) {
                   CRect cell;
                   // Row 2 is the blank row appended in OnInitDialog.
                   ASSERT_TRUE(dlg.m_Grid.GetCellRect(2, 0, &cell));
                   const CPoint centre = cell.CenterPoint();
                   dlg.m_Grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
                   dlg.m_Grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
                   EXPECT_EQ(::GetFocus(), dlg.m_Grid.GetSafeHwnd());
               })
        .Key(kCaption, '7')
        .Key(kCaption, '2')
        .Key(kCaption, VK_TAB)  // ends the edit in the blank row: a new blank row follows
        .Key(kCaption, '9')
        .Key(kCaption, VK_ESCAPE)  // cancels the edit, not the dialog
        .Inspect(kCaption,
                 [&](HWND) {
                     EXPECT_FALSE(dlg.m_Grid.IsEditing());
                     EXPECT_EQ(dlg.m_Grid.GetFocusCell(), CCellID(2, 1));
                     EXPECT_EQ(dlg.m_Grid.GetItemText(2, 1), "");
                     EXPECT_EQ(::GetFocus(), dlg.m_Grid.GetSafeHwnd());
                 })
        .Close(kCaption);
    // The scripted Close makes DoModal return IDCANCEL, and the grid is read only after it has
    // returned.
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDCANCEL);

    EXPECT_EQ(dlg.m_hGridFont, dlg.m_hDialogFont) << "the grid has the dialog's font";
    ASSERT_EQ(dlg.m_Grid.GetRowCount(), 4);
    EXPECT_EQ(dlg.m_Grid.GetItemText(1, 1), "DF");
    // Typing "72" replaced the "0" in row 2, and Tab ended that edit in the last row, which
    // appended row 3 with "0". The "9" typed in column 1 was cancelled by Escape and left nothing.
    EXPECT_EQ(dlg.m_Grid.GetItemText(2, 0), "72");
    EXPECT_EQ(dlg.m_Grid.GetItemText(3, 0), "0");
    // The bold heading font set in OnInitDialog stays after the dialog has closed.
    EXPECT_EQ(dlg.m_Grid.GetItemFont(0, 0)->lfWeight, FW_BOLD);
}
