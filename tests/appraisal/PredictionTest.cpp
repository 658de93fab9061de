// The stump prediction on small case files: every StumpPredict cell
// against values worked out by hand from the models in the case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "casefile/CaseViews.h"
#include "tests/appraisal/PageCase.h"
#include "tests/support/TempFolder.h"
#include "mk4.h"
#include "appraisal/ReportEngine.h"

namespace {

using Headings = std::vector<std::string>;

class Prediction : public ::testing::Test {
protected:
    // Runs the prediction on the case.
    CReportEngine::Outcome Predict(const ReportCase& c)
    {
        WriteReportCase(path, c);
        c4_Storage storage(path.c_str(), 1);
        return CReportEngine(&storage).PredictStumps();
    }

    void ExpectPredicted(const Headings& columns, const Rows& rows)
    {
        EXPECT_EQ(ReadColumns(path, "StumpPredict"), columns);
        const Rows actual = ReadRows(path, "StumpPredict");
        ASSERT_EQ(actual.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(actual[i], rows[i]) << "stump row " << i;
    }

    CTempFolder folder;
    std::string path = folder.File("case.zarnet");
};

// Two DBH rows for DF meeting at 13.0; the second row's thresholds
// (10.0 / 5.0) are never used. WH has no DBH model.
const std::vector<Model> kModels = {
    {"DBH", "DF", "01", "Linear", 2.0, 0.5, 0, 6.0, 14.0, 8.0, 4.0},
    {"DBH", "DF", "02", "Linear", 0.0, 0.75, 0, 12.0, 30.0, 10.0, 5.0},
    {"Total Height", "DF", "", "Linear", 10.0, 2.0, 0, 4.0, 30.0},
    {"Merch Height", "DF", "", "linear", 1.0, 1.0, 0, 4.0, 30.0},
    {"Total Cubic Volume", "DF", "01", "Linear", 0.0, 1.0, 0, 4.0, 30.0},
    {"Merch Cubic Volume Gross", "DF", "01", "Linear", 1.0, 2.0, 0, 4.0, 30.0},
    {"Merch Cubic Volume Gross", "DF", "02", "Linear", 0.0, 1.0, 0, 4.0, 30.0},
    {"Cords", "DF", "", "Linear", 0.0, 0.1, 0, 4.0, 30.0},
    {"Number of Logs", "DF", "", "Linear", 0.0, 0.575, 0, 4.0, 30.0},
    {"Merch Cubic Volume Gross Secondary", "DF", "01", "Linear", 6.0, 2.0, 0, 4.0, 30.0},
    {"Merch Cubic Volume Gross Secondary", "DF", "02", "Linear", 1.0, 1.0, 0, 4.0, 30.0},
    {"Number of Logs Secondary", "DF", "", "Linear", 1.0, 0.575, 0, 4.0, 30.0},
    {"Basal Area", "DF", "", "Linear", 1.0, 1.0, 0, 4.0, 30.0},
    {"Merch Cubic Volume Gross", "WH", "", "Linear", 0.0, 2.5, 0, 5.0, 20.0},
    {"Merch Cubic Volume Gross Secondary", "WH", "", "Linear", -21.5, 2.0, 0, 5.0, 20.0},
};

const Headings kColumns = {"Plot",    "StumpNum", "Species", "StumpDiam", "Count",  "EstProd",    "Dbhob",  "Totht",
                           "MerchHt", "TotCuft",  "GrsCuft", "Cords",     "NlogsP", "GrsTwdCuft", "NlogsS", "MinDbh"};

TEST_F(Prediction, EveryCellFollowsTheModelsOfItsSpeciesAndProduct)
{
    ReportCase c;
    c.models = kModels;
    c.stumps = {
        {"1", "1", "DF", "12.0", ""},    // DBH exactly Minsaw
        {"1", "2", "DF", "13.0", "0"},   // boundary: first row
        {"1", "3", "DF", "13.1", "-2"},  // second row, first row's thresholds
        {"1", "4", "DF", "4.0", "3"},    // below both ranges: first row; product 02
        {"1", "5", "DF", "2.0", "1"},    // DBH 3.0 below Nonsaw 4.0: no volumes
        {"2", "6", "WH", "10.0", "2"},   // no DBH model; negative secondary
        {"2", "7", "WH", "15.0", ""},    // no DBH model; positive secondary
        {"2", "8", "WH", "5.0", "1"},    // at the single row's Minx
        {"2", "9", "", "8.0", ""},       // no species
    };
    ASSERT_EQ(Predict(c), CReportEngine::Outcome::Done);
    ExpectPredicted(
        kColumns,
        {
            {"1", "1", "DF", "12.0", "1", "01", "  8.0", "     34.0", "      0.0", "     12.0", "     25.0",
             "   1.2000", "      7.0", "    5.0", "    1.0", "  8.0"},
            {"1", "2", "DF", "13.0", "1", "01", "  8.5", "     36.0", "      0.0", "     13.0", "     27.0",
             "   1.3000", "      7.0", "    5.0", "    1.0", "  8.0"},
            {"1", "3", "DF", "13.1", "1", "01", "  9.8", "     36.2", "      0.0", "     13.1", "     27.2",
             "   1.3100", "      8.0", "    5.0", "    1.0", "  8.0"},
            // Volumes and logs times 3, Cords too (with four decimals);
            // heights per tree; the only Total Cubic row is for product 01.
            {"1", "4", "DF", "4.0", "3", "02", "  4.0", "     18.0", "      0.0", "", "     12.0", "   1.2000",
             "      7.0", "    0.0", "    0.0", "  4.0"},
            {"1", "5", "DF", "2.0", "1", "02", "  3.0", "     14.0", "      0.0", "", "", "", "", "", "", "  4.0"},
            {"2", "6", "WH", "10.0", "2", "", "", "", "", "", "     50.0", "", "", "     -3.0", "", ""},
            {"2", "7", "WH", "15.0", "1", "", "", "", "", "", "     37.5", "", "", "    0.0", "", ""},
            {"2", "8", "WH", "5.0", "1", "", "", "", "", "", "", "", "", "", "", ""},
            {"2", "9", "", "8.0", "1", "", "", "", "", "", "", "", "", "", "", ""},
        });
}

// Another program committed to the case since it was opened: the stumps
// are predicted, but the commit fails and says so, and the file keeps the
// other program's commit; Make Reports still writes its report and says
// that nothing was stored.
TEST_F(Prediction, ACaseTheFileNoLongerHoldsIsPredictedButNotStored)
{
    ReportCase c;
    c.models = kModels;
    c.stumps = {{"1", "1", "DF", "12.0", ""}, {"2", "6", "WH", "10.0", "2"}};
    for (bool bReports : {false, true}) {
        SCOPED_TRACE(bReports ? "Make Reports" : "prediction");
        WriteReportCase(path, c);
        c4_Storage storage(path.c_str(), 1);
        CommitFromAnotherProgram(path);
        const std::string theirs = ReadFileBytes(path);
        CReportEngine engine(&storage);
        CString strReport;
        EXPECT_EQ(bReports ? engine.MakeReports(strReport) : engine.PredictStumps(), CReportEngine::Outcome::NotStored);
        EXPECT_EQ(ReadFileBytes(path), theirs);
        EXPECT_EQ(strReport.IsEmpty(), !bReports);
    }
}

struct FixedPlotCase {
    const char* name;
    Rows config;
    const char* count;       // Count of every stump with a species
    const char* firstValue;  // GrsCuft of the 2.0-inch stump
};

TEST_F(Prediction, FixedPlotsExpandEveryStumpWithASpecies)
{
    const FixedPlotCase cases[] = {
        {"20 on 5 acres, 10 plots",
         {{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "20"}, {"Stump", "Acres", "5"}},
         "  10.00",
         "     20.0"},
        {"no plot size", {{"Stump", "Design", "FIX"}, {"Stump", "Acres", "5"}}, "   0.00", "      2.0"},
        {"tally design", {{"Stump", "Design", "Tally"}, {"Stump", "FixedSize", "20"}}, "1", "      2.0"},
    };
    for (const FixedPlotCase& fp : cases) {
        SCOPED_TRACE(fp.name);
        ReportCase c;
        c.config = fp.config;
        c.models = {{"Merch Cubic Volume Gross", "DF", "", "Linear", 0.0, 1.0, 0, 1.0, 30.0}};
        for (int plot = 1; plot <= 10; ++plot)
            c.stumps.push_back({std::to_string(plot), "1", "DF", std::to_string(plot + 1) + ".0", ""});
        c.stumps.push_back({"3", "2", "", "7.0", "4"});  // no species: keeps its count
        ASSERT_EQ(Predict(c), CReportEngine::Outcome::Done);
        const Rows rows = ReadRows(path, "StumpPredict");
        ASSERT_EQ(rows.size(), 11u);
        const std::string multiplier = fp.count;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(rows[i][4], multiplier) << "stump " << i;
        EXPECT_EQ(rows[0][6], fp.firstValue);
        EXPECT_EQ(rows[10][4], multiplier == "1" ? "4" : "");
        EXPECT_EQ(rows[10][6], "");
    }
}

TEST_F(Prediction, ValuesThatAreNotNumbersLeaveTheirCellsEmpty)
{
    ReportCase c;
    c.models = {
        {"DBH", "LP", "", "Log", 1.0, 2.0, 0, -1.0, 30.0, 5.0, 3.0},
        {"Merch Cubic Volume Gross", "LP", "", "Power", 1.0, -1.0, 0, -1.0, 30.0},
        {"Total Cubic Volume", "LP", "", "Linear", 0.0, 1e38, 0, -1.0, 30.0},
        {"Number of Logs", "LP", "", "Quadratic", 0.0, 0.0, 1e37, -1.0, 30.0},
    };
    c.stumps = {
        {"1", "1", "LP", "0.0", ""},  // ln 0, 0 to the power -1
        {"1", "2", "LP", "abc", ""},  // not a number: diameter 0
        {"1", "3", "LP", "nan", "inf"},
        {"1", "4", "LP", "10.0", ""},  // 2 ln 10 + 1 = 5.6; 1e39 beyond a float
    };
    ASSERT_EQ(Predict(c), CReportEngine::Outcome::Done);
    const Rows rows = ReadRows(path, "StumpPredict");
    ASSERT_EQ(rows.size(), 4u);
    const Headings columns = ReadColumns(path, "StumpPredict");
    const Headings expected = {"Plot",  "StumpNum", "Species", "StumpDiam", "Count", "EstProd",
                               "Dbhob", "TotCuft",  "GrsCuft", "NlogsP",    "MinDbh"};
    EXPECT_EQ(columns, expected);
    // Diameter 0: no DBH, no product; the other models by diameter group
    // (one row, Minx -1.0) give 0 * 1e38 = 0 but 1 / 0 and ln 0 no value.
    const Rows want = {
        {"1", "1", "LP", "0.0", "1", "", "", "      0.0", "", "      0.0", ""},
        {"1", "2", "LP", "abc", "1", "", "", "      0.0", "", "      0.0", ""},
        {"1", "3", "LP", "nan", "1", "", "", "      0.0", "", "      0.0", ""},
        {"1", "4", "LP", "10.0", "1", "01", "  5.6", "", "      0.1", "", "  5.0"},
    };
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(rows[i], want[i]) << "stump row " << i;
}

// 600 small trees of 0.02 to 0.05 cords: the volume page's Sum Cords is
// within 0.5% of the sum of the predictions, not the 0.0 of cells in tenths.
TEST_F(Prediction, SmallTreesCordsAddUpOnTheVolumePage)
{
    ReportCase c;
    c.models = {{"DBH", "SP", "", "Linear", 0.5, 0.8, 0, 4.0, 30.0, 2.0, 1.0},
                {"Cords", "SP", "", "Power", 0.0005, 1.6, 0, 4.0, 30.0}};
    double expected = 0;
    for (int i = 0; i < 600; ++i) {
        char diam[16];
        snprintf(diam, sizeof diam, "%.1f", 11.4 + (i % 60) / 10.0);  // 0.0245 to 0.0498 cords
        c.stumps.push_back({"1", std::to_string(i + 1), "SP", diam, "1"});
        expected += 0.0005 * std::pow(std::atof(diam), 1.6);
    }
    CPredictedCase predicted(path, c);
    ASSERT_EQ(predicted.predicted, CReportEngine::Outcome::Done);
    const std::string page = predicted.engine.WriteVolumeSummary().str();
    const size_t total = page.find("\n  Total        ");
    ASSERT_NE(total, std::string::npos) << page;
    const double printed = std::atof(page.c_str() + total + 16);
    EXPECT_NEAR(printed, expected, expected * 0.005) << page;
}

}  // namespace
