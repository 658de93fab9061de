#pragma once
// Writes every row of a grid, the heading and the blank row included, as
// comma-separated text: cells as they stand, no quoting, a line break
// between rows and none after the last. An existing file is replaced in one
// step, or left as it was when the new one cannot be written.
class CGridCtrl;

enum class CsvExport {
    Written,
    NotCreated,  // the file could not be created; nothing was written
    NotWritten,  // writing failed: an existing file of that name is unchanged
};

CsvExport WriteGridCsv(const CGridCtrl& grid, const char* path);
