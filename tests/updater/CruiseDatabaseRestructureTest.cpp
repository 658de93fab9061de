// CCruiseDatabase: rebuilding a table from its dictionary rows, renaming
// columns with their values, rewriting cells and layout texts.
#include "updater/CruiseDatabase.h"
#include "tests/updater/CruiseObjects.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class RestructureTest : public testing::Test {
protected:
    // Puts the DataDictionary view built from the given rows ahead of the tables, writes the file
    // and opens the object on it.
    void Write(const std::vector<std::string>& dictionary, const std::vector<ViewData>& tables)
    {
        std::vector<ViewData> all = {DictionaryTable(dictionary)};
        all.insert(all.end(), tables.begin(), tables.end());
        WriteViews(m_path, all);
        m_database.Open(m_path.c_str(), 0);
    }

    CTempFolder m_folder{CTempFolder::Current::Enter};
    std::string m_path = m_folder.File("rebuild.crz");
    CCruiseDatabase m_database;
};

TEST_F(RestructureTest, RebuildOrdersByPositionThenTakesTheUnplaced)
{
    // Rows chosen to cover each case: A (used M) at 1, B with a blank type at 2, C at 3, Lower
    // (used y) at 4, Blank (used empty) at 5, Odd (type X) at 6, Behind at -1, and Z and
    // "Geospatial Link" at 0. A TreeTable row must not leak into PlotTable.
    Write({Entry("PlotTable", "I", "c", "C", "Y", 1, "3,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "S", "z", "Z", "Y", 1, "0,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "F", "a", "A", "M", 1, "1,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "", "b", "B", "Y", 1, "2,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "D", "y", "Geospatial Link", "Y", 1, "0,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "S", "n", "Lower", "y", 1, "4,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "S", "n", "Blank", "", 1, "5,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "X", "n", "Odd", "Y", 1, "6,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("PlotTable", "S", "n", "Behind", "Y", 1, "-1,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("TreeTable", "S", "t", "T", "Y", 1, "1,0,0,0,0,0,0,0,0,0,0,0")},
          {{"PlotTable[Z:S,C:I,Lower:S,A:F]", {{"z1", "3", "gone", "1.5"}}}});

    EXPECT_EQ(0, m_database.RebuildFromDictionary("PlotTable", "Order1"));
    // Unplaced columns follow in the storage's sort of ties: D before S.
    const ViewData plots = ReadView(m_path, "PlotTable", Numbers::Exact);
    // A, B and C are placed by their first order, and Odd follows them. Lower, Blank and Behind
    // are dropped. The unplaced Geospatial Link, named without its blank and typed D, and Z come
    // last. Odd's type X and B's blank type both became S.
    EXPECT_EQ("PlotTable[A:F,B:S,C:I,Odd:S,GeospatialLink:D,Z:S]", plots.layout);
    // Kept columns carry their values (A 1.5, C 3, Z z1). New S columns are empty and the new D
    // column is 0. Lower's "gone" is lost with its column.
    EXPECT_EQ((Rows{{"1.5", "", "3", "", "0", "z1"}}), plots.rows);
    // -1 for a table with no dictionary rows; -2 once the object is closed.
    EXPECT_EQ(-1, m_database.RebuildFromDictionary("CountTable", "Order1"));
    m_database.Close(0);
    EXPECT_EQ(-2, m_database.RebuildFromDictionary("PlotTable", "Order1"));
}

TEST_F(RestructureTest, RebuildWithoutUsedColumnsKeepsTheTable)
{
    // The only dictionary row is marked N, so nothing would be built and the stored row stays.
    Write({Entry("PlotTable", "S", "a", "A", "N", 1, "1,0,0,0,0,0,0,0,0,0,0,0")}, {{"PlotTable[A:S]", {{"kept"}}}});
    m_database.RebuildFromDictionary("PlotTable", "Order1");
    EXPECT_EQ((Rows{{"kept"}}), ReadView(m_path, "PlotTable", Numbers::Exact).rows);
}

TEST_F(RestructureTest, RenameKeepsValuesAndPositionAndRenamesTheDictionaryRow)
{
    Write({Entry("TreeTable", "I", "n", "TreeNum", "Y", 4, "1,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("TreeTable", "S", "c", "ContSpec", "Y", 4, "2,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("TreeTable", "F", "h", "Height", "Y", 4, "3,0,0,0,0,0,0,0,0,0,0,0")},
          {{"TreeTable[TreeNum:I,ContSpec:S,Height:F]", {{"1", "DF", "101.5"}, {"2", "", "87.25"}}}});
    // The renamed column keeps its values, its type and its place between TreeNum and Height.
    EXPECT_EQ(0, m_database.RenameColumn("TreeTable", "ContSpec", "ContrSpec"));
    const ViewData trees = ReadView(m_path, "TreeTable", Numbers::Exact);
    EXPECT_EQ("TreeTable[TreeNum:I,ContrSpec:S,Height:F]", trees.layout);
    EXPECT_EQ((Rows{{"1", "DF", "101.5"}, {"2", "", "87.25"}}), trees.rows);
    // In dictionary row 1, only the column name differs from before.
    EXPECT_EQ(Entry("TreeTable", "S", "c", "ContrSpec", "Y", 4, "2,0,0,0,0,0,0,0,0,0,0,0"), ReadDictionary(m_path)[1]);
    // The rename leaves no slot open under the table's or the dictionary's name.
    EXPECT_EQ(-1, m_database.FindViewIndex("TreeTable"));
    EXPECT_EQ(-1, m_database.FindViewIndex("DataDictionary"));
}

TEST_F(RestructureTest, RenameKeepsEveryDigitOfEachType)
{
    struct Case {
        const char* type;
        const char* value;
    };
    // Values at the limits of each type. -2147483647 is one above the lowest 32-bit int.
    // 9007199254740993 is 2^53+1, which a double cannot hold exactly. 1234.5625 is exact in a
    // float. The D value has fifteen significant digits.
    const Case cases[] = {{"I", "-2147483647"},
                          {"L", "-9007199254740993"},
                          {"F", "1234.5625"},
                          {"D", "98765.4321012345"},
                          {"S", "Douglas-fir"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each pass writes a new file and reopens the object. Close(0) releases it before the file
        // is read.
        Write({Entry("TreeTable", c.type, "v", "Old", "Y", 4, "1,0,0,0,0,0,0,0,0,0,0,0")},
              {{std::string("TreeTable[Old:") + c.type + "]", {{c.value}, {c.value}}}});
        ASSERT_EQ(0, m_database.RenameColumn("TreeTable", "Old", "New"));
        m_database.Close(0);
        const ViewData trees = ReadView(m_path, "TreeTable", Numbers::Exact);
        EXPECT_EQ(std::string("TreeTable[New:") + c.type + "]", trees.layout);
        EXPECT_EQ((Rows{{c.value}, {c.value}}), trees.rows);
    }
}

TEST_F(RestructureTest, RenameFailuresChangeNothingStored)
{
    // Twice has two dictionary rows, and Species is stored but has no dictionary row, so each
    // failure code below has an input of its own.
    Write({Entry("TreeTable", "S", "c", "ContSpec", "Y", 4, "1,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("TreeTable", "S", "c", "Twice", "Y", 4, "2,0,0,0,0,0,0,0,0,0,0,0"),
           Entry("TreeTable", "S", "c", "Twice", "Y", 4, "3,0,0,0,0,0,0,0,0,0,0,0")},
          {{"TreeTable[ContSpec:S,Species:S,Twice:S]", {{"DF", "122", "x"}}}});
    // Compared at the end: no failing rename may change a byte of the file.
    const std::string original = ReadFileBytes(m_path);
    // Same name in other case gives -1, unknown table -4, a new name matching a stored column in
    // any case -5, an unknown column -6, and a column with two dictionary rows -9.
    EXPECT_EQ(-1, m_database.RenameColumn("TreeTable", "ContSpec", "CONTSPEC"));
    EXPECT_EQ(-4, m_database.RenameColumn("NoTable", "A", "B"));
    EXPECT_EQ(-5, m_database.RenameColumn("TreeTable", "ContSpec", "species"));
    EXPECT_EQ(-6, m_database.RenameColumn("TreeTable", "Missing", "Other"));
    EXPECT_EQ(-9, m_database.RenameColumn("TreeTable", "Twice", "Once"));
    // A derived slot under the table's name is not renamed, only closed.
    const int derived = m_database.SelectView("TreeTable", "", "", "", "TreeTable");
    EXPECT_EQ(derived, m_database.FindViewIndex("TreeTable"));
    EXPECT_EQ(-3, m_database.RenameColumn("TreeTable", "ContSpec", "ContrSpec"));
    EXPECT_NE(derived, m_database.FindViewIndex("TreeTable"));
    m_database.Close(0);
    EXPECT_EQ(original, ReadFileBytes(m_path));
}

TEST_F(RestructureTest, RenameWithoutDictionaryRowLeavesBothColumnsForTheNextCommit)
{
    Write({},
          {{"GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S]", {{"General", "StructureVersion", "01.15.2004"}}}});
    const int slot = m_database.OpenAView("GlobalConfigurationTable", 0);
    // Without a dictionary row the rename returns -9 and closes the table's slot. Yet the next
    // commit stores Key beside sKey, holding a copy of its value.
    EXPECT_EQ(-9, m_database.RenameColumn("GlobalConfigurationTable", "sKey", "Key"));
    EXPECT_EQ(-1, m_database.FindViewIndex("GlobalConfigurationTable"));
    (void)slot;
    EXPECT_EQ(0, m_database.Commit());
    const ViewData config = ReadView(m_path, "GlobalConfigurationTable", Numbers::Exact);
    EXPECT_EQ("GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S,Key:S]", config.layout);
    EXPECT_EQ((Rows{{"General", "StructureVersion", "01.15.2004", "StructureVersion"}}), config.rows);
}

TEST_F(RestructureTest, ViewStructureTexts)
{
    Write({}, {{"GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S]", {}}});
    const int slot = m_database.OpenAView("GlobalConfigurationTable", 0);
    CString layout;
    // With 1 the text lists only the column names; with 0 it is the full layout with types.
    m_database.GetViewStructure(&layout, slot, 1);
    EXPECT_EQ("sBlock,sKey,sValue", std::string(layout));
    m_database.GetViewStructure(&layout, slot, 0);
    EXPECT_EQ("GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S]", std::string(layout));
}

TEST_F(RestructureTest, RewriteAllCellsPassesEveryCellThroughItsText)
{
    Write({}, {{"M[f:F,d:D,i:I,s:S]", {{"1234.5678", "0.1", "-3", " x "}}}});
    // Each cell is written back from its own text. The float 1234.5678 becomes 1234.56995 as in
    // the cells test, while the double 0.1 and the blanks around " x " survive.
    EXPECT_GE(m_database.RewriteAllCells("M"), 0);
    m_database.Commit();
    EXPECT_EQ((Rows{{"1234.56995", "0.1", "-3", " x "}}), ReadView(m_path, "M", Numbers::Exact).rows);
    EXPECT_EQ(-1, m_database.FindViewIndex("M"));
}

}  // namespace
