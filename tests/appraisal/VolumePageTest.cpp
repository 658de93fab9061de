#include <gtest/gtest.h>

#include <cstdio>

#include "tests/appraisal/PageCase.h"

namespace {

const char kTitle[] = "\n\n                    SUMMARY REPORT - VOLUME ATTRIBUTES";

}  // namespace

// Only the columns the case has: three primary values of 11 characters on
// every line, a rule of 15 + 33 characters, and a secondary section with
// its title and the sentence alone; stumps without species in no line.
TEST(VolumePage, PrimaryColumnsOnly)
{
    CPageCase c;
    c.Table(PredictView("Dbhob,TotCuft,GrsBdft,NlogsP"),
            {
                "|1|DF|12.0|1|01| 10.0|     20.5|    100.0|      3.0|  7.0",
                "|2|DF|14.0|3|01| 12.0|     75.3|    450.6|     10.0|  7.0",
                "|3|DF|6.0|1|02|  5.0|      4.1|      0.0|      0.0|  3.0",
                "|4|WH|10.0|1|01|  9.0|     15.0|     80.0|      2.0|  7.0",
                "|5||10.0|1|01|  9.0|     15.0|     80.0|      2.0|  7.0",
            });
    CReportEngine& engine = c.Engine();
    const std::string page = engine.WriteVolumeSummary().str();
    EXPECT_EQ(page, std::string(kTitle) +
                        "\n                           PRIMARY PRODUCT REPORT\n"
                        "\n                      Sum        Sum        Est "
                        "\n   Stump   Est       Total      Gross       Num "
                        "\n  Species  Prod      Cubic      Bdft        Logs\n"
                        "  ----------------------------------------------\n"
                        "       DF    01       95.8      550.6       13.0\n"
                        "       DF    02        4.1        0.0        0.0\n"
                        "       WH    01       15.0       80.0        2.0\n"
                        "  ----------------------------------------------\n"
                        "  Total              114.9      630.6       15.0\n\n\n" +
                        kTitle +
                        "\n                           SECONDARY PRODUCT REPORT\n"
                        "\n No Secondary Product Regression Equations Were Developed.\n\n\n"
                        "\n\n\n");
    EXPECT_TRUE(engine.m_strNegativeVolumes.IsEmpty());
    const int flags[CReportEngine::kVolumeColumns] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < CReportEngine::kVolumeColumns; ++i)
        EXPECT_EQ(engine.m_ColumnFlags[i], flags[i]) << i;
    // The totals are those of one run: a second run prints the same page.
    EXPECT_EQ(engine.WriteVolumeSummary().str(), page);
}

// Product 02 shows no topwood; a negative value is listed for the warning
// page (plot, stump, diameter, the value in seven characters, the variable)
// and summed as 0.
TEST(VolumePage, SecondaryProductAndNegativeValues)
{
    CPageCase c;
    c.Table(PredictView("Dbhob,GrsCuft,NlogsP,GrsTwdCuft,NlogsS"),
            {
                "7|11|DF|16.0|1|01| 14.0|     25.0|      4.0|    5.0|    1.0|  7.0",
                "7|12|DF|18.0|2|01| 15.0|     -3.2|      6.0|    2.0|    0.0|  7.0",
                "8|13|DF|8.0|1|02|  6.0|     10.0|      1.0|    0.0|    0.0|  3.0",
                "8|14|PP|9.0|1|02|  7.0|      8.0|      1.0|     -1.5|    0.0|  3.0",
            });
    CReportEngine& engine = c.Engine();
    EXPECT_EQ(engine.WriteVolumeSummary(), std::string(kTitle) +
                                               "\n                           PRIMARY PRODUCT REPORT\n"
                                               "\n                      Sum        Est "
                                               "\n   Stump   Est       Gross       Num "
                                               "\n  Species  Prod      Cubic       Logs\n"
                                               "  -----------------------------------\n"
                                               "       DF    01       25.0       10.0\n"
                                               "       DF    02       10.0        1.0\n"
                                               "       PP    02        8.0        1.0\n"
                                               "  -----------------------------------\n"
                                               "  Total               43.0       12.0\n\n\n" +
                                               kTitle +
                                               "\n                           SECONDARY PRODUCT REPORT\n"
                                               "\n                      Sum        Est "
                                               "\n   Stump   Est       Gross       Num "
                                               "\n  Species  Prod      Cubic       Logs\n"
                                               "  -----------------------------------\n"
                                               "       DF    01        7.0        1.0\n"
                                               "       DF    02        0.0        0.0\n"
                                               "       PP    02        0.0        0.0\n"
                                               "  -----------------------------------\n"
                                               "  Total                7.0        1.0"
                                               "\n\n\n");
    EXPECT_EQ(engine.m_strNegativeVolumes,
              "7\t\t12\t\t18.0\t\t   -3.2  Merch Cubic Volume Gross\n"
              "8\t\t14\t\t9.0\t\t   -1.5  Merch Cubic Volume Gross Secondary\n");
}

