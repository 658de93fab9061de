/*
 * Exercises the grid control both without a window, where it is just a table of cell texts, and
 * inside a test host window, where painting, mouse, keys, scrolling and notices to the parent can
 * be checked. The helpers fill cells with texts that name their position, read a pixel after
 * forcing a repaint, and check a scroll bar's style bit. The tests work through table shape and
 * focus rules, then default cell colours and fonts, automatic sizing, dragging a column border,
 * clicks, keyboard scrolling, scroll bar rules, painting only visible cells, context menu requests
 * and clipping of text too wide for its cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/grid/GridTestHost.h"

namespace {

// Heading row plus data rows "r<row>c<col>".
void Fill(CGridCtrl& grid)
{
    // Each text records where the cell was at fill time, so after inserts or deletes a test can
    // see how cells moved: r1c1 found in row 2 means one row went in above it.
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        CString heading;
        heading.Format("Head%d", col);
        grid.SetItemText(0, col, heading);
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            CString text;
            text.Format("r%dc%d", row, col);
            grid.SetItemText(row, col, text);
        }
    }
}

COLORREF PixelAt(CGridTestHost& host, CPoint point)
{
    // Invalidate followed by UpdateWindow forces the repaint to happen now, so the pixel read next
    // reflects the cell settings just changed.
    host.grid.Invalidate();
    host.grid.UpdateWindow();
    HDC hDC = ::GetDC(host.grid);
    const COLORREF colour = ::GetPixel(hDC, point.x, point.y);
    ::ReleaseDC(host.grid, hDC);
    return colour;
}

bool HasScrollBar(const CGridCtrl& grid, DWORD dwBar)
{
    // A bar counts as shown when its style bit is set on the grid window.
    return (::GetWindowLongA(grid.GetSafeHwnd(), GWL_STYLE) & dwBar) != 0;
}

}  // namespace

TEST(GridCounts, CellsKeepTheirTextWhileTheTableChangesShape)
{
    CGridCtrl grid(3, 2, 1, 0);  // no window yet, as when a caller fills it before a dialog opens
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    Fill(grid);

    // Widening keeps the existing texts, and the new columns' cells start empty.
    EXPECT_TRUE(grid.SetColumnCount(4));
    EXPECT_EQ(grid.GetItemText(2, 1), "r2c1");
    EXPECT_EQ(grid.GetItemText(2, 3), "");
    // Shrinking to 2 rows drops row 2 and its text, while rows 0 and 1 keep theirs.
    EXPECT_TRUE(grid.SetRowCount(2));
    EXPECT_EQ(grid.GetItemText(1, 0), "r1c0");
    EXPECT_EQ(grid.GetItemText(2, 0), "");  // gone

    // Outside the table: nothing is written and nothing is read.
    EXPECT_FALSE(grid.SetItemText(5, 0, "x"));
    // A negative column is refused just like a row past the end.
    EXPECT_FALSE(grid.SetItemText(0, -1, "x"));
    EXPECT_EQ(grid.GetCell(2, 0), nullptr);
    // A negative row count is refused.
    EXPECT_FALSE(grid.SetRowCount(-1));

    // More fixed rows than rows makes the rows.
    EXPECT_TRUE(grid.SetFixedRowCount(3));
    // Asking for 3 fixed rows when there are only 2 rows grows the table to 3 rows.
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_TRUE(grid.SetRowCount(1));
    // Cutting the rows to 1 lowers the fixed count along with them, so fixed rows never outnumber
    // rows.
    EXPECT_EQ(grid.GetFixedRowCount(), 1);

    // GetCell gives the cell object itself, so text set on it is what GetItemText then reads.
    CGridCellBase* cell = grid.GetCell(0, 0);
    ASSERT_NE(cell, nullptr);
    cell->SetText("direct");
    EXPECT_EQ(grid.GetItemText(0, 0), "direct");
}

TEST(GridRows, InsertAndDeleteRows)
{
    CGridCtrl empty;
    EXPECT_EQ(empty.InsertRow("0"), -1);  // no column for the heading

    CGridCtrl grid(3, 3, 1, 0);
    Fill(grid);
    // Without a position, InsertRow appends, returns the new row's index and puts the given text
    // in column 0 only.
    EXPECT_EQ(grid.InsertRow("0"), 3);
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetItemText(3, 0), "0");
    EXPECT_EQ(grid.GetItemText(3, 1), "");

    // Inserting at 1 pushes the old rows down, so r1c1 now sits in row 2.
    EXPECT_EQ(grid.InsertRow("mid", 1), 1);
    EXPECT_EQ(grid.GetItemText(1, 0), "mid");
    EXPECT_EQ(grid.GetItemText(2, 1), "r1c1");  // moved down
    // 99 is past the last row, so the row is appended as row 5.
    EXPECT_EQ(grid.InsertRow("far", 99), 5);    // past the end appends

    // The rows are 0 to 5, so 6 is refused, as is any negative index.
    EXPECT_FALSE(grid.DeleteRow(6));
    EXPECT_FALSE(grid.DeleteRow(-1));
    EXPECT_TRUE(grid.DeleteRow(1));
    // Deleting the row inserted at 1 brings r1c1 back to row 1.
    EXPECT_EQ(grid.GetItemText(1, 1), "r1c1");
    EXPECT_EQ(grid.GetRowCount(), 5);

    // Keeps only the fixed heading row, and its texts stay in place.
    grid.DeleteNonFixedRows();
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetItemText(0, 2), "Head2");
    EXPECT_EQ(grid.InsertRow("0"), 1);

    // Deleting a fixed row leaves one fixed row fewer.
    EXPECT_TRUE(grid.DeleteRow(0));
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
}

TEST(GridFocus, StaysOnOrdinaryCellsAndFollowsRowChanges)
{
    CGridCtrl grid(4, 3, 1, 0);
    // A new grid has no focus cell.
    EXPECT_FALSE(grid.GetFocusCell().IsValid());

    grid.SetFocusCell(0, 0);  // the heading row cannot hold the focus
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 0));
    // Coordinates that are too large are clamped to the last row and column, 3 and 2.
    grid.SetFocusCell(10, 10);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2));
    // SetFocusCell returns the focus it replaced, and -1, -1 clears it.
    const CCellID previous = grid.SetFocusCell(-1, -1);
    EXPECT_EQ(previous, CCellID(3, 2));
    EXPECT_FALSE(grid.GetFocusCell().IsValid());

    grid.SetFocusCell(2, 1);
    // Inserting above the focus pushes it down one row, deleting above it pulls it back, and
    // deleting the focus row itself clears the focus.
    grid.InsertRow("new", 1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 1));
    grid.DeleteRow(1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    grid.DeleteRow(2);
    EXPECT_FALSE(grid.GetFocusCell().IsValid());

    CGridCtrl headingsOnly(1, 3, 1, 0);
    // With only a heading row there is no cell that can take the focus.
    headingsOnly.SetFocusCell(1, 1);
    EXPECT_FALSE(headingsOnly.GetFocusCell().IsValid());
}

TEST(GridWindow, DefaultCellsGiveColourAndFont)
{
    CGridTestHost host(5, 3);
    Fill(host.grid);
    // As the checks below show, GetDefaultCell(FALSE, FALSE) holds the settings for ordinary cells
    // and (TRUE, FALSE) those for heading-row cells.
    host.grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(RGB(255, 255, 224));
    LOGFONTA lf = {};
    ::GetObjectA(reinterpret_cast<HFONT>(host.grid.SendMessage(WM_GETFONT)), sizeof lf, &lf);
    ASSERT_NE(lf.lfHeight, 0) << "the grid always answers with a font";
    lf.lfWeight = FW_BOLD;
    host.grid.GetDefaultCell(TRUE, FALSE)->SetFont(&lf);
    host.grid.AutoSize();

    // Only the heading row takes the bold font, and only the ordinary cells take the yellow
    // background.
    EXPECT_EQ(host.grid.GetItemFont(0, 1)->lfWeight, FW_BOLD);
    EXPECT_NE(host.grid.GetItemFont(1, 1)->lfWeight, FW_BOLD);
    EXPECT_EQ(host.grid.GetItemBkColour(2, 1), RGB(255, 255, 224));

    // Painted: an empty spot of an ordinary cell shows the colour, a heading does not.
    host.grid.SetItemText(2, 1, "");
    // The cell was emptied just above, so its centre pixel is background and not part of a letter.
    EXPECT_EQ(PixelAt(host, host.CellCentre(2, 1)), RGB(255, 255, 224));
    EXPECT_NE(PixelAt(host, host.CellCentre(0, 1)), RGB(255, 255, 224));

    // A cell of its own colour wins over the default cell's.
    host.grid.GetCell(3, 1)->SetBackClr(RGB(0, 128, 0));
    host.grid.SetItemText(3, 1, "");
    // This cell's own colour is painted even though the default cell still holds yellow.
    EXPECT_EQ(PixelAt(host, host.CellCentre(3, 1)), RGB(0, 128, 0));
}

TEST(GridWindow, AutoSizeMeasuresTheChosenRows)
{
    CGridTestHost host(3, 2);
    host.grid.SetItemText(0, 0, "A");
    host.grid.SetItemText(1, 0, "A much longer text in the data");
    host.grid.SetItemText(0, 1, "A long heading text");
    host.grid.SetItemText(1, 1, "B");

    // GVS_HEADER measures only the heading row, so column 0 fits "A" and column 1 fits its long
    // heading.
    host.grid.AutoSizeColumns(GVS_HEADER);
    const int narrow = host.grid.GetColumnWidth(0);
    const int heading = host.grid.GetColumnWidth(1);
    EXPECT_LT(narrow, heading);

    host.grid.AutoSizeColumns(GVS_DEFAULT);
    // GVS_DEFAULT measures every row: column 0 grows to its long data text, and column 1 stays at
    // its heading width because "B" is shorter.
    EXPECT_GT(host.grid.GetColumnWidth(0), heading);
    EXPECT_EQ(host.grid.GetColumnWidth(1), heading);

    // With a count, the heading and that many rows after it are measured.
    const int firstRow = host.grid.GetColumnWidth(0);
    host.grid.SetItemText(2, 0, "A text in the second data row, longer than the others");
    // A count of 1 measures the heading and row 1 only, so the longer text in row 2 changes
    // nothing.
    host.grid.AutoSizeColumns(GVS_DEFAULT, 1);
    EXPECT_EQ(host.grid.GetColumnWidth(0), firstRow);
    EXPECT_EQ(host.grid.GetColumnWidth(1), heading);
    host.grid.AutoSizeColumns(GVS_DEFAULT, 2);
    EXPECT_GT(host.grid.GetColumnWidth(0), firstRow);
    // Row 2 is emptied and the columns measured again, so the width checked below depends on row
    // 1's text alone.
    host.grid.SetItemText(2, 0, "");
    host.grid.AutoSizeColumns(GVS_DEFAULT);

    // What the width allows is what the text needs.
    HDC hDC = ::GetDC(host.grid);
    HGDIOBJ old = ::SelectObject(hDC, reinterpret_cast<HFONT>(host.grid.SendMessage(WM_GETFONT)));
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, "A much longer text in the data", 30, &size);
    ::SelectObject(hDC, old);
    ::ReleaseDC(host.grid, hDC);
    // Room for the text between its margins (3 pixels each) and the grid line.
    EXPECT_GE(host.grid.GetColumnWidth(0), size.cx + 7);
    EXPECT_LE(host.grid.GetColumnWidth(0), size.cx + 12);

    // The height is first made too small so that AutoSizeRows has to grow it, and the row with
    // text and the empty row end up equally tall.
    host.grid.SetRowHeight(1, 3);
    host.grid.AutoSizeRows();
    EXPECT_GT(host.grid.GetRowHeight(1), 3);
    EXPECT_EQ(host.grid.GetRowHeight(1), host.grid.GetRowHeight(2));
}

TEST(GridWindow, ColumnWidthFollowsTheDraggedHeadingBorder)
{
    CGridTestHost host(3, 3);
    for (int col = 0; col < 3; ++col)
        host.grid.SetColumnWidth(col, 60);
    CRect heading;
    // Row 0's rectangle gives column 0's right border and a y inside the heading, which is where a
    // drag resizes the column.
    ASSERT_TRUE(host.grid.GetCellRect(0, 0, &heading));
    const int y = heading.CenterPoint().y;
    const int border = heading.right;

    // The drag starts on the border and moves 25 and then 40 pixels right; the width follows the
    // last point, 60 + 40 = 100, and the next column keeps its 60.
    host.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(border, y));
    host.grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(border + 25, y));
    host.grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(border + 40, y));
    host.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(border + 40, y));
    EXPECT_EQ(host.grid.GetColumnWidth(0), 100);
    EXPECT_EQ(host.grid.GetColumnWidth(1), 60);

    // Never narrower than a sliver, and only when resizing is allowed.
    host.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, y));
    // Dragging far to the left of the grid must still leave column 0 with a positive width.
    host.grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-300, y));
    host.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-300, y));
    EXPECT_GT(host.grid.GetColumnWidth(0), 0);

    host.grid.SetColumnWidth(0, 60);
    // With resizing turned off, the same drag leaves the width at 60.
    host.grid.SetColumnResize(FALSE);
    host.grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, y));
    host.grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, y));
    host.grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, y));
    EXPECT_EQ(host.grid.GetColumnWidth(0), 60);
}

TEST(GridWindow, ClicksFocusCellsAndTellTheParent)
{
    CGridTestHost host(6, 3);
    Fill(host.grid);
    // A first click on an ordinary cell moves the focus there and sends one selection change and
    // one click, and the last notice names that cell.
    host.Click(2, 1);
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(2, 1));
    ASSERT_EQ(host.Count(GVN_SELCHANGED), 1);
    EXPECT_EQ(host.Count(NM_CLICK), 1);
    EXPECT_EQ(host.notices.back().row, 2);
    EXPECT_EQ(host.notices.back().col, 1);

    // Forget clears the recorded notices, so the counts below cover only the next action.
    host.Forget();
    host.Click(2, 1);  // same cell: a click, but no change
    EXPECT_EQ(host.Count(GVN_SELCHANGED), 0);
    EXPECT_EQ(host.Count(NM_CLICK), 1);

    host.Forget();
    host.Click(0, 2);  // a heading keeps the focus where it was
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(2, 1));
    // A click on a heading sends no selection change either.
    EXPECT_EQ(host.Count(GVN_SELCHANGED), 0);

    host.Forget();
    // With editing turned off, a double click is still reported but no editor opens.
    host.grid.SetEditable(FALSE);
    host.DoubleClick(3, 0);
    EXPECT_EQ(host.Count(NM_DBLCLK), 1);
    EXPECT_FALSE(host.grid.IsEditing());

    // Cells from points: outside the cells there are none.
    EXPECT_EQ(host.grid.GetCellFromPt(host.CellCentre(4, 2)), CCellID(4, 2));
    // Points to the right of the last column or to the left of the grid give an invalid cell.
    EXPECT_FALSE(host.grid.GetCellFromPt(CPoint(5000, 5)).IsValid());
    EXPECT_FALSE(host.grid.GetCellFromPt(CPoint(-1, 5)).IsValid());
}

TEST(GridWindow, ArrowKeysMoveTheFocusAndScrollItIntoView)
{
    // 200 rows cannot all fit in the host window, so moving the focus near row 150 needs
    // scrolling.
    CGridTestHost host(200, 3, 1, 400, 200);
    Fill(host.grid);
    host.grid.SetFocusCell(1, 0);
    CGridTestHost::Key(VK_RIGHT);
    CGridTestHost::Key(VK_DOWN);
    // Right and then down from (1, 0) lands on (2, 1).
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(2, 1));
    CGridTestHost::Key(VK_UP);
    CGridTestHost::Key(VK_UP);  // stops below the heading
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(1, 1));

    host.grid.SetFocusCell(150, 1);
    host.Forget();
    CGridTestHost::Key(VK_DOWN);
    // One step down from row 150 gives exactly one selection change.
    EXPECT_EQ(host.grid.GetFocusCell(), CCellID(151, 1));
    EXPECT_EQ(host.Count(GVN_SELCHANGED), 1);
    CRect rect;
    EXPECT_TRUE(host.grid.GetCellRect(151, 1, &rect)) << "the focus row was scrolled into view";
    CRect client;
    host.grid.GetClientRect(&client);
    EXPECT_LE(rect.bottom, client.bottom);
    // GetCellRect fails for rows scrolled out of view, while the fixed row 0 always keeps a place.
    EXPECT_FALSE(host.grid.GetCellRect(2, 1, &rect)) << "rows scrolled out have no place";
    EXPECT_TRUE(host.grid.GetCellRect(0, 1, &rect)) << "the heading row stays in view";

    CGridTestHost::Key(VK_PRIOR);
    // Page up moves the focus back by at least one row.
    EXPECT_LT(host.grid.GetFocusCell().row, 151);
}

// A scroll bar shows only while its direction does not fit, and the room
// a hidden bar leaves goes to the cells.
TEST(GridWindow, ScrollBarsShowOnlyWhenTheCellsDoNotFit)
{
    CGridTestHost host(4, 3, 1, 600, 400);
    Fill(host.grid);
    // All 4 rows and 3 auto-sized columns fit, so neither bar shows.
    host.grid.AutoSizeColumns();
    EXPECT_FALSE(HasScrollBar(host.grid, WS_HSCROLL));
    EXPECT_FALSE(HasScrollBar(host.grid, WS_VSCROLL));

    host.grid.SetRowCount(200);
    EXPECT_FALSE(HasScrollBar(host.grid, WS_HSCROLL)) << "every column still fits";
    EXPECT_TRUE(HasScrollBar(host.grid, WS_VSCROLL));

    for (int col = 0; col < 3; ++col)
        host.grid.SetColumnWidth(col, 250);
    EXPECT_TRUE(HasScrollBar(host.grid, WS_HSCROLL));
    // SB_RIGHT scrolls as far right as it goes, so the first visible non-fixed column is no longer
    // 0.
    host.grid.SendMessage(WM_HSCROLL, SB_RIGHT);
    EXPECT_GT(host.grid.GetTopLeftNonFixedCell().col, 0);

    // Narrowed again: the bar goes and the table shows from its first column.
    for (int col = 0; col < 3; ++col)
        host.grid.SetColumnWidth(col, 60);
    EXPECT_FALSE(HasScrollBar(host.grid, WS_HSCROLL));
    // Once the bar is gone, the horizontal position goes back to column 0.
    EXPECT_EQ(host.grid.GetTopLeftNonFixedCell().col, 0);

    // Columns as wide as the whole grid fit while no vertical bar takes room.
    CRect client;
    host.grid.SetRowCount(4);
    host.grid.GetClientRect(&client);
    // With the other two columns at 60 each, the three columns together are exactly the client
    // width, which fits only because 4 rows need no vertical bar.
    host.grid.SetColumnWidth(0, client.Width() - 120);
    EXPECT_FALSE(HasScrollBar(host.grid, WS_HSCROLL));
    EXPECT_FALSE(HasScrollBar(host.grid, WS_VSCROLL));

    // Grown to the size of its cells, a grid that needed both bars needs
    // neither, though each alone would still not fit beside the other.
    host.grid.SetRowCount(40);
    for (int col = 0; col < 3; ++col)
        host.grid.SetColumnWidth(col, 250);
    // Three columns of 250 and 40 rows need both bars before the resize.
    ASSERT_TRUE(HasScrollBar(host.grid, WS_HSCROLL) && HasScrollBar(host.grid, WS_VSCROLL));
    int cellsHeight = 0;
    for (int row = 0; row < host.grid.GetRowCount(); ++row)
        cellsHeight += host.grid.GetRowHeight(row);
    CRect window;
    host.grid.GetWindowRect(&window);
    host.grid.GetClientRect(&client);
    // The frame is the window minus the client minus the bar shown now, so the size set below
    // makes the client exactly 750 wide, the three columns, and as tall as all the rows together,
    // once both bars are gone.
    const int cxFrame = window.Width() - client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyFrame = window.Height() - client.Height() - ::GetSystemMetrics(SM_CYHSCROLL);
    // Each bar on its own would still take room from the other direction, so both must be dropped
    // together for the cells to fit.
    host.grid.SetWindowPos(nullptr, 0, 0, 750 + cxFrame, cellsHeight + cyFrame, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(HasScrollBar(host.grid, WS_HSCROLL));
    EXPECT_FALSE(HasScrollBar(host.grid, WS_VSCROLL));
}

TEST(GridWindow, ALargeTablePaintsOnlyTheCellsInView)
{
    // 50001 rows are the heading plus rows 1 to 50000, so the last row holds "50000".
    CGridTestHost host(50001, 18, 1, 600, 400);
    for (int row = 1; row < host.grid.GetRowCount(); ++row)
        host.grid.SetItemText(row, 0, std::to_string(row).c_str());
    host.grid.Invalidate();
    host.grid.UpdateWindow();
    EXPECT_GT(host.displayRequests, 0);
    // The table has 18 times 50001 cells, so a count below 18 columns times 40 rows shows that
    // only about one window's worth was drawn.
    EXPECT_LT(host.displayRequests, 18 * 40) << "drawn: the cells of one window, not of the table";

    host.displayRequests = 0;
    // Scrolling to the bottom repaints only the new view, which now holds row 50000.
    host.grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    host.grid.UpdateWindow();
    EXPECT_LT(host.displayRequests, 18 * 40);
    CRect rect;
    // Row 50000's text is still there after the scroll.
    EXPECT_TRUE(host.grid.GetCellRect(50000, 0, &rect)) << "the last row is in view";
    EXPECT_EQ(host.grid.GetItemText(50000, 0), "50000");
}

TEST(GridWindow, RightClickAndTheMenuKeyAskTheParentForAContextMenu)
{
    CGridTestHost host(4, 3);
    const CPoint centre = host.CellCentre(2, 1);
    host.grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(centre.x, centre.y));
    host.grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    ASSERT_EQ(host.contextMenus.size(), 1u);
    CPoint screen = centre;
    host.grid.ClientToScreen(&screen);
    // A right click gives the parent one context menu request at the click point, turned into
    // screen coordinates.
    EXPECT_EQ(host.contextMenus[0], screen);

    host.grid.SetFocus();
    CGridTestHost::Key(VK_APPS);
    CGridTestHost::Pump();
    ASSERT_EQ(host.contextMenus.size(), 2u);
    // From the keyboard the request carries (-1, -1), the point WM_CONTEXTMENU uses for keyboard
    // requests.
    EXPECT_EQ(host.contextMenus[1], CPoint(-1, -1));
}

// A number wider than its column is drawn cut at the column's edge: the
// part in sight is the part a wide column shows, never "3..", which reads
// as another number.
TEST(GridWindow, ATextWiderThanItsCellIsDrawnClipped)
{
    CGridTestHost host(3, 3);
    Fill(host.grid);
    host.grid.SetItemText(1, 1, "36.25917");
    // Each reading first widens the column to 200 so both cases repaint from the same state, then
    // samples a strip 22 pixels wide, starting 2 pixels inside the cell's left edge and leaving 2
    // pixels at top and bottom.
    auto pixels = [&](int nWidth) {
        host.grid.SetColumnWidth(1, 200);
        host.grid.SetColumnWidth(1, nWidth);
        host.grid.Invalidate();
        host.grid.UpdateWindow();
        CRect cell;
        host.grid.GetCellRect(1, 1, &cell);
        std::vector<COLORREF> seen;
        HDC hDC = ::GetDC(host.grid);
        for (int y = cell.top + 2; y < cell.bottom - 2; ++y) {
            for (int x = cell.left + 2; x < cell.left + 24; ++x)
                seen.push_back(::GetPixel(hDC, x, y));
        }
        ::ReleaseDC(host.grid, hDC);
        return seen;
    };
    // At width 28 the strip, which ends 24 pixels into the cell, still lies wholly inside the
    // column, so it must match the wide column's pixels exactly: the start of the number, with no
    // dots.
    const std::vector<COLORREF> wide = pixels(200), narrow = pixels(28);
    ASSERT_FALSE(wide.empty());
    EXPECT_EQ(narrow, wide);
}
