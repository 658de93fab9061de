// The Report dialog's View Stump Data with Predicted Values, driven as a
// user would: it predicts only when the models or stumps have changed.
#include <gtest/gtest.h>

#include "casefile/CaseViews.h"
#include "tests/reports/ReportDialogRun.h"
#include "tests/support/GridAccess.h"
#include "tests/support/ReportCases.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "mk4.h"
#include "reports/ReportDlg.h"
#include "resources/reports_resource.h"

namespace {

// Captions by which the driver's script steps name the Report dialog and the grid window it opens
// from View Stump Data with Predicted Values.
const char kReport[] = "Report Dialog";
const char kViewData[] = "View Data";

using Headings = std::vector<std::string>;

// Columns of a fresh prediction; they include Dbhob and Totht, which kStale's stored view lacks,
// so the headings alone tell a new run from the stored result.
const Headings kPredictColumns = {"Plot",    "StumpNum", "Species", "StumpDiam", "Count",
                                  "EstProd", "Dbhob",    "Totht",   "MinDbh"};
// Each value is b0 + b1 × StumpDiam from DialogCase's models: 1 + 0.5 × 14.0 = 8.0 and 10 + 2 ×
// 14.0 = 38.0 for the first stump, 5.0 and 26.0 for the second. The second stump's blank Count
// shows as 1. The first row carries 01 with the models' minsaw 7.0, the second 02 with nonsaw 3.0.
const Rows kPredicted = {
    {"1", "1", "DF", "14.0", "2", "01", "  8.0", "     38.0", "  7.0"},
    {"1", "2", "DF", "8.0", "1", "02", "  5.0", "     26.0", "  3.0"},
};
// What an earlier run left, different from what a run would give now.
const ViewData kStale = {"StumpPredict[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S,EstProd:S,MinDbh:S]",
                         {{"9", "9", "DF", "10.0", "1", "02", "  3.0"}}};

// Builds two DF stumps and, unless models is false, two linear DF models over 4.0 to 30.0. It also
// stores kStale as a previous StumpPredict, so every test starts from a file whose stored
// prediction differs from what a new run gives.
ReportCase DialogCase(const char* modified, bool models = true)
{
    ReportCase c;
    // The second stump's Count is left blank; kPredicted expects it as 1.
    c.stumps = {{"1", "1", "DF", "14.0", "2"}, {"1", "2", "DF", "8.0", ""}};
    // Without models the dialog refuses to predict, with "No Regression Data Exists.".
    if (models)
        c.models = {{"DBH", "DF", "", "Linear", 1.0, 0.5, 0, 4.0, 30.0},
                    {"Total Height", "DF", "", "Linear", 10.0, 2.0, 0, 4.0, 30.0}};
    c.modified = modified;
    c.extra = {kStale};
    return c;
}

// Gathers every Regr/Modified value, not just the first. Expecting a one-element vector therefore
// catches a duplicated or dropped row as well as a wrong value.
std::vector<std::string> ModifiedValues(const std::string& path)
{
    std::vector<std::string> values;
    for (const auto& row : ReadRows(path, "GlobalConfig")) {
        if (row[0] == "Regr" && row[1] == "Modified")
            values.push_back(row[2]);
    }
    return values;
}

class ReportDialog : public CUiTest {
protected:
    void RunDialog() { RunReportDialog(path, ui); }

