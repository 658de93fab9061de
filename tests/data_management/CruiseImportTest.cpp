/*
 * These tests drive CDataEditorDlg's import of a cruise object through a scripted UI driver. Each
 * test writes a cruise file into a temporary folder and fills the grid with headings. It then
 * queues the import command, the answers to the message boxes and the file dialog's path before
 * DoModal runs the script. The grid is then checked row by row: the headings, the imported rows,
 * and a last row whose first cell is "0". Stump imports follow the dialog's sampling design, and
 * existing rows are kept, replaced or appended to by the Question dialog's answer.
 */
#include <gtest/gtest.h>

#include "tests/support/CaseFiles.h"
#include "tests/support/GridAccess.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "data_management/DataEditorDlg.h"
#include "resources/data_resource.h"
#include "resources/resource.h"

namespace {

const char kEditor[] = "Data Editor";
const char kQuestion[] = "Question";
const char kStumpsImported[] = "Data Imported.\nNote:  Rows with no stump diameters ignored.";
using Row = std::vector<std::string>;

// A cruise tree: Tree, Sp, ProdP, Plot, TreeCnt, DRCOB, then DBH to NLogTop.
Row CruiseTree(const char* tree, const char* plot, const char* drcob)
{
    // The 20 cells follow kCruiseTreeLayout's order; only tree number, plot and DRCOB vary between
    // calls.
    return {tree,   "122",  "01",  plot,  "1",   drcob, "12.35", "101",  "66.5", "38.26",
            "31.5", "30.1", "160", "150", "2.1", "0",   "0.38",  "0.02", "3",    "0.5"};
}

class CruiseImport : public CUiTest {
protected:
    // Every call writes the same cruise.crz, replacing any earlier file, since WriteViews deletes
    // it first.
    std::string Cruise(const std::vector<ViewData>& views)
    {
        const std::string path = folder.File("cruise.crz");
        WriteCruiseObject(path, views);
        return path;
    }

    // Runs the editor; the script starts with the import command.
    void RunImport(CDataEditorDlg& dlg, const std::string& cruise)
    {
        // The path is queued before DoModal so that the file dialog opened by the import is
        // answered with it.
        CFileDialogSeam::AnswerPath(cruise.c_str());
        Drive([&] { return dlg.DoModal(); });
    }

    // Queues the import on the fixture's driver; Drive then runs the dialog against that script.
    CUiDriver& Import() { return ui.Command(kEditor, ID_IMPORT_CRUISE_OBJECT); }

    CTempFolder folder;
};

}  // namespace

TEST_F(CruiseImport, TreesAreFormattedAndThoseWithoutStumpDiameterCounted)
{
    const std::string cruise = Cruise(
        {{kCruiseTreeLayout, {CruiseTree("12", "3", "15.04"), CruiseTree("13", "3", "0")}}});
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings);
    Import()
        .AnswerBox("Warning:\n 1 Records found without stump diameter measurement.", "data_tests", 0, IDOK)
        .Close(kEditor);
    RunImport(dlg, cruise);
    // Plot and TreeCnt are not in the grid, so 20 cruise cells become 18 columns. Numbers are
    // right-aligned with one decimal, so 15.04 becomes " 15.0" and 12.35 becomes " 12.4".
    const Row first = {"12",     "122",    "01",     " 15.0",  " 12.4",  "101.0",  " 66.5",  "  38.3", "  31.5",
                       "  30.1", " 160.0", " 150.0", "   2.1", "   0.0", "   0.4", "   0.0", "   3.0", "   0.5"};
    Row second = first;
    second[0] = "13";
    // The tree without a stump diameter is still imported, with DRCOB written as "  0.0"; the
    // warning only counts it.
    second[3] = "  0.0";
    const Rows rows = GridRows(dlg.m_Grid);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], first);
    EXPECT_EQ(rows[2], second);
    EXPECT_EQ(rows[3][0], "0");
}

TEST_F(CruiseImport, StumpsFollowTheSamplingDesign)
{
    struct Design {
        const char* design;
        std::vector<std::string> headings;
        Rows expected;
    };
    // For 100 and FIX, stumps come from the tree table and FIX adds the plot first. For Tally they
    // come from CountTable, with an empty stump number and a count five characters wide.
    const std::vector<Design> designs = {
        {"100", {"StumpNum", "Species", "StumpDiam"}, {{"7", "122", " 18.1"}}},
        {"FIX", {"Plot", "StumpNum", "Species", "StumpDiam"}, {{"3", "7", "122", " 18.1"}}},
        {"Tally",
         {"StumpNum", "Species", "StumpDiam", "Count"},
         {{"", "122", " 12.0", "    5"}, {"", "202", "  8.0", "    3"}}},
    };
    const Rows counts = {{"122", "5", "12", "x"},     // the stump diameter leads the size group
                         {"202", "3", "", "8 inch"},  // the stratum stands in for an empty SG
                         {"015", "2", "abc", "9"},    // no number: skipped
                         {"015", "1", "-3", "9"}};    // not positive: skipped
    // Only tree 7 has a positive stump diameter, so the trees with 0 and -1 are left out; 18.06
    // becomes " 18.1".
    const std::string cruise = Cruise(
        {{kCruiseTreeLayout, {CruiseTree("7", "3", "18.06"), CruiseTree("8", "3", "0"), CruiseTree("9", "4", "-1")}},
         {kCruiseCountLayout, counts}});
    for (const Design& d : designs) {
        SCOPED_TRACE(d.design);
        CDataEditorDlg dlg;
        FillGrid(dlg.m_Grid, d.headings);
        // The stump flag and design must be set before DoModal, because the import reads them to
        // choose the columns.
        dlg.m_bStump = true;
        dlg.m_strDesign = d.design;
        CUiDriver script;
        script.Command(kEditor, ID_IMPORT_CRUISE_OBJECT)
            .AnswerBox(kStumpsImported, "Information", MB_ICONEXCLAMATION, IDOK)
            .Close(kEditor);
        CFileDialogSeam::AnswerPath(cruise.c_str());
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        Rows expected = d.expected;
        expected.insert(expected.begin(), d.headings);
        // The grid's last row is blank except for "0" in its first cell.
        expected.push_back(Row(d.headings.size(), ""));
        expected.back()[0] = "0";
        EXPECT_EQ(GridRows(dlg.m_Grid), expected);
    }
}

