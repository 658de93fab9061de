/*
 * Loads the realistic case into a CPageCase, then compares every page the report engine writes
 * with text that is stored here. The fixture fills four tables before each test: the cruise
 * header, two configuration rows, the regression models and the predicted stumps. The test then
 * calls the page writers on one engine, so state left by an earlier page can feed a later one. A
 * change to RealisticCase.cpp changes these pages and needs them rewritten.
 */
#include <gtest/gtest.h>

#include "tests/appraisal/PageCase.h"
#include "tests/appraisal/RealisticCase.h"

namespace {

// The pages of the realistic case, checked line by line once and kept.
const char kDescriptive[] =
    "\n"
    "\n"
    "                    SUMMARY REPORT - DECRIPTIVE ATTRIBUTES\n"
    "\n"
    "                          Min     Max      Est    Average   Average   Average \n"
    "   Stump   Est     Min    Stump   Stump    Num      Est.      Est.      Est.  \n"
    "  Species  Prod    Dbh    Diam    Diam    Stumps    Dbh     TotalHt   MerchHt\n"
    "  ---------------------------------------------------------------------------\n"
    "       DF    01    7.0     8.8    35.1       62     19.1      77.2      48.1\n"
    "       DF    02    3.0     6.2     8.1        5      6.2      38.7      22.4\n"
    "       LP          0.0     6.1    35.4       70      0.0      72.6      45.0\n"
    "       PP    01    7.0     8.6    35.9       65     18.1      74.4      46.3\n"
    "       PP    02    3.0     6.3     7.9        4      6.1      38.4      22.2\n"
    "       RC    01    7.0     8.4    35.4       69     17.5      72.4      44.9\n"
    "       RC    02    3.0     6.1     7.6        7      5.7      37.0      21.3\n"
    "       WH    01    7.0     8.7    35.3       64     17.4      72.3      44.9\n"
    "       WH    02    3.0     6.3     7.9        5      6.1      38.3      22.2\n"
    "  ---------------------------------------------------------------------------\n"
    "  Total                                     351\n"
    "\n"
    "\n";

// Each Total is the sum of the lines above it: the Cords lines add up to 1967.5. The secondary Num
// Logs of a saw line equals its Est Num Stumps on the descriptive page (DF 01: 62 and 62.0), since
// each saw tally adds 1.0. Product 02 and LP lines show 0.0 there. The six negative gross cubic
// cells do not lower the Gross Cubic sums.
const char kVolume[] =
    "\n"
    "\n"
    "                    SUMMARY REPORT - VOLUME ATTRIBUTES\n"
    "                           PRIMARY PRODUCT REPORT\n"
    "\n"
    "                      Sum        Sum        Sum        Sum        Sum                   Est \n"
    "   Stump   Est       Total      Gross       Net       Gross       Net        Sum        Num \n"
    "  Species  Prod      Cubic      Cubic      Cubic      Bdft       Bdft       Cords       Logs\n"
    "  ------------------------------------------------------------------------------------------\n"
    "       DF    01     6227.4     5602.9     5040.4    61057.5    51896.4      388.1      327.0\n"
    "       DF    02       48.6       43.4       38.8        0.0        0.0        3.6       10.0\n"
    "       LP           6226.2     5131.2     5038.5        0.0        0.0      417.8      343.0\n"
    "       PP    01     6093.3     5356.1     4931.5    59657.4    50706.3      406.7      328.0\n"
    "       PP    02       37.6       33.6       30.0        0.0        0.0        2.9        8.0\n"
    "       RC    01     5953.5     5355.9     4817.8    58179.3    49449.9      371.9      336.0\n"
    "       RC    02       56.4       50.5       45.2        0.0        0.0        3.1       14.0\n"
    "       WH    01     5481.4     4930.9     4435.3    53557.1    45521.2      369.8      311.0\n"
    "       WH    02       46.6       41.7       37.3        0.0        0.0        3.6       10.0\n"
    "  ------------------------------------------------------------------------------------------\n"
    "  Total            30171.0    26546.2    24414.8   232451.3   197573.8     1967.5     1687.0\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "                    SUMMARY REPORT - VOLUME ATTRIBUTES\n"
    "                           SECONDARY PRODUCT REPORT\n"
    "\n"
    "                      Sum        Sum        Est \n"
    "   Stump   Est       Gross       Net        Num \n"
    "  Species  Prod      Cubic      Cubic       Logs\n"
    "  ----------------------------------------------\n"
    "       DF    01      133.4      104.8       62.0\n"
    "       DF    02        0.0        0.0        0.0\n"
    "       LP              0.0        0.0        0.0\n"
    "       PP    01      133.8      104.8       65.0\n"
    "       PP    02        0.0        0.0        0.0\n"
    "       RC    01      137.5      107.9       69.0\n"
    "       RC    02        0.0        0.0        0.0\n"
    "       WH    01      127.3       99.7       64.0\n"
    "       WH    02        0.0        0.0        0.0\n"
    "  ----------------------------------------------\n"
    "  Total              532.0      417.2      260.0\n"
    "\n"
    "\n";

// DF 01 and DF 02 share one model list, so DBH prints DF-01/DF-02 once. The DBH lists come out as
// DF, RC, WH, not in the WH-before-RC order of the model rows. The RC MS Error keeps its four
// stored decimals, "2.3345".
const char kRegression[] =
    "\n"
    "                    REGRESSION SUMMARY REPORT FOR STUMP DIAMETERS(D)\n"
    "\n"
    " DBH\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01/DF-02\n"
    "                       48     6.2   35.4    0.9421    1.52340   = 0.512300 + (0.801200*D)\n"
    "     RC-01/RC-02/PP-01/PP-02\n"
    "                       57     6.0   35.9    0.8876     2.3345   = 0.210000 + (0.870000*D) + (-0.001200*D^2)\n"
    "     WH-01\n"
    "                       31     7.1   34.9    0.9012    2.01100   = 0.903100*(D^0.985000)\n"
    "\n"
    "\n"
    " Total Height\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.7101   40.12345   = -35.120000 + 28.400000*(log(D))\n"
    "\n"
    "\n"
    " Merch Height\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.6810   31.00012   = 4.100000 + (1.720000*D)\n"
    "\n"
    "\n"
    " Total Cubic Volume\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01/WH-01\n"
    "                       53     6.2   35.4    0.9603   12.51234   = 0.010200*(D^2.512000)\n"
    "\n"
    "\n"
    " Merch Cubic Volume Gross\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.9588   10.12345   = 0.009100*(D^2.520000)\n"
    "\n"
    "\n"
    " Merch Cubic Volume Gross Secondary\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.9577   11.00450   = 0.009900*(D^2.515000)\n"
    "\n"
    "\n"
    " Merch Cubic Volume Net\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.9511    9.87650   = 0.008800*(D^2.519000)\n"
    "\n"
    "\n"
    " Merch Cubic Volume Net Secondary\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.9500   10.01230   = 0.009500*(D^2.514000)\n"
    "\n"
    "\n"
    " Board Foot Volume Gross\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.9455  250.12345   = 0.050100*(D^2.700000)\n"
    "\n"
    "\n"
    " Board Foot Volume Net\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.9402  240.00010   = 0.045000*(D^2.710000)\n"
    "\n"
    "\n"
    " Cords\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.9001    0.00120   = 0.000100*(D^2.500000)\n"
    "\n"
    "\n"
    " Number of Logs\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.8123    0.25000   = 0.300000 + (0.120000*D)\n"
    "\n"
    "\n"
    " Number of Logs Secondary\n"
    "     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n"
    "     DF-01\n"
    "                       22     8.1   35.4    0.8011    0.30000   = 0.400000 + (0.125000*D)\n"
    "\n";

// One line per stump made negative in RealisticStumps (i % 53 == 7), all in Merch Cubic Volume
// Gross. The value is -25 - i%9 tenths: stump 61 (i = 60) gives -3.1. The columns are
// tab-separated and the diameter is the stump diameter. The lines come in the order the volume
// page meets them, not by stump number.
const char kWarning[] =
    "\n"
    "\n"
    "              WARNING REPORT - NEGATIVE PREDICTED VOLUMES\n"
    "          Stump          Stump \n"
    "Plot      Number         Diameter         Predicted Volume\n"
    "------------------------------------------------------------------------------------\n"
    "11\t\t167\t\t6.4\t\t   -2.9  Merch Cubic Volume Gross\n"
    "4\t\t220\t\t19.0\t\t   -2.8  Merch Cubic Volume Gross\n"
    "6\t\t114\t\t23.9\t\t   -3.0  Merch Cubic Volume Gross\n"
    "9\t\t273\t\t31.6\t\t   -2.7  Merch Cubic Volume Gross\n"
    "1\t\t61\t\t9.7\t\t   -3.1  Merch Cubic Volume Gross\n"
    "8\t\t8\t\t27.2\t\t   -3.2  Merch Cubic Volume Gross\n"
    "\n"
    "\n"
    "\n";

// Each TEST_F gets a fresh fixture, so every test starts from tables filled by SetUp alone.
class RealisticCase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One cruise row; the header page prints its fields, with CalYear under Date.
        c.Table("CruiseTable[SaleName:S,Region:S,Forest:S,District:S,CalYear:S,Description:S]",
                {"Beaver Creek Trespass|06|Siuslaw|Mapleton|2016|Stumps of unit 7, cut in March"});
        c.Table("GlobalConfig[Block:S,Key:S,Value:S]", {"Stump|Design|Tally", "Regr|Modified|0"});
        // The column names must match the field order of RealisticModels rows.
        c.Table(
            "RegrTable[Depend:S,Species:S,Prod:S,ModelList:S,Model:S,Sample:S,R2:S,Mse:S,B0:S,B1:S,B2:S,Minx:S,"
            "Maxx:S,Minsaw:S,Nonsaw:S]",
            RealisticModels());
        // The stump rows and this column list come from the same file and are kept in step there.
        c.Table(PredictView(kRealisticColumns), RealisticStumps());
    }

    // Holds the tables and the engine that reads them.
    CPageCase c;
};

}  // namespace

