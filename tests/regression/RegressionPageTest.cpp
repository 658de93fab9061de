// The Regression Analysis page driven as a user would, on case files made
// in a temporary folder: lists, thresholds, topwood, the sample checks, the
// results dialog, the replace question, Review Table and Exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "tests/regression/RegressionCases.h"
#include "platform/framework/WinApp.h"
#include "regression/RegressionMainDlg.h"
#include "resources/regression_resource.h"

namespace {

// The caption that identifies a created results dialog in ui.Created().
const char kResults[] = "Regression Results";

}  // namespace

TEST_F(RegressionPageTest, OpensWithItsDefaultsCommittedAndListsTheGroups)
{
    Rows trees = SmallCruise();
    // The tree without a species must produce no list item. The tree without a product and the
    // eight-letter code still get one each.
    trees.push_back(Tree("", "01", "12", {}));         // no species: never a group
    trees.push_back(Tree("RC", "", "14", {}));         // no product
    trees.push_back(Tree("ABCDEFGH", "01", "9", {}));  // a code longer than six
    Case(trees);
    ui.Inspect(kPage, [this](HWND h) {
          // Items come out sorted by code. The product column is blank for the tree with no
          // product.
          EXPECT_EQ(ListItems(h, IDC_SPECIES_PRODUCT),
                    (std::vector<std::string>{"ABCDEFGH     01", "DF         01", "RC           ", "WH         02"}));
          // Ten variables, with the first (DBH) selected, which keeps the topwood box disabled.
          EXPECT_EQ(ListItems(h, IDC_VARIABLE).size(), 10u);
          EXPECT_EQ(::SendDlgItemMessageA(h, IDC_VARIABLE, LB_GETCURSEL, 0, 0), 0);
          EXPECT_EQ(CUiDriver::ControlText(h, IDC_MINSAW), "7");
          EXPECT_EQ(CUiDriver::ControlText(h, IDC_NONSAW), "3");
          EXPECT_FALSE(CUiDriver::IsEnabled(h, IDC_TOPWOOD));
          // The default rows are in the file while the page is still open.
          const Rows config = ReadRows(path, "GlobalConfig");
          EXPECT_EQ(Setting(config, "Minsaw"), "7.0");
          EXPECT_EQ(Setting(config, "Nonsaw"), "3.0");
          EXPECT_EQ(Setting(config, "Modified"), "1");
          // Counting: each code splits back to its trees.
          ClickListItem(h, IDC_SPECIES_PRODUCT, 1);
          ClickListItem(h, IDC_SPECIES_PRODUCT, 3);
          EXPECT_EQ(CUiDriver::ControlText(h, IDC_TREE_COUNT), "14");
          // Clicking a selected item deselects it, so 6 counts items 0, 2 and 3.
          ClickListItem(h, IDC_SPECIES_PRODUCT, 1);  // a click toggles
          ClickListItem(h, IDC_SPECIES_PRODUCT, 0);
          ClickListItem(h, IDC_SPECIES_PRODUCT, 2);
          EXPECT_EQ(CUiDriver::ControlText(h, IDC_TREE_COUNT), "6");
      }).Click(kPage, IDCANCEL);
    RunPage();
    const Rows config = ReadRows(path, "GlobalConfig");
    EXPECT_EQ(Setting(config, "Minsaw"), "  7.0");
    EXPECT_EQ(Setting(config, "Nonsaw"), "  3.0");
}

