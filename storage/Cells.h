// Reading and writing cells of any sequence in a requested type, copying
// rows between views, and the ordering of values.
#ifndef KORVANE_STORAGE_CELLS_H
#define KORVANE_STORAGE_CELLS_H

#include <string>

#include "Sequence.h"
#include "Text.h"

namespace mk {

int64_t ReadInt(const c4_Sequence& s, int row, int col);
double ReadReal(const c4_Sequence& s, int row, int col);
// Text of a cell; numbers are formatted into `scratch`.
Bytes ReadBytes(const c4_Sequence& s, int row, int col, std::string& scratch);

void WriteInt(c4_Sequence& s, int row, int col, int64_t v);
void WriteReal(c4_Sequence& s, int row, int col, double v);
void WriteBytes(c4_Sequence& s, int row, int col, const char* data, size_t size);

// Copies one cell; the types of the two columns may differ.
void CopyCell(const c4_Sequence& src, int srow, int scol, c4_Sequence& dst, int drow, int dcol);

// Inserts rows [from, from+count) of `src` at `at` in `dst`, matching
// columns by name. With `addMissing`, columns that `dst` lacks are added.
void CopyRows(const c4_Sequence& src, int from, int count, c4_Sequence& dst, int at, bool addMissing);

// Sets row `drow` of `dst` from row `srow` of `src`: columns present in
// `src` are copied, all others reset to their defaults.
void AssignRow(const c4_Sequence& src, int srow, c4_Sequence& dst, int drow);

// Order of two cells of columns of the same type, as the sorts use it:
// strings without regard to ASCII case.
int CompareCells(const c4_Sequence& a, int arow, int acol, const c4_Sequence& b, int brow, int bcol);

// Compares a cell with the default value of its type.
int CompareWithDefault(const c4_Sequence& a, int row, int col);

}  // namespace mk

#endif
