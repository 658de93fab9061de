#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/appraisal/PageCase.h"
#include "appraisal/PageText.h"
#include "appraisal/StumpGroups.h"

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
    CReportEngine& engine = c.Engine();
    const c4_View predict = engine.m_StumpPredict;
    const std::vector<CStumpGroup> groups = GroupStumps(predict);

    const c4_StringProp pSpecies("Species"), pEstProd("EstProd");
    const c4_ViewProp pData("Data");
    auto rowText = [](const c4_View& view, int row) {
        std::string text;
        for (int p = 0; p < view.NumProperties(); ++p)
            text += std::string(view.NthProperty(p).Name()) + "=" +
                    c4_StringProp(view.NthProperty(p).Name()).Get(view[row]) + ";";
        return text;
    };
    size_t g = 0;
    const c4_View species = predict.GroupBy(pSpecies, pData);
    for (int s = 0; s < species.GetSize(); ++s) {
        const c4_View products = c4_View(pData(species[s])).GroupBy(pEstProd, pData);
        for (int p = 0; p < products.GetSize(); ++p, ++g) {
            ASSERT_LT(g, groups.size());
            EXPECT_EQ(groups[g].strSpecies, pSpecies.Get(species[s]));
            EXPECT_EQ(groups[g].strProduct, pEstProd.Get(products[p]));
            const c4_View rows = pData(products[p]);
            ASSERT_EQ(groups[g].rows.size(), static_cast<size_t>(rows.GetSize()));
            for (int r = 0; r < rows.GetSize(); ++r) {
                // The subview lacks the two keys; compare the other cells.
                std::string expected = rowText(rows, r), actual;
                for (int q = 0; q < rows.NumProperties(); ++q) {
                    const char* name = rows.NthProperty(q).Name();
                    actual += std::string(name) + "=" + c4_StringProp(name).Get(predict[groups[g].rows[r]]) + ";";
                }
                EXPECT_EQ(actual, expected) << "group " << g << " row " << r;
            }
        }
    }
    EXPECT_EQ(g, groups.size());
    EXPECT_EQ(groups.size(), 8u);

    // The appraisal pages' groups, made from these, are those of GroupBy on
    // Species alone, with the rows in its order.
    const std::vector<std::vector<int>> speciesGroups = SpeciesGroupsOf(predict, groups);
    ASSERT_EQ(speciesGroups.size(), static_cast<size_t>(species.GetSize()));
    for (int s = 0; s < species.GetSize(); ++s) {
        const c4_View rows = pData(species[s]);
        ASSERT_EQ(speciesGroups[s].size(), static_cast<size_t>(rows.GetSize()));
        for (int r = 0; r < rows.GetSize(); ++r) {
            std::string actual;
            for (int q = 0; q < rows.NumProperties(); ++q) {
                const char* name = rows.NthProperty(q).Name();
                actual += std::string(name) + "=" + c4_StringProp(name).Get(predict[speciesGroups[s][r]]) + ";";
            }
            EXPECT_EQ(actual, rowText(rows, r)) << "species " << s << " row " << r;
        }
    }
    EXPECT_EQ(groups[4].strSpecies, "pp") << "the key of the first row without EstProd in front";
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
