/*
 * Joins the grid's cells row by row, with a comma between cells and a line feed between rows. It
 * hands the text to SaveTextFile and maps that call's three outcomes onto CsvExport.
 */
#include "data_management/CsvExport.h"

#include <string>

#include "platform/framework/FileSave.h"
#include "platform/grid/GridCtrl.h"

CsvExport WriteGridCsv(const CGridCtrl& grid, const char* path)
{
    const int nRows = grid.GetRowCount();
    const int nColumns = grid.GetColumnCount();
    std::string text;
    for (int row = 0; row < nRows; ++row) {
        // A separator goes before every row but the first, so the text ends without a line break.
        if (row > 0)
            text += '\n';
        for (int col = 0; col < nColumns; ++col) {
            if (col > 0)
                text += ',';
            text += static_cast<const char*>(grid.GetItemText(row, col));
        }
    }
    // Text mode: CR LF line ends. An existing file is replaced whole or not at all.
    switch (SaveTextFile(path, text.data(), text.size())) {
    case FileSave::NotCreated:
        return CsvExport::NotCreated;
    case FileSave::NotWritten:
        return CsvExport::NotWritten;
    case FileSave::Saved:
        break;
    }
    return CsvExport::Written;
}
