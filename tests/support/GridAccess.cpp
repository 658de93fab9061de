/*
 * Lets tests read and fill the grid of a running grid dialog. GridOf finds the dialog object
 * behind a window handle. GridRows and GridHeadings copy cell texts out, and FillGrid builds an
 * in-memory view of string columns and passes it to FillGridFromView.
 */
#include "tests/support/GridAccess.h"

#include "data_management/ViewGrid.h"
#include "mk4.h"

CGridCtrl& GridOf(HWND hDlg)
{
    // A reference dynamic_cast throws std::bad_cast when the window's object is not a CGridDlg,
    // rather than returning null.
    return dynamic_cast<CGridDlg&>(*CWnd::FromHandlePermanent(hDlg)).m_Grid;
}

std::vector<std::vector<std::string>> GridRows(const CGridCtrl& grid)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            cells.push_back(grid.GetItemText(row, col).str());
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::string> GridHeadings(const CGridCtrl& grid)
{
    std::vector<std::string> headings;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        headings.push_back(grid.GetItemText(0, col).str());
    return headings;
}

void FillGrid(CGridCtrl& grid, const std::vector<std::string>& headings,
              const std::vector<std::vector<std::string>>& rows)
{
    c4_View view;
    for (const std::string& name : headings)
        view.AddProperty(c4_StringProp(name.c_str()));
    for (const auto& cells : rows) {
        c4_Row row;
        for (size_t col = 0; col < headings.size(); ++col)
            c4_StringProp(headings[col].c_str())(row) = cells[col].c_str();
        view.Add(row);
    }
    FillGridFromView(grid, view, true);
}

const std::vector<std::string> kTreeHeadings = {"TreeNum",  "Species", "Prod",    "StumpDiam", "Dbhob",   "Tht",
                                                "MerchHt",  "TotCuft", "GrsCuft", "NetCuft",   "GrsBdft", "NetBdft",
                                                "TwdCubic", "TwdBdft", "Cords",   "TwdCords",  "NlogsP",  "NlogsS"};
