#pragma once
// The numbers of a case file's text cells, read and written the one way
// every subsystem uses. A text that is not a number reads as 0, as the
// run-time library's atof gives it; so do "nan", "inf" and values beyond the
// range of a float, which no cell of ours ever holds and which would
// otherwise spread through every fit and every sum of a report.

// The cell's number in single precision; 0 for a null text.
float ReadCellNumber(const char* pszText);
