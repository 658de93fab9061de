#include <gtest/gtest.h>

#include "tests/appraisal/PageCase.h"

namespace {

const char kRegr[] =
    "RegrTable[Depend:S,Species:S,Prod:S,ModelList:S,Model:S,Sample:S,R2:S,Mse:S,B0:S,B1:S,B2:S,Minx:S,Maxx:S,"
    "Minsaw:S,Nonsaw:S]";
const char kHeading[] = "\n                    REGRESSION SUMMARY REPORT FOR STUMP DIAMETERS(D)";
const char kColumns[] = "\n     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n";

std::string Block(const std::string& label, const std::string& lines)
{
    return "\n\n " + label + kColumns + lines;
}

std::string Summary(const std::vector<std::string>& rows)
{
    CPageCase c;
    c.Table(kRegr, rows);
    return c.Engine().WriteRegressionSummary().str();
}

}  // namespace

// Blocks come in report order whatever the table's order; rows of an
// unknown label are left out; the page ends with a line feed.
TEST(RegressionSummary, BlocksInReportOrder)
{
    const std::string page = Summary({
        "Board Foot Volume Net Secondary|DF|01|DF-01|Power|7|0.8811|12.34567|0.012345|3.000000|0.000000| 12.0| "
        "24.0|  7.0|  3.0",
        "Site Index|DF|01|DF-01|Linear|7|0.5000|1.00000|1.000000|1.000000|0.000000| 12.0| 24.0|  7.0|  3.0",
        "DBH|DF|01|DF-01|Linear|12|0.9512|1.23456|1.500000|0.250000|0.000000|  6.0| 30.0|  7.0|  3.0",
    });
    EXPECT_EQ(page, kHeading +
                        Block("DBH",
                              "     DF-01\n"
                              "                       12     6.0   30.0    0.9512    1.23456   "
                              "= 1.500000 + (0.250000*D)\n") +
                        Block("Board Foot Volume Net Secondary",
                              "     DF-01\n"
                              "                        7    12.0   24.0    0.8811   12.34567   "
                              "= 0.012345*(D^3.000000)\n") +
                        "\n");
}

// Entries of a label in ModelList order, one per pooled fit; a row replaced
// for one of its groups (the "%-5.1f" thresholds of a replaced row) carries
// a list of its own; Minx and Maxx lose trailing blanks, nothing else.
TEST(RegressionSummary, OneEntryPerPooledFitInListOrder)
{
    const std::string page = Summary({
        "DBH|WH|02|DF-02/WH-02|Quadratic|40|0.9001|2.1234|1.100000|0.500000|0.010000|  4.0 | 26.0 |3.0  |2.0  ",
        "DBH|DF|01|DF-01|Log|25|0.7777|0.51234|-2.000000|6.500000|0.000000|  8.0| 40.0|  7.0|  3.0",
        "DBH|DF|02|DF-02/WH-02|Quadratic|40|0.9001|2.1234|1.100000|0.500000|0.010000|  4.0 | 26.0 |3.0  |2.0  ",
        "Cords|DF|01|DF-01/WH-02|linear|9|0.6000|0.00100|0.100000|0.020000|0.000000|  8.0| 40.0|  7.0|  3.0",
        "Cords|WH|02|DF-01/WH-02|linear|9|0.6000|0.00100|0.100000|0.020000|0.000000|  8.0| 40.0|  7.0|  3.0",
        "Cords|WH|01|WH-01|Other|3|1.0000|0.00000|0.100000|0.020000|0.000000|  8.0| 40.0|  7.0|  3.0",
    });
    EXPECT_EQ(page, kHeading +
                        Block("DBH",
                              "     DF-01\n"
                              "                       25     8.0   40.0    0.7777    0.51234   "
                              "= -2.000000 + 6.500000*(log(D))\n"
                              "     DF-02/WH-02\n"
                              "                       40     4.0   26.0    0.9001     2.1234   "
                              "= 1.100000 + (0.500000*D) + (0.010000*D^2)\n") +
                        Block("Cords",
                              "     DF-01/WH-02\n"
                              "                        9     8.0   40.0    0.6000    0.00100   = \n"
                              "     WH-01\n"
                              "                        3     8.0   40.0    1.0000    0.00000   = \n") +
                        "\n");
}

// A second model stored under the same list (a replacement declined for one
// of the pooled groups) is shown, not hidden behind the first.
TEST(RegressionSummary, EveryModelOfAListIsShown)
{
    const std::string page = Summary({
        "Total Height|WH|02|DF-01/WH-02|Linear|30|0.8000|25.00000|20.000000|2.000000|0.000000|  6.0| 30.0|  7.0|  3.0",
        "Total Height|DF|01|DF-01/WH-02|Power|31|0.8500|20.00000|4.000000|0.900000|0.000000|  6.0| 32.0|7.0  |3.0  ",
    });
    EXPECT_EQ(page, kHeading +
                        Block("Total Height",
                              "     DF-01/WH-02\n"
                              "                       31     6.0   32.0    0.8500   20.00000   "
                              "= 4.000000*(D^0.900000)\n"
                              "     DF-01/WH-02\n"
                              "                       30     6.0   30.0    0.8000   25.00000   "
                              "= 20.000000 + (2.000000*D)\n") +
                        "\n");
}

// Statistics that are not finite ("nan" from a fit of constant values, or
// the older run-time library's "-1.#IND0") never reach the page.
TEST(RegressionSummary, NonFiniteStoredValuesPrintAsDashes)
{
    const std::string page = Summary({
        "Merch Height|DF|01|DF-01|Linear|5|nan|-1.#IND0|inf|0.250000|0.000000|  6.0| 30.0|  7.0|  3.0",
    });
    EXPECT_EQ(page, kHeading +
                        Block("Merch Height",
                              "     DF-01\n"
                              "                        5     6.0   30.0      ----       ----   "
                              "= ---- + (0.250000*D)\n") +
                        "\n");
}

TEST(RegressionSummary, FormatEquation)
{
    CPageCase c;
    CReportEngine& engine = c.Engine();
    const struct {
        const char* model;
        const char* equation;
    } cases[] = {
        {"Linear", "= 1.500000 + (0.250000*D)"},
        {"Quadratic", "= 1.500000 + (0.250000*D) + (0.001000*D^2)"},
        {"Log", "= 1.500000 + 0.250000*(log(D))"},
        {"Power", "= 1.500000*(D^0.250000)"},
        {"LINEAR", "= "},
        {"", "= "},
    };
    for (const auto& k : cases)
        EXPECT_EQ(engine.FormatEquation(k.model, "1.500000", "0.250000", "0.001000"), k.equation) << k.model;
}