    // Opens the grid from the dialog, checks what it shows and closes both.
    void ExpectGrid(const Headings& headings, const Rows& rows)
    {
        // The steps are only queued here; RunDialog plays them in order against the modal dialog.
        ui.Click(kReport, IDC_VIEW_PREDICTED_VALUES)
            .Inspect(kViewData,
                     [=](HWND hDlg) {
                         const CGridCtrl& grid = GridOf(hDlg);
                         EXPECT_EQ(GridHeadings(grid), headings);
                         const Rows shown = GridRows(grid);
                         // For kPredicted's two rows the grid holds four: the heading, the two
                         // rows and a blank row. That is why row i of the expectation is compared
                         // with shown[i + 1].
                         ASSERT_EQ(shown.size(), rows.size() + 2);  // heading and blank row
                         for (size_t i = 0; i < rows.size(); ++i)
                             EXPECT_EQ(shown[i + 1], rows[i]) << "grid row " << i + 1;
                         EXPECT_FALSE(grid.IsEditable());
                     })
            .Close(kViewData)
            .Click(kReport, IDCANCEL);
        // Runs the dialog under the script just queued; a step that fails fails the test.
        RunDialog();
    }

    CTempFolder folder;
    std::string path = folder.File("case.zarnet");
};

// Flags 1 and 2 and a missing row all count as changed. The dialog predicts again, and the fresh
// columns and rows replace kStale's in the file. It then leaves exactly one Modified row holding
// 0, adding it when there was none.
TEST_F(ReportDialog, ChangedModelsArePredictedAgainBeforeTheyAreShown)
{
    struct Case {
        const char* name;
        const char* modified;  // nullptr: no Regr/Modified row
    } cases[] = {{"flag 1", "1"}, {"flag 2", "2"}, {"no flag row", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes the same path anew, so each starts from DialogCase's file rather than
        // from what the previous case stored.
        WriteReportCase(path, DialogCase(c.modified));
        ExpectGrid(kPredictColumns, kPredicted);
        EXPECT_EQ(ReadColumns(path, "StumpPredict"), kPredictColumns);
        EXPECT_EQ(ReadRows(path, "StumpPredict"), kPredicted);
        EXPECT_EQ(ModifiedValues(path), std::vector<std::string>{"0"});
    }
}

// A flag of 0 or an empty value counts as unchanged. The grid shows kStale's seven columns and
// rows as stored, and the flag stays as written.
TEST_F(ReportDialog, UnchangedModelsShowTheStoredPrediction)
{
    for (const char* modified : {"0", ""}) {
        SCOPED_TRACE(modified);
        WriteReportCase(path, DialogCase(modified));
        ExpectGrid({"Plot", "StumpNum", "Species", "StumpDiam", "Count", "EstProd", "MinDbh"}, kStale.rows);
        EXPECT_EQ(ReadRows(path, "StumpPredict"), kStale.rows);
        EXPECT_EQ(ModifiedValues(path), std::vector<std::string>{modified});
    }
}

TEST_F(ReportDialog, ARefusedPredictionShowsNoGridAndKeepsEverything)
{
    ReportCase fixedPlots = DialogCase("1");
    // A fixed-plot design whose FixedSize is -20 is refused before any prediction, with the
    // Warning below.
    fixedPlots.config = {{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "-20"}, {"Stump", "Acres", "5"}};
    const struct {
        const char* name;
        ReportCase c;
        const char* message;
        const char* title;
    } cases[] = {
        {"no models", DialogCase("1", false), "No Regression Data Exists.", "Information"},
        {"plot size -20", fixedPlots, "Fixed Plot Size must be a number greater than 0.", "Warning"},
    };
    // Each case gets its own driver, so its Created list holds only the windows of this case's
    // run.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        WriteReportCase(path, test.c);
        CUiDriver driver;
        // After the box is answered, the empty Inspect requires the Report dialog to be found
        // again before Cancel is clicked.
        driver.Click(kReport, IDC_VIEW_PREDICTED_VALUES)
            .AnswerBox(test.message, test.title, MB_ICONEXCLAMATION, IDOK)
            .Inspect(kReport, [](HWND) {})
            .Click(kReport, IDCANCEL);
        RunReportDialog(path, driver);
        // No window with the grid's caption was ever created, not merely none left open.
        for (const std::string& caption : driver.Created())
            EXPECT_NE(caption, kViewData);
        EXPECT_EQ(ReadRows(path, "StumpPredict"), kStale.rows);
        EXPECT_EQ(ModifiedValues(path), std::vector<std::string>{"1"});
    }
}

// Only the button captions are checked; the dialog is cancelled without acting.
TEST_F(ReportDialog, TheDialogOffersItsTwoActions)
{
    WriteReportCase(path, DialogCase("0"));
    ui.Inspect(kReport, [](HWND hDlg) {
          EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_MAKE_REPORTS), "Make Korvane Reports");
          EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_VIEW_PREDICTED_VALUES), "View Stump Data with Predicted Values");
          EXPECT_EQ(CUiDriver::ControlText(hDlg, IDCANCEL), "Cancel");
      }).Click(kReport, IDCANCEL);
    RunDialog();
}