TEST_F(RegressionPageTest, ThresholdsFromSpinsAndTypingSurviveExitAndReopening)
{
    // A stored 7.5 and Modified "0".
    Case(SmallCruise(), {{"Regr", "Minsaw", "7.5"}, {"Regr", "Nonsaw", "3.0"}, {"Regr", "Modified", "0"}});
    ui.Inspect(kPage, [](HWND h) {
          // The spin shows only the integer part of the stored 7.5.
          EXPECT_EQ(CUiDriver::ControlText(h, IDC_MINSAW), "7");  // the spin's integer
          ClickSpin(h, IDC_NONSAW_SPIN, true);
          ClickSpin(h, IDC_NONSAW_SPIN, true);
          ClickSpin(h, IDC_NONSAW_SPIN, false);
          // Two clicks up and one down take 3 to 4.
          EXPECT_EQ(CUiDriver::ControlText(h, IDC_NONSAW), "4");
      }).Click(kPage, IDCANCEL);
    RunPage();
    Rows config = ReadRows(path, "GlobalConfig");
    // The shown 7, not the stored 7.5, is what the exit writes.
    EXPECT_EQ(Setting(config, "Minsaw"), "  7.0");
    EXPECT_EQ(Setting(config, "Nonsaw"), "  4.0");
    // Changing thresholds leaves Modified at "0".
    EXPECT_EQ(Setting(config, "Modified"), "0");

    ui.Inspect(kPage, [](HWND h) { EXPECT_EQ(CUiDriver::ControlText(h, IDC_NONSAW), "4"); })
        .Type(kPage, IDC_MINSAW, "8.4")
        .Click(kPage, IDCANCEL);
    RunPage();
    config = ReadRows(path, "GlobalConfig");
    // Typed decimals are kept, unlike a spin step.
    EXPECT_EQ(Setting(config, "Minsaw"), "  8.4");

    // Text that is no number, and "nan", keep the threshold read at open.
    ui.Type(kPage, IDC_MINSAW, "abc")
        .Type(kPage, IDC_NONSAW, "nan")
        .Click(kPage, IDCANCEL)
        .AnswerBox("Please enter a number.", AfxGetAppName(), MB_ICONEXCLAMATION, IDOK)
        .AnswerBox("Please enter a number.", AfxGetAppName(), MB_ICONEXCLAMATION, IDOK);
    RunPage();
    config = ReadRows(path, "GlobalConfig");
    // Both thresholds keep the values read when the page opened.
    EXPECT_EQ(Setting(config, "Minsaw"), "  8.4");
    EXPECT_EQ(Setting(config, "Nonsaw"), "  4.0");
}

TEST_F(RegressionPageTest, TopwoodBoxFollowsTheVariable)
{
    Case(SmallCruise());
    ui.Inspect(kPage,
               [](HWND h) {
                   // Topwood is enabled only for some variables: disabled for 8 and 0, enabled for
                   // 4 and 9.
                   ClickListItem(h, IDC_VARIABLE, 8);  // Cords
                   EXPECT_FALSE(CUiDriver::IsEnabled(h, IDC_TOPWOOD));
                   ClickListItem(h, IDC_VARIABLE, 4);  // Merch Cubic Volume Gross
                   EXPECT_TRUE(CUiDriver::IsEnabled(h, IDC_TOPWOOD));
               })
        .Click(kPage, IDC_TOPWOOD)
        .Inspect(kPage,
                 [](HWND h) {
                     EXPECT_EQ(::IsDlgButtonChecked(h, IDC_TOPWOOD), BST_CHECKED);
                     ClickListItem(h, IDC_VARIABLE, 0);  // DBH
                     // Moving to a variable without topwood also clears the check.
                     EXPECT_FALSE(CUiDriver::IsEnabled(h, IDC_TOPWOOD));
                     EXPECT_EQ(::IsDlgButtonChecked(h, IDC_TOPWOOD), BST_UNCHECKED);
                     ClickListItem(h, IDC_VARIABLE, 9);  // Number of Logs
                     EXPECT_TRUE(CUiDriver::IsEnabled(h, IDC_TOPWOOD));
                 })
        .Click(kPage, IDC_TOPWOOD_HELP)
        .AnswerBox(
            "Topwood is not regressed directly because there\nis little correlation between DBH and topwood.\n"
            "Instead, topwood is added to the mainstem volume\nand the regression is made on the total.\n\n"
            "To determine the amount of topwood, the mainstem\nregression result is subtracted from the topwood\n"
            "regression result.",
            "Information", 0, IDOK)
        .Click(kPage, IDOK)
        .AnswerBox("No Selected Species", AfxGetAppName(), 0, IDOK)
        .Click(kPage, IDCANCEL);
    RunPage();
}

