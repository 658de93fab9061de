// CCruiseDatabase: the conversion matrix of typed cells, reads by type, writes
// through derived slots, and new rows.
#include "updater/CruiseDatabase.h"
#include "tests/updater/Dictionary.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Fixture over a fresh file holding table T and table N. T has one row whose columns d, f, i, l
// and s have the types D, F, I, L and S. N holds the integers 0 to 9 in stored order, so a row
// index equals its value.
class CruiseCellsTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteViews(m_path, {{"T[d:D,f:F,i:I,l:L,s:S]", {{"0", "0", "0", "0", ""}}},
                            {"N[n:I]", {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}, {"9"}}}});
        m_database.Open(m_path.c_str(), 0);
        // The object is opened before any view is asked for. m_slot is T's slot, and every case
        // reads and writes row 0 through it.
        m_slot = m_database.OpenAView("T", 0);
    }
    // The cell as the storage holds it, in text.
    std::string Stored(int col)
    {
        // Commit first so the file holds what the slot was given. The row is then read from the
        // storage itself, not through the object, and numbers come back as the exact text Stored
        // compares.
        m_database.Commit();
        return ReadView(m_path, "T", Numbers::Exact).rows[0][col];
    }

    // Members are built in declaration order, so the folder exists before m_path asks it for a
    // file name. m_database is destroyed before the folder.
    CTempFolder m_folder{CTempFolder::Current::Enter};
    std::string m_path = m_folder.File("cells.crz");
    CCruiseDatabase m_database;
    int m_slot = -1;
};

TEST_F(CruiseCellsTest, ConversionMatrix)
{
    // Stored values read back as text: D %.15g, F %.9g, I and L %d.
    const struct {
        char source;
        const char* text;
        double number;
        const char* stored[5];  // in the columns D, F, I, L, S
    } cases[] = {
        {'D', "", 2.5, {"2.5", "2.5", "3", "3", "2.5"}},
        {'D', "", -2.5, {"-2.5", "-2.5", "-2", "-2", "-2.5"}},
        {'D', "", 1234567.891, {"1234567.891", "1234567.88", "1234568", "1234568", "1.23457e+06"}},
        {'F', "", 1.25, {"1.25", "1.25", "1", "1", "1.25"}},
        {'I', "", -7, {"-7", "-7", "-7", "-7", "-7"}},
        {'L', "", 123456, {"123456", "123456", "123456", "123456", "123456"}},
        {'S', "12abc", 0, {"12", "12", "12", "12", "12abc"}},
        {'S', "abc", 0, {"0", "0", "0", "0", "abc"}},
        {'S', "2.75", 0, {"2.75", "2.75", "2", "2", "2.75"}},
        {'S', " 5 ", 0, {"5", "5", "5", "5", " 5 "}},
    };
    for (const auto& c : cases) {
        for (int col = 0; col < 5; ++col) {
            // Each case writes one source value into every column of the same row, so each write
            // replaces the last and Stored sees only this one. The integers expected match adding
            // 0.5 and truncating toward zero: 2.5 gives 3 and -2.5 gives -2. 1234567.891 becomes
            // the float 1234567.875, which nine digits print as 1234567.88, while column S gets
            // the six-digit text 1.23457e+06. Text sources keep their leading digits ("12abc"
            // gives 12, "abc" gives 0, " 5 " gives 5), and only column S keeps the text as
            // written.
            EXPECT_EQ(0, m_database.SetTypedValue(m_slot, 0, col, c.source, c.text, (int)c.number, (long)c.number,
                                                  (float)c.number, c.number));
            EXPECT_EQ(c.stored[col], Stored(col)) << c.source << " " << c.text << c.number << " into column " << col;
        }
    }
}

TEST_F(CruiseCellsTest, UnknownTypesStoreNothing)
{
    // An unknown source type returns 2, and the S cell stays empty as SetUp wrote it.
    EXPECT_EQ(2, m_database.SetTypedValue(m_slot, 0, 4, 'X', "text", 0, 0, 0, 0));
    EXPECT_EQ("", Stored(4));
    WriteViews(m_folder.File("bytes.crz"), {{"B[b:B]", {{""}}}});
    CCruiseDatabase database;
    database.Open(m_folder.File("bytes.crz").c_str(), 0);
    const int slot = database.OpenAView("B", 0);
    // On a column of type B, string writes and reads return 1. GetString leaves the caller's text
    // untouched, while GetInt still sets 0.
    EXPECT_EQ(1, database.SetString(slot, 0, 0, "x"));
    CString text = "unchanged";
    EXPECT_EQ(1, database.GetString(slot, 0, 0, &text));
    EXPECT_EQ("unchanged", std::string(text));
    int value = 5;
    EXPECT_EQ(1, database.GetInt(slot, 0, 0, &value));
    EXPECT_EQ(0, value);
}

