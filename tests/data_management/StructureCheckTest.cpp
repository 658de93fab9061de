/*
 * Tests the version check run on a chosen cruise object. A file at the current structure version
 * is accepted untouched; a missing, malformed or newer version is refused; an older one is copied
 * to a backup and then upgraded in place. Files are written into a temporary folder,
 * CFileDialogSeam answers the file dialog with a path, and the UI driver answers each expected
 * message box by its text, caption and icon. No upgrade starts without its backup, and a failed
 * upgrade leaves the file as it was beside that backup.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseFiles.h"
#include "workspace/FileTools.h"
#include "tests/support/GridAccess.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "data_management/DataEditorDlg.h"
#include "resources/data_resource.h"

namespace {

const char kEditor[] = "Data Editor";
// The fixed start of the upgrade message; the tests append the backup's full path and a period.
const char kUpgraded[] = "The Cruise Object has been updated to the new structure.\nThe original has been saved as ";

class StructureCheck : public CUiTest {
protected:
    // Chooses the file as the cruise-object import does.
    int Select(const std::string& path, CString& chosen)
    {
        // Answers the file dialog with path before selecting as the import does; the tests expect
        // 0 when the file is accepted and 1 when it is refused.
        CFileDialogSeam::AnswerPath(path.c_str());
        CFileTools tools;
        tools.m_strProgramTitle = "Korvane Program.";
        return static_cast<int>(Drive([&] { return tools.SelectFile(TRUE, chosen, "cruise"); }));
    }

    // Writes one version row into a configuration table, or no such table when version is null,
    // plus an empty tree view. Every call rewrites the same path.
    std::string WithVersion(const char* version)
    {
        const std::string path = folder.File("cruise.crz");
        std::vector<ViewData> views;
        if (version != nullptr)
            views.push_back(
                {"GlobalConfigurationTable[Block:S,Key:S,Value:S]", {{"General", "StructureVersion", version}}});
        views.push_back({kCruiseTreeLayout, {}});
        WriteViews(path, views);
        return path;
    }

    // True as soon as any name in the folder contains BAK.
    bool HasBackup() const
    {
        WIN32_FIND_DATAA data;
        HANDLE hFind = ::FindFirstFileA((folder.Path() + "\\*BAK*").c_str(), &data);
        if (hFind == INVALID_HANDLE_VALUE)
            return false;
        ::FindClose(hFind);
        return true;
    }

    CTempFolder folder;
};

}  // namespace

// 2010.03.18 is the version the upgrade test writes, so a file already at it gets no backup, no
// message and no change.
TEST_F(StructureCheck, ACurrentCruiseObjectIsAcceptedSilentlyAndUnchanged)
{
    const std::string path = WithVersion("2010.03.18");
    const std::string before = ReadFileBytes(path);
    CString chosen;
    EXPECT_EQ(Select(path, chosen), 0);
    EXPECT_STREQ(chosen, path.c_str());
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_FALSE(HasBackup());
}

TEST_F(StructureCheck, RefusalsShowTheirMessageAndLeaveNoPath)
{
    struct Refusal {
        const char* version;  // nullptr: the file has no version row
        const char* message;  // nullptr: refused without a message
    };
    // A missing version row is reported as a file not found, and a month and day without leading
    // zeros are not taken as a version number. A later date means the program is out of date, and
    // text that is no date is refused silently.
    const std::vector<Refusal> refusals = {
        {nullptr, "Dervell:  File could not be found."},
        {"2010.3.18", "Cruise object version number could not be found."},
        {"2011.01.01",
         "New Cruise Object Structure.\nKorvane Program. is out of date.\nPlease download latest version."},
        {"abcdefghij", nullptr},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.version != nullptr ? r.version : "no version row");
        const std::string path = WithVersion(r.version);
        const std::string before = ReadFileBytes(path);
        CUiDriver script;
        if (r.message != nullptr)
            script.AnswerBox(r.message, "WARNING", MB_ICONEXCLAMATION, IDOK);
        CFileDialogSeam::AnswerPath(path.c_str());
        CFileTools tools;
        tools.m_strProgramTitle = "Korvane Program.";
        // Starts non-empty, so the check below shows that a refusal clears it.
        CString chosen = "something";
        EXPECT_EQ(script.Run([&] { return tools.SelectFile(TRUE, chosen, "cruise"); }), 1);
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        EXPECT_EQ(script.Boxes().size(), r.message != nullptr ? 1u : 0u);
        EXPECT_TRUE(chosen.IsEmpty());
        EXPECT_EQ(ReadFileBytes(path), before);
    }
}

TEST_F(StructureCheck, TheRealCruiseObjectIsUpgradedOnceAndItsTreesImported)
{
    // The fixture holds structure 2008.12.19 and columns of its own, none of
    // which the import reads: every tree comes in empty and is counted.
    const std::string path = CopyFixture("cruise-object.mk", folder.Path());
    const std::string crz = folder.File("fixture.crz");
    ::MoveFileA(path.c_str(), crz.c_str());
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings);
    // The message names the backup that was written, where it was written.
    const std::string backup = folder.File("fixture_v20081219.crz.BAK");
    const std::string original = ReadFileBytes(crz);
    ui.Command(kEditor, ID_IMPORT_CRUISE_OBJECT)
        .AnswerBox((kUpgraded + backup + ".").c_str(), "INFORMATION", MB_ICONINFORMATION, IDOK)
        .AnswerBox("Warning:\n 4 Records found without stump diameter measurement.", "data_tests", 0, IDOK)
        .Close(kEditor);
    CFileDialogSeam::AnswerPath(crz.c_str());
    Drive([&] { return dlg.DoModal(); });

    EXPECT_EQ(ReadFileBytes(backup), original);
    EXPECT_EQ(ReadRows(crz, "GlobalConfigurationTable")[0],
              (std::vector<std::string>{"General", "StructureVersion", "2010.03.18"}));
    ASSERT_EQ(dlg.m_Grid.GetRowCount(), 6);
    // Each numeric column of an empty tree shows zero with one decimal, five characters wide in
    // the first four columns and six in the rest.
    const std::vector<std::string> empty = {"",       "",       "",       "  0.0",  "  0.0",  "  0.0",
                                            "  0.0",  "   0.0", "   0.0", "   0.0", "   0.0", "   0.0",
                                            "   0.0", "   0.0", "   0.0", "   0.0", "   0.0", "   0.0"};
    EXPECT_EQ(GridRows(dlg.m_Grid)[1], empty);
    // Its tally rows have a Stratum, whose leading number stands in for the size group.
    CDataEditorDlg stumps;
    // A second import, from the file the first import upgraded, goes into a stump tally grid.
    FillGrid(stumps.m_Grid, {"StumpNum", "Species", "StumpDiam", "Count"});
    stumps.m_bStump = true;
    stumps.m_strDesign = "Tally";
    CUiDriver script;
    script.Command(kEditor, ID_IMPORT_CRUISE_OBJECT)
        .AnswerBox("Data Imported.\nNote:  Rows with no stump diameters ignored.", "Information", MB_ICONEXCLAMATION,
                   IDOK)
        .Close(kEditor);
    CFileDialogSeam::AnswerPath(crz.c_str());
    script.Run([&] { return stumps.DoModal(); });
    EXPECT_TRUE(script.Succeeded()) << script.Failures();
    // Diameters take five characters with one decimal and counts five with none; the last row is
    // the blank row headed "0".
    EXPECT_EQ(GridRows(stumps.m_Grid), (Rows{{"StumpNum", "Species", "StumpDiam", "Count"},
                                             {"", "", "  1.0", "    0"},
                                             {"", "", "  1.0", "    0"},
                                             {"", "", "  2.0", "    0"},
                                             {"0", "", "", ""}}));
}

// The name is 240 letters plus ".crz", 244 characters. The backup adds "_v20081219" and ".BAK", 14
// more, for 258: past the 255 characters a single name may have.
TEST_F(StructureCheck, NoUpgradeWithoutABackup)
{
    // Root can write anywhere under Wine; no file can be made under a name
    // too long for the file system, and the backup's name is 14 characters
    // longer than the cruise object's (a bare name: the full path would be
    // too long for the file itself). The current folder is another one.
    CTempFolder current{CTempFolder::Current::Enter};
    const std::string name = std::string(240, 'u') + ".crz";
    // From here the bare name resolves in the test folder; the previous folder is restored after
    // the file is read back, before the checks.
    ASSERT_TRUE(::SetCurrentDirectoryA(folder.Path().c_str()));
    WriteViews(name,
               {{"GlobalConfigurationTable[Block:S,Key:S,Value:S]", {{"General", "StructureVersion", "2008.12.19"}}},
                {kCruiseTreeLayout, {}}});
    const std::string before = ReadFileBytes(name);
    CFileTools tools;
    tools.m_strProgramTitle = "Korvane Program.";
    ui.AnswerBox(("The backup copy of the cruise object could not be made in the folder " + folder.Path() +
                  ".\nFile cannot be updated.")
                     .c_str(),
                 "WARNING", MB_ICONEXCLAMATION, IDOK);
    // -1 is the refusal; neither the file nor the folder may show a trace of the attempt.
    const INT_PTR result = Drive([&] { return tools.ValidateFile(name.c_str(), "cruise"); });
    const std::string after = ReadFileBytes(name);
    ::SetCurrentDirectoryA(current.Path().c_str());
    EXPECT_EQ(result, -1);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(HasBackup());
}

// The version is old enough to need an upgrade, so the backup is made first. The failed step then
// leaves the file as it was, and the message names the backup, whose bytes match the original.
TEST_F(StructureCheck, AFailedUpgradeSaysTheFileIsUnchangedAndNamesTheBackup)
{
    // No data dictionary: the first step cannot run.
    const std::string path = WithVersion("2008.12.19");
    const std::string before = ReadFileBytes(path);
    // The working folder is another temporary folder, so the backup checked below lies beside the
    // file, not in the working folder.
    CTempFolder current{CTempFolder::Current::Enter};
    CFileTools tools;
    tools.m_strProgramTitle = "Korvane Program.";
    const std::string backup = folder.File("cruise_v20081219.crz.BAK");
    ui.AnswerBox(("Unknown problem with the data dictionary.\nPlease contact the Ostrevane.\n\n"
                  "The cruise object was not changed. A copy of it is saved as " +
                  backup + ".")
                     .c_str(),
                 "WARNING", MB_ICONEXCLAMATION, IDOK);
    EXPECT_EQ(Drive([&] { return tools.ValidateFile(path.c_str(), "cruise"); }), -1);
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(ReadFileBytes(backup), before);
}
