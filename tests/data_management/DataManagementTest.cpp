/*
 * Drives the Data Management dialog and the stump sampling-design dialog against a case file on
 * disk. The fixture writes a fresh case from kTestSale plus any given views, and the test queues
 * UI steps on `ui`. `RunManagement` runs the dialog on that path so the steps play. ReadRows then
 * reads back the GlobalConfig, StumpTable or TreeTable rows the dialogs stored. The design is kept
 * as "Stump"/"Design" rows holding "100", "Tally" or "FIX", and it decides which stump columns the
 * editor shows. Some tests replace the case file mid-run to make saving fail and check what the
 * user is then asked.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseFiles.h"
#include "casefile/CaseViews.h"
#include "tests/support/GridAccess.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "data_management/DataManagementDlg.h"
#include "data_management/SamplingDesignDlg.h"
#include "resources/data_resource.h"
#include "platform/framework/FileDialogSeam.h"

namespace {

const char kManagement[] = "Data Management";
const char kDesign[] = "Select a sampling design for stump selection";
const char kEditor[] = "Data Editor";

using Headings = std::vector<std::string>;

class DataManagement : public CUiTest {
protected:
    // Overwrites case.zarnet on each call, so a test holds one case at a time.
    std::string Case(const std::vector<ViewData>& views = {})
    {
        const std::string path = folder.File("case.zarnet");
        WriteCase(path, kTestSale, views);
        return path;
    }

    // Plays whatever steps were queued on `ui` before the call and returns the dialog's result.
    INT_PTR RunManagement(const std::string& path)
    {
        CDataManagementDlg dlg;
        dlg.m_strCasePath = path.c_str();
        return Drive([&] { return dlg.DoModal(); });
    }

    // Checks the editor's headings, then closes it with its close box.
    void ExpectEditorColumns(const Headings& expected)
    {
        // `expected` is captured by value because the check runs later, while the dialog plays.
        ui.Inspect(kEditor, [expected](HWND hDlg) { EXPECT_EQ(GridHeadings(GridOf(hDlg)), expected); }).Close(kEditor);
    }

    CTempFolder folder;
};

UINT Checked(HWND hDlg, int id)
{
    return ::IsDlgButtonChecked(hDlg, id);
}

}  // namespace

// The three design check boxes behave like radio buttons.
TEST_F(DataManagement, DesignCheckBoxesActAsOneGroupAndEnableTheFixedPlotEdits)
{
    CSamplingDesignDlg dlg;
    dlg.m_strDesign = "Tally";
    ui.Inspect(kDesign,
               [](HWND h) {
                   EXPECT_EQ(Checked(h, IDC_TALLY_METHOD), BST_CHECKED);
                   EXPECT_EQ(Checked(h, IDC_HUNDRED_PERCENT), BST_UNCHECKED);
                   // Plot size and acres are enabled only for the fixed-plot design.
                   EXPECT_FALSE(CUiDriver::IsEnabled(h, IDC_PLOT_SIZE));
                   EXPECT_FALSE(CUiDriver::IsEnabled(h, IDC_ACRES));
               })
        .Click(kDesign, IDC_FIXED_PLOT)
        .Click(kDesign, IDC_FIXED_PLOT)  // clicking the box that is set leaves it set
        .Inspect(kDesign,
                 [](HWND h) {
                     EXPECT_EQ(Checked(h, IDC_FIXED_PLOT), BST_CHECKED);
                     EXPECT_EQ(Checked(h, IDC_TALLY_METHOD), BST_UNCHECKED);
                     EXPECT_EQ(Checked(h, IDC_HUNDRED_PERCENT), BST_UNCHECKED);
                     EXPECT_TRUE(CUiDriver::IsEnabled(h, IDC_PLOT_SIZE));
                     EXPECT_TRUE(CUiDriver::IsEnabled(h, IDC_ACRES));
                 })
        .Click(kDesign, IDC_HUNDRED_PERCENT)
        .Inspect(kDesign,
                 [](HWND h) {
                     EXPECT_EQ(Checked(h, IDC_HUNDRED_PERCENT), BST_CHECKED);
                     EXPECT_EQ(Checked(h, IDC_FIXED_PLOT), BST_UNCHECKED);
                     EXPECT_FALSE(CUiDriver::IsEnabled(h, IDC_PLOT_SIZE));
                 })
        .Click(kDesign, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    // The hundred-percent choice is stored as "100".
    EXPECT_STREQ(dlg.m_strDesign, "100");
}

TEST_F(DataManagement, FixedPlotsNeedAPositivePlotSizeThenAcres)
{
    const char kBadSize[] = "Fixed Plot Size must be a number greater than 0.";
    const char kBadAcres[] = "Total Acres must be a number greater than 0.";
    CSamplingDesignDlg dlg;
    dlg.m_strDesign = "FIX";
    // With both edits empty, plot size is asked for first.
    ui.Click(kDesign, IDOK).AnswerBox("Need Fixed Plot Size.", "Warning", MB_ICONEXCLAMATION, IDOK);
    // A negative, zero, text with a unit and a value beyond a float are each refused with the same
    // message.
    for (const char* text : {"-20", "0", " 1/10 ac", "1e39"})
        ui.Type(kDesign, IDC_PLOT_SIZE, text)
            .Click(kDesign, IDOK)
            .AnswerBox(kBadSize, "Warning", MB_ICONEXCLAMATION, IDOK);
    // Surrounding blanks are accepted; only then is the acres edit checked.
    ui.Type(kDesign, IDC_PLOT_SIZE, " 0.1 ")
        .Click(kDesign, IDOK)
        .AnswerBox("Need Number of Acres.", "Warning", MB_ICONEXCLAMATION, IDOK);
    // "nan" is refused even though it may parse as a number.
    for (const char* text : {"-5", "twelve", "nan"})
        ui.Type(kDesign, IDC_ACRES, text)
            .Click(kDesign, IDOK)
            .AnswerBox(kBadAcres, "Warning", MB_ICONEXCLAMATION, IDOK);
    ui.Type(kDesign, IDC_ACRES, "12.50").Click(kDesign, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    EXPECT_STREQ(dlg.m_strDesign, "FIX");
    EXPECT_STREQ(dlg.m_strPlotSize, " 0.1 ");  // stored as typed
    EXPECT_STREQ(dlg.m_strAcres, "12.50");
}

TEST_F(DataManagement, NewCaseAsksForTheDesignAndCancelKeepsTheHundredPercentColumns)
{
    const std::string path = Case();
    // With no stumps in the case, Stump Data asks for the design first.
    ui.Click(kManagement, IDC_STUMP_DATA).Click(kDesign, IDCANCEL);
    ExpectEditorColumns({"StumpNum", "Species", "StumpDiam"});
    ui.Click(kManagement, IDCANCEL);
    EXPECT_EQ(RunManagement(path), IDCANCEL);
    // A cancelled design stores no Design row; only Regr/Modified is set.
    EXPECT_EQ(ReadRows(path, "GlobalConfig"), (Rows{{"Regr", "Modified", "1"}}));
    EXPECT_TRUE(ReadRows(path, "StumpTable").empty());
}

TEST_F(DataManagement, ChosenFixedPlotDesignIsStoredAsTyped)
{
    const std::string path = Case();
    ui.Click(kManagement, IDC_STUMP_DATA)
        .Click(kDesign, IDC_FIXED_PLOT)
        .Type(kDesign, IDC_PLOT_SIZE, "0.1")
        .Type(kDesign, IDC_ACRES, "12.50")
        .Click(kDesign, IDOK);
    // The fixed-plot design adds the Plot column in front.
    ExpectEditorColumns({"Plot", "StumpNum", "Species", "StumpDiam"});
    ui.Click(kManagement, IDCANCEL);
    RunManagement(path);
    // Design rows are written before Regr/Modified in a case that had no GlobalConfig rows.
    EXPECT_EQ(ReadRows(path, "GlobalConfig"), (Rows{{"Stump", "Design", "FIX"},
                                                    {"Stump", "FixedSize", "0.1"},
                                                    {"Stump", "Acres", "12.50"},
                                                    {"Regr", "Modified", "1"}}));
}

TEST_F(DataManagement, StoredDesignPicksTheColumnsAndTheRewriteEmptiesTheOthers)
{
    struct Design {
        const char* design;
        Headings columns;
        // StumpTable always stores five columns; columns the design hides are written back empty.
        std::vector<std::string> storedRow;  // Plot, StumpNum, Species, StumpDiam, Count
    };
    const std::vector<Design> cases = {
        {"100", {"StumpNum", "Species", "StumpDiam"}, {"", "7", "122", "14.2", ""}},
        {"Tally", {"StumpNum", "Species", "StumpDiam", "Count"}, {"", "7", "122", "14.2", "3"}},
        {"FIX", {"Plot", "StumpNum", "Species", "StumpDiam"}, {"2", "7", "122", "14.2", ""}},
        // Design names compare exactly: any other text shows every column.
        {"tally", {"Plot", "StumpNum", "Species", "StumpDiam", "Count"}, {"2", "7", "122", "14.2", "3"}},
    };
    for (const Design& c : cases) {
        SCOPED_TRACE(c.design);
        const std::string path = Case({{GLOBAL_CONFIG_VIEW, {{"Stump", "Design", c.design}, {"Regr", "Modified", "0"}}},
                                       {STUMP_TABLE_VIEW, {{"2", "7", "122", "14.2", "3"}}}});
        CUiDriver script;
        script
            .Click(kManagement, IDC_STUMP_DATA)  // stumps exist: no design question
            .Inspect(kEditor, [&](HWND hDlg) { EXPECT_EQ(GridHeadings(GridOf(hDlg)), c.columns); })
            .Close(kEditor)
            .Click(kManagement, IDCANCEL);
        CDataManagementDlg dlg;
        dlg.m_strCasePath = path.c_str();
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        // Closing the editor rewrote the stump, emptying Plot for "100" and "Tally" and Count for
        // "100" and "FIX".
        EXPECT_EQ(ReadRows(path, "StumpTable"), Rows{c.storedRow});
        // Stump Data marks the models out of date even when nothing changed.
        EXPECT_EQ(ReadRows(path, "GlobalConfig")[1], (std::vector<std::string>{"Regr", "Modified", "1"}));
    }
}

TEST_F(DataManagement, EditStumpMethodRewritesOnlyTheRowsThatExist)
{
    const std::string path = Case(
        {{GLOBAL_CONFIG_VIEW, {{"Regr", "Modified", "0"}, {"Stump", "Design", "FIX"}, {"Stump", "Acres", "40"}}}});
    ui.Command(kManagement, ID_EDIT_STUMP_METHOD)
        .Inspect(kDesign,
                 [](HWND h) {
                     EXPECT_EQ(Checked(h, IDC_FIXED_PLOT), BST_CHECKED);
                     // The dialog opens with the stored design and acres.
                     EXPECT_EQ(CUiDriver::ControlText(h, IDC_ACRES), "40");
                 })
        .Click(kDesign, IDC_TALLY_METHOD)
        .Click(kDesign, IDOK)
        .Click(kManagement, IDCANCEL);
    // Only rows already in GlobalConfig are rewritten, in their places.
    RunManagement(path);
    // No FixedSize row is added, the acres are emptied and Regr/Modified is left alone.
    EXPECT_EQ(ReadRows(path, "GlobalConfig"),
              (Rows{{"Regr", "Modified", "0"}, {"Stump", "Design", "Tally"}, {"Stump", "Acres", ""}}));
}

TEST_F(DataManagement, CancelInTheDesignDialogWritesNothing)
{
    // Existing design rows whose exact content must survive a cancelled edit.
    const Rows config = {{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "0.2"}, {"Stump", "Acres", "5"}};
    const std::string path = Case({{GLOBAL_CONFIG_VIEW, config}});
    ui.Command(kManagement, ID_EDIT_STUMP_METHOD)
        .Click(kDesign, IDC_HUNDRED_PERCENT)
        .Click(kDesign, IDCANCEL)
        .Click(kManagement, IDCANCEL);
    RunManagement(path);
    // Every row is byte-for-byte as it was.
    EXPECT_EQ(ReadRows(path, "GlobalConfig"), config);
}

TEST_F(DataManagement, ComparisonCruiseEditsTheTreesAndLeavesRegrModified)
{
    const std::vector<std::string> tree = {"1",    "122", "01",  "15.1", "13.0", "98",   "64",   "38.2", "31.5",
                                           "30.1", "160", "150", "2.1",  "0",    "0.38", "0.02", "3.0",  "0.5"};
    // One tree with Regr/Modified at 0, to show that editing trees leaves it alone.
    const std::string path = Case({{GLOBAL_CONFIG_VIEW, {{"Regr", "Modified", "0"}}}, {TREE_TABLE_VIEW, {tree}}});
    ui.Click(kManagement, IDC_COMPARISON_CRUISE)
        .Inspect(kEditor,
                 [&](HWND hDlg) {
                     const auto rows = GridRows(GridOf(hDlg));
                     ASSERT_EQ(rows.size(), 3u);
                     EXPECT_EQ(rows[0], (std::vector<std::string>{"TreeNum", "Species", "Prod", "StumpDiam", "Dbhob",
                                                                  "Tht", "MerchHt", "TotCuft", "GrsCuft", "NetCuft",
                                                                  "GrsBdft", "NetBdft", "TwdCubic", "TwdBdft", "Cords",
                                                                  "TwdCords", "NlogsP", "NlogsS"}));
                     EXPECT_EQ(rows[1], tree);
                     // The editor adds a blank row after the stored trees, starting with "0".
                     EXPECT_EQ(rows[2][0], "0");
                 })
        .Command(kEditor, IDOK)
        .Click(kManagement, IDCANCEL);
    RunManagement(path);
    // Only the real tree is stored; the blank row is not.
    EXPECT_EQ(ReadRows(path, "TreeTable"), Rows{tree});
    // Unlike Stump Data, the comparison cruise does not mark the models out of date.
    EXPECT_EQ(ReadRows(path, "GlobalConfig"), (Rows{{"Regr", "Modified", "0"}}));
}

TEST_F(DataManagement, TypedStumpsSurviveClosingAndReopeningTheCase)
{
    const std::string path = Case();
    ui.Click(kManagement, IDC_STUMP_DATA)
        .Click(kDesign, IDOK)  // the 100% sample
        .Key(kEditor, '4')
        .Key(kEditor, VK_RETURN)
        .Key(kEditor, '1')
        .Key(kEditor, '2')
        .Key(kEditor, '2')
        .Key(kEditor, VK_RETURN)
        .Key(kEditor, '9')
        .Key(kEditor, VK_RETURN)
        .Close(kEditor)
        .Click(kManagement, IDCANCEL);
    RunManagement(path);
    // Stored with empty Plot and Count, since that design hides them.
    EXPECT_EQ(ReadRows(path, "StumpTable"), (Rows{{"", "4", "122", "9", ""}}));

    CUiDriver again;
    again
        .Click(kManagement, IDC_STUMP_DATA)  // stumps exist: straight to the editor
        .Inspect(kEditor,
                 [](HWND hDlg) {
                     EXPECT_EQ(GridRows(GridOf(hDlg)),
                               (Rows{{"StumpNum", "Species", "StumpDiam"}, {"4", "122", "9"}, {"0", "", ""}}));
                 })
        .Close(kEditor)
        .Click(kManagement, IDCANCEL);
    CDataManagementDlg dlg;
    dlg.m_strCasePath = path.c_str();
    again.Run([&] { return dlg.DoModal(); });
    EXPECT_TRUE(again.Succeeded()) << again.Failures();
    // The "100" design was stored first, ahead of Regr/Modified.
    EXPECT_EQ(ReadRows(path, "GlobalConfig")[0], (std::vector<std::string>{"Stump", "Design", "100"}));
}

TEST_F(DataManagement, EnterRunsTheFocusedButton)
{
    const std::string path = Case();
    // Enter acts on Stump Data because it holds the focus; the design question then opens as if it
    // were clicked.
    ui.Key(kManagement, VK_RETURN)  // Stump Data has the focus
        .Click(kDesign, IDCANCEL);
    ExpectEditorColumns({"StumpNum", "Species", "StumpDiam"});
    ui.Click(kManagement, IDCANCEL);
    EXPECT_EQ(RunManagement(path), IDCANCEL);
}

TEST_F(DataManagement, RowsThatCannotBeStoredStayInTheEditorUntilTheUserLetsThemGo)
{
    const std::string path = Case(
        {{GLOBAL_CONFIG_VIEW, {{"Stump", "Design", "100"}}}, {STUMP_TABLE_VIEW, {{"", "4", "122", "9.5", ""}}}});
    const std::string exported = folder.File("rescued.csv");
    const std::string replaced = "replaced by another program\r\n";
    const std::string unsaved = "The File " + path + " could not be saved.";
    const std::string question = unsaved + "\nClose the Data Editor without saving?";
    CFileDialogSeam::AnswerPath(exported.c_str());
    ui.Click(kManagement, IDC_STUMP_DATA)
        .Inspect(kEditor, [&](HWND) { WriteFileBytes(path, replaced); })
        .Close(kEditor)
        .AnswerBox(question.c_str(), "File Error", MB_ICONSTOP, IDNO)
        .Inspect(kEditor,
                 [](HWND hDlg) {
                     EXPECT_EQ(GridRows(GridOf(hDlg)),
                               (Rows{{"StumpNum", "Species", "StumpDiam"}, {"4", "122", "9.5"}, {"0", "", ""}}));
                 })
        .Command(kEditor, ID_EXPORT_CSV)
        .AnswerBox(("File " + exported + "\nhas been created").c_str(), "Information", MB_ICONINFORMATION, IDOK)
        .Command(kEditor, IDOK)  // Exit asks the same
        .AnswerBox(question.c_str(), "File Error", MB_ICONSTOP, IDYES)
        // Stump Data then marks the models out of date: that fails too.
        .AnswerBox(unsaved.c_str(), "File Error", MB_ICONSTOP, IDOK)
        .Click(kManagement, IDCANCEL);
    RunManagement(path);
    // The export rescued the stump along with the editor's blank row.
    EXPECT_EQ(ReadFileBytes(exported), "StumpNum,Species,StumpDiam\r\n4,122,9.5\r\n0,,");
    // Neither the stump save nor the Regr/Modified update changed the replaced file.
    EXPECT_EQ(ReadFileBytes(path), replaced);
}

TEST_F(DataManagement, ADesignThatCannotBeStoredIsReported)
{
    const std::string path = Case();
    const std::string replaced = "replaced by another program\r\n";
    ui.Command(kManagement, ID_EDIT_STUMP_METHOD)
        .Inspect(kDesign, [&](HWND) { WriteFileBytes(path, replaced); })
        .Click(kDesign, IDC_TALLY_METHOD)
        .Click(kDesign, IDOK)
        .AnswerBox(("The File " + path + " could not be saved.").c_str(), "File Error", MB_ICONSTOP, IDOK)
        .Click(kManagement, IDCANCEL);
    RunManagement(path);
    // The failed store left the replacing bytes untouched.
    EXPECT_EQ(ReadFileBytes(path), replaced);
}