// In the order of the report assembly: the volume page collects the
// negative values that the warning page prints.
TEST_F(RealisticCase, Pages)
{
    // All pages below come from this one engine, so the order of these calls matters.
    CReportEngine& engine = c.Engine();
    EXPECT_EQ(engine.WriteCaseHeader(),
              " Study/Sale Name: Beaver Creek Trespass\n Region: 06       Forest: Siuslaw       District: Mapleton"
              "       Date: 2016\n Description: Stumps of unit 7, cut in March\n");
    // 351 stumps: the 300 rows plus 60 more from the 30 tally-3 rows, minus the nine rows without
    // species, which are left out (360 - 9). LP shows 0.0 for Min Dbh and Dbh, as it has no DBH
    // values.
    EXPECT_EQ(engine.WriteDescriptiveSummary(), kDescriptive);
    EXPECT_EQ(engine.WriteVolumeSummary(), kVolume);
    // The case gives no fixed-plot errors, so the page is empty.
    EXPECT_EQ(engine.WriteFixedPlotErrors(), "");
    EXPECT_EQ(engine.WriteRegressionSummary(), kRegression);
    // Must come after WriteVolumeSummary, which lists the negative values printed here.
    EXPECT_EQ(engine.WriteNegativeVolumeWarning(), kWarning);
}
