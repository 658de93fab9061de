/*
 * Tests the reader for the 18-field tree report. Each input is a heading plus records built from
 * one sample tree. `Read` writes the input to a temporary file and drains the reader through
 * `Next`, keeping the records it yields and the reader's count of refused lines. The tests check
 * which tree numbers survive and how many lines were counted. `Parse` is also called on single
 * lines to check quoting and the field length limit, and every stored fuzz input is checked the
 * same way.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data_management/Csv10Reader.h"

namespace {

const std::string kHeading =
    "TreeNum,Species,Prod,StumpDiam,Dbhob,Tht,MerchHt,TotCuft,GrsCuft,NetCuft,GrsBdft,NetBdft,TwdCubic,TwdBdft,"
    "Cords,TwdCords,NlogsP,NlogsS\n";
// One well-formed record with all 18 fields. Its tree number is the single character before the
// first comma, which `Record` relies on.
const char kTree[] = "1,122,01,9.96,12.35,98,64,12.35,31.5,30.1,160,150,2.1,0,0.38,0.02,3,0.5";

// Swaps the leading "1" of kTree for `treeNum`, so Record("12") gives "12,122,01,9.96,...". Blanks
// or odd bytes in `treeNum` pass through unchanged.
std::string Record(const std::string& treeNum)
{
    return treeNum + std::string(kTree).substr(1);
}

// kTree with field `field` (0-based) replaced by `value`.
std::string TreeWith(int field, const std::string& value)
{
    // The added comma gives the last field a closing comma too, so the same `find` works for field
    // 17 as for the others.
    std::string tree = std::string(kTree) + ",";
    size_t start = 0;
    for (int i = 0; i < field; ++i)
        start = tree.find(',', start) + 1;
    tree.replace(start, tree.find(',', start) - start, value);
    // Drops the comma added above so that no empty 19th field is left behind.
    tree.pop_back();
    return tree;
}

// What one read of a file produced: the accepted records and the reader's `Unreadable` count once
// `Next` has returned false.
struct Reading {
    std::vector<CCsv10Reader::Record> records;
    int unreadable = 0;
};

Reading Read(const std::string& text)
{
    Reading reading;
    FILE* pFile = std::tmpfile();
    // A failed `tmpfile` fails the test but returns an empty reading, so the caller's comparisons
    // still run and report.
    EXPECT_NE(pFile, nullptr);
    if (pFile == nullptr)
        return reading;
    std::fwrite(text.data(), 1, text.size(), pFile);
    // The reader must start at the first byte just written, not at the end where `fwrite` left the
    // position.
    std::rewind(pFile);
    CCsv10Reader reader(pFile);
    CCsv10Reader::Record record;
    while (reader.Next(record))
        reading.records.push_back(record);
    // Taken only after the loop, because the count grows as `Next` skips lines.
    reading.unreadable = reader.Unreadable();
    std::fclose(pFile);
    return reading;
}

// Collects one column across all accepted records. The index must be below 18, which every record
// that passed the reader has.
std::vector<std::string> Field(const Reading& reading, int field)
{
    std::vector<std::string> values;
    for (const CCsv10Reader::Record& record : reading.records)
        values.push_back(record.fields[field]);
    return values;
}

}  // namespace

TEST(Csv10Reader, KeepsEveryWellFormedRecordAndCountsTheOthers)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> treeNums;
        int unreadable;
    };
    const std::string twenty(20, '7');
    // Each case gives the input, the tree numbers expected in order and the refused-line count.
    // Blank lines, an absent final line break and the trailing "0,,,..." row an export writes are
    // skipped without being counted. Leading white space is dropped, but trailing blanks in a
    // field stay ("5 "). The last case shows that 3.4e38 fits and that text which is no number,
    // such as "abc" in Tht, is still accepted.
    const std::vector<Case> cases = {
        {"heading only", kHeading, {}, 0},
        {"no line break at the end", kHeading + Record("1") + "\n" + Record("2"), {"1", "2"}, 0},
        {"blank lines and CR LF", kHeading + Record("1") + "\r\n\r\n  \n" + Record("2") + "\r\n\n\n", {"1", "2"}, 0},
        {"white space before a record", kHeading + "  \t" + Record("5 ") + "\n", {"5 "}, 0},
        {"the exported blank row", kHeading + Record("1") + "\n0,,,,,,,,,,,,,,,,,", {"1"}, 0},
        {"an empty field", kHeading + "1,122,,9.9,12,98,64,12,31,30,160,150,2,0,0,0,3,0\n" + Record("2"), {"2"}, 1},
        {"fewer than 18 fields", kHeading + "1,122,01,9.9\n" + Record("2"), {"2"}, 1},
        {"a field of 20 characters", kHeading + Record(twenty) + "\n" + Record("2"), {"2"}, 1},
        {"a line of a megabyte", kHeading + std::string(1 << 20, 'x') + "\n" + Record("2"), {"2"}, 1},
        {"bytes that are not text", kHeading + Record(std::string("\x01\x02\0", 3)) + "\n" + Record("2"), {"2"}, 1},
        // A 19th field used to be glued to the 18th; now the record is refused.
        {"19 fields", kHeading + Record("1") + ",9\n" + Record("2"), {"2"}, 1},
        {"a trailing comma", kHeading + Record("1") + ",\n" + Record("2"), {"2"}, 1},
        {"a quote that is not closed",
         kHeading + "1,\"DF, white,01,9.9,12,98,64,12,31,30,160,150,2,0,0,0,3\n" + Record("2"),
         {"2"},
         1},
        {"text after a closing quote",
         kHeading + "1,\"DF\"x" + std::string(kTree).substr(5) + "\n" + Record("2"),
         {"2"},
         1},
        {"an empty quoted field", kHeading + "1,\"\"" + std::string(kTree).substr(5) + "\n" + Record("2"), {"2"}, 1},
        // A cell holds a single-precision number: "inf" or "nan" would be stored.
        {"numbers beyond a float",
         kHeading + TreeWith(3, "1e308") + "\n" + TreeWith(7, "-1e39") + "\n" + TreeWith(17, "inf") + "\n" +
             TreeWith(4, "nan") + "\n" + Record("2"),
         {"2"},
         4},
        {"the largest float and text that is no number",
         kHeading + TreeWith(10, "3.4e38") + "\n" + TreeWith(5, "abc"),
         {"1", "1"},
         0},
    };
    for (const Case& c : cases) {
        // Names the failing case in gtest output, since every case shares the two checks below.
        SCOPED_TRACE(c.name);
        const Reading reading = Read(c.text);
        EXPECT_EQ(Field(reading, 0), c.treeNums);
        EXPECT_EQ(reading.unreadable, c.unreadable);
    }
}

TEST(Csv10Reader, AQuotedFieldIsOneFieldWithItsCommasAndDoubledQuotes)
{
    // kTree from its third comma on, so it begins with the comma before Prod. This lets a test
    // write its own TreeNum and Species.
    const std::string rest = std::string(kTree).substr(5);  // from Prod on
    const Reading reading = Read(kHeading + "1,\"DF, white\"" + rest + "\n" + "2,\"12\"\" log\"" + rest + "\n" +
                                 "\"3\",122,01,9.96,12.35,98,64,12.35,31.5,30.1,160,150,2.1,0,0.38,0.02,3,\"0.5\"\r\n" +
                                 "4,12\"x" + rest + "\n");
    EXPECT_EQ(reading.unreadable, 0);
    EXPECT_EQ(Field(reading, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    // A quote inside a field that does not start with one is kept as it stands.
    EXPECT_EQ(Field(reading, 1), (std::vector<std::string>{"DF, white", "12\" log", "122", "12\"x"}));
    for (const CCsv10Reader::Record& record : reading.records) {
        EXPECT_EQ(record.fields[2], "01");
        EXPECT_EQ(record.fields[17], "0.5");
    }
    // The length limit holds for the field's text, not for its quotes.
    CCsv10Reader::Record record;
    // Nineteen characters inside quotes are accepted and twenty are refused, so the two quotes do
    // not count toward the limit.
    EXPECT_TRUE(CCsv10Reader::Parse("1,\"" + std::string(19, 'q') + "\"" + rest, record));
    EXPECT_FALSE(CCsv10Reader::Parse("1,\"" + std::string(20, 'q') + "\"" + rest, record));
}

// Inputs the fuzz target once found troublesome: each reads without a fault
// and yields only records that fit.
TEST(Csv10Reader, FuzzCasesReadCleanly)
{
    // The directory is supplied at build time as CSV10_FUZZ_CASE_DIR.
    DIR* dir = opendir(CSV10_FUZZ_CASE_DIR);
    ASSERT_NE(dir, nullptr);
    int files = 0;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        SCOPED_TRACE(name);
        std::ifstream in(std::string(CSV10_FUZZ_CASE_DIR) + "/" + name, std::ios::binary);
        std::stringstream bytes;
        // Read in binary so that CR bytes and NULs reach the reader as stored.
        bytes << in.rdbuf();
        const Reading reading = Read(bytes.str());
        for (const CCsv10Reader::Record& record : reading.records)
            for (const std::string& field : record.fields) {
                // Records the reader accepts never carry an empty field or one longer than
                // kMaxFieldLength, whatever the input.
                EXPECT_FALSE(field.empty());
                EXPECT_LE(field.size(), static_cast<size_t>(CCsv10Reader::kMaxFieldLength));
            }
        ++files;
    }
    closedir(dir);
    // Guards against an empty or misplaced directory letting the test pass with nothing checked.
    EXPECT_GT(files, 0);
}
