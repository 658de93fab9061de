/*
 * Checks that Open Study refuses files that are no case, cannot be found, are held by another
 * program or sit on network or CD-ROM drives, and that CanCreate of the file tools judges new
 * paths. Each refusal goes through ExpectRefused, which opens a good case first, offers the
 * refused path as the second file-dialog answer, and then checks for one refusal box, disabled
 * case buttons, no stored case path and unchanged file bytes.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseFiles.h"
#include "workspace/FileTools.h"
#include "program/MainDlg.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "resources/resource.h"

namespace {

const char kMain[] = "Korvane Program         Version 2016-03-14";

std::string NotValid(const std::string& path)
{
    // Message for a file the program cannot read as a case; built from the path, so each refusal
    // expects its own text.
    return "The File:\n\n'" + path + "'\n\n Is Not a Valid Korvane File";
}

// One refusal: a name for the failure trace, the path to offer, and the expected box text and
// title.
struct Refusal {
    const char* name;
    std::string path;
    std::string text;
    const char* title;
};

class OpenStudy : public CUiTest {
protected:
    // Opens a good case first, so that the refusal has buttons to disable.
    void ExpectRefused(const Refusal& r)
    {
        // Tags failures with the refusal's name, since one test calls this for several refusals.
        SCOPED_TRACE(r.name);
        const std::string good = folder.File("good.zarnet");
        // Rewritten on every call, so each refusal starts from the same good case.
        WriteCase(good, {"Good"});
        CFileDialogSeam::AnswerPath(good.c_str());
        CFileDialogSeam::AnswerPath(r.path.c_str());
        // Read before the run, to show afterwards that the refusal wrote nothing.
        const std::string before = ReadFileBytes(r.path);

        CMainDlg dlg;
        CUiDriver script;
        script.Click(kMain, IDC_OPEN_STUDY)
            .AnswerBox(IDOK)  // the greeting
            .Click(kMain, IDC_OPEN_STUDY)
            .AnswerBox(r.text.c_str(), r.title, MB_ICONSTOP, IDOK)
            .Inspect(kMain,
                     [](HWND hDlg) {
                         for (int id : {IDC_DATA_MANAGEMENT, IDC_REGRESSION_ANALYSIS, IDC_CREATE_REPORTS})
                             EXPECT_FALSE(CUiDriver::IsEnabled(hDlg, id));
                     })
            .Click(kMain, IDC_DONE);
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        // The greeting for the good case plus the one refusal.
        EXPECT_EQ(script.Boxes().size(), 2u) << "exactly one message per refusal";
        EXPECT_TRUE(dlg.m_strCasePath.IsEmpty());
        EXPECT_EQ(ReadFileBytes(r.path), before) << "a refused file stays as it was";
    }

    CTempFolder folder;
};

}  // namespace

TEST_F(OpenStudy, RefusesFilesThatAreNoCaseOrCannotBeOpened)
{
    const std::string empty = folder.File("empty.zarnet");
    // Zero bytes: a file that exists but holds nothing.
    WriteFileBytes(empty, "");
    const std::string text = folder.File("notes.zarnet");
    WriteFileBytes(text, "Stump 1, 12.5 inches\r\nStump 2, 14.0 inches\r\n");
    const std::string damaged = folder.File("damaged.zarnet");
    WriteCase(damaged, {"Damaged"});
    std::string bytes = ReadFileBytes(damaged);
    // Keeping half the bytes leaves a real case start that is cut short.
    WriteFileBytes(damaged, bytes.substr(0, bytes.size() / 2));
    // Never written, so it is not found.
    const std::string missing = folder.File("missing.zarnet");
    // The folder is never created, so the path itself is bad.
    const std::string badPath = folder.File("no folder\\x.zarnet");

    const Refusal refusals[] = {
        {"zero bytes", empty, NotValid(empty), "ERROR"},
        {"no storage", text, NotValid(text), "ERROR"},
        {"cut short", damaged, NotValid(damaged), "ERROR"},
        {"missing", missing, "The File " + missing + " was not found.", "File Error"},
        {"bad path", badPath, "Bad Path.\nThe File " + badPath + " was not found.", "File Error"},
    };
    for (const Refusal& r : refusals)
        ExpectRefused(r);
}

TEST_F(OpenStudy, RefusesACaseThatAnotherProgramHoldsOpen)
{
    const std::string path = folder.File("held.zarnet");
    WriteCase(path, {"Held"});
    // Others may still read but not write, so the program's open for update fails.
    HANDLE hHeld = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    ExpectRefused(
        {"held", path, "The File " + path + " is in use by another application.\nFile Not Openned.", "File Error"});
    ::CloseHandle(hHeld);
}

TEST_F(OpenStudy, RefusesCasesOnNetworkAndCdRomDrives)
{
    // Wine's mount manager may still be starting when tests run side by side;
    // until it answers, every drive reads as fixed.
    for (int i = 0; i < 100 && ::GetDriveTypeA("N:\\") != DRIVE_REMOTE; ++i)
        ::Sleep(100);
    // The drive letters come from the test setup; without them the two refusals below cannot be
    // reached.
    ASSERT_EQ(::GetDriveTypeA("N:\\"), static_cast<UINT>(DRIVE_REMOTE)) << "the test prefix maps N: as a network drive";
    ASSERT_EQ(::GetDriveTypeA("R:\\"), static_cast<UINT>(DRIVE_CDROM)) << "the test prefix maps R: as a CD-ROM";
    // Folders are made on the drives themselves, outside the temporary folder, and removed at the
    // end.
    const std::string network = CTempFolder::MakeUnique("N:");
    const std::string cdrom = CTempFolder::MakeUnique("R:");
    const std::string onNetwork = network + "\\case.zarnet";
    const std::string onCdRom = cdrom + "\\case.zarnet";
    WriteCase(onNetwork, {"Remote"});
    WriteCase(onCdRom, {"Disc"});

    ExpectRefused({"network", onNetwork,
                   "Network Drive Found!\nCannot update Cruise Objects across a network connection.\n"
                   "Please copy file to hard-drive first.",
                   "ERROR"});
    ExpectRefused(
        {"cd-rom", onCdRom, "File on CD-ROM\nCannot save data to CD-ROM.\nPlease copy file to hard-drive.\n", "ERROR"});
    CTempFolder::RemoveTree(network);
    CTempFolder::RemoveTree(cdrom);
}

TEST_F(OpenStudy, CancelShowsNothingAndClosesTheCase)
{
    const std::string good = folder.File("good.zarnet");
    WriteCase(good, {"Good"});
    CFileDialogSeam::AnswerPath(good.c_str());
    // The second Open Study gets a cancelled dialog.
    CFileDialogSeam::AnswerCancel();
    CMainDlg dlg;
    ui.Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox(IDOK)
        .Click(kMain, IDC_OPEN_STUDY)
        .Inspect(kMain, [](HWND hDlg) { EXPECT_FALSE(CUiDriver::IsEnabled(hDlg, IDC_DATA_MANAGEMENT)); })
        .Click(kMain, IDC_DONE);
    Drive([&] { return dlg.DoModal(); });
    // Only the greeting: the cancel shows no box.
    EXPECT_EQ(ui.Boxes().size(), 1u);
    EXPECT_TRUE(dlg.m_strCasePath.IsEmpty());
}

TEST_F(OpenStudy, AReadOnlyCaseLosesTheBitAndOpens)
{
    const std::string path = folder.File("locked.zarnet");
    WriteCase(path, {"Locked"});
    // The read-only bit set here must be gone after opening.
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    CFileDialogSeam::AnswerPath(path.c_str());
    CMainDlg dlg;
    ui.Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox("Zarnet Case: Locked   \nhas been opened.", "program_tests", MB_ICONINFORMATION, IDOK)
        .Click(kMain, IDC_DONE);
    Drive([&] { return dlg.DoModal(); });
    // Opening cleared the read-only bit.
    EXPECT_FALSE(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(OpenStudy, CanCreateAcceptsNewPathsAndRefusesHeldOrBadOnes)
{
    const std::string fresh = folder.File("fresh.zarnet");
    const std::string held = folder.File("held.zarnet");
    // Any bytes will do; only the lock matters here.
    WriteFileBytes(held, "x");
    const std::string badPath = folder.File("no folder\\x.zarnet");
    // Share mode 0 holds the file exclusively while CanCreate runs.
    HANDLE hHeld = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // One box per refused call, in the order of the calls below.
    ui.AnswerBox(("The File " + held + " is in use by another application.\nFile Not Openned.").c_str(), "File Error",
                 MB_ICONSTOP, IDOK)
        .AnswerBox(("Bad Path.\nThe File " + badPath + " cannot be saved.").c_str(), "File Error", MB_ICONSTOP, IDOK);
    // Run under Drive so the boxes that CanCreate shows get answered.
    Drive([&] {
        CFileTools tools;
        EXPECT_TRUE(tools.CanCreate(fresh.c_str()));
        EXPECT_FALSE(tools.CanCreate(held.c_str()));
        EXPECT_FALSE(tools.CanCreate(badPath.c_str()));
        // Never written in this test, so it is as new as fresh.
        EXPECT_TRUE(tools.CanCreate(folder.File("good.zarnet").c_str()));
        return 0;
    });
    ::CloseHandle(hHeld);
    // CanCreate left no file behind for the path it accepted.
    EXPECT_EQ(::GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES) << "checking creates nothing";
}
