// View Data opens large enough to read: every column as wide as its widest
// text among the heading and the first rows, and the window as large as the
// table needs within the work area, until the user sizes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/GridAccess.h"
#include "tests/ui/UiTest.h"
#include "data_management/ViewDataDlg.h"

namespace {

const char kViewData[] = "View Data";
// Profile section where the dialog keeps a size the user gave, as CX and CY.
const char kSection[] = "9f";
// A cell's text gets its width less the text margins and the grid line.
const int kCellPadding = 2 * 3 + 1;

// The columns of the stumps with their predicted values.
const std::vector<std::string> kStumpHeadings = {"Plot",    "StumpNum", "Species", "StumpDiam", "Count",      "EstProd",
                                                 "Dbhob",   "Totht",    "MerchHt", "TotCuft",   "GrsCuft",    "NetCuft",
                                                 "GrsBdft", "NetBdft",  "Cords",   "NlogsP",    "GrsTwdCuft", "MinDbh"};

std::vector<std::vector<std::string>> StumpRows(int n)
{
    std::vector<std::vector<std::string>> rows;
    char text[32];
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> cells = {std::to_string(i / 10 + 1), std::to_string(i + 1), "202"};
        std::snprintf(text, sizeof text, "%5.1f", 8.0 + i % 17);
        cells.push_back(text);
        cells.push_back("1");
        cells.push_back(i % 3 ? "01" : "02");
        for (size_t col = cells.size(); col < kStumpHeadings.size(); ++col) {
            std::snprintf(text, sizeof text, "%9.1f", (i + 1) * 37.3 * static_cast<double>(col));
            cells.push_back(text);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Measures the cell's text in pixels with the cell's own font on the grid's DC. The old object is
// selected back before the created font is deleted, because a font still selected into a DC must
// not be deleted.
int TextWidth(const CGridCtrl& grid, int row, int col)
{
    HDC hDC = ::GetDC(grid.GetSafeHwnd());
    HFONT hFont = ::CreateFontIndirectA(grid.GetItemFont(row, col));
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    const CString text = grid.GetItemText(row, col);
    SIZE extent = {};
    ::GetTextExtentPoint32A(hDC, text, text.GetLength(), &extent);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(grid.GetSafeHwnd(), hDC);
    return extent.cx;
}

// What the View Data window showed, read while it was open.
struct Opened {
    CRect window;
    CRect work;
    int cellsWidth = 0;  // all columns together
    int gridWidth = 0;   // the grid's client area
    bool hScroll = false;
    bool vScroll = false;
    std::string cut;  // columns narrower than a text of theirs
};

class ViewDataSize : public CUiTest {
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        // A null key deletes the whole section, so no test sees a size left by another.
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
    }
    void TearDown() override
    {
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
        CUiTest::TearDown();
    }

    // Queues one inspection and a close before running the dialog, so every measurement is taken
    // while the window exists; the result is returned after DoModal ends.
    Opened Open(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows)
    {
        CViewDataDlg dlg;
        FillGrid(dlg.m_Grid, headings, rows);
        Opened seen;
        ui.Inspect(kViewData, [&](HWND hDlg) {
              CGridCtrl& grid = GridOf(hDlg);
              ::GetWindowRect(hDlg, &seen.window);
              ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &seen.work, 0);
              CRect client;
              grid.GetClientRect(&client);
              seen.gridWidth = client.Width();
              const LONG style = ::GetWindowLongA(grid.GetSafeHwnd(), GWL_STYLE);
              seen.hScroll = (style & WS_HSCROLL) != 0;
              seen.vScroll = (style & WS_VSCROLL) != 0;
              // Row 0 is the heading, so 501 rows cover the heading and the first 500 data rows;
              // longer tables are not measured past them.
              const int measured = std::min(grid.GetRowCount(), 501);
              for (int col = 0; col < grid.GetColumnCount(); ++col) {
                  seen.cellsWidth += grid.GetColumnWidth(col);
                  for (int row = 0; row < measured; ++row) {
                      // A text counts as cut when it and the seven pixels of padding are wider
                      // than its column.
                      if (TextWidth(grid, row, col) + kCellPadding > grid.GetColumnWidth(col))
                          seen.cut += "'" + grid.GetItemText(row, col).str() + "' ";
                  }
              }
          }).Close(kViewData);
        Drive([&] { return dlg.DoModal(); });
        return seen;
    }
};

bool Inside(const CRect& rc, const CRect& area)
{
    return rc.left >= area.left && rc.top >= area.top && rc.right <= area.right && rc.bottom <= area.bottom;
}

}  // namespace

