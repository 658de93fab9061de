#pragma once
// Identifiers of the resizable dialog the tests run.
#define IDD_RESIZABLE_TEST 9100
#define IDC_TEST_STRETCH   9101
#define IDC_TEST_CORNER    9102
#define IDC_TEST_CENTRED   9103
#define IDC_TEST_BOTTOM    9104