// The prediction run from the dialog: a refusal says why in its box.
class DialogPrediction : public CUiTest {
protected:
    // Runs the prediction on the case; answers the boxes the script expects.
    int Predict(const ReportCase& c)
    {
        WriteReportCase(path, c);
        c4_Storage storage(path.c_str(), 1);
        CReportDlg dlg;
        dlg.m_pStorage = &storage;
        // Drive plays the fixture script's queued box answers while PredictStumps runs. A refusal
        // returns -1.
        return static_cast<int>(Drive([&] { return dlg.PredictStumps(); }));
    }

    CTempFolder folder;
    std::string path = folder.File("case.zarnet");
};

// With neither stumps nor models, the stump message is the one shown, so stumps are checked first.
// Every refusal leaves the previous StumpPredict rows and columns as they were.
TEST_F(DialogPrediction, RefusalsKeepThePreviousResult)
{
    const ViewData previous = {"StumpPredict[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S,EstProd:S,MinDbh:S]",
                               {{"1", "1", "DF", "10.0", "1", "01", "  7.0"}}};
    struct Refusal {
        const char* name;
        bool stumps, models;
        const char* text;
    } refusals[] = {
        {"no stumps", false, true, "No Stump Data Exists."},
        {"no models", true, false, "No Regression Data Exists."},
        {"neither", false, false, "No Stump Data Exists."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        ReportCase c;
        if (r.stumps)
            c.stumps = {{"1", "1", "DF", "12.0", ""}};
        if (r.models)
            c.models = {{"DBH", "DF", "", "Linear", 0.0, 1.0, 0, 4.0, 30.0}};
        c.extra = {previous};
        // The box answer is queued before Predict runs, since the box appears during the call.
        ui.AnswerBox(r.text, "Information", MB_ICONEXCLAMATION, IDOK);
        EXPECT_EQ(Predict(c), -1);
        EXPECT_EQ(ReadRows(path, "StumpPredict"), previous.rows);
        EXPECT_EQ(ReadColumns(path, "StumpPredict"),
                  (Headings{"Plot", "StumpNum", "Species", "StumpDiam", "Count", "EstProd", "MinDbh"}));
    }
}

// Another program committed to the case since the dialog opened it: the
// stumps are predicted, a box says the file could not take them, and the
// file keeps the other program's commit.
TEST_F(DialogPrediction, APredictionTheFileCannotTakeIsShownAsNotStored)
{
    WriteReportCase(path, DialogCase("1"));
    // The storage is opened before the other commit, so the dialog works on a view of the file
    // older than the file itself.
    c4_Storage storage(path.c_str(), 1);
    CommitFromAnotherProgram(path);
    // The bytes after the other commit, which the failed store must leave untouched.
    const std::string theirs = ReadFileBytes(path);
    CReportDlg dlg;
    dlg.m_pStorage = &storage;
    ui.AnswerBox("Unable to store the predicted values in the case file.", "Error", MB_ICONSTOP, IDOK);
    // The result is 0 here, against -1 for a refusal.
    EXPECT_EQ(static_cast<int>(Drive([&] { return dlg.PredictStumps(); })), 0);
    EXPECT_EQ(ReadFileBytes(path), theirs);
}

}  // namespace
