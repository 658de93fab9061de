#pragma once
// Writes every row of a grid, the heading and the blank row included, as
// comma-separated text: cells as they stand, no quoting, a line break
// between rows and none after the last.
class CGridCtrl;

// False when the file cannot be created.
bool WriteGridCsv(const CGridCtrl& grid, const char* path);
