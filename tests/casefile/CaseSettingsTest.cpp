/*
 * These tests check CCaseSettings against small in-memory config views, each built row by row from
 * Block, Key and Value strings and read back whole by Values. They show that the first row
 * matching a block and key is the setting, with matching that ignores case. Set changes that row
 * or appends one; Update rewrites every matching row and never appends. The Regr/Modified flag,
 * the fixed-plot refusal rules and the GlobalConfig view created in a storage that lacks one are
 * also checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casefile/CaseSettings.h"
#include "casefile/CaseViews.h"

namespace {

const c4_StringProp pBlock("Block"), pKey("Key"), pValue("Value");

// Builds a view with the three string columns and one row per entry; each entry must hold at least
// three strings, read as block, key and value, and an empty list gives an empty view.
c4_View Config(const std::vector<std::vector<const char*>>& rows)
{
    // The comma operator on Metakit properties joins them into a view with these three columns in
    // this order.
    c4_View config = (pBlock, pKey, pValue);
    for (const auto& row : rows)
        config.Add(pBlock[row[0]] + pKey[row[1]] + pValue[row[2]]);
    return config;
}

// Flattens every row to "Block/Key=Value" in row order, so one comparison checks the values, the
// order and that no row was added or lost.
std::vector<std::string> Values(const c4_View& config)
{
    std::vector<std::string> values;
    for (int i = 0; i < config.GetSize(); ++i)
        values.push_back(std::string(pBlock(config[i])) + "/" + (const char*)pKey(config[i]) + "=" +
                         (const char*)pValue(config[i]));
    return values;
}

// The first row of a block and key is the setting, matched without regard
// to case; Set changes that row only, Update every one and adds none.
TEST(CaseSettings, FirstMatchingRowIsTheSetting)
{
    // The first two rows differ only in the case of block and key, so they name the same setting;
    // the third value keeps its leading spaces to show that number reading skips them.
    c4_View config = Config({{"Stump", "Design", "FIX"}, {"stump", "DESIGN", "100"}, {"Regr", "Minsaw", "  7.0"}});
    CCaseSettings settings(config);
    EXPECT_EQ(settings.Get("Stump", "Design"), "FIX");
    EXPECT_EQ(settings.Get("Stump", "Acres", "none"), "none");
    EXPECT_FALSE(settings.Has("Stump", "Acres"));
    // Holds is true for "100" even though Get gives "FIX", so Holds accepts a value held by any
    // matching row, not only the first.
    EXPECT_TRUE(settings.Holds("Stump", "Design", "100"));
    EXPECT_FALSE(settings.Holds("Stump", "Design", "Tally"));
    EXPECT_EQ(settings.GetNumber("Regr", "Minsaw"), 7.0f);
    EXPECT_EQ(settings.GetNumber("Regr", "Nonsaw"), 0.0f);

    // Set rewrites only the first matching row and appends a row at the end for a key that is
    // absent, here Acres.
    settings.Set("Stump", "Design", "Tally");
    settings.Set("Stump", "Acres", "12");
    EXPECT_EQ(Values(config), (std::vector<std::string>{"Stump/Design=Tally", "stump/DESIGN=100", "Regr/Minsaw=  7.0",
                                                        "Stump/Acres=12"}));
    // Update rewrites both Design rows, whatever the case of their block and key, but adds no
    // FixedSize row because none exists.
    settings.Update("Stump", "Design", "100");
    settings.Update("Stump", "FixedSize", "1");
    EXPECT_EQ(Values(config), (std::vector<std::string>{"Stump/Design=100", "stump/DESIGN=100", "Regr/Minsaw=  7.0",
                                                        "Stump/Acres=12"}));
}

// Models count as changed unless Regr/Modified says 0.
TEST(CaseSettings, RegrModifiedFlag)
{
    const struct {
        std::vector<std::vector<const char*>> rows;
        bool modified;
    } cases[] = {
        {{}, true},
        {{{"Regr", "Modified", "1"}}, true},
        {{{"Regr", "Modified", "0"}}, false},
        {{{"Regr", "Modified", ""}}, false},
        {{{"Regr", "Modified", "0"}, {"Regr", "Modified", "1"}}, false},
        {{{"Stump", "Modified", "0"}}, true},
    };
    // The row count is streamed on failure so that a failing case can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(CCaseSettings(Config(c.rows)).IsRegrModified(), c.modified) << c.rows.size();

    c4_View config = Config({});
    CCaseSettings settings(config);
    // The second call rewrites the row the first one appended, so exactly one row remains, holding
    // "1".
    settings.SetRegrModified(false);
    settings.SetRegrModified(true);
    EXPECT_EQ(Values(config), std::vector<std::string>{"Regr/Modified=1"});
}

// A stored fixed-plot design is refused as the sampling design dialog
// refuses one typed, and only when the prediction would expand by it.
TEST(CaseSettings, StoredFixedPlotDesignMeetsTheDialogsRule)
{
    const char kNeedSize[] = "Need Fixed Plot Size.", kBadSize[] = "Fixed Plot Size must be a number greater than 0.",
               kNeedAcres[] = "Need Number of Acres.", kBadAcres[] = "Total Acres must be a number greater than 0.";
    // An empty FixedSize counts as missing and is reported before the bad Acres. A size with
    // spaces around it still reads, but one with trailing text or beyond the float range is
    // refused. A Tally design refuses nothing, whatever its values.
    const struct {
        std::vector<std::vector<const char*>> rows;
        const char* refusal;
    } cases[] = {
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", " 0.1 "}, {"Stump", "Acres", "5"}}, nullptr},
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "-20"}, {"Stump", "Acres", "5"}}, kBadSize},
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "0"}, {"Stump", "Acres", "5"}}, kBadSize},
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "20 ft"}, {"Stump", "Acres", "5"}}, kBadSize},
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "1e39"}, {"Stump", "Acres", "5"}}, kBadSize},
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", ""}, {"Stump", "Acres", "-5"}}, kNeedSize},
        {{{"Stump", "Design", "FIX"}, {"Stump", "Acres", "5"}}, kNeedSize},
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "20"}, {"Stump", "Acres", "nan"}}, kBadAcres},
        {{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "20"}}, kNeedAcres},
        // The prediction matches the design without regard to case.
        {{{"stump", "design", "fix"}, {"Stump", "FixedSize", "0"}}, kBadSize},
        {{{"Stump", "Design", "Tally"}, {"Stump", "FixedSize", "-20"}, {"Stump", "Acres", "abc"}}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        const c4_View config = Config(c.rows);
        const char* refusal = CCaseSettings(config).FixedPlotRefusal();
        // A null refusal means the design is accepted; it is mapped to "" so that EXPECT_STREQ can
        // compare both outcomes.
        EXPECT_STREQ(refusal == nullptr ? "" : refusal, c.refusal == nullptr ? "" : c.refusal)
            << ::testing::PrintToString(Values(config));
    }
}

// A case without GlobalConfig gets the view in the case file's layout, so
// that what is set there is stored.
TEST(CaseSettings, CaseWithoutGlobalConfig)
{
    // A fresh in-memory storage has no GlobalConfig view, so the settings must create it in the
    // case file's layout.
    c4_Storage storage;
    CCaseSettings(storage).SetRegrModified(false);
    c4_View config = storage.View("GlobalConfig");
    EXPECT_EQ(Values(config), std::vector<std::string>{"Regr/Modified=0"});
    EXPECT_FALSE(CCaseSettings(storage).IsRegrModified());
    // The storage's description equals the GlobalConfig layout, so only that view was created,
    // with no other columns.
    EXPECT_STREQ(storage.Description(), GLOBAL_CONFIG_VIEW);
}

}  // namespace