TEST_F(CruiseImport, EmptyTablesAreReportedAndLeaveTheGrid)
{
    const std::string cruise = Cruise({{kCruiseTreeLayout, {}}});
    CDataEditorDlg trees;
    FillGrid(trees.m_Grid, kTreeHeadings);
    Import()
        .AnswerBox("No tree information found in Cruise Object.", "WARNING", MB_ICONEXCLAMATION, IDOK)
        .Close(kEditor);
    RunImport(trees, cruise);
    // Two rows, the heading and the blank row, remain, so an empty table leaves the grid
    // untouched.
    EXPECT_EQ(trees.m_Grid.GetRowCount(), 2);

    CDataEditorDlg stumps;  // the tally reads CountTable, which this file lacks
    FillGrid(stumps.m_Grid, {"StumpNum", "Species", "StumpDiam", "Count"});
    stumps.m_bStump = true;
    stumps.m_strDesign = "Tally";
    CUiDriver script;
    script.Command(kEditor, ID_IMPORT_CRUISE_OBJECT)
        .AnswerBox("No stump information found in Cruise Object", "WARNING", MB_ICONEXCLAMATION, IDOK)
        .Close(kEditor);
    CFileDialogSeam::AnswerPath(cruise.c_str());
    script.Run([&] { return stumps.DoModal(); });
    EXPECT_TRUE(script.Succeeded()) << script.Failures();
    EXPECT_EQ(stumps.m_Grid.GetRowCount(), 2);
}

TEST_F(CruiseImport, DataThatExistsIsKeptReplacedOrAppendedTo)
{
    const std::string cruise = Cruise({{kCruiseTreeLayout, {CruiseTree("7", "3", "18.06")}}});
    struct Answer {
        int button;
        Rows expected;  // the rows between the heading and the blank row
    };
    const Row existing = {"1", "2", "3"};
    // IDCANCEL keeps the old rows, IDC_REPLACE drops them, and IDOK, labelled Append, adds the
    // import after them.
    const std::vector<Answer> answers = {
        {IDCANCEL, {existing}},
        {IDC_REPLACE, {{"7", "122", " 18.1"}}},
        {IDOK, {existing, {"7", "122", " 18.1"}}},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.button);
        CDataEditorDlg dlg;
        FillGrid(dlg.m_Grid, {"StumpNum", "Species", "StumpDiam"}, {existing});
        dlg.m_bStump = true;
        dlg.m_strDesign = "100";
        CUiDriver script;
        script.Command(kEditor, ID_IMPORT_CRUISE_OBJECT)
            .Inspect(kQuestion,
                     [](HWND h) {
                         EXPECT_EQ(CUiDriver::ControlText(h, IDC_QUESTION_TEXT), "Warning:  Data Exists.");
                         EXPECT_EQ(CUiDriver::ControlText(h, IDOK), "Append");
                     })
            .Click(kQuestion, a.button);
        // The information box comes only when the import goes ahead, not after a cancel.
        if (a.button != IDCANCEL)
            script.AnswerBox(kStumpsImported, "Information", MB_ICONEXCLAMATION, IDOK);
        script.Close(kEditor);
        CFileDialogSeam::AnswerPath(cruise.c_str());
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        Rows expected = a.expected;
        expected.insert(expected.begin(), Row{"StumpNum", "Species", "StumpDiam"});
        expected.push_back({"0", "", ""});
        EXPECT_EQ(GridRows(dlg.m_Grid), expected);
    }
}

TEST_F(CruiseImport, AFileTheStorageCannotReadIsRefusedAndLeftAsItWas)
{
    const std::string cruise = folder.File("broken.crz");
    const char kBroken[] = "JL\x1a\0not a cruise object at all";
    const std::string bytes(kBroken, sizeof kBroken - 1);
    // The bytes are written as they stand and compared after the import, to show that refusing the
    // file does not write to it.
    WriteFileBytes(cruise, bytes);
    CDataEditorDlg dlg;
    FillGrid(dlg.m_Grid, kTreeHeadings);
    Import()
        .AnswerBox(("The File:\n\n'" + cruise + "'\n\n Is Not a Valid Cruise Object").c_str(), "ERROR", MB_ICONSTOP,
                   IDOK)
        .Close(kEditor);
    RunImport(dlg, cruise);
    EXPECT_EQ(ReadFileBytes(cruise), bytes);
    // The grid keeps only its heading and blank row.
    EXPECT_EQ(dlg.m_Grid.GetRowCount(), 2);
}
