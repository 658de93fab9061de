/*
 * Checks the case header and the descriptive summary page that CReportEngine writes. Each test
 * fills a CPageCase table from '|'-separated rows and compares the engine's text with the expected
 * page: the title, one line per species and product, then the closing total. The rows follow the
 * StumpPredict layout that PredictView gives for the named model columns, with the minimum DBH as
 * the last cell.
 */
#include <gtest/gtest.h>

#include "tests/appraisal/PageCase.h"

namespace {

const char kTitle[] =
    "\n\n                    SUMMARY REPORT - DECRIPTIVE ATTRIBUTES\n"
    "\n                          Min     Max      Est    Average   Average   Average "
    "\n   Stump   Est     Min    Stump   Stump    Num      Est.      Est.      Est.  "
    "\n  Species  Prod    Dbh    Diam    Diam    Stumps    Dbh     TotalHt   MerchHt\n"
    "  ---------------------------------------------------------------------------\n";
const char kRule[] = "  ---------------------------------------------------------------------------\n";

// The end of every page: the rule, then Total with the stump count. Callers pass the count already
// padded to six characters, as "    31".
std::string Total(const char* number)
{
    return std::string(kRule) + "  Total                                  " + number + "\n\n\n";
}

// Builds a StumpPredict whose model columns are the ones named, in their order, fills it with the
// rows and returns the written page.
std::string Descriptive(const std::string& columns, const std::vector<std::string>& rows)
{
    CPageCase c;
    c.Table(PredictView(columns), rows);
    return c.Engine().WriteDescriptiveSummary().str();
}

}  // namespace

TEST(CaseHeader, DescribesTheCase)
{
    CPageCase c;
    // One row, its six cells split at '|', fills the three header lines in column order.
    c.Table("CruiseTable[SaleName:S,Region:S,Forest:S,District:S,CalYear:S,Description:S]",
            {"Cedar Flats|06|Umpqua|Tiller|2015|Trespass, unit 4"});
    EXPECT_EQ(c.Engine().WriteCaseHeader(),
              " Study/Sale Name: Cedar Flats\n Region: 06       Forest: Umpqua       District: Tiller       Date: 2015"
              "\n Description: Trespass, unit 4\n");
}

TEST(CaseHeader, WithoutDescriptionRowPrintsTheLabels)
{
    CPageCase c;
    // With no row, every label is still printed and nothing follows it.
    c.Table("CruiseTable[SaleName:S,Region:S,Forest:S,District:S,CalYear:S,Description:S]", {});
    EXPECT_EQ(c.Engine().WriteCaseHeader(),
              " Study/Sale Name: \n Region:        Forest:        District:        Date: \n Description: \n");
}

// Species in GroupBy's order (case-insensitive), products within them;
// averages weighted by the counts; the number of stumps rounded from the
// count sum (12.5 x 2 gives 25, 1.2 x 2 gives 2 while the averages divide
// by 2.4); stumps without species nowhere, not even in the total.
TEST(DescriptivePage, GroupsBySpeciesAndProduct)
{
    // Cells per row: plot, stump number, species, stump diameter, count, product, the named
    // columns, then the minimum DBH. DF 01 takes stumps 1, 3 and 7, so its DBH is (10.0 + 12.0 +
    // 16.0) / 3 = 12.7 and its diameters run from 12.0 to 20.1. The total 31 is 3 + 1 + 2.4 + 25 =
    // 31.4, rounded.
    const std::string page = Descriptive("Dbhob,Totht,MerchHt",
                                         {
                                             "|1|DF|12.0|1|01| 10.0|     60.0|     40.0|  7.0",
                                             "|2|WH|10.0|12.5|01|  9.0|     50.0|     30.0|  8.0",
                                             "|3|DF|15.5|1|01| 12.0|     70.0|     50.0|  7.0",
                                             "|4|rc|8.0|1.2|02|  8.0|     40.0|     20.0|  3.0",
                                             "|5|DF|5.0|1|02|  5.5|     30.0|     20.0|  3.0",
                                             "|6||30.0|5|01| 20.0|     90.0|     70.0|  7.0",
                                             "|7|DF|20.1|1|01| 16.0|     80.0|     60.0|  7.0",
                                             "|8|WH|14.0|12.5|01| 11.0|     66.0|     44.0|  8.0",
                                             "|9|RC|12.0|1.2|02| 10.0|     44.0|     26.0|  3.0",
                                         });
    EXPECT_EQ(page, std::string(kTitle) +
                        "       DF    01    7.0    12.0    20.1        3     12.7      70.0      50.0\n"
                        "       DF    02    3.0     5.0     5.0        1      5.5      30.0      20.0\n"
                        "       rc    02    3.0     8.0    12.0        2      9.0      42.0      23.0\n"
                        "       WH    01    8.0    10.0    14.0       25     10.0      58.0      37.0\n" +
                        Total("    31"));
}

// Missing model columns: "----" for their averages; without Dbhob the
// minimum DBH stays blank.
TEST(DescriptivePage, AbsentColumns)
{
    // The row leaves the product and the last cell empty, so both print as blanks and only MerchHt
    // has an average.
    EXPECT_EQ(Descriptive("MerchHt", {"|1|DF|12.0|1||     40.0|"}),
              std::string(kTitle) + "       DF                 12.0    12.0        1     ----      ----      40.0\n" +
                  Total("     1"));
    EXPECT_EQ(Descriptive("Dbhob", {"|1|DF|12.0|1|01| 10.0|  7.0"}),
              std::string(kTitle) + "       DF    01    7.0    12.0    12.0        1     10.0      ----      ----\n" +
                  Total("     1"));
}

// Diameters of 99 or more leave the minimum at 99.0; a count sum of 0 (a
// fixed-plot design without plot size) gives no average rather than "nan";
// an empty StumpPredict gives the frame with a total of 0.
TEST(DescriptivePage, EdgeCases)
{
    // The maximum still shows 120.0; only the minimum stops at 99.0.
    EXPECT_EQ(Descriptive("Dbhob,Totht", {"|1|DF|120.0|1|01| 40.0|    150.0|  7.0"}),
              std::string(kTitle) + "       DF    01    7.0    99.0   120.0        1     40.0     150.0      ----\n" +
                  Total("     1"));
    // These rows carry a plot number and counts of zero. The line still spans 12.0 to 14.0, but
    // its number is 0 and every average is "----".
    EXPECT_EQ(Descriptive("Dbhob,Totht", {"1|1|DF|12.0|   0.00|01| 10.0|     60.0|  7.0",
                                          "2|2|DF|14.0|   0.00|01| 11.0|     64.0|  7.0"}),
              std::string(kTitle) + "       DF    01    7.0    12.0    14.0        0     ----      ----      ----\n" +
                  Total("     0"));
    // With no table filled, the page is only the title and a total of 0.
    CPageCase c;
    EXPECT_EQ(c.Engine().WriteDescriptiveSummary(), std::string(kTitle) + Total("     0"));
}
