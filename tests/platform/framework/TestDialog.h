#pragma once
// Identifiers of the small dialog the framework tests run.
#define IDD_FRAMEWORK_TEST 9000
#define IDC_TEST_NUMBER    9001
#define IDC_TEST_TEXT      9002
#define IDC_TEST_CHECK     9003
#define IDC_TEST_BUTTON    9004
#define IDM_TEST_MENU      9010
#define IDM_TEST_COMMAND   9011
#define IDD_CONTROLS_TEST  9020
#define IDC_TEST_LIST      9021
#define IDC_TEST_BUDDY     9022
#define IDC_TEST_SPIN      9023