TEST_F(CruiseCellsTest, ReadsByColumnType)
{
    const struct {
        int col;
        const char* text;
        int asInt;
        const char* asString;
    } cases[] = {
        {0, "2.5", 3, "2.5"},
        {0, "-2.5", -2, "-2.5"},
        {0, "-2.7", -2, "-2.7"},
        {0, "0.333333333333333333", 0, "0.333333333333333"},
        {1, "1234.5678", 1235, "1234.57"},
        {2, "-42", -42, "-42"},
        {3, "9000000", 9000000, "9000000"},
        {4, "17 trees", 17, "17 trees"},
    };
    for (const auto& c : cases) {
        // Each case overwrites one cell and reads it three ways. -2.7 reads as -2, by the same
        // add-0.5-and-truncate rule as -2.5. D text keeps fifteen significant digits, and F text
        // keeps six, so 1234.5678 reads as "1234.57" but as the integer 1235.
        m_database.SetString(m_slot, 0, c.col, c.text);
        int asInt = 0;
        long asLong = 0;
        CString asString;
        EXPECT_EQ(0, m_database.GetInt(m_slot, 0, c.col, &asInt));
        EXPECT_EQ(0, m_database.GetLong(m_slot, 0, c.col, &asLong));
        EXPECT_EQ(0, m_database.GetString(m_slot, 0, c.col, &asString));
        EXPECT_EQ(c.asInt, asInt) << c.text;
        EXPECT_EQ(c.asInt, asLong) << c.text;
        EXPECT_EQ(c.asString, std::string(asString)) << c.text;
    }
    // A float written back from its text keeps six digits.
    m_database.SetString(m_slot, 0, 1, "1234.5678");
    CString text;
    m_database.GetString(m_slot, 0, 1, &text);
    // Writing "1234.57" back stores the nearest float to it, which the nine-digit stored text
    // shows as 1234.56995.
    m_database.SetString(m_slot, 0, 1, text);
    EXPECT_EQ("1234.56995", Stored(1));
    // A long written into the string column is stored as its decimal text.
    m_database.SetLong(m_slot, 0, 4, -12);
    EXPECT_EQ("-12", Stored(4));
}

TEST_F(CruiseCellsTest, WritesThroughADerivedSlotReachTheStoredRow)
{
    const int numbers = m_database.OpenAView("N", 0);
    // N's stored view is opened first. The selection n=7 holds one row, stored row 7.
    const int derived = m_database.SelectView("N", "n", "n=7", "", "");
    ASSERT_EQ(1, m_database.m_Views[derived].GetSize());
    // Row 0 of the derived slot is stored row 7, so the write lands there.
    m_database.SetString(derived, 0, 0, "70");
    int value = 0;
    m_database.GetInt(numbers, 7, 0, &value);
    EXPECT_EQ(70, value);
}

TEST_F(CruiseCellsTest, AddRowInsertsAfterARowOrAppends)
{
    const int numbers = m_database.OpenAView("N", 0);
    EXPECT_EQ(4, m_database.AddRow(numbers, 3));
    EXPECT_EQ(11, m_database.m_Views[numbers].GetSize());
    CString text;
    m_database.GetString(numbers, 4, 0, &text);
    EXPECT_EQ("0", std::string(text));
    m_database.GetString(numbers, 5, 0, &text);
    EXPECT_EQ("4", std::string(text));
    EXPECT_EQ(11, m_database.AddRow(numbers, -1));

    // Through a derived slot the row goes to the end of the stored view.
    const int derived = m_database.SelectView("N", "", "n=2", "", "");
    // Through the derived slot, the given row does not matter. The new row is index 12, the end of
    // stored N, which now has 13 rows.
    EXPECT_EQ(12, m_database.AddRow(derived, 0));
    EXPECT_EQ(13, m_database.m_Views[numbers].GetSize());
}

TEST_F(CruiseCellsTest, FindColumnIgnoresCase)
{
    // "I" finds the column named i at index 2, and an unknown name gives -1.
    EXPECT_EQ(2, m_database.FindColumn(m_slot, "I"));
    EXPECT_EQ(-1, m_database.FindColumn(m_slot, "missing"));
}

}  // namespace
