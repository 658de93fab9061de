/*
 * Drives the Data Editor and View Data dialogs through CSV import and export. Each test first
 * queues its scripted steps: file-dialog answers through CFileDialogSeam, menu commands, button
 * clicks and expected message boxes. `Drive` then runs the modal dialog, which plays those steps.
 * Afterward the test inspects the grid, the file-dialog requests it recorded or the bytes written
 * to disk. The `Csv` fixture writes report files into a temporary folder, and `Import` pairs the
 * path answer with the import command, so both must be queued before `Drive`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/CaseFiles.h"
#include "tests/support/GridAccess.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "data_management/DataEditorDlg.h"
#include "data_management/ViewDataDlg.h"
#include "platform/framework/FileSave.h"
#include "resources/data_resource.h"
#include "resources/resource.h"

namespace {

const char kEditor[] = "Data Editor";
const std::string kHeading =
    "TreeNum,Species,Prod,StumpDiam,Dbhob,Tht,MerchHt,TotCuft,GrsCuft,NetCuft,GrsBdft,NetBdft,TwdCubic,TwdBdft,"
    "Cords,TwdCords,NlogsP,NlogsS\n";
// Same sample tree as the reader tests. Its species and prod values sit between the first and
// third commas, which the substr offsets below rely on.
const char kTree[] = "1,122,01,9.96,12.35,98,64,12.35,31.5,30.1,160,150,2.1,0,0.38,0.02,3,0.5";
using Row = std::vector<std::string>;

std::string Record(const std::string& treeNum)
{
    return treeNum + std::string(kTree).substr(1);
}

class Csv : public CUiTest {
protected:
    // Writes `text` verbatim under `name` in the test's folder and returns the full path, ready
    // for `Import` or `AnswerPath`.
    std::string Report(const std::string& text, const char* name = "report.csv")
    {
        const std::string path = folder.File(name);
        WriteFileBytes(path, text);
        return path;
    }

    // The path is queued first, so the open-file dialog raised by ID_IMPORT_CSV10 is answered with
    // it without user input.
    void Import(const std::string& path)
    {
        CFileDialogSeam::AnswerPath(path.c_str());
        ui.Command(kEditor, ID_IMPORT_CSV10);
    }

    CTempFolder folder;
};

}  // namespace

TEST_F(Csv, ImportFormatsTheTreesLikeTheCruiseImport)
{
    // substr(8) keeps kTree from the comma before StumpDiam, so tree 2 has padded text fields "
    // 122 " and "02 " and the same numbers as tree 1.
    const std::string path = Report(kHeading + Record("1") + "\n" + "2, 122 ,02 " + std::string(kTree).substr(8));
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings);
    Import(path);
    ui.Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    // Numeric cells are shown right-aligned with one decimal: 9.96 becomes " 10.0", 12.35 becomes
    // "  12.3" in the six-wide TotCuft column, and 0.02 becomes "   0.0".
    const Row first = {"1",      "122",    "01",     " 10.0",  " 12.4",  " 98.0",  " 64.0",  "  12.3", "  31.5",
                       "  30.1", " 160.0", " 150.0", "   2.1", "   0.0", "   0.4", "   0.0", "   3.0", "   0.5"};
    Row second = first;
    second[0] = "2";
    second[1] = " 122 ";  // text fields keep their blanks
    second[2] = "02 ";
    const Rows rows = GridRows(dlg.m_Grid);
    // Heading, the two trees and the editor's closing blank row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], first);
    EXPECT_EQ(rows[2], second);
    // Both records were read, so no warning box was raised.
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(Csv, OnlyFilesWithTheCsvExtensionAreImported)
{
    const std::string upper = Report(kHeading + Record("1"), "REPORT.CSV");
    const std::string text = Report(kHeading + Record("2"), "report.txt");
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings);
    Import(upper);
    Import(text);
    ui.Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    // Heading, tree 1 from REPORT.CSV and the blank row. The extension check ignores case, and
    // report.txt added nothing.
    ASSERT_EQ(dlg.m_Grid.GetRowCount(), 3);
    EXPECT_EQ(dlg.m_Grid.GetItemText(1, 0).str(), "1");
    // Both imports opened the file dialog, including the one that was then refused for its
    // extension.
    ASSERT_EQ(CFileDialogSeam::Requests().size(), 2u);
    EXPECT_EQ(CFileDialogSeam::Requests()[0].dwFlags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_SHAREAWARE));
    EXPECT_STREQ(CFileDialogSeam::Requests()[0].strFilter, "CSV File (*.csv)|*.csv||");
}

TEST_F(Csv, AppendDoublesTheRowsAndReplaceKeepsOnlyTheNewReport)
{
    const std::string first = Report(kHeading + Record("1") + "\n" + Record("2"), "first.csv");
    const std::string second = Report(kHeading + Record("3"), "second.csv");
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings);
    Import(first);
    Import(first);
    // Importing into a grid that already holds trees asks a question. OK appends the two trees
    // again, giving heading, four trees and the blank row.
    ui.Click("Question", IDOK).Inspect(kEditor, [](HWND hDlg) { EXPECT_EQ(GridOf(hDlg).GetRowCount(), 6); });
    Import(second);
    // Replace drops the four earlier trees. The next import is then cancelled at the question,
    // which leaves heading, tree 3 and the blank row.
    ui.Click("Question", IDC_REPLACE);
    Import(second);
    ui.Click("Question", IDCANCEL).Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    ASSERT_EQ(dlg.m_Grid.GetRowCount(), 3);
    EXPECT_EQ(dlg.m_Grid.GetItemText(1, 0).str(), "3");
}

TEST_F(Csv, UnreadableRecordsAreSkippedAndCounted)
{
    // A 19th field is not dropped: the record is refused and counted. A
    // quoted species holds its comma and shifts no column.
    const std::string path = Report(kHeading + Record("1") + "\n" + std::string(5000, ',') + "\n1,2,3\n" +
                                    std::string("\xff\xfe\x00\x01\n", 5) + Record("9") + ",extra\n" +
                                    "3,\"DF, white\"" + std::string(kTree).substr(5) + "\n" + Record("2"));
    // The file holds four good records (1, 3, 2 and the quoted one) and four bad lines: 5000
    // commas, three fields, binary bytes and a 19-field record. That gives the count of 4 in the
    // warning.
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings);
    Import(path);
    ui.AnswerBox("Warning:\n 4 records of the file could not be read and were not imported.", "Warning",
                 MB_ICONEXCLAMATION, IDOK)
        .Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    // Heading, trees 1, 3 and 2, and the blank row. Tree 9 was refused whole, not trimmed to 18
    // fields.
    ASSERT_EQ(dlg.m_Grid.GetRowCount(), 5);
    EXPECT_EQ(dlg.m_Grid.GetItemText(2, 0).str(), "3");
    EXPECT_EQ(dlg.m_Grid.GetItemText(2, 1).str(), "DF, white");
    EXPECT_EQ(dlg.m_Grid.GetItemText(2, 2).str(), "01");
    EXPECT_EQ(dlg.m_Grid.GetItemText(3, 0).str(), "2");
}

TEST_F(Csv, ReplaceWithAFileThatCannotBeOpenedKeepsTheGrid)
{
    // A path inside the folder that was never written, so opening it fails.
    const std::string missing = folder.File("no such report.csv");
    const Rows trees = {{"1", "122", "01", " 10.0", " 12.4", " 98.0", " 64.0", "  12.3", "  31.5", "  30.1", " 160.0",
                         " 150.0", "   2.1", "   0.0", "   0.4", "   0.0", "   3.0", "   0.5"}};
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings, trees);
    Import(missing);
    // Said before the question, so Replace can never empty the grid for it.
    ui.AnswerBox(("The File " + missing + " could not be openned.").c_str(), "File Error", MB_ICONSTOP, IDOK)
        .Inspect(kEditor, [&](HWND hDlg) { EXPECT_EQ(GridRows(GridOf(hDlg)).size(), 3u); })
        .Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    const Rows rows = GridRows(dlg.m_Grid);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], trees[0]);
    // No question box was ever created, so the failed open ended the import before the
    // append-or-replace choice.
    EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), "Question"), 0);
}

TEST_F(Csv, ReplaceWithAFileThatGivesNoTreeKeepsTheGrid)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> messages;
    };
    // Heading kept with commas; each record uses semicolons, so it reads as one field and is
    // refused.
    std::string semicolons = kHeading;
    for (int i = 1; i <= 5; ++i) {
        std::string tree = Record(std::to_string(i));
        std::replace(tree.begin(), tree.end(), ',', ';');
        semicolons += tree + "\n";
    }
    const std::vector<Case> cases = {
        {"a semicolon-separated file",
         semicolons,
         {"Warning:\n 5 records of the file could not be read and were not imported."}},
        {"the heading only", kHeading, {}},
    };
    const Rows trees = {{"1", "122", "01", " 10.0", " 12.4", " 98.0", " 64.0", "  12.3", "  31.5", "  30.1", " 160.0",
                         " 150.0", "   2.1", "   0.0", "   0.4", "   0.0", "   3.0", "   0.5"},
                        {"2", "202", "02", " 11.0", " 13.0", " 90.0", " 60.0", "  14.0", "  33.0", "  31.0", " 170.0",
                         " 160.0", "   2.0", "   0.0", "   0.5", "   0.0", "   3.0", "   0.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Report(c.text);
        CDataEditorDlg dlg;
        FillGrid(dlg.m_Grid, kTreeHeadings, trees);
        // A fresh driver per case, so one case's queued steps and failures do not carry into the
        // next.
        CUiDriver script;
        CFileDialogSeam::AnswerPath(path.c_str());
        // Replace is chosen before the reader's outcome is known, yet the grid must keep its two
        // trees when no record was imported.
        script.Command(kEditor, ID_IMPORT_CSV10).Click("Question", IDC_REPLACE);
        for (const std::string& message : c.messages)
            script.AnswerBox(message.c_str(), "Warning", MB_ICONEXCLAMATION, IDOK);
        script.Close(kEditor);
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        const Rows rows = GridRows(dlg.m_Grid);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1], trees[0]);
        EXPECT_EQ(rows[2], trees[1]);
        // Both trees and the closing blank row remain.
        EXPECT_EQ(rows[3][0], "0");
    }
}

TEST_F(Csv, StumpGridsRefuseTheImport)
{
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, {"StumpNum", "Species", "StumpDiam"});
    // The stump flag alone makes the command refuse, whatever the grid holds.
    dlg.m_bStump = true;
    ui.Command(kEditor, ID_IMPORT_CSV10)
        .AnswerBox("Not available for Stump Data at this time", "Warning", MB_ICONEXCLAMATION, IDOK)
        .Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    // The refusal comes before any file dialog is opened.
    EXPECT_TRUE(CFileDialogSeam::Requests().empty());
}

TEST_F(Csv, ExportWritesEveryGridRowWithoutQuotingOrAFinalLineBreak)
{
    const std::string path = folder.File("export.csv");
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, {"A", "B", "C"}, {{"1", "x,y", " 2"}, {"", "", "3"}});
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Command(kEditor, ID_EXPORT_CSV)
        .AnswerBox(("File " + path + "\nhas been created").c_str(), "Information", MB_ICONINFORMATION, IDOK)
        .Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    // Cells are joined with commas as they stand. "x,y" is not quoted and " 2" keeps its blank,
    // each line ends in CR LF, and the final blank row has no line break.
    EXPECT_EQ(ReadFileBytes(path), "A,B,C\r\n1,x,y, 2\r\n,,3\r\n0,,");
    ASSERT_EQ(CFileDialogSeam::Requests().size(), 1u);
    // The export uses the save dialog, with overwrite confirmation among its flags.
    EXPECT_FALSE(CFileDialogSeam::Requests()[0].bOpenFileDialog);
    EXPECT_EQ(CFileDialogSeam::Requests()[0].dwFlags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_SHAREAWARE));
}

TEST_F(Csv, ViewDataExportsTooAndAFileThatCannotBeCreatedIsReported)
{
    // The folder part of the path does not exist, so the file cannot be created.
    const std::string path = folder.File("no such folder\\export.csv");
    CViewDataDlg dlg;
    FillGrid(dlg.m_Grid, {"A"}, {{"1"}});
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Command("View Data", ID_VIEW_EXPORT_CSV)
        .AnswerBox(("Unable to create file\n" + path).c_str(), "Error", MB_ICONSTOP, IDOK)
        .Close("View Data");
    Drive([&] { return dlg.DoModal(); });
}

TEST_F(Csv, AnExportThatCannotBeWrittenIsNotReportedAsCreated)
{
    // Linux's /dev/full takes the file but fails every write: a full disk.
    const char full[] = "Z:\\dev\\full";
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, {"A", "B"}, {{"1", "2"}});
    CFileDialogSeam::AnswerPath(full);
    ui.Command(kEditor, ID_EXPORT_CSV)
        .AnswerBox((std::string("The File ") + full + " could not be saved.").c_str(), "File Error", MB_ICONSTOP, IDOK)
        .Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
}

// The export replaces an older file only once the whole new one is on disk.
TEST_F(Csv, AnExportThatFailsAtTheEndLeavesTheOlderFile)
{
    const std::string path = folder.File("export.csv");
    WriteFileBytes(path, "older export");
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, {"A"}, {{"1"}});
    // The hook fails only the Close step with ERROR_DISK_FULL, and every earlier step succeeds.
    CFileSaveSeam::SetHook([](CFileSaveSeam::Step step, const CString&) -> DWORD {
        return step == CFileSaveSeam::Close ? ERROR_DISK_FULL : 0;
    });
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Command(kEditor, ID_EXPORT_CSV)
        .AnswerBox(("The File " + path + " could not be saved.").c_str(), "File Error", MB_ICONSTOP, IDOK)
        .Close(kEditor);
    Drive([&] { return dlg.DoModal(); });
    // Removes the hook so later tests save normally.
    CFileSaveSeam::Clear();
    // The failed export left the earlier bytes in place.
    EXPECT_EQ(ReadFileBytes(path), "older export");
}

TEST_F(Csv, ExportAndImportRoundTripTheComparisonCruise)
{
    const std::string path = folder.File("cruise.csv");
    const Rows trees = {{"1", "122", "01", " 10.0", " 12.4", " 98.0", " 64.0", "  12.3", "  31.5", "  30.1", " 160.0",
                         " 150.0", "   2.1", "   0.0", "   0.4", "   0.0", "   3.0", "   0.5"}};
    CDataEditorDlg source;
    FillGrid(source.m_Grid, kTreeHeadings, trees);
    CFileDialogSeam::AnswerPath(path.c_str());
    // The "has been created" box is answered with OK whatever its text.
    ui.Command(kEditor, ID_EXPORT_CSV).AnswerBox(IDOK).Close(kEditor);
    Drive([&] { return source.DoModal(); });

    CDataEditorDlg target;
    FillGrid(target.m_Grid, kTreeHeadings);
    CUiDriver script;
    // Import without a question box, since the target grid has no trees. The exported file's
    // trailing "0,,..." row is skipped by the reader.
    script.Command(kEditor, ID_IMPORT_CSV10).Close(kEditor);
    CFileDialogSeam::AnswerPath(path.c_str());
    script.Run([&] { return target.DoModal(); });
    EXPECT_TRUE(script.Succeeded()) << script.Failures();
    // The exported file was read back with no record refused.
    EXPECT_TRUE(script.Boxes().empty());
    // The padded display values such as " 10.0" survive export and re-import unchanged.
    EXPECT_EQ(GridRows(target.m_Grid), GridRows(source.m_Grid));
}
