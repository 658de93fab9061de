/*
 * Prints grids to a test printer installed for the suite and checks the pages and text that come
 * out. CPrintDialogSeam answers the print dialog with a printer name or a cancel and records each
 * request. Printer() reports the page count and printed text of the installed printer. FillStumps
 * builds a heading row over numbered rows, so a test can compare how often a heading or cell
 * appears with the number of pages. The tests cover rows spread over pages with repeated headings
 * and "Page i of n", wide columns spread over pages, and Print's result on a cancel, an unknown
 * printer and a failing spool.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/grid/GridTestHost.h"
#include "tests/support/PrintTest.h"

namespace {

int Occurrences(const std::string& text, const std::string& part)
{
    // Counts overlapping matches by searching again one character past each hit: "aaa" holds "aa"
    // twice, at 0 and 1.
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class GridPrint : public CPrintTest {
protected:
    // Installed once for every test of the suite.
    static void SetUpTestSuite() { InstallPrinter("Grid Test Printer", "LPT2:"); }
};

// Heading row "Plot", "Species", "StumpDiam" and rows of "P<row>", "S<row>", "<row>.5".
void FillStumps(CGridCtrl& grid, int nRows)
{
    grid.SetColumnCount(3);
    // One row more than nRows, for the headings in row 0.
    grid.SetRowCount(nRows + 1);
    grid.SetFixedRowCount(1);
    grid.SetItemText(0, 0, "Plot");
    grid.SetItemText(0, 1, "Species");
    grid.SetItemText(0, 2, "StumpDiam");
    for (int row = 1; row <= nRows; ++row) {
        grid.SetItemText(row, 0, ("P" + std::to_string(row)).c_str());
        grid.SetItemText(row, 1, ("S" + std::to_string(row)).c_str());
        grid.SetItemText(row, 2, (std::to_string(row) + ".5").c_str());
    }
    // Sized after all the text is in, so the sizes reflect the filled cells.
    grid.AutoSize();
}

}  // namespace

TEST_F(GridPrint, EveryCellIsPrintedPageByPageUnderTheHeadings)
{
    // Starts empty; FillStumps sets the shape.
    CGridTestHost host(0, 0);
    FillStumps(host.grid, 150);
    CPrintDialogSeam::AnswerPrinter(Printer().Name().c_str());
    host.grid.Print();

    ASSERT_TRUE(Printer().HasOutput());
    const int pages = Printer().PageCount();
    EXPECT_GE(pages, 2) << "150 rows do not fit one page";
    const std::string text = Printer().PrintedText();
    for (const char* cell : {"P1", "S1", "1.5", "P75", "P150", "S150", "150.5"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell;
    // "StumpDiam" appears only in the heading row, so its count equals the pages exactly when
    // every page starts with the headings.
    EXPECT_EQ(Occurrences(text, "StumpDiam"), pages) << "the heading row starts every page";
    EXPECT_EQ(Occurrences(text, "P150"), 1);
    const std::string last = "Page " + std::to_string(pages) + " of " + std::to_string(pages);
    EXPECT_NE(text.find("Page 1 of " + std::to_string(pages)), std::string::npos);
    EXPECT_NE(text.find(last), std::string::npos);

    // A single request, for printing rather than print setup only.
    ASSERT_EQ(CPrintDialogSeam::Requests().size(), 1u);
    EXPECT_FALSE(CPrintDialogSeam::Requests()[0].bPrintSetupOnly);
}

TEST_F(GridPrint, ColumnsBeyondThePageWidthGoOntoFurtherPages)
{
    CGridTestHost host(2, 12);
    for (int col = 0; col < 12; ++col) {
        host.grid.SetItemText(0, col, ("Head" + std::to_string(col)).c_str());
        host.grid.SetItemText(1, col, ("Value" + std::to_string(col)).c_str());
        // 12 columns of 150 give 1800 in all.
        host.grid.SetColumnWidth(col, 150);  // twelve of them are wider than a page
    }
    CPrintDialogSeam::AnswerPrinter(Printer().Name().c_str());
    host.grid.Print();

    EXPECT_GE(Printer().PageCount(), 2);
    const std::string text = Printer().PrintedText();
    // Each value is counted only when a line feed or space follows it, so "Value1" does not match
    // inside "Value10" or "Value11". A total of 1 means the column was printed exactly once.
    for (int col = 0; col < 12; ++col)
        EXPECT_EQ(Occurrences(text, "Value" + std::to_string(col) + "\n") +
                      Occurrences(text, "Value" + std::to_string(col) + " "),
                  1)
            << col;
}

TEST_F(GridPrint, CancelOrAPrinterThatCannotPrintPrintsNothing)
{
    CGridTestHost host(0, 0);
    FillStumps(host.grid, 3);
    CPrintDialogSeam::AnswerCancel();
    // Print returns TRUE on a cancel and prints nothing.
    EXPECT_TRUE(host.grid.Print()) << "a cancel is no failure";
    EXPECT_FALSE(Printer().HasOutput());

    CPrintDialogSeam::AnswerPrinter("No Such Printer");  // the print dialog cancels, as its own would
    EXPECT_TRUE(host.grid.Print());
    EXPECT_FALSE(Printer().HasOutput());

    // The spooler of a port that writes to a full disk fails the document's end.
    const CTestPrinter full = CTestPrinter::Failing("Grid Full Printer", "LPT4:", "/dev/full");
    ASSERT_TRUE(full.IsInstalled()) << full.Error();
    CPrintDialogSeam::AnswerPrinter(full.Name().c_str());
    // Only the failing spool makes Print return FALSE.
    EXPECT_FALSE(host.grid.Print());
    // Three rows under the heading, as FillStumps left them.
    EXPECT_EQ(host.grid.GetRowCount(), 4) << "the grid is left as it was";
}