// Forty rows of the eighteen stump columns must fit without any scroll bar.
TEST_F(ViewDataSize, StumpDataOpensShowingEveryColumnWithNoTextCut)
{
    const Opened seen = Open(kStumpHeadings, StumpRows(40));
    EXPECT_EQ(seen.cut, "");
    // Every column in view, no room to spare and no scroll bar.
    EXPECT_EQ(seen.cellsWidth, seen.gridWidth);
    EXPECT_FALSE(seen.hScroll);
    EXPECT_FALSE(seen.vScroll);
    EXPECT_TRUE(Inside(seen.window, seen.work));
    // Sized by the dialog, not by the user: nothing is remembered.
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "CX", 0), 0U);
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "CY", 0), 0U);
}

// One row mixes a long phrase, an empty cell, long decimals and numbers with leading or trailing
// blanks; every column, blanks included, must fit its text.
TEST_F(ViewDataSize, ReviewTableColumnsFitTheirNumbers)
{
    const std::vector<std::string> headings = {"Depend", "Species", "Prod", "ModelList", "Model",
                                               "Sample", "R2",      "Mse",  "B0",        "B1",
                                               "B2",     "Minx",    "Maxx", "Minsaw",    "Nonsaw"};
    const std::vector<std::string> row = {"Merch Cubic Volume Gross Secondary",
                                          "202",
                                          "01",
                                          "",
                                          "Quadratic",
                                          "57",
                                          "0.9123",
                                          "14815.05469",
                                          "-12.345678",
                                          "1.234567",
                                          "0.085123",
                                          "  6.5",
                                          "31.0",
                                          "7.0  ",
                                          "3.0  "};
    const Opened seen = Open(headings, {row, row});
    EXPECT_EQ(seen.cut, "");
    EXPECT_EQ(seen.cellsWidth, seen.gridWidth);
    EXPECT_FALSE(seen.hScroll);
}

// Sixty columns by 3000 rows need more than the work area both ways, so the window takes all of it
// and the grid scrolls both ways.
TEST_F(ViewDataSize, AWideLongTableFillsTheWorkAreaAndItsRowsScroll)
{
    std::vector<std::string> headings;
    for (int col = 0; col < 60; ++col)
        headings.push_back("Column" + std::to_string(col));
    const std::vector<std::vector<std::string>> rows(3000, std::vector<std::string>(60, "  12345.6"));
    const Opened seen = Open(headings, rows);
    EXPECT_EQ(seen.cut, "");
    EXPECT_EQ(seen.window.Width(), seen.work.Width());
    EXPECT_EQ(seen.window.Height(), seen.work.Height());
    EXPECT_TRUE(Inside(seen.window, seen.work));
    EXPECT_TRUE(seen.hScroll);
    EXPECT_TRUE(seen.vScroll);
}

// The rows of a long table scroll; its columns, which fit, do not.
TEST_F(ViewDataSize, ALongTableWhoseColumnsFitScrollsOnlyItsRows)
{
    // The same eighteen columns with 3000 rows: the height no longer fits, so the rows scroll
    // while the columns still fill the grid exactly.
    const Opened seen = Open(kStumpHeadings, StumpRows(3000));
    EXPECT_EQ(seen.cut, "");
    EXPECT_EQ(seen.cellsWidth, seen.gridWidth);
    EXPECT_FALSE(seen.hScroll);
    EXPECT_TRUE(seen.vScroll);
    EXPECT_TRUE(Inside(seen.window, seen.work));
}

// A remembered 500 by 400 wins over the size the table would need, yet each column is still as
// wide as its text.
TEST_F(ViewDataSize, ASizeTheUserGaveIsKept)
{
    AfxGetApp()->WriteProfileInt(kSection, "CX", 500);
    AfxGetApp()->WriteProfileInt(kSection, "CY", 400);
    const Opened seen = Open(kStumpHeadings, StumpRows(40));
    EXPECT_EQ(seen.window.Size(), CSize(500, 400));
    EXPECT_EQ(seen.cut, "");  // the columns are sized all the same

    // The user sizes it once: the next window opens at that size.
    CViewDataDlg dlg;
    FillGrid(dlg.m_Grid, kStumpHeadings, StumpRows(5));
    CUiDriver driver;
    // Resizing through SetWindowPos while keeping the position, as dragging a border would; the
    // profile holds the new size once the dialog has closed.
    driver
        .Inspect(kViewData, [](HWND hDlg) { ::SetWindowPos(hDlg, nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER); })
        .Close(kViewData);
    driver.Run([&] { return dlg.DoModal(); });
    EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "CX", 0), 640U);
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "CY", 0), 480U);
}
