// Every fixture written by the reference implementation reads to exactly
// its expected text.
#include <gtest/gtest.h>

#include "tests/storage/Dump.h"

namespace {

// Each name N is opened from FixturePath(N + ".mk") and compared, as one text, with the file
// "expected/N.txt"; both tests of the suite run once per name.
const char* const kFixtures[] = {"empty",         "empty-view",    "strings3",  "ints",       "floats",
                                 "subview",       "twice-1",       "twice-2",   "twice",      "int-widths",
                                 "long-values",   "extend-mode",   "two-views", "big-endian", "case-file",
                                 "cruise-object", "empty-subviews"};

class FixtureRead : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureRead, DumpsToExpectedText) {
  std::string name = GetParam();
  c4_Storage storage(FixturePath(name + ".mk").c_str(), 0);
  EXPECT_EQ(ReadFileBytes(FixturePath("expected/" + name + ".txt")), DumpStorage(storage));
}

// The same when the open keeps nothing and every column is read from the
// file when it is first used.
TEST_P(FixtureRead, DumpsToExpectedTextReadOnFirstUse) {
  // Declared before the storage, so it is alive for the open and for every column read that
  // DumpStorage makes afterwards.
  KeptAtOpen nothing(0);
  std::string name = GetParam();
  c4_Storage storage(FixturePath(name + ".mk").c_str(), 0);
  EXPECT_EQ(ReadFileBytes(FixturePath("expected/" + name + ".txt")), DumpStorage(storage));
}

// Instantiates both tests above for every name in kFixtures, naming each case through
// FixtureParamName.
INSTANTIATE_TEST_SUITE_P(All, FixtureRead, ::testing::ValuesIn(kFixtures), FixtureParamName());

// The two large fixtures are checked by row count and a few cells (first, second, last) rather
// than against an expected text.
TEST(FixtureRead, PerformanceFilesHoldTheDocumentedRows) {
  c4_Storage nums(FixturePath("perf-int-double-100k.mk").c_str(), 0);
  c4_View v = nums.View("nums");
  ASSERT_EQ(100000, v.GetSize());
  c4_IntProp i("i");
  c4_DoubleProp d("d");
  EXPECT_EQ(-500000, (t4_i32)i(v[0]));
  EXPECT_EQ(-1000.0, (double)d(v[0]));
  EXPECT_EQ(-492081, (t4_i32)i(v[1]));
  EXPECT_EQ(-499.75, (double)d(v[1]));
  EXPECT_EQ(389708, (t4_i32)i(v[99999]));
  // Compared with EXPECT_EQ, not a tolerance, so the stored double must be exactly the value this
  // literal parses to.
  EXPECT_EQ(24999.740000000002, (double)d(v[99999]));

  c4_Storage words(FixturePath("perf-strings-100k.mk").c_str(), 0);
  c4_View w = words.View("words");
  ASSERT_EQ(100000, w.GetSize());
  c4_StringProp s("s");
  EXPECT_STREQ("stump-000000-122-0", s(w[0]));
  EXPECT_STREQ("stump-000037-202-1", s(w[1]));
  EXPECT_STREQ("stump-099963-108-3", s(w[99999]));
}

}  // namespace
