// The whole road of a regression, through the real results dialog: the fits
// it shows, the topwood fit after OK, storing with the replace question,
// Cancel, the fixed cube stored as a power model, and Review Table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "tests/support/CaseFiles.h"
#include "tests/regression/FitReference.h"
#include "tests/support/GridAccess.h"
#include "program/MainDlg.h"
#include "tests/regression/RegressionCases.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiTest.h"
#include "resources/data_resource.h"
#include "resources/regression_resource.h"
#include "resources/resource.h"

namespace {

const char kResults[] = "Regression Results";
const char kViewData[] = "View Data";
const char kQuestion[] = "Question";

// Controls of the results dialog: check boxes, MSE and R-squared edits.
const int kCheck[4] = {1038, 1032, 1039, 1042};  // linear, quadratic, log, power
const int kMse[4] = {1035, 1036, 1040, 1043};
const int kR2[4] = {1034, 1037, 1041, 1044};
const char* const kModelNames[4] = {"Linear", "Quadratic", "Log", "Power"};

// The sample of the trees of the given groups, in that order, as the page
// gathers it (single precision, zero values as 0.01).
struct Sample {
    std::vector<float> x, y;
};

Sample SampleOf(const Rows& trees, const std::vector<std::string>& groups, const std::string& field,
                const std::string& topwood = "")
{
    const int column = static_cast<int>(std::find(kTreeColumns.begin(), kTreeColumns.end(), field) -
                                        kTreeColumns.begin());
    const int topwoodColumn = static_cast<int>(std::find(kTreeColumns.begin(), kTreeColumns.end(), topwood) -
                                               kTreeColumns.begin());
    Sample s;
    for (const std::string& group : groups)
        for (const auto& tree : trees) {
            if (tree[1] + "-" + tree[2] != group)
                continue;
            float y = static_cast<float>(std::atof(tree[column].c_str()));
            if (!topwood.empty())
                y = static_cast<float>(std::atof(Format("%7.1f", y + std::atof(tree[topwoodColumn].c_str())).c_str()));
            s.x.push_back(static_cast<float>(std::atof(tree[3].c_str())));
            s.y.push_back(y == 0.0f ? 0.01f : y);
        }
    return s;
}

// The four forms of a sample, indexed as the dialog numbers them, and the
// best of them.
struct Forms {
    Expected form[4];
    int best = 0;
};

Forms FormsOf(const Sample& s)
{
    Forms f;
    bool allPositive = std::all_of(s.y.begin(), s.y.end(), [](float y) { return y != 0.01f; });
    f.form[0] = Reference(s.x, s.y, Design::Linear, false, false);
    f.form[1] = Reference(s.x, s.y, Design::Quadratic, false, false);
    f.form[2] = Reference(s.x, s.y, Design::Log, false, true);
    f.form[3] = allPositive ? Reference(s.x, s.y, Design::Log, true, true)
                            : Reference(s.x, s.y, Design::Cube, false, false);
    for (int form : {2, 3, 1})
        if (static_cast<float>(f.form[form].fMse) < static_cast<float>(f.form[f.best].fMse))
            f.best = form;
    return f;
}

// The results dialog shows every form's texts and has the best one ticked.
void ExpectShown(HWND h, const Forms& f)
{
    for (int form = 0; form < 4; ++form) {
        EXPECT_EQ(CUiDriver::ControlText(h, kMse[form]), f.form[form].mse) << kModelNames[form];
        EXPECT_EQ(CUiDriver::ControlText(h, kR2[form]), f.form[form].r2) << kModelNames[form];
        EXPECT_EQ(::IsDlgButtonChecked(h, kCheck[form]), form == f.best ? BST_CHECKED : BST_UNCHECKED);
    }
}

// The RegrTable row a form gives, as stored in a new row.
std::vector<std::string> ModelRow(const std::string& label, const std::string& species, const std::string& prod,
                                  const std::string& list, int form, const Forms& f, int sample, double minx,
                                  double maxx, const std::string& minsaw, const std::string& nonsaw)
{
    const Expected& e = f.form[form];
    return {label,
            species,
            prod,
            list,
            kModelNames[form],
            std::to_string(sample),
            e.r2,
            e.mse,
            Format("%-5.6f", static_cast<double>(e.b[0])),
            Format("%-5.6f", static_cast<double>(e.b[1])),
            Format("%-5.6f", static_cast<double>(e.b[2])),
            Format("%5.1f", minx),
            Format("%5.1f", maxx),
            minsaw,
            nonsaw};
}

// Checks one form in the results dialog, as a user would.
void Tick(HWND h, int form)
{
    if (::IsDlgButtonChecked(h, kCheck[form]) != BST_CHECKED)
        ::SendDlgItemMessageA(h, kCheck[form], BM_CLICK, 0, 0);
}

class RegressionPath : public RegressionPageTest {};

}  // namespace

