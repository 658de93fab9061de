// Identifiers of the Report Viewer, its menu and its control.
#pragma once

// Dialog and menu
#define IDD_REPORT_VIEWER            164
#define IDR_REPORT_VIEWER_MENU       167

// The report text
#define IDC_REPORT_TEXT              1063

// Menu commands (Print is the framework's print command)
#define ID_REPORT_SAVE_AS            32792
#define ID_REPORT_EXIT               32794
#define ID_REPORT_PRINT              57607
