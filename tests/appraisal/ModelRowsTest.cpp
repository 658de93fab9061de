// The stored models as the prediction reads them, on rows of an in-memory
// view: diameter groups, product rows and the model forms.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "appraisal/ModelRows.h"

namespace {

// Builds Minx and Maxx as padded strings, so the code under test must parse the range text itself.
c4_View RangeRows(const std::vector<std::pair<const char*, const char*>>& ranges)
{
    const c4_StringProp pMinx("Minx"), pMaxx("Maxx");
    c4_View rows = (pMinx, pMaxx);
    for (const auto& range : ranges)
        rows.Add(pMinx[range.first] + pMaxx[range.second]);
    return rows;
}

// Of overlapping neighbours, such as 6–14 and 12–30, the boundary is halfway through the overlap,
// here 13.0. A diameter on the boundary picks the lower row, and one just above picks the upper.
// Below every range the lowest row is picked, except that a lone row answers -1 at or below its
// Minx. Row order in the view does not matter, and rows sharing a Minx are answered by the earlier
// of them.
TEST(DiameterGroups, BoundariesLieHalfwayBetweenNeighbouringRanges)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> ranges;
        // Only the first nRows rows are read, so the third row of the 'only the first two counted'
        // case is ignored.
        int nRows;
        float diam;
        int expected;
    } cases[] = {
        {"one row at its Minx", {{"  6.0", " 14.0"}}, 1, 6.0f, -1},
        {"one row above its Minx", {{"  6.0", " 14.0"}}, 1, 6.1f, 0},
        {"one row far above its range", {{"  6.0", " 14.0"}}, 1, 40.0f, 0},
        {"two rows, on the boundary", {{"  6.0", " 14.0"}, {" 12.0", " 30.0"}}, 2, 13.0f, 0},
        {"two rows, above the boundary", {{"  6.0", " 14.0"}, {" 12.0", " 30.0"}}, 2, 13.1f, 1},
        {"two rows, below both", {{"  6.0", " 14.0"}, {" 12.0", " 30.0"}}, 2, 4.0f, 0},
        {"two rows, upper first", {{" 12.0", " 30.0"}, {"  6.0", " 14.0"}}, 2, 13.1f, 0},
        {"two rows, upper first, lower", {{" 12.0", " 30.0"}, {"  6.0", " 14.0"}}, 2, 13.0f, 1},
        {"two rows, same Minx", {{"  6.0", " 14.0"}, {"  6.0", " 30.0"}}, 2, 29.0f, 0},
        {"three rows, lower", {{"  6.0", " 14.0"}, {" 12.0", " 20.0"}, {" 18.0", " 30.0"}}, 3, 13.0f, 0},
        {"three rows, middle", {{"  6.0", " 14.0"}, {" 12.0", " 20.0"}, {" 18.0", " 30.0"}}, 3, 19.0f, 1},
        {"three rows, upper", {{"  6.0", " 14.0"}, {" 12.0", " 20.0"}, {" 18.0", " 30.0"}}, 3, 19.1f, 2},
        {"three rows, shuffled", {{" 18.0", " 30.0"}, {"  6.0", " 14.0"}, {" 12.0", " 20.0"}}, 3, 13.1f, 2},
        {"rows 0 and 1 share Minx", {{"  6.0", " 14.0"}, {"  6.0", " 16.0"}, {" 12.0", " 30.0"}}, 3, 13.1f, 2},
        {"rows 0 and 1 share Minx, low", {{"  6.0", " 14.0"}, {"  6.0", " 16.0"}, {" 12.0", " 30.0"}}, 3, 13.0f, 0},
        {"row 2 shares row 1's Minx", {{"  6.0", " 14.0"}, {" 12.0", " 30.0"}, {" 12.0", " 20.0"}}, 3, 13.1f, 1},
        {"row 2 shares row 0's Minx", {{"  6.0", " 14.0"}, {" 12.0", " 30.0"}, {"  6.0", " 20.0"}}, 3, 5.0f, 0},
        {"all three share Minx", {{"  6.0", " 14.0"}, {"  6.0", " 30.0"}, {"  6.0", " 20.0"}}, 3, 25.0f, 0},
        {"only the first two counted", {{"  6.0", " 14.0"}, {" 12.0", " 20.0"}, {" 18.0", " 30.0"}}, 2, 25.0f, 1},
        {"four rows, third",
         {{"  6.0", " 14.0"}, {" 12.0", " 20.0"}, {" 18.0", " 26.0"}, {" 24.0", " 40.0"}},
         4,
         25.0f,
         2},
        {"four rows, fourth",
         {{"  6.0", " 14.0"}, {" 12.0", " 20.0"}, {" 18.0", " 26.0"}, {" 24.0", " 40.0"}},
         4,
         25.1f,
         3},
        {"four rows, two per range",
         {{"  6.0", " 14.0"}, {"  6.0", " 14.0"}, {" 12.0", " 30.0"}, {" 12.0", " 30.0"}},
         4,
         13.1f,
         2},
    };
    for (const Case& c : cases) {
        // DiameterGroupOrder is computed once from the rows and passed with them, so
        // PickDiameterGroup works on the order as well as on the rows.
        const std::vector<ModelRow> rows = ReadModelRows(RangeRows(c.ranges), c.nRows);
        EXPECT_EQ(PickDiameterGroup(rows, DiameterGroupOrder(rows), c.diam), c.expected) << c.name;
    }
}

TEST(ModelRows, ProductRowsAndModelForms)
{
    // Each product case is read from a fresh view holding only Prod, and each form case from a
    // fresh one-row view.
    const c4_StringProp pProd("Prod"), pModel("Model"), pB0("B0"), pB1("B1"), pB2("B2");
    struct ProductCase {
        std::vector<const char*> prods;
        const char* product;
        int expected;
    } products[] = {
        {{""}, "02", 0},      {{"02"}, "02", 0},       {{"01"}, "02", -1},      {{"01", "02"}, "02", 1},
        {{"", ""}, "01", -1}, {{"02", "02"}, "02", 0}, {{"O1", "01"}, "01", 1},
    };
    for (const ProductCase& p : products) {
        c4_View rows = pProd;
        for (const char* prod : p.prods)
            rows.Add(pProd[prod]);
        EXPECT_EQ(PickProduct(ReadModelRows(rows, rows.GetSize()), p.product), p.expected)
            << p.prods.size() << p.product;
    }

    struct FormCase {
        const char* model;
        const char *b0, *b1, *b2;
        float x;
        float expected;
    } forms[] = {
        {"Linear", "1.500000", "2.000000", "0.000000", 3.0f, 7.5f},
        {"Quadratic", "1.000000", "2.000000", "0.500000", 2.0f, 7.0f},
        {"Log", "1.000000", "2.000000", "0.000000", 1.0f, 1.0f},
        {"Power", "2.000000", "3.000000", "0.000000", 2.0f, 16.0f},
        {"linear", "1.500000", "2.000000", "0.000000", 3.0f, 0.0f},
        {"", "1.500000", "2.000000", "0.000000", 3.0f, 0.0f},
    };
    for (const FormCase& f : forms) {
        c4_View rows = (pModel, pB0, pB1, pB2);
        rows.Add(pModel[f.model] + pB0[f.b0] + pB1[f.b1] + pB2[f.b2]);
        EXPECT_EQ(EvaluateModelRow(ReadStoredModel(rows[0]), f.x), f.expected) << f.model;
    }
}

}  // namespace
