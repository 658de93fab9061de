// The appraisal page on StumpPredict rows given as text: the classes from
// the inverted DBH model, the stumps of each class and the page's text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "casefile/CaseViews.h"
#include "tests/appraisal/PageCase.h"
#include "tests/support/TempFolder.h"
#include "mk4.h"
#include "appraisal/ReportEngine.h"

namespace {

const char kPredictLayout[] =
    "StumpPredict[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S,EstProd:S,Dbhob:S,TotCuft:S,NlogsP:S,"
    "GrsTwdCuft:S,MinDbh:S]";

const char kTitle[] = "\n\n              APPRAISAL REPORT - VOLUME ATTRIBUTES BY DIAMETER CLASS\n\n\nSpecies = ";
const char kPrimaryHead[] =
    "\n                                      Primary Product"
    "\n   DBH   Stump Diameters  Number      Total       Num "
    "\n  Class    Min     Max    Stumps      Cubic       Logs"
    "\n  ------------------------------------------------------\n";

class Appraisal : public ::testing::Test {
protected:
    // Writes the page of the case's StumpPredict; the page rows it added.
    std::string Write(const ReportCase& c, std::vector<std::string>* pages = nullptr)
    {
        WriteReportCase(path, c);
        c4_Storage storage(path.c_str(), 1);
        CReportEngine engine(&storage);
        engine.m_StumpPredict = storage.View("StumpPredict");
        engine.m_ReportPages = storage.GetAs(REPORT_PAGES_VIEW);
        const std::string text = engine.WriteAppraisalReport().str();
        if (pages != nullptr) {
            const c4_StringProp pPages("Pages");
            for (int i = 0; i < engine.m_ReportPages.GetSize(); ++i)
                pages->push_back(static_cast<const char*>(pPages(engine.m_ReportPages[i])));
        }
        return text;
    }

