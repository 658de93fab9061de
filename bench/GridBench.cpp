// Measures the grid with a large table, as the Data Editor uses it: fill
// 50,000 rows of 18 columns before the window opens, size the columns to
// their contents, show the window, scroll to the end, and read every cell
// back. Prints wall-clock and CPU time of each step (run it under Wine:
// wine64 grid_bench.exe).
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/BenchTimer.h"
#include "platform/framework/String.h"
#include "platform/grid/GridCtrl.h"

namespace {

constexpr int kRows = 50000;
constexpr int kCols = 18;

void PaintNow(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace

int main()
{
    // The texts an import writes, formatted once, so that the grid's own
    // cost is what is measured.
    std::vector<CString> texts(1000);
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i].Format("%6.1f", static_cast<double>(i) * 0.1);

    CGridCtrl grid;
    {
        CStep step("make 50,001 rows x 18 columns");
        grid.SetColumnCount(kCols);
        grid.SetRowCount(kRows + 1);
        grid.SetFixedRowCount(1);
    }
    {
        CStep step("write the 900,018 cell texts");
        CString heading;
        for (int col = 0; col < kCols; ++col) {
            heading.Format("Column%d", col);
            grid.SetItemText(0, col, heading);
        }
        for (int row = 1; row <= kRows; ++row) {
            for (int col = 0; col < kCols; ++col)
                grid.SetItemText(row, col, texts[static_cast<size_t>(row * kCols + col) % texts.size()]);
        }
    }

    HWND hHost = ::CreateWindowExA(0, "STATIC", "Grid Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                   nullptr, ::GetModuleHandleA(nullptr), nullptr);
    CWnd host;
    host.Attach(hHost);
    {
        CStep step("create the window and paint");
        grid.Create(CRect(0, 0, 780, 560), &host, 1019);
        PaintNow(grid);
    }
    {
        CStep step("AutoSize (every cell measured)");
        grid.AutoSize();
    }
    {
        CStep step("append the blank row");
        grid.InsertRow("0");
        grid.Refresh();
    }
    {
        CStep step("scroll to the end and paint");
        grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
        PaintNow(grid);
    }
    {
        CStep step("100 page-downs from the top, painting each");
        grid.SendMessage(WM_VSCROLL, SB_TOP);
        for (int i = 0; i < 100; ++i) {
            grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            PaintNow(grid);
        }
    }
    size_t characters = 0;
    {
        CStep step("read every cell back");
        for (int row = 1; row < grid.GetRowCount() - 1; ++row) {
            for (int col = 0; col < kCols; ++col)
                characters += static_cast<size_t>(grid.GetItemText(row, col).GetLength());
        }
    }
    std::printf("rows %d, characters read %zu, top row after scrolling %d\n", grid.GetRowCount(), characters,
                grid.GetTopLeftNonFixedCell().row);
    host.Detach();
    ::DestroyWindow(hHost);
    return 0;
}