TEST_F(RegressionPath, TopwoodGivesThePrimaryThenAfterOkTheSecondaryAndStoresBoth)
{
    const Rows trees = SmallCruise();
    Case(trees, {{"Regr", "Modified", "0"}});
    const Forms primary = FormsOf(SampleOf(trees, {"DF-01", "WH-02"}, "GrsCuft"));
    const Forms secondary = FormsOf(SampleOf(trees, {"DF-01", "WH-02"}, "GrsCuft", "TwdCubic"));
    Choose({0, 1}, 4)
        .Click(kPage, IDC_TOPWOOD)
        .Click(kPage, IDOK)
        .Inspect(kResults,
                 [&](HWND h) {
                     EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), kResults), 1);
                     ExpectShown(h, primary);
                 })
        .Click(kResults, IDOK)
        .Inspect(kResults, [&](HWND h) { ExpectShown(h, secondary); })
        .Click(kResults, IDOK)
        .Click(kPage, IDCANCEL);
    RunPage();
    EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), kResults), 2);

    const std::string list = "DF-01/WH-02";
    const std::string label = "Merch Cubic Volume Gross";
    const Rows expected = {
        ModelRow(label, "DF", "01", list, primary.best, primary, 14, 10.0, 28.0, "  7.0", "  3.0"),
        ModelRow(label, "WH", "02", list, primary.best, primary, 14, 10.0, 28.0, "  7.0", "  3.0"),
        ModelRow(label + " Secondary", "DF", "01", list, secondary.best, secondary, 14, 10.0, 28.0, "  7.0", "  3.0"),
        ModelRow(label + " Secondary", "WH", "02", list, secondary.best, secondary, 14, 10.0, 28.0, "  7.0", "  3.0"),
    };
    EXPECT_EQ(ReadRows(path, "RegrTable"), expected);
    EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Modified"), "1");
    // The columns keep the names the file declares (B0, not b0).
    EXPECT_EQ(ReadColumns(path, "RegrTable"),
              (std::vector<std::string>{"Depend", "Species", "Prod", "ModelList", "Model", "Sample", "R2", "Mse", "B0",
                                        "B1", "B2", "Minx", "Maxx", "Minsaw", "Nonsaw"}));
    EXPECT_EQ(ReadRows(path, "TreeTable"), trees);
}

TEST_F(RegressionPath, CancelInThePrimaryStoresNothingAndSkipsTheSecondary)
{
    Case(SmallCruise(), {{"Regr", "Modified", "0"}});
    Choose({0}, 4).Click(kPage, IDC_TOPWOOD).Click(kPage, IDOK).Click(kResults, IDCANCEL).Click(kPage, IDCANCEL);
    RunPage();
    EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), kResults), 1);
    EXPECT_TRUE(ReadRows(path, "RegrTable").empty());
    EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Modified"), "0");
}

TEST_F(RegressionPath, AnExistingModelIsReplacedOnlyOnYes)
{
    const Rows trees = SmallCruise();
    const std::vector<std::string> old = {"DBH",      "DF",     "01",      "DF-01",    "Linear",
                                          "5",        "0.9000", "1.00000", "1.000000", "0.800000",
                                          "0.000000", " 10.0",  " 20.0",   "  7.0",    "  3.0"};
    Case(trees, {{"Regr", "Modified", "0"}}, {old});
    const Forms f = FormsOf(SampleOf(trees, {"DF-01", "WH-02"}, "Dbhob"));
    const char question[] =
        "Regression Model Exists For Species DF and Product 01.  Replace with this regression model?";
    Choose({0, 1}, 0)
        .Click(kPage, IDOK)
        .Inspect(kResults, [](HWND h) { Tick(h, 0); })
        .Click(kResults, IDOK)
        .Inspect(kQuestion, [&](HWND h) { EXPECT_EQ(CUiDriver::ControlText(h, IDC_QUESTION_TEXT), question); })
        .Click(kQuestion, IDCANCEL)  // No
        .Inspect(kPage,
                 [&](HWND) {
                     // Stored only on Exit: the file still has the old row alone.
                     EXPECT_EQ(ReadRows(path, "RegrTable"), Rows{old});
                 })
        .Click(kPage, IDCANCEL);
    RunPage();
    const std::vector<std::string> added = ModelRow("DBH", "WH", "02", "DF-01/WH-02", 0, f, 14, 10.0, 28.0, "  7.0",
                                                    "  3.0");
    EXPECT_EQ(ReadRows(path, "RegrTable"), (Rows{old, added}));
    EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Modified"), "1");

    // Yes: the row is overwritten, thresholds left-justified; WH asks too.
    Choose({0, 1}, 0)
        .Type(kPage, IDC_MINSAW, "8")
        .Click(kPage, IDOK)
        .Inspect(kResults, [](HWND h) { Tick(h, 0); })
        .Click(kResults, IDOK)
        .Click(kQuestion, IDOK)      // Yes for DF 01
        .Click(kQuestion, IDCANCEL)  // No for WH 02
        .Click(kPage, IDCANCEL);
    RunPage();
    EXPECT_EQ(ReadRows(path, "RegrTable"),
              (Rows{ModelRow("DBH", "DF", "01", "DF-01/WH-02", 0, f, 14, 10.0, 28.0, "8.0  ", "3.0  "), added}));
}

