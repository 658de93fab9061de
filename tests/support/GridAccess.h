#pragma once
// Reaching the grid of a running grid dialog from a test step.
#include <windows.h>

#include <string>
#include <vector>

#include "data_management/GridDlg.h"

CGridCtrl& GridOf(HWND hDlg);
// Every row of the grid, heading and blank row included.
std::vector<std::vector<std::string>> GridRows(const CGridCtrl& grid);
// The texts of row 0.
std::vector<std::string> GridHeadings(const CGridCtrl& grid);
// Fills the grid as the callers do, from a view (held in memory) of text
// columns with these names and rows.
void FillGrid(CGridCtrl& grid, const std::vector<std::string>& headings,
              const std::vector<std::vector<std::string>>& rows = {});
extern const std::vector<std::string> kTreeHeadings;
