#pragma once
// Identifiers of the dialog that holds a grid from a template.
#define IDD_GRID_TEST 9100
#define IDC_GRID_TEST 1019