    CTempFolder folder;
    std::string path = folder.File("case.zarnet");
};

TEST_F(Appraisal, ClassesInvertTheDbhModelAndCountEachStumpByItsDiameter)
{
    ReportCase c;
    c.models = {{"DBH", "DF", "", "Linear", 0.5, 0.8, 0, 6.0, 30.0}};
    c.extra = {{kPredictLayout,
                {
                    {"1", "1", "DF", "9.8", "1", "01", "  8.3", "     10.0", "      2.0", "    1.0", "  7.0"},
                    {"1", "2", "DF", "18.9", "2", "01", " 15.6", "     40.0", "      6.0", "    4.0", "  7.0"},
                    {"1", "3", "DF", "8.8", "1", "02", "  7.5", "      5.0", "      1.0", "    0.0", "  3.0"},
                    // negative: adds nothing, but its stump counts
                    {"1", "4", "DF", "8.9", "1", "02", "  7.6", "     -2.0", "      1.0", "    2.0", "  3.0"},
                    {"2", "5", "DF", "12.5", "3", "01", " 10.5", "     30.0", "      3.0", "    3.0", "  7.0"},
                    // no DBH and beyond every range: counted nowhere
                    {"2", "6", "DF", "30.0", "1", "", "", "     50.0", "      5.0", "    5.0", ""},
                    {"2", "7", "WH", "10.0", "1", "", "", "      7.0", "", "", ""},
                    {"2", "8", "", "10.0", "1", "", "", "      7.0", "", "", ""},
                }}};
    std::vector<std::string> pages;
    const std::string text = Write(c, &pages);

    const std::string df = std::string(kTitle) + "DF" + kPrimaryHead +
                           "    6      6.4     7.5       0.0        0.0        0.0\n"
                           "    7      7.6     8.8       1.0        5.0        1.0\n"
                           "    8      8.9    10.0       2.0       10.0        3.0\n"
                           "    9     10.1    11.3       0.0        0.0        0.0\n"
                           "   10     11.4    12.5       3.0       30.0        3.0\n"
                           "   11     12.6    13.8       0.0        0.0        0.0\n"
                           "   12     13.9    15.0       0.0        0.0        0.0\n"
                           "   13     15.1    16.3       0.0        0.0        0.0\n"
                           "   14     16.4    17.5       0.0        0.0        0.0\n"
                           "   15     17.6    18.8       0.0        0.0        0.0\n"
                           "   16     18.9    20.0       2.0       40.0        6.0\n"
                           "  ------------------------------------------------------"
                           "\n  Total                      8.0       85.0       13.0"
                           "\n\n\n                                      Secondary Product"
                           "\n   DBH   Stump Diameters  Number      Gross"
                           "\n  Class    Min     Max    Stumps      Cubic"
                           "\n  -------------------------------------------\n"
                           "    6      6.4     7.5       0.0        0.0\n"
                           "    7      7.6     8.8       1.0        0.0\n"
                           "    8      8.9    10.0       2.0        3.0\n"
                           "    9     10.1    11.3       0.0        0.0\n"
                           "   10     11.4    12.5       3.0        3.0\n"
                           "   11     12.6    13.8       0.0        0.0\n"
                           "   12     13.9    15.0       0.0        0.0\n"
                           "   13     15.1    16.3       0.0        0.0\n"
                           "   14     16.4    17.5       0.0        0.0\n"
                           "   15     17.6    18.8       0.0        0.0\n"
                           "   16     18.9    20.0       2.0        4.0\n"
                           "  -------------------------------------------"
                           "\n  Total                      8.0       10.0\n";
    const std::string wh = std::string(kTitle) + "WH" + kPrimaryHead +
                           "  No Regression Equation Available for DBH Prediction\n\n\n";
    EXPECT_EQ(text, df + "\n\n\f" + wh + "\n\n\f");
    EXPECT_EQ(pages, (std::vector<std::string>{df, wh}));
}

// The classes as a view of the species' rows: DBH = 0.8 x up to the
// boundary 13.0, 0.8 x - 1 above it, stumps from 11.8 to 16.3 inches. Class
// 9 (DBH above 8.5 up to 9.5) is given by stumps of 11.8 and of 13.1
// inches, and class 8 by none.
TEST_F(Appraisal, ClassesOfGroupsWhoseLinesDoNotJoinHoldTheStumpDiametersMappedIntoThem)
{
    ReportCase c;
    c.models = {{"DBH", "SP", "01", "Linear", 0.0, 0.8, 0, 6.0, 14.0},
                {"DBH", "SP", "02", "Linear", -1.0, 0.8, 0, 12.0, 30.0}};
    WriteReportCase(path, c);
    c4_Storage storage(path.c_str(), 1);
    const c4_StringProp pSpecies("Species"), pStumpDiam("StumpDiam"), pDbhob("Dbhob");
    c4_View rows = (pSpecies, pStumpDiam, pDbhob);
    rows.Add(pSpecies["SP"] + pStumpDiam["11.8"] + pDbhob["  9.4"]);
    rows.Add(pSpecies["SP"] + pStumpDiam["16.3"] + pDbhob[" 12.0"]);
    CReportEngine engine(&storage);
    const c4_View classes = engine.BuildDiameterClasses(rows, "SP");
    struct Class {
        int dbh;
        float min, max;
    } expected[] = {{8, NAN, NAN}, {9, 11.8f, 13.1f}, {10, 11.9f, 14.3f}, {11, 14.4f, 15.6f}, {12, 15.7f, 16.3f}};
    ASSERT_EQ(classes.GetSize(), 5);
    const c4_IntProp pDClass("DClass");
    const c4_FloatProp pDMin("DMin"), pDMax("DMax");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pDClass(classes[i]), expected[i].dbh);
        const float min = pDMin(classes[i]), max = pDMax(classes[i]);
        if (std::isnan(expected[i].min)) {
            EXPECT_TRUE(std::isnan(min) && std::isnan(max)) << "class " << expected[i].dbh;
        } else {
            EXPECT_FLOAT_EQ(min, expected[i].min) << "class " << expected[i].dbh;
            EXPECT_FLOAT_EQ(max, expected[i].max) << "class " << expected[i].dbh;
        }
    }
}

// Predicted and written: each stump in the class of its own DBH, each range
// the diameters of both groups, between the smallest and the largest stump,
// that give the class's DBHs, and totals that are the stumps' sums.
TEST_F(Appraisal, StumpsOfGroupsWhoseLinesDoNotJoinCountInTheClassOfTheirDbh)
{
    ReportCase c;
    c.models = {{"DBH", "DF", "01", "Linear", 0.5, 0.8, 0, 6.0, 14.0},
                {"DBH", "DF", "02", "Linear", -2.0, 0.7, 0, 12.0, 30.0},
                {"Total Cubic Volume", "DF", "", "Linear", 0.0, 1.0, 0, 1.0, 30.0}};
    // DBHs 7.7, 10.1, 10.9 | 7.2, 7.8, 8.5, 12.0
    for (const char* diam : {"9.0", "12.0", "13.0", "13.1", "14.0", "15.0", "20.0"})
        c.stumps.push_back({"1", diam, "DF", diam, "1"});
    CPredictedCase predicted(path, c);
    ASSERT_EQ(predicted.predicted, CReportEngine::Outcome::Done);
    const std::string text = predicted.engine.WriteAppraisalReport().str();
    const std::string head =
        "\n   DBH   Stump Diameters  Number      Total"
        "\n  Class    Min     Max    Stumps      Cubic"
        "\n  -------------------------------------------\n";
    EXPECT_EQ(text, std::string(kTitle) + "DF\n                                      Primary Product" + head +
                        "    7     13.1    13.5       1.0       13.1\n"
                        "    8      9.0    15.0       3.0       38.0\n"
                        "    9     10.1    16.4       0.0        0.0\n"
                        "   10     11.3    17.8       1.0       12.0\n"
                        "   11     12.6    19.2       1.0       13.0\n"
                        "   12     19.3    20.0       1.0       20.0\n"
                        "  -------------------------------------------"
                        "\n  Total                      7.0       96.1\n\n\n\f");
}

