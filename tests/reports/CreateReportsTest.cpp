// The main dialog's Create Reports button opens the Report dialog on the
// open case and releases the case when it closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/GridAccess.h"
#include "program/MainApp.h"
#include "program/MainDlg.h"
#include "tests/support/ReportCases.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "resources/reports_resource.h"
#include "resources/resource.h"

// The program's own application object, as in the real program.
CMainApp theApp;

namespace {

const char kMain[] = "Korvane Program         Version 2016-03-14";

class CreateReports : public CUiTest {
protected:
    CTempFolder folder;
};

TEST_F(CreateReports, TheReportDialogWorksOnTheOpenCase)
{
    const std::string path = folder.File("reports.zarnet");
    ReportCase c;
    c.stumps = {{"1", "1", "DF", "14.0", "2"}};
    c.models = {{"DBH", "DF", "", "Linear", 1.0, 0.5, 0, 4.0, 30.0}};
    WriteReportCase(path, c);
    CFileDialogSeam::AnswerPath(path.c_str());

    CMainDlg main;
    ui.Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox(IDOK)  // the greeting
        .Click(kMain, IDC_CREATE_REPORTS)
        .Click("Report Dialog", IDC_VIEW_PREDICTED_VALUES)
        .Inspect(
            "View Data",
            [](HWND hDlg) {
                const Rows shown = GridRows(GridOf(hDlg));
                ASSERT_EQ(shown.size(), 3u);
                EXPECT_EQ(shown[1], (std::vector<std::string>{"1", "1", "DF", "14.0", "2", "01", "  8.0", "  7.0"}));
            })
        .Close("View Data")
        .Click("Report Dialog", IDCANCEL)
        .Click(kMain, IDC_DONE);
    Drive([&] { return main.DoModal(); });
    EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), "Report Dialog"), 1);
    EXPECT_EQ(ReadRows(path, "StumpPredict").size(), 1u);
    // Its storage was released on return: the case opens exclusively again.
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(hFile, INVALID_HANDLE_VALUE);
    ::CloseHandle(hFile);
}

}  // namespace
