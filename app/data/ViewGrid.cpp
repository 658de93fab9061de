/*
 * Copies between a c4_View and a grid as text. FillGridFromView writes the property names into
 * fixed row 0 and each view row below them; WriteGridToView stores the grid's rows back under the
 * property named by each heading.
 */
#include "data/ViewGrid.h"

#include <vector>

#include "grid/GridCtrl.h"

// Background of the ordinary cells.
static const COLORREF kCellBackground = RGB(255, 255, 224);

void FillGridFromView(CGridCtrl& grid, const c4_View& view, bool bEditable)
{
    const int nColumns = view.NumProperties();
    const int nRows = view.GetSize();
    grid.SetColumnCount(nColumns);
    // One heading row plus one grid row per view row; no blank row is added here.
    grid.SetRowCount(nRows + 1);
    grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(kCellBackground);
    grid.SetEditable(bEditable ? TRUE : FALSE);

    std::vector<c4_StringProp> props;
    props.reserve(nColumns);
    for (int col = 0; col < nColumns; ++col) {
        const char* name = view.NthProperty(col).Name();
        props.emplace_back(name);
        grid.SetItemText(0, col, name);
    }
    for (int row = 0; row < nRows; ++row) {
        const c4_RowRef source = view[row];
        for (int col = 0; col < nColumns; ++col)
            grid.SetItemText(row + 1, col, props[col](source));
    }
    grid.SetFixedRowCount(1);
}

void WriteGridToView(const CGridCtrl& grid, c4_View& view, c4_Storage& storage)
{
    // The view is emptied and committed before any grid row is stored.
    view.SetSize(0);
    storage.Commit();

    const int nColumns = grid.GetColumnCount();
    std::vector<c4_StringProp> props;  // each column's property, by its heading
    props.reserve(nColumns);
    for (int col = 0; col < nColumns; ++col)
        props.emplace_back(grid.GetItemText(0, col));

    // With 4 grid rows, rows 1 and 2 are stored; with only the heading and the blank row, none
    // are.
    const int nLastStored = grid.GetRowCount() - 2;  // the blank row is not stored
    for (int row = 1; row <= nLastStored; ++row) {
        c4_Row record;
        for (int col = 0; col < nColumns; ++col)
            props[col](record) = grid.GetItemText(row, col);
        view.Add(record);
    }
    storage.Commit();
}
