/*
 * Checks two report pages as text. The fixed plot error page is built from a case holding only a
 * GlobalConfig and a StumpTable, and its statistics line, dashes and warnings are compared with
 * pages worked out by hand. The negative volume warning is checked before and after the engine has
 * collected lines.
 */
#include <gtest/gtest.h>

#include "tests/appraisal/PageCase.h"

namespace {

const char kConfig[] = "GlobalConfig[Block:S,Key:S,Value:S]";
const char kStumps[] = "StumpTable[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S]";
const char kHead[] =
    "\n\n  FIXED PLOT ERROR CALCULATIONS\n"
    "    Errors based on variation between plot basal areas (Stump Diameter Squared)\n\n"
    "    #Plots   Mean BA    Sum BA   Sum BA*BA   StdDev       CV   StdErr   SampErr\n";
const char kNoExpansion[] =
    "    WARNING: The fixed plot design needs a plot size and acres greater than 0 to expand the stumps.\n"
    "    The stump counts of this report are 0 and its volumes are those of the measured stumps alone.\n";

// Each call builds its own case file, so no case sees another's rows.
std::string FixedPlotErrors(const std::vector<std::string>& config, const std::vector<std::string>& stumps)
{
    CPageCase c;
    c.Table(kConfig, config);
    c.Table(kStumps, stumps);
    return c.Engine().WriteFixedPlotErrors().str();
}

}  // namespace

TEST(FixedPlotErrors, Statistics)
{
    // FIX with a plot size and acres is the design under which a page is written; the last three
    // cases show tally, no design or no stumps give an empty page.
    const std::vector<std::string> design = {"Stump|Design|FIX", "Stump|FixedSize|20", "Stump|Acres|5"};
    // name is streamed with a failure, so a wrong page says which case it was.
    const struct {
        const char* name;
        std::vector<std::string> config;
        std::vector<std::string> stumps;
        std::string page;
    } cases[] = {
        {"two plots: f = 10, basal areas 13.30776 and 10.68984",
         design,
         {"1|1|DF|10|", "2|2|DF|14|", "1|3|WH|12|"},
         std::string(kHead) +
             "       2.0     12.00     23.998    291.369     1.85    15.43    1.309    21.818\n\n\n\n\n"},
        // No variation can be estimated from one plot: dashes, not "nan".
        {"one plot",
         design,
         {"1|1|DF|10|", "1|2|DF|12|"},
         std::string(kHead) +
             "       1.0     26.62     26.616    708.386     ----     ----     ----      ----\n\n\n\n\n"},
        // Its plot still counts; equal plots have no variation, and the
        // rounding residue below 0 gives 0.00 rather than dashes.
        {"diameter that is not a number",
         design,
         {"1|1|DF|abc|", "1|2|DF|10|", "2|3|DF|10|"},
         std::string(kHead) +
             "       2.0      5.45     10.908     59.492     0.00     0.00    0.000     0.000\n\n\n\n\n"},
        {"three equal plots of plot size 1",
         {"Stump|Design|FIX", "Stump|FixedSize|1", "Stump|Acres|300"},
         {"1|1|DF|10.6|", "2|1|DF|10.6|", "3|1|DF|10.6|"},
         std::string(kHead) +
             "       3.0      0.20      0.613      0.125     0.00     0.00    0.000     0.000\n\n\n\n\n"},
        // Every basal area would be 0: a warning in place of the line.
        {"no plot size",
         {"Stump|Design|FIX", "Stump|Acres|5"},
         {"1|1|DF|10|", "2|2|DF|14|"},
         kHead + std::string(kNoExpansion) + "\n\n\n\n"},
        {"no acres",
         {"Stump|Design|FIX", "Stump|FixedSize|20"},
         {"1|1|DF|10|", "2|2|DF|14|", "1|3|WH|12|"},
         std::string(kHead) + "       2.0     12.00     23.998    291.369     1.85    15.43    1.309    21.818\n" +
             kNoExpansion + "\n\n\n\n"},
        {"tally design", {"Stump|Design|Tally", "Stump|FixedSize|20", "Stump|Acres|5"}, {"1|1|DF|10|"}, ""},
        {"no design", {}, {"1|1|DF|10|"}, ""},
        {"no stumps", design, {}, ""},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so every case is checked even after one fails.
    for (const auto& k : cases)
        EXPECT_EQ(FixedPlotErrors(k.config, k.stumps), k.page) << k.name;
}

TEST(NegativeVolumeWarning, ListsTheCollectedLinesOrSaysThereWereNone)
{
    CPageCase c;
    CReportEngine& engine = c.Engine();
    const std::string head =
        "\n\n              WARNING REPORT - NEGATIVE PREDICTED VOLUMES\n"
        "          Stump          Stump \n"
        "Plot      Number         Diameter         Predicted Volume\n" +
        std::string(84, '-') + "\n";
    EXPECT_EQ(engine.WriteNegativeVolumeWarning(), head + "No Negative Predicted Volumes Discovered\n\n\n");
    // Filled directly as the prediction would leave it, so the page is shown to copy the collected
    // lines under the head rather than the 'none' line.
    engine.m_strNegativeVolumes = "7\t\t12\t\t18.0\t\t   -3.2  Merch Cubic Volume Gross\n";
    EXPECT_EQ(engine.WriteNegativeVolumeWarning(),
              head + "7\t\t12\t\t18.0\t\t   -3.2  Merch Cubic Volume Gross\n\n\n\n");
}
