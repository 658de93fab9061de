/*
 * Drives the program's main dialog through scripted sessions and checks the case files it creates,
 * opens and rewrites. Each test queues clicks, typed text, inspections and expected message boxes
 * on the fixture's driver `ui`, queues the paths the file-dialog seam will hand back, and only
 * then runs the dialog modally through Drive, so the script plays against the live windows. After
 * the run the tests check the recorded file-dialog requests, the dialog's stored case path, and
 * the file's structure and rows as read back by the support helpers. Where two paths are queued,
 * the tests rely on them being handed out in the order queued, one per file dialog.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseFiles.h"
#include "casefile/CaseViews.h"
#include "program/MainApp.h"
#include "program/MainDlg.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "mk4.h"
#include "resources/resource.h"

// The program's own application object, as in the real program.
CMainApp theApp;

namespace {

// Caption by which the script steps find the main dialog; the run of spaces is part of it.
const char kMain[] = "Korvane Program         Version 2016-03-14";
// Caption of the New case dialog, used by the Type, Click and Inspect steps aimed at it.
const char kNewCase[] = "New Korvane Case";
// Expected as the title of the greeting box shown after a case opens.
const char kTitle[] = "program_tests";  // the application title is the program file's name

// Builds an Inspect check for the main dialog's buttons, so each script step can capture the state
// it expects at that point.
std::function<void(HWND)> CaseButtons(bool enabled)
{
    return [enabled](HWND hDlg) {
        // These three act on a case, so they must follow whether one is open; the other three stay
        // enabled in every state.
        for (int id : {IDC_DATA_MANAGEMENT, IDC_REGRESSION_ANALYSIS, IDC_CREATE_REPORTS})
            EXPECT_EQ(CUiDriver::IsEnabled(hDlg, id), enabled) << "button " << id;
        for (int id : {IDC_OPEN_STUDY, IDC_NEW_STUDY, IDC_DONE})
            EXPECT_TRUE(CUiDriver::IsEnabled(hDlg, id)) << "button " << id;
    };
}

class MainDialog : public CUiTest {
protected:
    // Types a case description into the New case dialog.
    void TypeDescription(const std::vector<std::string>& cells)
    {
        // Fields in the order of the cells; callers pass at most six cells, and fewer leave the
        // later fields untyped.
        const int ids[] = {IDC_CASE_NAME, IDC_REGION, IDC_FOREST, IDC_DISTRICT, IDC_CALENDAR_YEAR, IDC_DESCRIPTION};
        // Each Type step is queued on the script and happens only once Drive runs the dialog.
        for (size_t i = 0; i < cells.size(); ++i)
            ui.Type(kNewCase, ids[i], cells[i].c_str());
    }

    // Temporary folder holding the case files of one test.
    CTempFolder folder;
    // Main dialog that the Drive calls run modally; tests needing a fresh one per run make their
    // own.
    CMainDlg dlg;
};

}  // namespace

TEST_F(MainDialog, ProgramStartsIntoTheMainDialogWithItsAboutBox)
{
    // Before any case is opened, the case buttons must be disabled.
    ui.Inspect(kMain, CaseButtons(false))
        .Inspect(kMain,
                 [](HWND hDlg) {
                     // FALSE returns the window's current system menu, the one holding the added
                     // About item, rather than resetting it.
                     HMENU hMenu = ::GetSystemMenu(hDlg, FALSE);
                     const int count = ::GetMenuItemCount(hMenu);
                     // Guards the indexes below, which would go negative with fewer than two
                     // items.
                     ASSERT_GE(count, 2);
                     // The About item must be the last entry, directly after a separator.
                     EXPECT_EQ(::GetMenuItemID(hMenu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
                     EXPECT_TRUE(::GetMenuState(hMenu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
                     char text[64] = "";
                     ::GetMenuStringA(hMenu, count - 1, text, sizeof text, MF_BYPOSITION);
                     EXPECT_STREQ(text, "&About Korvane...");
                     // A nonzero big icon shows the dialog set an icon of its own.
                     EXPECT_NE(::SendMessageA(hDlg, WM_GETICON, ICON_BIG, 0), 0);
                 })
        .SysCommand(kMain, IDM_ABOUTBOX)
        .Inspect("About Korvane",
                 [](HWND hAbout) {
                     // The version label is found by scanning every child's text, so the check
                     // does not depend on the label's control id.
                     bool found = false;
                     for (HWND h = ::GetWindow(hAbout, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
                         found = found || CUiDriver::TextOf(h) == "Korvane Version 2012-02-22";
                     EXPECT_TRUE(found);
                 })
        .Click("About Korvane", IDOK)
        .Click(kMain, IDC_DONE);
    // InitInstance runs the main dialog itself; the test expects FALSE back once Done has closed
    // it.
    EXPECT_FALSE(Drive([] { return theApp.InitInstance(); }));
    // Exactly one About box was created during the whole run.
    EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), "About Korvane"), 1);
}

TEST_F(MainDialog, NewStudyWithoutANameAsksForOneAndShowsNoFileDialog)
{
    // Save with an empty name shows the error and leaves the New case dialog open until Cancel.
    ui.Click(kMain, IDC_NEW_STUDY)
        .Click(kNewCase, IDC_SAVE)
        .AnswerBox("Need to supply name of zarnet case", "ERROR", MB_ICONSTOP, IDOK)
        .Inspect(kNewCase, [](HWND) {})  // still open
        .Click(kNewCase, IDCANCEL)
        .Inspect(kMain, CaseButtons(false))
        .Click(kMain, IDC_DONE);
    // The result is not checked; the queued steps carry the expectations.
    Drive([&] { return dlg.DoModal(); });
    // The empty name was refused before any path was asked for.
    EXPECT_TRUE(CFileDialogSeam::Requests().empty());
}

TEST_F(MainDialog, NewStudyCreatesTheCaseFileWithItsDescription)
{
    const std::string path = folder.File("Sale 12.zarnet");
    // The save dialog of the New Study will answer with this path.
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Click(kMain, IDC_NEW_STUDY);
    // The '%' shows the description is stored as typed.
    TypeDescription({"Sale 12", "R6", "Umpqua", "North", "2016", "Salvage % of 100"});
    // After a successful Save the case is open, so the case buttons turn on.
    ui.Click(kNewCase, IDC_SAVE)
        .Inspect(kMain, CaseButtons(true))
        // Cancelling a second New Study leaves no case open.
        .Click(kMain, IDC_NEW_STUDY)
        .Click(kNewCase, IDCANCEL)
        .Inspect(kMain, CaseButtons(false))
        .Click(kMain, IDC_DONE);
    Drive([&] { return dlg.DoModal(); });

    // The cancelled second New Study left no case path behind.
    EXPECT_TRUE(dlg.m_strCasePath.IsEmpty());
    // The cancelled second New Study ended before asking for a path, so only the first save dialog
    // was requested.
    ASSERT_EQ(CFileDialogSeam::Requests().size(), 1u);
    const CFileDialogRequest& save = CFileDialogSeam::Requests()[0];
    EXPECT_FALSE(save.bOpenFileDialog);
    EXPECT_STREQ(save.strFilter, "Korvane Files (*.zarnet)|*.zarnet|All Files (*.*)|*.*||");
    EXPECT_STREQ(save.strDefExt, "zarnet");
    // The suggested file name is the typed case name plus the extension.
    EXPECT_STREQ(save.strFileName, "Sale 12.zarnet");
    EXPECT_EQ(save.dwFlags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHAREAWARE | OFN_NOREADONLYRETURN));

    // One view of six string properties, named for the six fields.
    EXPECT_EQ(ReadStructure(path), "CruiseTable[SaleName:S,Region:S,Forest:S,District:S,CalYear:S,Description:S]");
    const auto rows = ReadRows(path, "CruiseTable");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Sale 12", "R6", "Umpqua", "North", "2016", "Salvage % of 100"}));
}

TEST_F(MainDialog, NewStudyOverAnExistingCaseReplacesOnlyTheDescription)
{
    const std::string path = folder.File("existing.zarnet");
    {
        // Builds an existing case by hand, with views the New Study must leave alone.
        c4_Storage storage(path.c_str(), 1);
        c4_View cruise = storage.GetAs(CRUISE_TABLE_VIEW);
        // The first row fills only two properties; the second holds a name only, to show rows
        // after the first survive.
        cruise.Add(c4_StringProp("SaleName")["Old"] + c4_StringProp("Region")["R1"]);
        cruise.Add(c4_StringProp("SaleName")["Second row"]);
        c4_View trees = storage.GetAs(TREE_TABLE_VIEW);
        trees.Add(c4_StringProp("TreeNum")["1"] + c4_StringProp("Species")["202"]);
        c4_View config = storage.GetAs(GLOBAL_CONFIG_VIEW);
        config.Add(c4_StringProp("Block")["Stump"] + c4_StringProp("Key")["Design"] + c4_StringProp("Value")["FIX"]);
        // Commit writes the views before the storage is closed at the brace.
        storage.Commit();
    }
    // Captured before the New Study and compared afterwards, to show no view was added or changed.
    const std::string before = ReadStructure(path);

    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Click(kMain, IDC_NEW_STUDY);
    // Only two cells typed, so the other four fields are saved empty.
    TypeDescription({"New name", "R2"});
    ui.Click(kNewCase, IDC_SAVE).Click(kMain, IDC_DONE);
    Drive([&] { return dlg.DoModal(); });

    EXPECT_EQ(ReadStructure(path), before);
    const auto rows = ReadRows(path, "CruiseTable");
    ASSERT_EQ(rows.size(), 2u);
    // The first row is replaced as a whole: fields left untyped become empty, not the old values.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"New name", "R2", "", "", "", ""}));
    // The second row keeps its name.
    EXPECT_EQ(rows[1][0], "Second row");
    // Opened with mode 0 to read back the views the New Study must not touch.
    c4_Storage storage(path.c_str(), 0);
    c4_View trees = storage.View("TreeTable");
    // Tree and config data survive unchanged, one row each.
    ASSERT_EQ(trees.GetSize(), 1);
    EXPECT_STREQ(c4_StringProp("Species")(trees[0]), "202");
    c4_View config = storage.View("GlobalConfig");
    ASSERT_EQ(config.GetSize(), 1);
    EXPECT_STREQ(c4_StringProp("Value")(config[0]), "FIX");
}

TEST_F(MainDialog, NewStudyThatCannotWriteTheFileKeepsTheDialogOrSaysSo)
{
    // A file another program holds: refused, the New case dialog stays.
    const std::string held = folder.File("held.zarnet");
    // A valid case, so the refusal comes from the lock and not from the contents.
    WriteCase(held, {"Held"});
    // Share mode 0 holds the file exclusively, so the program cannot open it.
    HANDLE hHeld = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    // A file that is no storage: the library refuses to write it.
    const std::string foreign = folder.File("foreign.zarnet");
    const std::string bytes = "this is not a case file\r\n";
    // Bytes compared after the run to show the refused file was not written.
    WriteFileBytes(foreign, bytes);

    // Two answers, one per Save click: the first Save gets the held file, the second the foreign
    // one.
    CFileDialogSeam::AnswerPath(held.c_str());
    CFileDialogSeam::AnswerPath(foreign.c_str());
    ui.Click(kMain, IDC_NEW_STUDY);
    TypeDescription({"Sale 13"});
    // The held refusal keeps the New case dialog open, so Save can be clicked a second time.
    ui.Click(kNewCase, IDC_SAVE)
        .AnswerBox(("The File " + held + " is in use by another application.\nFile Not Openned.").c_str(), "File Error",
                   MB_ICONSTOP, IDOK)
        .Click(kNewCase, IDC_SAVE)
        .AnswerBox(("The File " + foreign + " could not be saved.").c_str(), "File Error", MB_ICONSTOP, IDOK)
        .Inspect(kMain, CaseButtons(false))
        .Click(kMain, IDC_DONE);
    // The handle is closed only after the run, so the file stays held throughout.
    Drive([&] { return dlg.DoModal(); });
    ::CloseHandle(hHeld);

    EXPECT_TRUE(dlg.m_strCasePath.IsEmpty());
    // The library refused the foreign file without changing a byte of it.
    EXPECT_EQ(ReadFileBytes(foreign), bytes);
}

TEST_F(MainDialog, OpenStudyGreetsTheCaseByName)
{
    // Run once with a name and once with an empty one; the greeting keeps its trailing spaces and
    // line break either way.
    struct Case {
        const char* name;
    } cases[] = {{"Sale 12"}, {""}};
    for (const Case& c : cases) {
        // Each case gets its own file; the empty name gives "greet-" plus the extension.
        const std::string path = folder.File(std::string("greet-") + c.name + ".zarnet");
        WriteCase(path, {c.name, "R6"});
        CFileDialogSeam::AnswerPath(path.c_str());
        // A fresh dialog and driver per case, so nothing carries over between runs.
        CMainDlg main;
        CUiDriver script;
        script.Click(kMain, IDC_OPEN_STUDY)
            .AnswerBox((std::string("Zarnet Case: ") + c.name + "   \nhas been opened.").c_str(), kTitle,
                       MB_ICONINFORMATION, IDOK)
            .Inspect(kMain, CaseButtons(true))
            .Click(kMain, IDC_DONE);
        script.Run([&] { return main.DoModal(); });
        // Succeeded is false if any queued step did not match; Failures tells which.
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        EXPECT_STREQ(main.m_strCasePath, path.c_str());
        // back() because requests pile up across the loop.
        const CFileDialogRequest& open = CFileDialogSeam::Requests().back();
        EXPECT_TRUE(open.bOpenFileDialog);
        // The open filter lists only case files, unlike the save filter, which adds All Files.
        EXPECT_STREQ(open.strFilter, "Korvane Files (*.zarnet)|*.zarnet||");
        EXPECT_STREQ(open.strDefExt, "zarnet");
        EXPECT_STREQ(open.strFileName, "");
        // Same flags as the save dialog plus OFN_PATHMUSTEXIST.
        EXPECT_EQ(open.dwFlags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST |
                                                   OFN_SHAREAWARE | OFN_NOREADONLYRETURN));
    }
}

TEST_F(MainDialog, DataManagementOpensOnTheOpenCase)
{
    const std::string path = folder.File("managed.zarnet");
    WriteCase(path, {"Managed"});
    CFileDialogSeam::AnswerPath(path.c_str());
    CMainDlg main;
    // AnswerBox with only a button accepts the greeting whatever it says.
    ui.Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox(IDOK)
        .Click(kMain, IDC_DATA_MANAGEMENT)
        .Click("Data Management", IDCANCEL)
        .Click(kMain, IDC_DONE);
    Drive([&] { return main.DoModal(); });
    // Data Management was opened once, on the open case.
    EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), "Data Management"), 1);
    // Its storage was released on return: the case opens exclusively again.
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 with write access succeeds only if no other handle is still open on the file.
    EXPECT_NE(hFile, INVALID_HANDLE_VALUE);
    ::CloseHandle(hFile);
}

TEST_F(MainDialog, OpenStudyAsksForAMissingDescriptionAndStoresIt)
{
    const std::string path = folder.File("bare.zarnet");
    // A case with no description row.
    WriteCase(path, {});
    CFileDialogSeam::AnswerPath(path.c_str());
    // Opening finds no description, warns, then shows the New case dialog to take one.
    ui.Click(kMain, IDC_OPEN_STUDY).AnswerBox("Missing Cruise Information.", "WARNING", MB_ICONEXCLAMATION, IDOK);
    TypeDescription({"Found later", "R5", "Klamath", "West", "2015", "Described on opening"});
    ui.Click(kNewCase, IDC_SAVE).Inspect(kMain, CaseButtons(true)).Click(kMain, IDC_DONE);
    Drive([&] { return dlg.DoModal(); });

    // The description goes into the file already chosen, with no save dialog.
    EXPECT_EQ(CFileDialogSeam::Requests().size(), 1u);  // the open dialog only
    const auto rows = ReadRows(path, "CruiseTable");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Found later", "R5", "Klamath", "West", "2015", "Described on opening"}));
}

TEST_F(MainDialog, CancelledDescriptionLeavesTheCaseOpenAndAsksAgain)
{
    const std::string path = folder.File("bare.zarnet");
    WriteCase(path, {});
    // Two answers for the two Open Study clicks, both the same bare file.
    CFileDialogSeam::AnswerPath(path.c_str());
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox("Missing Cruise Information.", "WARNING", MB_ICONEXCLAMATION, IDOK)
        .Click(kNewCase, IDCANCEL)
        .Inspect(kMain, CaseButtons(true))
        .Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox("Missing Cruise Information.", "WARNING", MB_ICONEXCLAMATION, IDOK)
        .Click(kNewCase, IDCANCEL)
        .Click(kMain, IDC_DONE);
    Drive([&] { return dlg.DoModal(); });
    // Neither cancel wrote a row.
    EXPECT_TRUE(ReadRows(path, "CruiseTable").empty());
}

TEST_F(MainDialog, EnterOnTheFreshDialogOpensTheFileDialog)
{
    // The open dialog is cancelled, so Enter ends with no case.
    CFileDialogSeam::AnswerCancel();
    ui.Key(kMain, VK_RETURN)  // Open Study has the focus and is the default button
        .Inspect(kMain, CaseButtons(false))
        .Click(kMain, IDC_DONE);
    // Done ends the modal dialog with IDOK.
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    ASSERT_EQ(CFileDialogSeam::Requests().size(), 1u);
    EXPECT_TRUE(CFileDialogSeam::Requests()[0].bOpenFileDialog);
    // The filter confirms Enter reached the Open Study handler and not New Study.
    EXPECT_STREQ(CFileDialogSeam::Requests()[0].strFilter, "Korvane Files (*.zarnet)|*.zarnet||");
}

TEST_F(MainDialog, ACaseThatCannotBeWrittenIsReportedAndNotOpened)
{
    // Open before: a refused case closes it.
    const std::string open = folder.File("open.zarnet");
    WriteCase(open, {"Open"});
    const std::string path = folder.File("bare.zarnet");
    WriteCase(path, {});
    // Written over the bare case while its New case dialog is up, so the Save finds no storage.
    const std::string replaced = "replaced by another program\r\n";
    const std::string refused = "The File " + path + " could not be saved.\nThe case was not opened.";
    // The first Open Study opens a good case; the second gets the bare one.
    CFileDialogSeam::AnswerPath(open.c_str());
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox(IDOK)  // the greeting
        .Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox("Missing Cruise Information.", "WARNING", MB_ICONEXCLAMATION, IDOK)
        .Inspect(kNewCase, [&](HWND) { WriteFileBytes(path, replaced); });
    TypeDescription({"Lost", "R5"});
    // The refusal also closes the case opened before, so the buttons end disabled.
    ui.Click(kNewCase, IDC_SAVE)
        .AnswerBox(refused.c_str(), "File Error", MB_ICONSTOP, IDOK)
        .Inspect(kMain, CaseButtons(false))
        .Click(kMain, IDC_DONE);
    Drive([&] { return dlg.DoModal(); });
    // The file another program replaced is left as it was.
    EXPECT_EQ(ReadFileBytes(path), replaced);
    EXPECT_TRUE(dlg.m_strCasePath.IsEmpty());

    // A file nobody may write (held by another program that lets others
    // read it, like a read-only medium): refused before any greeting.
    const std::string held = folder.File("held.zarnet");
    WriteCase(held, {"Held"});
    // FILE_SHARE_READ lets others read the file but not write it.
    HANDLE hHolder = ::CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHolder, INVALID_HANDLE_VALUE);
    CUiDriver script;
    // Only the refusal box is queued; a greeting would not match.
    script.AnswerBox(("The File " + held + " could not be saved.\nThe case was not opened.").c_str(), "File Error",
                     MB_ICONSTOP, IDOK);
    // OpenCase is called directly, outside a dialog run; the test expects it to return 1.
    EXPECT_EQ(script.Run([&] { return dlg.OpenCase(held.c_str()); }), 1);
    EXPECT_TRUE(script.Succeeded()) << script.Failures();
    // Exactly one box: the refusal, with no greeting before it.
    EXPECT_EQ(script.Boxes().size(), 1u);
    ::CloseHandle(hHolder);
}
