// Identifiers of the regression dialogs and their controls.
#pragma once

// Dialogs
#define IDD_REGRESSION_MAIN          155

// Regression Analysis main page
#define IDC_TOPWOOD_HELP             1025
#define IDC_REVIEW_TABLE             1027
#define IDC_SPECIES_PRODUCT          1028
#define IDC_TREE_COUNT               1029
#define IDC_VARIABLE                 1030
#define IDC_TOPWOOD                  1031
#define IDC_NONSAW                   1032
#define IDC_MINSAW_SPIN              1046
#define IDC_NONSAW_SPIN              1047
#define IDC_MINSAW                   1048
