#pragma once
// Moves the rows of a view into a grid and back. Row 0 of the grid holds the
// property names, rows 1..n the view's rows, and the last row is the blank
// row that the dialogs append and that is never stored.
#include "mk4.h"

class CGridCtrl;

// Fills the grid from the view (before the grid dialog runs).
void FillGridFromView(CGridCtrl& grid, const c4_View& view, bool bEditable);

// Replaces the view's rows by grid rows 1 to count-2 (by the heading names;
// columns the grid does not show are left empty) and commits them in one
// commit. False when the commit failed: the rows are then in the storage's
// memory only.
bool WriteGridToView(const CGridCtrl& grid, c4_View& view, c4_Storage& storage);
