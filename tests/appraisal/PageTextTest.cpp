#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/appraisal/PageCase.h"
#include "appraisal/PageText.h"
#include "appraisal/StumpGroups.h"

namespace {

// A row's cells as "name=text;" for each column of `names`' view.
std::string RowText(const c4_View& names, const c4_View& view, int row)
{
    std::string text;
    for (int p = 0; p < names.NumProperties(); ++p) {
        const char* name = names.NthProperty(p).Name();
        text += std::string(name) + "=" + c4_StringProp(name).Get(view[row]) + ";";
    }
    return text;
}

// The rows of each group, as indexes into `view`, hold the cells of the
// rows of GroupBy's subviews, in their order.
void ExpectRowsOf(const c4_View& view, const std::vector<int>& rows, const c4_View& subview, const std::string& where)
{
    ASSERT_EQ(rows.size(), static_cast<size_t>(subview.GetSize())) << where;
    for (int r = 0; r < subview.GetSize(); ++r)
        EXPECT_EQ(RowText(subview, view, rows[r]), RowText(subview, subview, r)) << where << " row " << r;
}

// GroupStumpsAndSpecies against the nested GroupBy on Species and EstProd
// and GroupBy on Species; GroupRowsBy against GroupBy on Plot.
void ExpectGroupsAsGroupBy(const c4_View& predict)
{
    const CStumpGroups together = GroupStumpsAndSpecies(predict);
    const std::vector<CStumpGroup>& groups = together.products;
    const c4_StringProp pSpecies("Species"), pEstProd("EstProd"), pPlot("Plot");
    const c4_ViewProp pData("Data");
    size_t g = 0;
    const c4_View species = predict.GroupBy(pSpecies, pData);
    for (int s = 0; s < species.GetSize(); ++s) {
        const c4_View products = c4_View(pData(species[s])).GroupBy(pEstProd, pData);
        for (int p = 0; p < products.GetSize(); ++p, ++g) {
            ASSERT_LT(g, groups.size());
            EXPECT_EQ(groups[g].strSpecies, pSpecies.Get(species[s]));
            EXPECT_EQ(groups[g].strProduct, pEstProd.Get(products[p]));
            ExpectRowsOf(predict, groups[g].rows, pData(products[p]), "group " + std::to_string(g));
        }
    }
    EXPECT_EQ(g, groups.size());

    const std::vector<std::vector<int>>& speciesGroups = together.species;
    ASSERT_EQ(speciesGroups.size(), static_cast<size_t>(species.GetSize()));
    for (int s = 0; s < species.GetSize(); ++s)
        ExpectRowsOf(predict, speciesGroups[s], pData(species[s]), "species " + std::to_string(s));

    const std::vector<std::vector<int>> plotGroups = GroupRowsBy(predict, pPlot);
    const c4_View plots = predict.GroupBy(pPlot, pData);
    ASSERT_EQ(plotGroups.size(), static_cast<size_t>(plots.GetSize()));
    for (int p = 0; p < plots.GetSize(); ++p)
        ExpectRowsOf(predict, plotGroups[p], pData(plots[p]), "plot " + std::to_string(p));
}

}  // namespace

// The groups of the descriptive and volume pages are those of GroupBy on
// Species and then on EstProd: the same keys (also of a species spelt in
// two cases), the same rows in the same order.
TEST(GroupStumps, GroupsAsNestedGroupBy)
{
    CPageCase c;
    c.Table(PredictView("Dbhob"), {
                                      "2|5|df|12.0|1|01| 10.0|  7.0",
                                      "1|9|DF|11.0|1|02|  6.0|  3.0",
                                      "1|3|DF|14.0|1|01| 12.0|  7.0",
                                      "|4||9.0|1|||",
                                      "1|3|DF|14.0|1|01| 12.0|  7.0",
                                      "1|2|WH|10.0|2|1|  8.0|  7.0",
                                      "1|1|wh|10.0|2|01|  8.0|  7.0",
                                      "1|1|Df|10.0|1|01|  9.0|  7.0",
                                      "3|1|RC|10.0|1|02|  6.5|  3.0",
                                      "3|1|rc|10.0|1|02|  6.5|  3.0",
                                      "2|1|PP|10.0|1|01|  8.0|  7.0",
                                      "1|1|pp|10.0|1|02|  6.0|  3.0",
                                  });
    const c4_View predict = c.Engine().m_StumpPredict;
    ExpectGroupsAsGroupBy(predict);
    const std::vector<CStumpGroup> groups = GroupStumpsAndSpecies(predict).products;
    EXPECT_EQ(groups.size(), 8u);
    EXPECT_EQ(groups[4].strSpecies, "pp") << "the key of the first row without EstProd in front";
}