TEST_F(RegressionPageTest, WithoutTreesItWarnsAndStillStoresTheThresholds)
{
    Case({});
    // With no trees the warning appears while the page opens. Thresholds are still stored on exit.
    ui.AnswerBox("No Comparison Cruise Trees Found.\nUnable to do regresison analysis.", "Warning", MB_ICONEXCLAMATION,
                 IDOK)
        .Click(kPage, IDOK)
        .AnswerBox("No Selected Species", AfxGetAppName(), 0, IDOK)
        .Type(kPage, IDC_MINSAW, "9")
        .Click(kPage, IDCANCEL);
    RunPage();
    EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Minsaw"), "  9.0");
}

TEST_F(RegressionPageTest, EachSampleCheckStopsWithItsMessageAndStoresNothing)
{
    // Each row gives the values of one group and the message its check gives.
    const struct {
        std::vector<std::string> values;
        const char* message;
    } cases[] = {
        {{"5", "-1", "7", "8"}, "ERROR\n\nOne or More GrsCufts Have Negative Values."},
        {{"5", "0", "0", "0", "9"}, "ERROR\n\nNot Enough Volumes Have Non-Zero Values."},
        {{"5", "6"}, "Not Enough Samples in the Selected Group to Complete the Analysis."},
        {{"5", "abc", "0", "x"}, "ERROR\n\nNot Enough Volumes Have Non-Zero Values."},
    };
    for (const auto& c : cases) {
        Rows trees;
        for (size_t i = 0; i < c.values.size(); ++i)
            trees.push_back(Tree("DF", "01", Format("%.0f", 10.0 + 2 * i), {{"GrsCuft", c.values[i]}}));
        Case(trees, {{"Regr", "Modified", "0"}});
        Choose({0}, 4)
            .Click(kPage, IDC_TOPWOOD)  // the secondary fit must not follow either
            .Click(kPage, IDOK)
            .AnswerBox(c.message, "ERROR", MB_ICONSTOP, IDOK)
            .Click(kPage, IDCANCEL);
        RunPage();
        // After a failed check nothing may change. No model rows are written, Modified stays "0",
        // the tree table keeps its rows and no results dialog is created.
        EXPECT_TRUE(ReadRows(path, "RegrTable").empty()) << c.message;
        EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Modified"), "0");
        EXPECT_EQ(ReadRows(path, "TreeTable").size(), c.values.size());
        EXPECT_EQ(std::count(ui.Created().begin(), ui.Created().end(), kResults), 0);
    }
}

// Stored values that read as numbers are shown unchanged, including 65543, beyond 65535. Any
// unreadable value brings back the defaults, 7 for Minsaw and 3 for Nonsaw.
TEST_F(RegressionPageTest, StoredThresholdsShowAsTheyAreAndUnreadableOnesAsTheDefault)
{
    const struct {
        std::string stored;
        const char* shown;
        const char* exit;
    } cases[] = {
        {"1500", "1500", "1500.0"},     // no thousands separator
        {"40000", "40000", "40000.0"},  // beyond a 16-bit position
        {"65543", "65543", "65543.0"}, {"abc", "7", "  7.0"},
        {"nan", "7", "  7.0"},         {"1e308", "7", "  7.0"},  // beyond single precision
        {"7.5 feet", "7", "  7.0"},    {std::string(100000, '9'), "7", "  7.0"},
    };
    for (const auto& c : cases) {
        Case(SmallCruise(), {{"Regr", "Minsaw", c.stored}, {"Regr", "Nonsaw", c.stored}});
        ui.Inspect(kPage, [&](HWND h) {
              EXPECT_EQ(CUiDriver::ControlText(h, IDC_MINSAW), c.shown);
              // Where Minsaw fell back to 7, Nonsaw must show its own default, 3.
              const std::string nonsaw = c.shown == std::string("7") ? "3" : c.shown;
              EXPECT_EQ(CUiDriver::ControlText(h, IDC_NONSAW), nonsaw);
          }).Click(kPage, IDCANCEL);
        RunPage();
        const Rows config = ReadRows(path, "GlobalConfig");
        // Only the first ten characters are printed, so the 100000-digit case stays readable.
        EXPECT_EQ(Setting(config, "Minsaw"), c.exit) << c.stored.substr(0, 10);
        EXPECT_EQ(Setting(config, "Nonsaw"), c.exit == std::string("  7.0") ? "  3.0" : c.exit);
    }

    // The arrows count past 999 without a separator that Exit could not read.
    Case(SmallCruise(), {{"Regr", "Minsaw", "999"}});
    ui.Inspect(kPage, [](HWND h) {
          // One step up from 999 must give "1000", not "1,000", which the exit could not read
          // back.
          ClickSpin(h, IDC_MINSAW_SPIN, true);
          EXPECT_EQ(CUiDriver::ControlText(h, IDC_MINSAW), "1000");
      }).Click(kPage, IDCANCEL);
    RunPage();
    EXPECT_EQ(Setting(ReadRows(path, "GlobalConfig"), "Minsaw"), "1000.0");
}

