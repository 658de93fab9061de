#pragma once
// Writes every row of a grid, the heading and the blank row included, as
// comma-separated text: cells as they stand, no quoting, a line break
// between rows and none after the last.
class CGridCtrl;

enum class CsvExport {
    Written,
    NotCreated,  // the file could not be created; nothing was written
    NotWritten,  // a write or the close failed: the file holds only a part
};

CsvExport WriteGridCsv(const CGridCtrl& grid, const char* path);