// The same on cells that the grouping's shortcuts must not misorder: more
// species and plots than a few, keys in several cases, plots and stump
// numbers alike in their first eight bytes or more, bytes past ASCII, and
// rows alike in their first columns or in all but case.
TEST(GroupStumps, GroupsAsGroupByOnAlikeCells)
{
    const char* const kPlots[] = {"plot-0001-north",
                                  "PLOT-0001-north",
                                  "plot-0001-south",
                                  "plot-0001",
                                  "plot-000",
                                  "Plot-0001-North",
                                  "\xc3\xa9t\xc3\xa9",
                                  "\xc3\x89T",
                                  "",
                                  "7",
                                  "70",
                                  "plot-0001-"};
    const char* const kProducts[] = {"01", "1", "02", "", "01"};
    std::vector<std::string> rows;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 240; ++i) {
        std::string species = "sp" + std::to_string(next(20));
        if (next(3) == 0)
            species[0] = 'S';
        const std::string stumpNum = next(2) ? "stump-000" + std::to_string(next(3)) : std::to_string(next(4));
        const std::string diam = next(2) ? "10.0" : " 9.5";
        const char* count = next(2) ? "a" : "A";
        rows.push_back(std::string(kPlots[next(12)]) + "|" + stumpNum + "|" + species + "|" + diam + "|" + count + "|" +
                       kProducts[next(5)] + "|" + (next(2) ? "  8.0" : "") + "|  7.0");
    }
    CPageCase c;
    c.Table(PredictView("Dbhob"), rows);
    ExpectGroupsAsGroupBy(c.Engine().m_StumpPredict);
}

// A table line's fields end in the columns their format puts them in: a
// value that fits prints as printf prints it, a wider one takes the spaces
// it needs from its gap (keeping one), and the fields after it stand in
// their columns again as soon as they leave room.
TEST(ColumnLine, FieldsKeepTheirRightEdges)
{
    struct Field {
        int gap;
        double value;  // printed "%<width>.1f"
        int width;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<Field> fields;
        const char* expected;
    } cases[] = {
        {{{2, 1234.5, 9}, {2, 1.0, 9}}, "     1234.5        1.0"},
        {{{2, 12345678.9, 9}, {2, 1.0, 9}}, " 12345678.9        1.0"},
        {{{2, 12345678901.5, 9}, {2, 1.0, 9}}, " 12345678901.5     1.0"},
        {{{2, 123456789.0, 9}, {2, 123456789.0, 9}, {2, 1.0, 9}}, " 123456789.0 123456789.0      1.0"},
        {{{3, 2000000.0, 7}, {2, 1.0, 9}}, " 2000000.0        1.0"},
        {{{2, inf, 9}}, "       ----"},
    };
    for (const auto& c : cases) {
        std::string line;
        CColumnLine fields(line);
        for (const Field& f : c.fields)
            fields.Fixed(f.gap, f.value, f.width, 1);
        EXPECT_EQ(line, c.expected);
    }

    // Text fields, as the descriptive page's: a long species code keeps one
    // space before it and the product stays in its column.
    std::string line = "x";
    CColumnLine fields(line);
    fields.Right(3, "ABCDEFGH", 6);
    fields.Right(4, "01", 2);
    EXPECT_EQ(line, "x ABCDEFGH    01");
}
