// CCruiseDatabase: derived views made by SelectView.
#include "updater/CruiseDatabase.h"
#include "tests/updater/CruiseObjects.h"
#include "tests/support/TempFolder.h"
#include "mk4.h"

#include <gtest/gtest.h>

namespace {

// Fixture where StructureVersion appears under two blocks, so only Block and Key together pick one
// row. In Plots, Plot 7 and Slope 5 each occur twice, which tests selection, sorting and stored
// order.
class SelectViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteViews(m_path, {{"GlobalConfigurationTable[Block:S,Key:S,Value:S]",
                             {{"General", "CreatedBy", "recorder"},
                              {"General", "StructureVersion", "2008.12.19"},
                              {"Sampling", "StructureVersion", "other"}}},
                            {"Plots[Plot:I,Slope:S,Aspect:S]",
                             {{"7", "30", "N"}, {"12", "5", "S"}, {"7", "10", "E"}, {"3", "5", "W"}}}});
        m_database.Open(m_path.c_str(), 0);
    }
    // Reads any cell as text through GetString, whatever the column's type.
    std::string Cell(int slot, int row, int col)
    {
        CString text;
        m_database.GetString(slot, row, col, &text);
        return std::string(text);
    }

    CTempFolder m_folder{CTempFolder::Current::Enter};
    std::string m_path = m_folder.File("query.crz");
    CCruiseDatabase m_database;
};

TEST_F(SelectViewTest, CriteriaWithBlanksSelectTheSameRow)
{
    // The criteria ignore blanks around names and values, as well as letter case. Each pass closes
    // its slot, so the next pass starts from the same slots.
    for (const char* criteria : {"Block=General,Key=StructureVersion", " Block = General , Key = StructureVersion ",
                                 "block=GENERAL,key=structureversion"}) {
        const int slot = m_database.SelectView("GlobalConfigurationTable", "Value", criteria, "", "");
        ASSERT_GE(slot, 0);
        ASSERT_EQ(1, m_database.m_Views[slot].GetSize()) << criteria;
        // Projecting on Value leaves a single property.
        EXPECT_EQ(1, m_database.m_Views[slot].NumProperties());
        EXPECT_EQ("2008.12.19", Cell(slot, 0, 0));
        m_database.CloseView(slot);
    }
}

TEST_F(SelectViewTest, IntegerCriteriaAreConverted)
{
    // "07" is converted for the integer column and matches both rows of Plot 7, which keep their
    // stored order: N, then E.
    const int slot = m_database.SelectView("Plots", "Aspect", "Plot=07", "", "");
    ASSERT_EQ(2, m_database.m_Views[slot].GetSize());
    EXPECT_EQ("N", Cell(slot, 0, 0));
    EXPECT_EQ("E", Cell(slot, 1, 0));
}

TEST_F(SelectViewTest, SelectThenSortThenProject)
{
    // Slope=5 selects plot 12 (S) and plot 3 (W). Sorting on Plot puts 3 first, the projection
    // keeps Aspect then Plot, and the slot takes the name Flat.
    const int slot = m_database.SelectView("Plots", "Aspect,Plot", "Slope=5", "Plot", "Flat");
    ASSERT_EQ(2, m_database.m_Views[slot].GetSize());
    ASSERT_EQ(2, m_database.m_Views[slot].NumProperties());
    EXPECT_EQ("W", Cell(slot, 0, 0));
    EXPECT_EQ("3", Cell(slot, 0, 1));
    EXPECT_EQ("S", Cell(slot, 1, 0));
    EXPECT_EQ(slot, m_database.FindViewIndex("Flat"));
    // The base view it opened stays open.
    EXPECT_GE(m_database.FindViewIndex("Plots"), 0);
    // Writes go to the stored row behind the sorted one.
    m_database.SetString(slot, 0, 0, "SW");
    // Sorted row 0 is the Plot 3 row, stored at row 3, and Aspect is its column 2.
    const int base = m_database.FindViewIndex("Plots");
    EXPECT_EQ("SW", Cell(base, 3, 2));
}