// A DBH model of absurd coefficients (from a cell of 1e30) predicts DBHs of
// thirty digits: no class prints a range whose minimum exceeds its
// maximum, and the totals are still the stumps' sums.
TEST_F(Appraisal, AnAbsurdDbhModelPrintsNoRangeUpsideDown)
{
    ReportCase c;
    c.models = {
        {"DBH", "DF", "", "Linear", 287291691640355884836308647936.0, -10432799842710421274525990912.0, 0, 6.0, 30.0},
        {"Total Cubic Volume", "DF", "", "Linear", 0.0, 1.0, 0, 1.0, 30.0}};
    for (int i = 0; i < 10; ++i) {
        const std::string diam = std::to_string(10 + i) + ".0";
        c.stumps.push_back({"1", std::to_string(i + 1), "DF", diam, "1"});
    }
    CPredictedCase predicted(path, c);
    ASSERT_EQ(predicted.predicted, CReportEngine::Outcome::Done);
    const std::string text = predicted.engine.WriteAppraisalReport().str();

    size_t lines = 0;
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
        int dbh;
        float min, max, stumps;
        if (sscanf(text.c_str() + at + 1, " %d %f %f %f", &dbh, &min, &max, &stumps) == 4) {
            ++lines;
            EXPECT_LE(min, max) << text.substr(at + 1, 60);
        }
    }
    EXPECT_GT(lines, 0u);
    EXPECT_LT(lines, 1000u);
    EXPECT_NE(text.find("\n  Total                     10.0      145.0\n"), std::string::npos) << text;
}

}  // namespace

// A cruise-sized case: three species (one without a DBH model), two
// products, 300 stumps, primary and secondary volumes, predicted and then
// written. Its page was checked by hand once and is kept as text.
namespace {

ReportCase RealisticCase()
{
    ReportCase c;
    c.models = {
        {"DBH", "DF", "01", "Linear", 0.5, 0.8, 0, 6.0, 30.0, 12.0, 5.0},
        {"DBH", "WH", "01", "Quadratic", 1.0, 0.7, 0.005, 6.0, 30.0, 10.0, 4.0},
        {"Total Cubic Volume", "DF", "01", "Power", 0.05, 2.0, 0, 6.0, 30.0},
        {"Total Cubic Volume", "DF", "02", "Power", 0.04, 2.0, 0, 6.0, 30.0},
        {"Total Cubic Volume", "WH", "", "Linear", -5.0, 2.0, 0, 6.0, 30.0},
        {"Total Cubic Volume", "RC", "", "Linear", -2.0, 1.5, 0, 5.0, 30.0},
        {"Board Foot Volume Gross", "DF", "01", "Quadratic", -20.0, 2.0, 0.5, 6.0, 30.0},
        {"Board Foot Volume Gross", "WH", "01", "Linear", -40.0, 8.0, 0, 6.0, 30.0},
        {"Number of Logs", "DF", "", "Log", -3.0, 2.0, 0, 6.0, 30.0},
        {"Number of Logs", "WH", "", "Linear", 0.0, 0.15, 0, 6.0, 30.0},
        {"Board Foot Volume Gross Secondary", "DF", "01", "Quadratic", -10.0, 2.5, 0.5, 6.0, 30.0},
        {"Board Foot Volume Gross Secondary", "DF", "02", "Linear", 1.0, 1.0, 0, 6.0, 30.0},
    };
    const char* species[] = {"DF", "WH", "DF", "RC", "DF", "WH"};
    for (int i = 0; i < 300; ++i) {
        char diam[16];
        snprintf(diam, sizeof diam, "%.1f", 6.0 + (i * 37 % 240) / 10.0);
        c.stumps.push_back(
            {std::to_string(i / 10 + 1), std::to_string(i + 1), species[i % 6], diam, i % 4 == 0 ? "2" : "1"});
    }
    return c;
}

}  // namespace

TEST_F(Appraisal, ARealisticCaseGivesTheCheckedPage)
{
    CPredictedCase predicted(path, RealisticCase());
    ASSERT_EQ(predicted.predicted, CReportEngine::Outcome::Done);
    const std::string text = predicted.engine.WriteAppraisalReport().str();

    const std::string expectedPath = std::string(REPORTS_EXPECTED_DIR) + "/appraisal-realistic.txt";
    const std::string expected = ReadFileBytes(expectedPath);
    EXPECT_EQ(text, expected);
    if (text != expected)
        WriteFileBytes(folder.Path() + "/../appraisal-realistic.actual.txt", text);
    EXPECT_EQ(predicted.engine.m_ReportPages.GetSize(), 3);
}

