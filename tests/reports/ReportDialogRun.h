#pragma once
// The Report dialog on a case file, as the main dialog opens it, for the
// tests that drive it.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/UiDriver.h"
#include "mk4.h"
#include "reports/ReportDlg.h"

// Runs the dialog on the case file at the path under the driver's script;
// a failed script fails the test.
inline void RunReportDialog(const std::string& path, CUiDriver& driver)
{
    c4_Storage storage(path.c_str(), 1);
    CReportDlg dlg;
    dlg.m_pStorage = &storage;
    driver.Run([&] { return dlg.DoModal(); });
    EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
}
