// The appraisal page's diameter classes: the ranges of stump diameters each
// DBH class gets from the species' DBH model, and the class each stump is
// counted in, for the models fitted data gives and for the ones that turn
// or jump among the stumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "casefile/CellNumber.h"
#include "appraisal/DiameterClasses.h"

namespace {

ModelRow Model(ModelForm form, float b0, float b1, float b2 = 0, float minx = 6, float maxx = 30)
{
    ModelRow m;
    m.form = form;
    m.b0 = b0;
    m.b1 = b1;
    m.b2 = b2;
    m.minx = minx;
    m.maxx = maxx;
    return m;
}

// The stumps as the prediction leaves them: each DBH from its row, stored
// as "%5.1f".
SpeciesStumps Predicted(const std::vector<ModelRow>& rows, const std::vector<float>& diams)
{
    const std::vector<int> order = DiameterGroupOrder(rows);
    SpeciesStumps stumps;
    for (float d : diams) {
        const float dbh = EvaluateModelRow(rows[PickDbhRow(rows, order, d)], d);
        char text[64];
        FormatFixed(text, sizeof text, 5, 1, dbh);
        stumps.Add(d, std::isfinite(dbh), ReadCellNumber(text));
    }
    return stumps;
}

std::string Line(const DiameterClass& c)
{
    char text[64];
    snprintf(text, sizeof text, "%d %.1f %.1f", c.dbhClass, static_cast<double>(c.fMin), static_cast<double>(c.fMax));
    return text;
}

std::vector<std::string> Lines(const DiameterClassing& classing)
{
    std::vector<std::string> lines;
    for (const DiameterClass& c : classing.classes) {
        if (!std::isnan(c.fMin))
            lines.push_back(Line(c));
    }
    return lines;
}

// The class a stump counts in, as its line.
std::string LineOf(const DiameterClassing& classing, size_t stump)
{
    const int k = classing.classOfStump[stump];
    return k < 0 ? "none" : Line(classing.classes[static_cast<size_t>(k)]);
}

// A least-squares quadratic of DBH on stump diameter is nearly always
// slightly concave: its vertex lies far beyond the stumps, and the classes
// are the ones inverted from the class bounds, each starting a tenth above
// the one before.
TEST(DiameterClasses, AConcaveQuadraticGetsTheInvertedRanges)
{
    const std::vector<ModelRow> rows = {Model(ModelForm::Quadratic, -2.396f, 1.0574f, -0.004318f)};
    const std::vector<float> diams = {3.8f,  5.0f,  6.2f,  8.0f,  10.4f, 12.0f, 14.6f,
                                      17.0f, 19.5f, 22.0f, 25.3f, 28.0f, 31.7f, 35.0f};
    const DiameterClassing classing = ClassifyStumps(rows, Predicted(rows, diams));
    EXPECT_TRUE(classing.bChained);
    const std::vector<std::string> lines = Lines(classing);
    const std::vector<std::string> expected = {
        "0 1.9 2.8",    "1 2.9 3.7",    "2 3.8 4.7",    "3 4.8 5.7",    "4 5.8 6.7",    "5 6.8 7.7",
        "6 7.8 8.7",    "7 8.8 9.7",    "8 9.8 10.8",   "9 10.9 11.8",  "10 11.9 12.9", "11 13.0 13.9",
        "12 14.0 15.0", "13 15.1 16.1", "14 16.2 17.2", "15 17.3 18.3", "16 18.4 19.4", "17 19.5 20.5",
        "18 20.6 21.7", "19 21.8 22.8", "20 22.9 24.0", "21 24.1 25.2", "22 25.3 26.4", "23 26.5 27.6",
        "24 27.7 28.8", "25 28.9 30.1", "26 30.2 31.3", "27 31.4 32.6", "28 32.7 33.9", "29 34.0 35.2"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(LineOf(classing, 0), "2 3.8 4.7");
    EXPECT_EQ(LineOf(classing, 13), "29 34.0 35.2");
}

// A stump on a rounding edge: 10.0" gives 8.546, stored "  8.5", but its
// diameter lies in class 9's printed range, and that is where it counts.
TEST(DiameterClasses, AStumpCountsInTheClassWhosePrintedRangeHoldsItsDiameter)
{
    const std::vector<ModelRow> rows = {Model(ModelForm::Linear, 0.546f, 0.8f)};
    const DiameterClassing classing = ClassifyStumps(rows, Predicted(rows, {8.0f, 10.0f, 12.0f}));
    EXPECT_TRUE(classing.bChained);
    EXPECT_EQ(Lines(classing), (std::vector<std::string>{"5 5.1 6.2", "6 6.3 7.4", "7 7.5 8.7", "8 8.8 9.9",
                                                         "9 10.0 11.2", "10 11.3 12.4"}));
    EXPECT_EQ(LineOf(classing, 0), "7 7.5 8.7");
    EXPECT_EQ(LineOf(classing, 1), "9 10.0 11.2");
    EXPECT_EQ(LineOf(classing, 2), "10 11.3 12.4");
}

// DBH = 0.5 + 0.8 x up to the boundary 13.0, -2 + 0.7 x above it: the
// lines do not join, so the ranges are searched over the stumps' own
// diameters (9.0 to 20.0), each stump counts in the class of its unrounded
// DBH, and no range reaches beyond the stumps.
TEST(DiameterClasses, GroupsWhoseLinesDoNotJoinGetRangesOfTheStumpsOwnDiameters)
{
    const std::vector<ModelRow> rows = {Model(ModelForm::Linear, 0.5f, 0.8f, 0, 6, 14),
                                        Model(ModelForm::Linear, -2.0f, 0.7f, 0, 12, 30)};
    const std::vector<float> diams = {9.0f, 12.0f, 13.0f, 13.1f, 14.0f, 15.0f, 20.0f};
    const DiameterClassing classing = ClassifyStumps(rows, Predicted(rows, diams));
    EXPECT_FALSE(classing.bChained);
    EXPECT_EQ(Lines(classing), (std::vector<std::string>{"7 13.1 13.5", "8 9.0 15.0", "9 10.1 16.4", "10 11.3 17.8",
                                                         "11 12.6 19.2", "12 19.3 20.0"}));
    const std::vector<std::string> classOf = {"8", "10", "11", "7", "8", "8", "12"};
    for (size_t s = 0; s < diams.size(); ++s)
        EXPECT_EQ(LineOf(classing, s).substr(0, classOf[s].size() + 1), classOf[s] + " ") << diams[s];
}

// Whatever the model, every stump with a DBH counts in exactly one class,
// its diameter lies in that class's printed range, no range is upside
// down, and chained ranges count exactly the stumps whose diameters they
// hold.
TEST(DiameterClasses, EveryStumpCountsOnceInARangeThatHoldsIt)
{
    struct Case {
        const char* name;
        std::vector<ModelRow> rows;
        bool bChained;
    } cases[] = {
        {"linear", {Model(ModelForm::Linear, 0.3f, 0.83f)}, true},
        {"concave quadratic", {Model(ModelForm::Quadratic, -2.396f, 1.0574f, -0.004318f)}, true},
        {"convex quadratic", {Model(ModelForm::Quadratic, 1.0f, 0.7f, 0.005f)}, true},
        {"log", {Model(ModelForm::Log, -14.0f, 10.0f)}, true},
        {"power", {Model(ModelForm::Power, 0.9f, 0.97f)}, true},
        {"groups that join",
         {Model(ModelForm::Linear, 0.5f, 0.8f, 0, 4, 14), Model(ModelForm::Linear, 1.8f, 0.7f, 0, 12, 40)},
         true},
        {"groups that jump",
         {Model(ModelForm::Linear, 0.5f, 0.8f, 0, 4, 14), Model(ModelForm::Linear, -2.0f, 0.7f, 0, 12, 40)},
         false},
        {"vertex among the stumps", {Model(ModelForm::Quadratic, -1.0f, 1.6f, -0.04f)}, false},
        {"falling", {Model(ModelForm::Linear, 30.0f, -0.5f)}, false},
    };
    std::vector<float> diams;
    for (int t = 35; t <= 400; t += 3)
        diams.push_back(static_cast<float>(t / 10.0));
    diams.push_back(10.04f);  // off the tenths
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpeciesStumps stumps = Predicted(c.rows, diams);
        const DiameterClassing classing = ClassifyStumps(c.rows, stumps);
        EXPECT_EQ(classing.bChained, c.bChained);
        for (const DiameterClass& k : classing.classes)
            EXPECT_FALSE(k.fMin > k.fMax) << Line(k);
        for (size_t s = 0; s < diams.size(); ++s) {
            if (!stumps.hasDbh[s])
                continue;
            const int k = classing.classOfStump[s];
            ASSERT_GE(k, 0) << diams[s];
            const DiameterClass& own = classing.classes[static_cast<size_t>(k)];
            const double x = DiameterTenths(diams[s]);
            EXPECT_TRUE(DiameterTenths(own.fMin) <= x && x <= DiameterTenths(own.fMax)) << diams[s] << " " << Line(own);
            if (!classing.bChained)
                continue;
            for (size_t other = 0; other < classing.classes.size(); ++other) {
                const DiameterClass& o = classing.classes[other];
                if (other != static_cast<size_t>(k)) {
                    EXPECT_FALSE(DiameterTenths(o.fMin) <= x && x <= DiameterTenths(o.fMax)) << diams[s];
                }
            }
        }
        if (!classing.bChained) {
            for (const DiameterClass& k : classing.classes) {
                if (!std::isnan(k.fMin)) {
                    EXPECT_TRUE(k.fMin >= 3.5f - 0.01f && k.fMax <= 40.0f + 0.01f) << Line(k);
                }
            }
        }
    }
}

// A stump that is no tree of the model (a diameter the prediction gave no
// DBH) counts only where a range holds its diameter.
TEST(DiameterClasses, AStumpWithoutADbhCountsWhereItsDiameterLies)
{
    const std::vector<ModelRow> rows = {Model(ModelForm::Linear, 0.5f, 0.8f)};
    SpeciesStumps stumps = Predicted(rows, {9.8f, 18.9f});
    stumps.Add(10.0f, false, 0);
    stumps.Add(30.0f, false, 0);
    const DiameterClassing classing = ClassifyStumps(rows, stumps);
    EXPECT_EQ(LineOf(classing, 2), "8 8.9 10.0");
    EXPECT_EQ(LineOf(classing, 3), "none");
    EXPECT_TRUE(ClassifyStumps({}, stumps).classes.empty());
}

}  // namespace
