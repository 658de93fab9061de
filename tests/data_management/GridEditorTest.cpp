/*
 * Drives the data editor and View Data dialogs over a three-column table kept in a file of its
 * own, then writes the grid back and reads the file to see what was stored. Each test queues its
 * steps on the fixture's UI driver first; RunAndWriteBack then fills the grid, runs the dialog
 * modally while those steps play, and writes the grid back through the same view and storage.
 * Grids show a heading row and end with a blank row headed "0", which is not stored unless Add Row
 * made it a data row. ContextMenuPick answers the popup menu from a timer.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseFiles.h"
#include "tests/support/GridAccess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPrinter.h"
#include "tests/ui/UiTest.h"
#include "data_management/DataEditorDlg.h"
#include "data_management/ViewDataDlg.h"
#include "data_management/ViewGrid.h"
#include "resources/data_resource.h"
#include "platform/framework/PrintDialogSeam.h"
#include "mk4.h"
#include "storage/DataFile.h"

namespace {

// Names the UI driver's steps use to find each dialog while it is open.
const char kEditor[] = "Data Editor";
const char kViewData[] = "View Data";
using Row = std::vector<std::string>;

// A three-column table in a storage of its own, shown in a grid dialog and
// written back the way the callers do.
class GridEditor : public CUiTest {
protected:
    // Writes the table before every test, so each starts from the same file; the layout gives the
    // Things view three string columns A, B and C.
    void SetUp() override
    {
        CUiTest::SetUp();
        path = folder.File("grid.zarnet");
        WriteViews(path, {{"Things[A:S,B:S,C:S]", initial}});
    }

    // Steps must already be queued on ui, because Drive plays them while DoModal blocks; the grid
    // is filled before the dialog opens and written back after it closes.
    template <class Dialog>
    void RunAndWriteBack(Dialog& dlg, bool bEditable)
    {
        // The storage and view stay open across the dialog so the write-back goes into the same
        // file the grid was filled from.
        c4_Storage storage(path.c_str(), 1);
        c4_View view = storage.View("Things");
        FillGridFromView(dlg.m_Grid, view, bEditable);
        Drive([&] { return dlg.DoModal(); });
        WriteGridToView(dlg.m_Grid, view, storage);
    }

    // Reads the file afresh, so it shows only what a write-back committed.
    Rows Stored() const { return ReadRows(path, "Things"); }

    // Also the expected result whenever a test must leave the file unchanged.
    Rows initial = {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}};
    std::string path;
    CTempFolder folder;
};

// Clears initial before the base SetUp runs, so the table is written with no rows; clearing it
// afterwards would leave the two rows in the file.
class EmptyGridEditor : public GridEditor {
protected:
    void SetUp() override
    {
        initial.clear();
        GridEditor::SetUp();
    }
};

// A point of the screen inside the cell, found through the grid itself.
POINT ScreenPointOfCell(CGridCtrl& grid, int row, int col)
{
    // Scans the client area line by line, testing every fourth pixel across, so any cell at least
    // four pixels wide is hit. The first hit lies near the cell's top-left, and moving two pixels
    // right and down takes the point off that edge before it becomes a screen point.
    RECT client;
    ::GetClientRect(grid.GetSafeHwnd(), &client);
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; x += 4) {
            const CCellID cell = grid.GetCellFromPt(CPoint(x, y));
            if (cell.row == row && cell.col == col) {
                POINT point = {x + 2, y + 2};
                ::ClientToScreen(grid.GetSafeHwnd(), &point);
                return point;
            }
        }
    }
    // The failure is recorded, but the test goes on with the origin as its point.
    ADD_FAILURE() << "cell " << row << "," << col << " not on screen";
    return POINT{0, 0};
}

// Opens the context menu with a WM_CONTEXTMENU at the point, notes where
// the menu appeared and picks the item with the given access key.
struct ContextMenuPick {
    // The dialog shows its menu from inside SendMessageA, and the menu's modal loop holds the
    // thread until an item is picked; the timer set before the send lets Tick act from within that
    // loop. A point of (-1, -1) is the form the keyboard sends. The command the menu posted is
    // dispatched here so it takes effect before Open returns.
    static POINT Open(HWND hDlg, POINT point, char accessKey)
    {
        s_key = accessKey;
        // An off-screen position no menu takes, so if the menu never shows, the position checks
        // fail.
        s_shownAt = POINT{-10000, -10000};
        // A thread timer with no window calls Tick every 10 ms from whichever loop dispatches it.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &ContextMenuPick::Tick);
        ::SendMessageA(hDlg, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hDlg), MAKELPARAM(point.x, point.y));
        ::KillTimer(nullptr, timer);
        MSG msg;  // the chosen command was posted to the dialog
        while (::PeekMessageA(&msg, hDlg, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ::DispatchMessageA(&msg);
        return s_shownAt;
    }

    // Does nothing until a visible popup menu exists, then records its top-left corner and posts
    // the access key, which picks the item with that mnemonic. Clearing s_key makes later ticks
    // before KillTimer do nothing.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        // Finds the menu by the window class the system gives popup menus.
        HWND hMenu = ::FindWindowA("#32768", nullptr);
        if (hMenu == nullptr || !::IsWindowVisible(hMenu) || s_key == 0)
            return;
        RECT rect;
        ::GetWindowRect(hMenu, &rect);
        s_shownAt = POINT{rect.left, rect.top};
        ::PostMessageA(hMenu, WM_CHAR, static_cast<WPARAM>(s_key), 0);
        s_key = 0;
    }

    // Shared between Open and Tick, because a timer callback receives no data from its caller.
    static char s_key;
    static POINT s_shownAt;
};
char ContextMenuPick::s_key = 0;
POINT ContextMenuPick::s_shownAt = {0, 0};

// Posting rather than sending lets the Inspect callback return first; the dialog's own loop then
// closes it as the close box would.
void CloseLater(HWND hDlg)
{
    ::PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

// With no rows stored, the editor still shows the heading and one blank row, with the focus in its
// first cell. Closing without typing stores nothing, because the blank row is not written back.
TEST_F(EmptyGridEditor, OpensWithHeadingAndBlankRowAndStoresNothing)
{
    CDataEditorDlg dlg;
    ui.Inspect(kEditor, [](HWND hDlg) {
          CGridCtrl& grid = GridOf(hDlg);
          EXPECT_EQ(GridRows(grid), (Rows{{"A", "B", "C"}, {"0", "", ""}}));
          EXPECT_EQ(grid.GetFixedRowCount(), 1);
          EXPECT_TRUE(grid.IsEditable());
          EXPECT_EQ(grid.GetFocusCell().row, 1);
          EXPECT_EQ(grid.GetFocusCell().col, 0);
      }).Close(kEditor);
    RunAndWriteBack(dlg, true);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(EmptyGridEditor, TypedRowIsStoredHoweverTheEditorCloses)
{
    struct Closing {
        const char* name;
        std::function<void(CUiDriver&)> close;
    };
    const std::vector<Closing> closings = {
        {"close box", [](CUiDriver& ui) { ui.Close(kEditor); }},
        {"Exit on the menu bar", [](CUiDriver& ui) { ui.Command(kEditor, IDOK); }},
        {"Exit in the row menu", [](CUiDriver& ui) { ui.Command(kEditor, ID_GRID_EXIT); }},
    };
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.name);
        // Each closing starts from an empty table again, since the previous one stored a row.
        WriteViews(path, {{"Things[A:S,B:S,C:S]", {}}});
        CDataEditorDlg dlg;
        CUiDriver script;
        // Typing into the blank row; Enter ends the edit and moves on like Tab.
        script.Key(kEditor, '1')
            .Key(kEditor, '2')
            .Key(kEditor, VK_RETURN)
            .Inspect(kEditor,
                     [](HWND hDlg) {
                         CGridCtrl& grid = GridOf(hDlg);
                         // Committing a cell of the blank row makes it a data row and appends a
                         // new blank row headed "0".
                         EXPECT_EQ(GridRows(grid), (Rows{{"A", "B", "C"}, {"12", "", ""}, {"0", "", ""}}));
                         EXPECT_EQ(grid.GetFocusCell().row, 1);
                         EXPECT_EQ(grid.GetFocusCell().col, 1);
                     })
            .Key(kEditor, '7')
            .Key(kEditor, VK_TAB);
        // The closing step is queued after the typing, so it runs last.
        closing.close(script);
        {
            // The storage closes at the end of this block, before ReadRows opens the file.
            c4_Storage storage(path.c_str(), 1);
            c4_View view = storage.View("Things");
            FillGridFromView(dlg.m_Grid, view, true);
            script.Run([&] { return dlg.DoModal(); });
            EXPECT_TRUE(script.Succeeded()) << script.Failures();
            WriteGridToView(dlg.m_Grid, view, storage);
        }
        EXPECT_EQ(dlg.m_Grid.GetRowCount(), 3);  // heading, the typed row, a new blank row
        // Of the three grid rows, only the typed one is stored, with the '7' that Tab committed in
        // column B.
        EXPECT_EQ(ReadRows(path, "Things"), (Rows{{"12", "7", ""}}));
    }
}

TEST_F(GridEditor, EscapeCancelsTheEditAndRightArrowMovesOn)
{
    CDataEditorDlg dlg;
    ui.Inspect(kEditor, [](HWND hDlg) { GridOf(hDlg).SetFocusCell(1, 0); })
        .Key(kEditor, '9')
        .Key(kEditor, VK_ESCAPE)  // cancels the edit; the dialog stays open
        .Key(kEditor, VK_RIGHT)
        .Inspect(kEditor,
                 [](HWND hDlg) {
                     CGridCtrl& grid = GridOf(hDlg);
                     EXPECT_EQ(grid.GetItemText(1, 0).str(), "a1");
                     EXPECT_EQ(grid.GetFocusCell().row, 1);
                     EXPECT_EQ(grid.GetFocusCell().col, 1);
                     // Heading, two data rows and the blank row: Escape neither added nor removed
                     // a row.
                     EXPECT_EQ(grid.GetRowCount(), 4);
                 })
        .Close(kEditor);
    RunAndWriteBack(dlg, true);
    EXPECT_EQ(Stored(), initial);
}

// With the focus in the untouched blank row, Add Row keeps that row as data, its "0" included, and
// appends a new blank row that takes the focus. The write-back therefore stores three rows.
TEST_F(GridEditor, AddRowOnAnUntouchedBlankRowStoresItAsARowHeadedZero)
{
    CDataEditorDlg dlg;
    ui.Command(kEditor, ID_GRID_ADD_ROW)
        .Inspect(kEditor,
                 [](HWND hDlg) {
                     CGridCtrl& grid = GridOf(hDlg);
                     EXPECT_EQ(grid.GetRowCount(), 5);
                     EXPECT_EQ(grid.GetItemText(3, 0).str(), "0");
                     EXPECT_EQ(grid.GetItemText(4, 0).str(), "0");
                     EXPECT_EQ(grid.GetFocusCell().row, 4);
                 })
        .Close(kEditor);
    RunAndWriteBack(dlg, true);
    EXPECT_EQ(Stored(), (Rows{{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"0", "", ""}}));
}

// The focus starts in the blank row, row 3, where Delete Row does nothing. Deleting row 1 from its
// third column then removes "a1" and puts the focus in the first cell of the row that moved up.
TEST_F(GridEditor, DeleteRowNeverTakesTheBlankRow)
{
    CDataEditorDlg dlg;
    ui.Inspect(kEditor, [](HWND hDlg) { EXPECT_EQ(GridOf(hDlg).GetFocusCell().row, 3); })
        .Command(kEditor, ID_GRID_DELETE_ROW)  // the focus is in the blank row
        .Inspect(kEditor,
                 [](HWND hDlg) {
                     EXPECT_EQ(GridOf(hDlg).GetRowCount(), 4);
                     GridOf(hDlg).SetFocusCell(1, 2);
                 })
        .Command(kEditor, ID_GRID_DELETE_ROW)
        .Inspect(kEditor,
                 [](HWND hDlg) {
                     CGridCtrl& grid = GridOf(hDlg);
                     EXPECT_EQ(GridRows(grid), (Rows{{"A", "B", "C"}, {"a2", "b2", "c2"}, {"0", "", ""}}));
                     EXPECT_EQ(grid.GetFocusCell().row, 1);  // the new first data row
                     EXPECT_EQ(grid.GetFocusCell().col, 0);
                 })
        .Close(kEditor);
    RunAndWriteBack(dlg, true);
    EXPECT_EQ(Stored(), (Rows{{"a2", "b2", "c2"}}));
}

// Copy, cut and paste with the focus on "b2" leave every cell as it was.
TEST_F(GridEditor, CopyCutAndPasteDoNothing)
{
    CDataEditorDlg dlg;
    ui.Inspect(kEditor, [](HWND hDlg) { GridOf(hDlg).SetFocusCell(2, 1); })
        .Command(kEditor, ID_GRID_COPY)
        .Command(kEditor, ID_GRID_CUT)
        .Command(kEditor, ID_GRID_PASTE)
        .Inspect(kEditor,
                 [](HWND hDlg) {
                     EXPECT_EQ(GridRows(GridOf(hDlg)),
                               (Rows{{"A", "B", "C"}, {"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"0", "", ""}}));
                 })
        .Close(kEditor);
    RunAndWriteBack(dlg, true);
    EXPECT_EQ(Stored(), initial);
}

// The menu's top-left corner must be the clicked point, and its 'd' item deletes the clicked row 2
// (the "a2" row), not the row holding the focus.
TEST_F(GridEditor, ContextMenuOpensAtTheClickAndDeletesTheClickedRow)
{
    CDataEditorDlg dlg;
    ui.Inspect(kEditor, [](HWND hDlg) {
        CGridCtrl& grid = GridOf(hDlg);
        const POINT click = ScreenPointOfCell(grid, 2, 1);
        const POINT shown = ContextMenuPick::Open(hDlg, click, 'd');
        EXPECT_EQ(shown.x, click.x);
        EXPECT_EQ(shown.y, click.y);
        EXPECT_EQ(GridRows(grid), (Rows{{"A", "B", "C"}, {"a1", "b1", "c1"}, {"0", "", ""}}));
        CloseLater(hDlg);
    });
    RunAndWriteBack(dlg, true);
    EXPECT_EQ(Stored(), (Rows{{"a1", "b1", "c1"}}));
}

// A (-1, -1) point puts the menu five pixels in from the client area's top-left corner. Its 'a'
// item adds a row even in the read-only View Data grid, and the write-back with bEditable false
// still stores that row.
TEST_F(GridEditor, MenuKeyOpensTheMenuInsideTheTopLeftCorner)
{
    CViewDataDlg dlg;  // View Data offers the same menu, Add Row included
    ui.Inspect(kViewData, [](HWND hDlg) {
        RECT client;
        ::GetClientRect(hDlg, &client);
        POINT corner = {client.left, client.top};
        ::ClientToScreen(hDlg, &corner);
        const POINT shown = ContextMenuPick::Open(hDlg, POINT{-1, -1}, 'a');
        EXPECT_EQ(shown.x, corner.x + 5);
        EXPECT_EQ(shown.y, corner.y + 5);
        EXPECT_EQ(GridOf(hDlg).GetRowCount(), 5);
        CloseLater(hDlg);
    });
    RunAndWriteBack(dlg, false);
    EXPECT_EQ(Stored(), (Rows{{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"0", "", ""}}));
}

TEST_F(GridEditor, ViewDataIsReadOnlyAndItsCloseBoxKeepsTheRows)
{
    CViewDataDlg dlg;
    ui.Inspect(kViewData,
               [](HWND hDlg) {
                   CGridCtrl& grid = GridOf(hDlg);
                   EXPECT_FALSE(grid.IsEditable());
                   grid.SetFocusCell(1, 0);
               })
        .Key(kViewData, '5')
        .Inspect(kViewData, [](HWND hDlg) { EXPECT_EQ(GridOf(hDlg).GetItemText(1, 0).str(), "a1"); })
        .Close(kViewData);
    RunAndWriteBack(dlg, false);
    EXPECT_EQ(Stored(), initial);
}

// For k = 0, 1, 2, and so on, the data file accepts only k writes during the write-back, for at
// most 100 tries. The loop stops at the first k for which WriteGridToView reports success, and
// every attempt stopped earlier must leave one of the two complete tables.
TEST_F(GridEditor, AWriteBackStoppedAtAnyWriteLeavesTheOldRowsOrTheNew)
{
    // The process dies after the k-th write of the file: it must hold the
    // rows as they were or as the grid has them, never an emptied table.
    const Rows edited = {{"a1", "b1", "c1"}, {"x2", "y2", "z2"}, {"a3", "b3", "c3"}};
    bool bCompleted = false;
    for (long k = 0; !bCompleted && k < 100; ++k) {
        WriteViews(path, {{"Things[A:S,B:S,C:S]", initial}});
        {
            c4_Storage storage(path.c_str(), 1);
            c4_View view = storage.View("Things");
            CGridCtrl grid;
            FillGrid(grid, {"A", "B", "C"}, edited);
            // This trailing row must not be stored: the edited rows alone are expected.
            grid.SetRowCount(grid.GetRowCount() + 1);  // the blank row the dialogs append
            grid.SetItemText(grid.GetRowCount() - 1, 0, "0");
            // The budget covers only the write-back; it is reset before the storage is destroyed
            // at the block's end.
            mk::DataFile::SetWriteBudget(k);
            bCompleted = WriteGridToView(grid, view, storage);
            mk::DataFile::SetWriteBudget(-1);
        }
        const Rows stored = Stored();
        EXPECT_TRUE(stored == initial || stored == edited)
            << "stopped after write " << k << ": " << stored.size() << " rows";
        if (bCompleted) {
            EXPECT_EQ(stored, edited);
        }
    }
    // Fails if no budget under 100 writes let the write-back finish.
    EXPECT_TRUE(bCompleted);
}

// Cancel prints nothing and says nothing; a printer that cannot print is an error.
TEST_F(GridEditor, PrintAsksForThePrinter)
{
    // Arm comes before the answers are queued. The first print dialog gets Cancel and the second
    // gets the failing printer, so only the second print shows an error box, both requests reach
    // the seam, and no answer is left over.
    CPrintDialogSeam::Arm();
    CPrintDialogSeam::AnswerCancel();
    // The spooler of a port that writes to a full disk fails the document's end.
    const CTestPrinter full = CTestPrinter::Failing("Data Editor Full Printer", "LPT5:", "/dev/full");
    ASSERT_TRUE(full.IsInstalled()) << full.Error();
    CPrintDialogSeam::AnswerPrinter(full.Name().c_str());
    CDataEditorDlg dlg;
    ui.Command(kEditor, ID_GRID_PRINT)
        .Command(kEditor, ID_GRID_PRINT)
        .AnswerBox("The printer could not print the grid.\nThe grid was not printed.", "Error", MB_ICONSTOP, IDOK)
        .Close(kEditor);
    RunAndWriteBack(dlg, true);
    EXPECT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(CPrintDialogSeam::Requests().size(), 2u);
    EXPECT_EQ(CPrintDialogSeam::PendingAnswers(), 0);
    CPrintDialogSeam::Disarm();
    // Printing leaves the stored rows as they were.
    EXPECT_EQ(Stored(), initial);
}