TEST_F(SelectViewTest, QueryWithoutArgumentsHoldsTheBaseView)
{
    // With no name given, the slot is named D followed by the table, here DPlots. It holds all
    // four rows, and its writes reach the base view.
    const int slot = m_database.SelectView("Plots", "", "", "", "");
    EXPECT_EQ(slot, m_database.FindViewIndex("DPlots"));
    EXPECT_EQ(4, m_database.m_Views[slot].GetSize());
    m_database.SetString(slot, 1, 1, "45");
    EXPECT_EQ("45", Cell(m_database.FindViewIndex("Plots"), 1, 1));
}

TEST_F(SelectViewTest, NoMatchStillGivesASlot)
{
    // An empty selection still returns a usable slot, while an unknown table gives -1.
    const int slot = m_database.SelectView("Plots", "Plot", "Aspect=NE", "", "");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(0, m_database.m_Views[slot].GetSize());
    EXPECT_EQ(-1, m_database.SelectView("Missing", "", "", "", ""));
    // The temporary criteria slot is gone again.
    EXPECT_EQ(-1, m_database.FindViewIndex("SelCrit"));
}

TEST_F(SelectViewTest, DefaultNameOfADictionaryQuery)
{
    // The file is rewritten as a full cruise object and opened again on the same object.
    // ContSpec's dictionary row has the used flag Y, the value this query returns.
    WriteCruiseObject(m_path, "2008.12.19", OldDictionary());
    m_database.Open(m_path.c_str(), 0);
    const int slot = m_database.SelectView("DataDictionary", "IsUsed", "TableName=TreeTable,ColumnName=ContSpec", "",
                                           "");
    EXPECT_EQ(slot, m_database.FindViewIndex("DDataDictionary"));
    ASSERT_EQ(1, m_database.m_Views[slot].GetSize());
    EXPECT_EQ("Y", Cell(slot, 0, 0));
}

TEST(WorkingCopies, CommitReplacesTheStoredRowsByTheCopy)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const std::string path = folder.File("copy.crz");
    WriteViews(path, {{"A[x:S]", {{"a0"}, {"a1"}}}});
    CCruiseDatabase database;
    database.Open(path.c_str(), 1);
    // Opening with 1 and then OpenAView with s_nOpenMode puts the slot on a working copy. Writes
    // and the appended row stay there until Commit writes the copy back.
    const int slot = database.OpenAView("A", CCruiseDatabase::s_nOpenMode);
    ASSERT_GE(slot, 0);
    database.SetString(slot, 0, 0, "copy0");
    database.SetString(slot, database.AddRow(slot, -1), 0, "copy2");
    // The stored view is untouched until the copy is written back.
    {
        // Scoped so that this second handle on the file is released before Commit writes to it.
        c4_Storage storage(path.c_str(), 0);
        EXPECT_EQ(2, storage.View("A").GetSize());
    }
    EXPECT_EQ(0, database.Commit());
    EXPECT_EQ((Rows{{"copy0"}, {"a1"}, {"copy2"}}), ReadView(path, "A", Numbers::Exact).rows);

    // Released with the copy kept, a commit reopens the file for the write.
    database.SetString(slot, 1, 0, "later");
    // Close(1) keeps the copy with the change made after the first commit, and Commit still writes
    // it.
    EXPECT_EQ(0, database.Close(1));
    EXPECT_EQ(0, database.Commit());
    EXPECT_EQ((Rows{{"copy0"}, {"later"}, {"copy2"}}), ReadView(path, "A", Numbers::Exact).rows);
    database.Close(0);
    // s_nOpenMode is static and outlives this test. Setting 0 again leaves later tests the value
    // they expect.
    CCruiseDatabase::s_nOpenMode = 0;
}

}  // namespace
