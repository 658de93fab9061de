// Identifiers of the program's resources and of their controls.
#pragma once

// Dialogs
#define IDD_ABOUTBOX              100
// The main dialog that holds the buttons numbered 1000 to 1005 below.
#define IDD_KORVANE_DIALOG        102
#define IDD_NEW_CASE              144
#define IDD_QUESTION              154

// Strings
#define IDS_ABOUTBOX              101

// Icons
#define IDR_MAINFRAME             128
#define IDI_OPEN_STUDY            129
#define IDI_CREATE_REPORTS        130
#define IDI_DATA_MANAGEMENT       131
#define IDI_REGRESSION_ANALYSIS   132
#define IDI_NEW_STUDY             133

// System menu
#define IDM_ABOUTBOX              0x0010

// Main dialog
#define IDC_OPEN_STUDY            1000
#define IDC_NEW_STUDY             1001
// 1002 and 1004 also name IDC_VIEW_PREDICTED_VALUES and IDC_MAKE_REPORTS in the Report dialog,
// which is a different dialog.
#define IDC_DATA_MANAGEMENT       1002
#define IDC_REGRESSION_ANALYSIS   1003
#define IDC_CREATE_REPORTS        1004
#define IDC_DONE                  1005

// New case dialog
#define IDC_CASE_NAME             1009
#define IDC_CALENDAR_YEAR         1010
#define IDC_REGION                1011
#define IDC_FOREST                1012
#define IDC_DISTRICT              1013
#define IDC_SAVE                  1014
// 1064 sits outside this dialog's run from 1009 to 1014, just above IDC_REPORT_TEXT's 1063.
#define IDC_DESCRIPTION           1064

// Question dialog
#define IDC_REPLACE               1025
#define IDC_QUESTION_TEXT         1026

#ifndef IDC_STATIC
// -1 is the usual identifier for labels that no code addresses; the guard keeps any earlier
// definition.
#define IDC_STATIC                (-1)
#endif