TEST_F(RegressionPageTest, CodesWithBlanksFindTheirTrees)
{
    // Each group's trees, by code; "DF " and "DF" show as the same text.
    const std::string longCode = "ABCDEFGHIJKLM NOPQRSTUVWXYZ";
    // "DF " and "DF" give the same item text, so two list items share one text. That is why each
    // text maps to a list of counts.
    const std::vector<std::pair<std::string, std::string>> groups = {
        {"D F", "01"}, {"DF ", "01"}, {"DF", "01"}, {longCode, "02"}, {"WH", "0 1"}};
    Rows trees;
    std::map<std::string, std::vector<int>> expected;  // item text -> tree counts
    for (size_t g = 0; g < groups.size(); ++g) {
        // Group g gets 3+g trees, so the five groups hold 3, 4, 5, 6 and 7.
        const int count = static_cast<int>(3 + g);
        for (int i = 0; i < count; ++i)
            trees.push_back(Tree(groups[g].first, groups[g].second, Format("%.1f", 10.0 + 2 * i),
                                 {{"Dbhob", Format("%.1f", 9.0 + 1.7 * i + (i % 2))}}));
        const std::string item(
            CRegressionMainDlg::FormatSpeciesProduct(groups[g].first.c_str(), groups[g].second.c_str()));
        expected[item].push_back(count);
    }
    Case(trees);
    ui.Inspect(kPage,
               [&](HWND h) {
                   const std::vector<std::string> items = ListItems(h, IDC_SPECIES_PRODUCT);
                   ASSERT_EQ(items.size(), groups.size());
                   std::map<std::string, std::vector<int>> counted;
                   for (size_t i = 0; i < items.size(); ++i) {
                       // Select, read the count, then click again to deselect, so each count
                       // covers one item.
                       ClickListItem(h, IDC_SPECIES_PRODUCT, static_cast<int>(i));
                       counted[items[i]].push_back(std::atoi(CUiDriver::ControlText(h, IDC_TREE_COUNT).c_str()));
                       ClickListItem(h, IDC_SPECIES_PRODUCT, static_cast<int>(i));
                   }
                   // Sorting makes the comparison independent of the order of two items sharing a
                   // text.
                   for (auto& item : counted)
                       std::sort(item.second.begin(), item.second.end());
                   EXPECT_EQ(counted, expected);
                   // The fit takes the group with the blank inside its species.
                   const auto dF = std::find(items.begin(), items.end(), "D F        01");
                   ASSERT_NE(dF, items.end());
                   ClickListItem(h, IDC_SPECIES_PRODUCT, static_cast<int>(dF - items.begin()));
               })
        .Click(kPage, IDOK)
        .Click("Regression Results", IDOK)
        .Click(kPage, IDCANCEL);
    RunPage();
    const Rows models = ReadRows(path, "RegrTable");
    ASSERT_EQ(models.size(), 1u);
    // The stored row keeps "D F" as the species. Its list text is species-product, and its sample
    // is the three trees of that group.
    EXPECT_EQ(models[0][1], "D F");
    EXPECT_EQ(models[0][2], "01");
    EXPECT_EQ(models[0][3], "D F-01");
    EXPECT_EQ(models[0][5], "3");
}