// A forester who tallies the stumps by diameter gets the page's counts:
// every class line counts exactly the stumps whose diameters lie in its
// printed range, for a linear, a convex and a slightly concave quadratic
// DBH model alike.
TEST_F(Appraisal, EachClassCountsTheStumpsWhoseDiametersLieInItsRange)
{
    ReportCase c = RealisticCase();
    c.models.push_back({"DBH", "RC", "", "Quadratic", -2.396, 1.0574, -0.004318, 3.8, 35.0});
    CPredictedCase predicted(path, c);
    ASSERT_EQ(predicted.predicted, CReportEngine::Outcome::Done);
    const std::string text = predicted.engine.WriteAppraisalReport().str();

    size_t nLines = 0;
    std::string species;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.rfind("Species = ", 0) == 0)
            species = line.substr(10);
        if (line.find("Secondary Product") != std::string::npos)
            species.clear();  // the same classes again
        int dbh;
        double min, max, counted;
        if (species.empty() || sscanf(line.c_str(), " %d %lf %lf %lf", &dbh, &min, &max, &counted) != 4)
            continue;
        ++nLines;
        double inRange = 0;
        for (const std::vector<std::string>& stump : c.stumps) {
            const long tenths = std::lround(std::stod(stump[3]) * 10);
            if (stump[2] == species && std::lround(min * 10) <= tenths && tenths <= std::lround(max * 10))
                inRange += std::stod(stump[4]);
        }
        EXPECT_EQ(counted, inRange) << species << ": " << line;
    }
    EXPECT_GT(nLines, 60u);
}

// The pages after the prediction read the numbers it kept of its cells; an
// engine that did not predict reads them from the stored cells, and every
// page is the same text. With stumps without a species or a number, a
// species spelt in two cases, and in a fixed-plot design too.
TEST_F(Appraisal, PagesOfThePredictionAreThoseOfItsStoredCells)
{
    const Rows designs[] = {{}, {{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "20"}, {"Stump", "Acres", "5"}}};
    for (const Rows& design : designs) {
        SCOPED_TRACE(design.empty() ? "tally" : "fixed plots");
        ReportCase c = RealisticCase();
        c.config = design;
        c.models.push_back(
            {"Merch Cubic Volume Net", "DF", "", "Linear", -12.0, 1.0, 0, 6.0, 30.0});  // negative below 12
        c.stumps.push_back({"31", "301", "", "12.0", "1"});
        c.stumps.push_back({"31", "302", "df", "14.0", "3"});
        c.stumps.push_back({"31", "303", "DF", "abc", "0"});
        CPredictedCase predicted(path, c);
        ASSERT_EQ(predicted.predicted, CReportEngine::Outcome::Done);
        CReportEngine fresh(&predicted.storage);
        fresh.m_StumpPredict = predicted.storage.View("StumpPredict");
        fresh.m_ReportPages = predicted.storage.GetAs(REPORT_PAGES_VIEW);
        for (CString (CReportEngine::*write)() :
             {&CReportEngine::WriteDescriptiveSummary, &CReportEngine::WriteVolumeSummary,
              &CReportEngine::WriteAppraisalReport})
            EXPECT_EQ((predicted.engine.*write)().str(), (fresh.*write)().str());
        EXPECT_FALSE(predicted.engine.m_strNegativeVolumes.IsEmpty());
        EXPECT_EQ(predicted.engine.m_strNegativeVolumes, fresh.m_strNegativeVolumes);
    }
}

// A class of many stumps: a float sum would stay at the large value and drop
// every small one after it.
TEST_F(Appraisal, ClassLinesAreTheSumsOfTheirStumps)
{
    ReportCase c;
    c.models = {{"DBH", "DF", "", "Linear", 0.5, 0.8, 0, 6.0, 30.0}};
    std::vector<std::vector<std::string>> rows = {
        {"1", "1", "DF", "12.5", "1", "01", " 10.5", " 16777216.0", "      3.0", "    3.0", "  7.0"}};
    for (int i = 2; i <= 61; ++i)
        rows.push_back(
            {"1", std::to_string(i), "DF", "12.5", "1", "01", " 10.5", "      1.0", "      0.0", "    0.0", "  7.0"});
    c.extra = {{kPredictLayout, rows}};
    const std::string text = Write(c);
    EXPECT_NE(text.find("\n   10     11.4    12.5      61.0 16777276.0        3.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  Total                     61.0 16777276.0        3.0"), std::string::npos) << text;
}
