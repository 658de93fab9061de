// Identifiers of the data-management dialogs, their menus and controls.
#pragma once

// Dialogs
#define IDD_DATA_MANAGEMENT          145
#define IDD_DATA_EDITOR              151
#define IDD_SAMPLING_DESIGN          153
#define IDD_VIEW_DATA                159

// Menus
#define IDR_DATA_MANAGEMENT_MENU     150
#define IDR_DATA_EDITOR_MENU         152
#define IDR_VIEW_DATA_MENU           163

// Data Management dialog
#define IDC_STUMP_DATA               1015
#define IDC_COMPARISON_CRUISE        1017

// Grid of the Data Editor and View Data
#define IDC_DATA_GRID                1019

// Sampling design dialog
#define IDC_HUNDRED_PERCENT          1020
#define IDC_TALLY_METHOD             1021
#define IDC_FIXED_PLOT               1022
#define IDC_PLOT_SIZE                1023
#define IDC_ACRES                    1024

// Menu commands
#define ID_GRID_ADD_ROW              32773
#define ID_GRID_DELETE_ROW           32774
#define ID_GRID_COPY                 32775
#define ID_GRID_CUT                  32776
#define ID_GRID_PASTE                32777
#define ID_GRID_PRINT                32778
#define ID_GRID_EXIT                 32779
#define ID_IMPORT_CSV10              32784
#define ID_RIGHT_CLICK_HINT          32785
#define ID_IMPORT_CRUISE_OBJECT      32786
#define ID_EXPORT_CSV                32787
#define ID_EDIT_STUMP_METHOD         32788
#define ID_VIEW_EXPORT_CSV           32791
