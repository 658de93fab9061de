// Identifiers of the Regression Results dialog and its controls.
#pragma once

// These controls belong only to the Regression Results dialog, so their numbers may repeat those
// of other dialogs: 1032 also names IDC_NONSAW on the Regression Analysis page.
#define IDD_REGRESSION_RESULTS       157

#define IDC_RESULTS_QUADRATIC        1032
#define IDC_RESULTS_PLOT_ALL         1033
#define IDC_RESULTS_LINEAR_R2        1034
#define IDC_RESULTS_LINEAR_MSE       1035
#define IDC_RESULTS_QUAD_MSE         1036
#define IDC_RESULTS_QUAD_R2          1037
#define IDC_RESULTS_LINEAR           1038
#define IDC_RESULTS_LOG              1039
#define IDC_RESULTS_LOG_MSE          1040
#define IDC_RESULTS_LOG_R2           1041
#define IDC_RESULTS_POWER            1042
#define IDC_RESULTS_POWER_MSE        1043
#define IDC_RESULTS_POWER_R2         1044
#define IDC_RESULTS_CHART            1045
