#include "app/data/CsvExport.h"

#include <cstdio>

#include "platform/grid/GridCtrl.h"

CsvExport WriteGridCsv(const CGridCtrl& grid, const char* path)
{
    FILE* pFile = std::fopen(path, "wt");  // text mode: CR LF line ends on Windows
    if (pFile == nullptr)
        return CsvExport::NotCreated;
    const int nRows = grid.GetRowCount();
    const int nColumns = grid.GetColumnCount();
    bool bWritten = true;
    for (int row = 0; row < nRows && bWritten; ++row) {
        if (row > 0)
            bWritten = std::fputc('\n', pFile) != EOF;
        for (int col = 0; col < nColumns && bWritten; ++col) {
            if (col > 0)
                bWritten = std::fputc(',', pFile) != EOF;
            bWritten = bWritten && std::fputs(grid.GetItemText(row, col), pFile) != EOF;
        }
    }
    // A full disk often shows only when the buffer goes out at the close.
    bWritten = std::fclose(pFile) == 0 && bWritten;
    return bWritten ? CsvExport::Written : CsvExport::NotWritten;
}