// Cells that are no finite number add 0 and are not listed; sums beyond
// the float range print as dashes, never as "inf".
TEST(VolumePage, ValuesThatAreNoNumbers)
{
    CPageCase c;
    c.Table(PredictView("Cords"), {
                                      "|1|DF|10.0|1|01|nan|",
                                      "|2|DF|10.0|1|01|-inf|",
                                      "|3|DF|10.0|1|01|2.5e38|",
                                      "|4|DF|10.0|1|01|2.5e38|",
                                      "|5|WH|10.0|1|01|abc|",
                                  });
    CReportEngine& engine = c.Engine();
    const std::string page = engine.WriteVolumeSummary().str();
    EXPECT_NE(page.find("       DF    01       ----\n       WH    01        0.0\n"), std::string::npos) << page;
    EXPECT_NE(page.find("  Total               ----\n"), std::string::npos) << page;
    EXPECT_EQ(page.find("inf"), std::string::npos);
    EXPECT_EQ(page.find("nan"), std::string::npos);
    EXPECT_TRUE(engine.m_strNegativeVolumes.IsEmpty());
}

// A stump's negative values stand together, in the order of the columns,
// and the stumps in the order of their group's rows.
TEST(VolumePage, NegativeValuesAreListedStumpByStump)
{
    CPageCase c;
    c.Table(PredictView("GrsCuft,NetBdft,GrsTwdCuft,NetTwdBdft"),
            {
                "1|21|DF|14.0|1|01|     -1.0|     20.0|     -2.0|    3.0|  7.0",
                "1|22|DF|15.0|1|01|      4.0|     -5.5|    1.0|     -6.5|  7.0",
                "2|23|DF|16.0|1|01|     -7.0|     30.0|     -8.0|    2.0|  7.0",
            });
    CReportEngine& engine = c.Engine();
    engine.WriteVolumeSummary();
    EXPECT_EQ(engine.m_strNegativeVolumes,
              "1\t\t21\t\t14.0\t\t   -1.0  Merch Cubic Volume Gross\n"
              "1\t\t21\t\t14.0\t\t   -2.0  Merch Cubic Volume Gross Secondary\n"
              "1\t\t22\t\t15.0\t\t   -5.5  Board Foot Volume Net\n"
              "1\t\t22\t\t15.0\t\t   -6.5  Board Foot Volume Net Secondary\n"
              "2\t\t23\t\t16.0\t\t   -7.0  Merch Cubic Volume Gross\n"
              "2\t\t23\t\t16.0\t\t   -8.0  Merch Cubic Volume Gross Secondary\n");
}

// A Total is the sum of its lines: 16,777,216 and then sixty lines of 1.0
// stay 16,777,216 in single precision. A sum wider than its field keeps
// its right edge under the heading.
TEST(VolumePage, TotalsAreTheSumsOfTheirLines)
{
    CPageCase c;
    std::vector<std::string> rows = {"|1|A00|10.0|1|01| 16777216.0"};
    for (int i = 1; i <= 60; ++i) {
        char row[96];
        snprintf(row, sizeof row, "|%d|A%02d|10.0|1|01|      1.0", i + 1, i);
        rows.push_back(row);
    }
    c.Table(PredictView("TotCuft"), rows);
    const std::string page = c.Engine().WriteVolumeSummary().str();
    EXPECT_NE(page.find("\n      A00    01 16777216.0\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\n  Total         16777276.0\n"), std::string::npos) << page;
}

// One species-product line of many stumps: a float sum would stay at the
// large value and drop every small one after it.
TEST(VolumePage, LinesAreTheSumsOfTheirStumps)
{
    CPageCase c;
    std::vector<std::string> rows = {"|1|A|10.0|1|01| 16777216.0"};
    for (int i = 1; i <= 60; ++i)
        rows.push_back("|" + std::to_string(i + 1) + "|A|10.0|1|01|      1.0");
    c.Table(PredictView("TotCuft"), rows);
    const std::string page = c.Engine().WriteVolumeSummary().str();
    EXPECT_NE(page.find("\n        A    01 16777276.0\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\n  Total         16777276.0\n"), std::string::npos) << page;
}

// Cells read in single precision would add their rounding: a thousand
// cells of 16,777.3 are 16,777,300.0, not 16,777,300.8, on the line and in
// the Total alike.
TEST(VolumePage, SumsKeepEveryDecimalOfTheirCells)
{
    CPageCase c;
    std::vector<std::string> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back("|" + std::to_string(i) + "|A|10.0|1|01|  16777.3");
    c.Table(PredictView("TotCuft"), rows);
    const std::string page = c.Engine().WriteVolumeSummary().str();
    EXPECT_NE(page.find("\n        A    01 16777300.0\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\n  Total         16777300.0\n"), std::string::npos) << page;
}

// A negative value that one decimal would show as "-0.0" (cords are kept
// with four) is listed with its four, still in seven characters.
TEST(VolumePage, ASmallNegativeValueIsListedAsNegative)
{
    CPageCase c;
    c.Table(PredictView("Cords"), {
                                      "1|31|DF|6.0|1|02|  -0.0423",
                                      "1|32|DF|6.0|1|02|  -1.2500",
                                      "1|33|DF|6.0|1|02|  -0.0000",
                                  });
    CReportEngine& engine = c.Engine();
    engine.WriteVolumeSummary();
    EXPECT_EQ(engine.m_strNegativeVolumes,
              "1\t\t31\t\t6.0\t\t-0.0423  Cords\n"
              "1\t\t32\t\t6.0\t\t   -1.2  Cords\n");
}
