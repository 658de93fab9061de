// Identifiers of the Report dialog and its controls.
#pragma once

// Dialogs
#define IDD_REPORT_DIALOG            160

// Report dialog
#define IDC_VIEW_PREDICTED_VALUES    1002
#define IDC_MAKE_REPORTS             1004