TEST_F(RegressionPath, AZeroValueGivesTheFixedCubeStoredAsPower)
{
    Rows trees;
    for (int i = 0; i < 10; ++i) {
        const double d = 10.0 + 2.0 * i;
        trees.push_back(
            Tree("DF", "01", Format("%.1f", d), {{"GrsCuft", i == 4 ? "0" : Format("%.1f", 0.01 * d * d * d)}}));
    }
    Case(trees);
    const Forms f = FormsOf(SampleOf(trees, {"DF-01"}, "GrsCuft"));
    Choose({0}, 4)
        .Click(kPage, IDOK)
        .Inspect(kResults,
                 [&](HWND h) {
                     ExpectShown(h, f);
                     Tick(h, 3);
                 })
        .Click(kResults, IDOK)
        .Click(kPage, IDCANCEL);
    RunPage();
    const Rows rows = ReadRows(path, "RegrTable");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0],
              ModelRow("Merch Cubic Volume Gross", "DF", "01", "DF-01", 3, f, 10, 10.0, 28.0, "  7.0", "  3.0"));
    EXPECT_EQ(rows[0][9], "3.000000");
}

TEST_F(RegressionPath, ReviewTableWritesTheGridBackAndCommits)
{
    const Rows models = {
        {"DBH", "DF", "01", "DF-01", "Linear", "5", "0.9000", "1.00000", "1.000000", "0.800000", "0.000000", " 10.0",
         " 20.0", "  7.0", "  3.0"},
        {"DBH", "WH", "02", "WH-02", "Log", "6", "0.8000", "2.00000", "2.000000", "0.700000", "0.000000", " 11.0",
         " 21.0", "  7.0", "  3.0"},
        {"Total Height", "DF", "01", "DF-01", "Power", "7", "0.7000", "3.00000", "3.000000", "3.000000", "0.000000",
         " 12.0", " 22.0", "  7.0", "  3.0"},
    };
    Case(SmallCruise(), {}, models);
    ui.Click(kPage, IDC_REVIEW_TABLE)
        .Inspect(kViewData,
                 [&](HWND h) {
                     const auto rows = GridRows(GridOf(h));
                     ASSERT_EQ(rows.size(), 5u);  // heading, three models, the blank row
                     EXPECT_EQ(rows[0][8], "B0");
                     EXPECT_EQ(rows[2], models[1]);
                 })
        .Close(kViewData)
        .Inspect(kPage, [&](HWND) { EXPECT_EQ(ReadRows(path, "RegrTable"), models); })
        .Click(kPage, IDC_REVIEW_TABLE)
        .Inspect(kViewData, [](HWND h) { GridOf(h).SetFocusCell(2, 0); })
        .ContextMenu(kViewData, 0)
        .PopupCommand(kViewData, ID_GRID_DELETE_ROW)
        .Close(kViewData)
        .Inspect(kPage,
                 [&](HWND) {
                     EXPECT_EQ(ReadRows(path, "RegrTable"), (Rows{models[0], models[2]}));
                 })
        .Click(kPage, IDCANCEL);
    RunPage();
    EXPECT_EQ(ReadRows(path, "RegrTable"), (Rows{models[0], models[2]}));
}

