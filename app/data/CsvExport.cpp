#include "data/CsvExport.h"

#include <cstdio>

#include "grid/GridCtrl.h"

bool WriteGridCsv(const CGridCtrl& grid, const char* path)
{
    FILE* pFile = std::fopen(path, "wt");  // text mode: CR LF line ends on Windows
    if (pFile == nullptr)
        return false;
    const int nRows = grid.GetRowCount();
    const int nColumns = grid.GetColumnCount();
    for (int row = 0; row < nRows; ++row) {
        if (row > 0)
            std::fputc('\n', pFile);
        for (int col = 0; col < nColumns; ++col) {
            if (col > 0)
                std::fputc(',', pFile);
            std::fputs(grid.GetItemText(row, col), pFile);
        }
    }
    std::fclose(pFile);
    return true;
}
