#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>

#include <cstring>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/UiDriver.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FileDialogSeam.h"

namespace {

const DWORD kFaulted = 70;

LONG CALLBACK EndOnAccessViolation(EXCEPTION_POINTERS* pException)
{
    if (pException->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        ::TerminateProcess(::GetCurrentProcess(), kFaulted);
    return EXCEPTION_CONTINUE_SEARCH;
}

// "framework_tests --system-save-as NAME": the system's Save As alone, with
// a file buffer and nMaxFile that agree, given the name and OK. Ends with
// kFaulted on an access violation, 0 when the dialog returns the name
// whole, 1 otherwise.
int SystemSaveAsMain(int argc, char** argv)
{
    if (argc != 3)
        return 1;
    ::AddVectoredExceptionHandler(1, &EndOnAccessViolation);
    char szFile[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof szFile / sizeof szFile[0];
    ofn.lpstrDefExt = "txt";
    ofn.lpstrFilter = "Text File (*.txt)\0*.txt\0";
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_SHAREAWARE | OFN_EXPLORER;
    CUiDriver ui;
    ui.Type("Save As", cmb13, argv[2]).Click("Save As", IDOK);
    const INT_PTR ok = ui.Run([&] { return static_cast<INT_PTR>(::GetSaveFileNameA(&ofn)); });
    return ok && std::strcmp(szFile, argv[2]) == 0 ? 0 : 1;
}

[[maybe_unused]] const bool kSystemSaveAsRegistered = RegisterTestProcessRole("--system-save-as", &SystemSaveAsMain);

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override { CFileDialogSeam::Arm(); }
    void TearDown() override { CFileDialogSeam::Disarm(); }
};

}  // namespace

TEST_F(FileDialog, TakesTheQueuedAnswersAndRecordsWhatItWasAsked)
{
    CTempFolder folder;
    const std::string chosen = folder.File("sale 12.zarnet");
    CFileDialogSeam::AnswerPath(chosen.c_str());
    CFileDialogSeam::AnswerCancel();

    CFileDialog save(FALSE, "zarnet", "sale 12.zarnet",
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHAREAWARE | OFN_NOREADONLYRETURN,
                     "Korvane Files (*.zarnet)|*.zarnet|All Files (*.*)|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_STREQ(save.GetPathName(), chosen.c_str());
    EXPECT_STREQ(save.GetFileName(), "sale 12.zarnet");
    EXPECT_STREQ(save.GetFileExt(), "zarnet");
    EXPECT_STREQ(save.GetFileTitle(), "sale 12");
    char current[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_EQ(lstrcmpiA(current, folder.Path().c_str()), 0) << "the dialog moves to the chosen file's folder";

    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    CFileDialog unanswered(TRUE);
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
    EXPECT_EQ(CFileDialogSeam::Unanswered(), 1);

    ASSERT_EQ(CFileDialogSeam::Requests().size(), 3u);
    const CFileDialogRequest& first = CFileDialogSeam::Requests()[0];
    EXPECT_FALSE(first.bOpenFileDialog);
    EXPECT_STREQ(first.strDefExt, "zarnet");
    EXPECT_STREQ(first.strFileName, "sale 12.zarnet");
    EXPECT_STREQ(first.strFilter, "Korvane Files (*.zarnet)|*.zarnet|All Files (*.*)|*.*||");
    EXPECT_EQ(first.dwFlags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHAREAWARE | OFN_NOREADONLYRETURN));
    EXPECT_TRUE(CFileDialogSeam::Requests()[1].bOpenFileDialog);
    ::SetCurrentDirectoryA("C:\\");
}

TEST_F(FileDialog, FilterBarsBecomeTheSystemsZeros)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Cruise Files (*.crz)|*.crz||");
    const char* filter = dlg.m_ofn.lpstrFilter;
    ASSERT_NE(filter, nullptr);
    EXPECT_STREQ(filter, "Cruise Files (*.crz)");
    EXPECT_STREQ(filter + 21, "*.crz");
    EXPECT_EQ(filter[27], '\0');
}

// The fault is Wine's: its Save As overruns a buffer of its own on a name
// beyond MAX_PATH even when the caller's buffer and nMaxFile agree (it
// reads an address made of the name's last characters), and returns one
// of 259 characters whole. CFileDialog stops a longer name before the
// dialog takes it (the Report Viewer's tests). Once the long name no longer
// faults, Wine copes and the guard could go.
TEST(SystemFileDialog, WinesSaveAsFaultsOnANameBeyondMaxPath)
{
    const struct {
        std::string name;
        DWORD exitCode;
    } cases[] = {
        {"C:\\" + std::string(252, 'M') + ".txt", 0},
        {"C:\\h2\\" + std::string(120, 'L') + "\\" + std::string(140, 'M') + ".txt", kFaulted},
    };
    char szExe[MAX_PATH];
    ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    for (const auto& c : cases) {
        std::string command = "\"" + std::string(szExe) + "\" --system-save-as " + c.name;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(
            ::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
        if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "the dialog's process did not end";
            ::TerminateProcess(process.hProcess, 1);
        }
        DWORD code = 0;
        ::GetExitCodeProcess(process.hProcess, &code);
        EXPECT_EQ(code, c.exitCode) << c.name.size() << " characters";
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
}