TEST_F(RegressionPath, AnExitThatCannotStoreTheModelsSaysSoAndKeepsThePageOpen)
{
    const std::string question = "Unable to store the regression models in the case file.\nExit without saving?";
    Case(SmallCruise(), {{"Regr", "Modified", "0"}});
    // Another program holds the file under the open page, letting nobody
    // write: Review Table says so, No keeps the page open, and once the
    // other program lets go Exit stores.
    HANDLE hHolder = INVALID_HANDLE_VALUE;
    Choose({0}, 0)
        .Click(kPage, IDOK)
        .Click(kResults, IDOK)
        .Inspect(kPage,
                 [&](HWND) {
                     hHolder = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                             nullptr);
                     ASSERT_NE(hHolder, INVALID_HANDLE_VALUE);
                 })
        .Click(kPage, IDC_REVIEW_TABLE)
        .Close(kViewData)
        .AnswerBox("Unable to store the regression models in the case file.", "Error", MB_ICONSTOP, IDOK)
        .Click(kPage, IDCANCEL)
        .AnswerBox(question.c_str(), "Error", MB_ICONSTOP, IDNO)
        .Inspect(kPage,
                 [&](HWND) {
                     EXPECT_TRUE(ReadRows(path, "RegrTable").empty());
                     ::CloseHandle(hHolder);
                     hHolder = INVALID_HANDLE_VALUE;
                 })
        .Click(kPage, IDCANCEL);
    RunPage();
    if (hHolder != INVALID_HANDLE_VALUE)
        ::CloseHandle(hHolder);
    const Rows rows = ReadRows(path, "RegrTable");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "DBH");
    EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Modified"), "1");

    // Replaced by another program: Yes lets the models go and leaves the
    // other program's file alone.
    const std::string replaced = "replaced by another program\r\n";
    Choose({1}, 0)
        .Click(kPage, IDOK)
        .Click(kResults, IDOK)
        .Inspect(kPage, [&](HWND) { WriteFileBytes(path, replaced); })
        .Click(kPage, IDCANCEL)
        .AnswerBox(question.c_str(), "Error", MB_ICONSTOP, IDYES);
    RunPage();
    EXPECT_EQ(ReadFileBytes(path), replaced);
}

TEST_F(RegressionPath, TheMainDialogsButtonRunsThePageOnTheOpenCase)
{
    const char kMain[] = "Korvane Program         Version 2016-03-14";
    Case(SmallCruise());
    CMainDlg main;
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Click(kMain, IDC_OPEN_STUDY)
        .AnswerBox(IDOK)  // the greeting
        .Click(kMain, IDC_REGRESSION_ANALYSIS);
    Choose({0}, 0).Click(kPage, IDOK).Click(kResults, IDOK).Click(kPage, IDCANCEL).Click(kMain, IDC_DONE);
    Drive([&] { return main.DoModal(); });
    const Rows rows = ReadRows(path, "RegrTable");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "DBH");
    EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Minsaw"), "  7.0");
}

// A stump diameter whose square is beyond single precision reads as one that
// is no number: fitted, it took the stored model's range and ruined every fit.
// (Such cells were also the only way to a sample with no finite error, which
// the fits' own tests now build.)
TEST_F(RegressionPath, AStumpDiameterTooLargeToSquareReadsAsNoNumber)
{
    Rows trees = SmallCruise();
    trees[4][3] = "1e30";
    Case(trees, {{"Regr", "Modified", "0"}});
    Rows noNumber = trees;
    noNumber[4][3] = "abc";
    const Forms f = FormsOf(SampleOf(noNumber, {"DF-01"}, "Dbhob"));
    Choose({0}, 0)
        .Click(kPage, IDOK)
        .Inspect(kResults, [&](HWND h) { ExpectShown(h, f); })
        .Click(kResults, IDOK)
        .Click(kPage, IDCANCEL);
    RunPage();
    // The log and power forms leave out the tree whose diameter reads as 0.
    const bool bLogs = f.best >= 2;
    EXPECT_EQ(ReadRows(path, "RegrTable"), (Rows{ModelRow("DBH", "DF", "01", "DF-01", f.best, f, bLogs ? 9 : 10,
                                                          bLogs ? 10.0 : 0.0, 28.0, "  7.0", "  3.0")}));
}

TEST_F(RegressionPath, LogAndPowerModelsStoreTheTreesTheyWereFittedOn)
{
    // Two of ten stump diameters are not above 0: the log and power forms
    // leave them out, the linear form keeps them.
    Rows trees = SmallCruise();
    trees.resize(10);
    trees[0][3] = "0";
    trees[1][3] = "-3";
    Case(trees);
    for (int form : {2, 3, 0}) {
        CUiDriver& steps = Choose({0}, 0)
                               .Click(kPage, IDOK)
                               .Inspect(kResults, [form](HWND h) { Tick(h, form); })
                               .Click(kResults, IDOK);
        if (form != 2)
            steps.Click(kQuestion, IDOK);  // replace the model of the round before
        steps.Click(kPage, IDCANCEL);
        RunPage();
        const Rows rows = ReadRows(path, "RegrTable");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][4], kModelNames[form]);
        EXPECT_EQ(rows[0][5], form == 0 ? "10" : "8") << kModelNames[form];
        EXPECT_EQ(rows[0][11], form == 0 ? " -3.0" : " 14.0") << kModelNames[form];
        EXPECT_EQ(rows[0][12], " 28.0") << kModelNames[form];
    }
}
