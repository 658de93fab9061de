#include "data_management/ViewGrid.h"

#include <vector>

#include "platform/grid/GridCtrl.h"

// Background of the ordinary cells.
static const COLORREF kCellBackground = RGB(255, 255, 224);

void FillGridFromView(CGridCtrl& grid, const c4_View& view, bool bEditable)
{
    const int nColumns = view.NumProperties();
    const int nRows = view.GetSize();
    grid.SetColumnCount(nColumns);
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

bool WriteGridToView(const CGridCtrl& grid, c4_View& view, c4_Storage& storage)
{
    // Emptied and refilled in memory, then one commit: a crash on the way
    // leaves the old rows or the new ones in the file, never none.
    view.SetSize(0);

    const int nColumns = grid.GetColumnCount();
    std::vector<c4_StringProp> props;  // each column's property, by its heading
    props.reserve(nColumns);
    for (int col = 0; col < nColumns; ++col)
        props.emplace_back(grid.GetItemText(0, col));

    // Rows 1 to count-2: neither the heading nor the blank row is stored.
    // Growing the view once and filling its cells adds the same rows as
    // adding them one by one, in a fraction of the time.
    const int nStored = grid.GetRowCount() - 2;
    if (nStored > 0) {
        view.SetSize(nStored);
        for (int i = 0; i < nStored; ++i) {
            const c4_RowRef target = view[i];
            for (int col = 0; col < nColumns; ++col)
                props[col](target) = grid.GetItemText(i + 1, col);
        }
    }
    return storage.Commit();
}
