// Writing the fixtures' content from an empty file gives the same bytes
// the reference implementation wrote, and what is written reads back.
#include <gtest/gtest.h>

#include "tests/storage/Dump.h"

namespace {

// Rebuilds the content of `fixture` in a new file with one commit.
std::string Rewrite(const std::string& fixture, const std::string& out) {
  c4_Storage in(FixturePath(fixture + ".mk").c_str(), 0);
  std::string path = TempPath(out);
  {
    c4_Storage copy(path.c_str(), 1);
    for (int i = 0; i < in.NumProperties(); ++i) {
      const char* name = in.NthProperty(i).Name();
      std::string desc = std::string(name) + "[" + in.Description(name) + "]";
      c4_View v = copy.GetAs(desc.c_str());
      v.InsertAt(0, in.View(name));
    }
    EXPECT_TRUE(copy.Commit());
  }
  return path;
}

class ByteIdentity : public ::testing::TestWithParam<const char*> {};

TEST_P(ByteIdentity, OneCommitFromEmptyMatchesTheFixture) {
  std::string name = GetParam();
  std::string path = Rewrite(name, name + ".mk");
  EXPECT_TRUE(ReadFileBytes(FixturePath(name + ".mk")) == ReadFileBytes(path)) << name;
}

INSTANTIATE_TEST_SUITE_P(SingleCommit, ByteIdentity,
                         ::testing::Values("empty", "empty-view", "strings3", "floats", "subview", "twice-1",
                                           "long-values", "two-views", "cruise-object", "perf-int-double-100k",
                                           "perf-strings-100k"),
                         FixtureParamName());

class ContentRoundTrip : public ::testing::TestWithParam<const char*> {};

// Files whose packed columns hold stale padding bits, files of several
// commits and a big-endian file: the rewrite decodes to the same content.
TEST_P(ContentRoundTrip, RewriteReadsBackTheSame) {
  std::string name = GetParam();
  std::string path = Rewrite(name, name + ".mk");
  c4_Storage original(FixturePath(name + ".mk").c_str(), 0);
  c4_Storage rewritten(path.c_str(), 0);
  EXPECT_EQ(DumpStorage(original), DumpStorage(rewritten));
  if (name == "ints" || name == "int-widths" || name == "case-file")
    EXPECT_EQ(ReadFileBytes(FixturePath(name + ".mk")).size(), ReadFileBytes(path).size());
}

INSTANTIATE_TEST_SUITE_P(All, ContentRoundTrip,
                         ::testing::Values("ints", "int-widths", "case-file", "twice", "twice-2", "extend-mode",
                                           "big-endian"),
                         FixtureParamName());

class ChangeAndCommit : public ::testing::TestWithParam<const char*> {};

// Every column type survives a commit of a changed file, in the views that
// changed and in those that did not.
TEST_P(ChangeAndCommit, ReadsBackAsChangedInMemory) {
  std::string name = GetParam();
  std::string path = TempPath(name + ".mk");
  WriteFileBytes(path, ReadFileBytes(FixturePath(name + ".mk")));
  c4_Storage s(path.c_str(), 1);
  ASSERT_GT(s.NumProperties(), 0);
  c4_View first = s.View(s.NthProperty(0).Name());
  first.Add(first.GetSize() ? c4_Row(first[first.GetSize() - 1]) : c4_Row());
  if (first.GetSize() > 1) first.RemoveAt(0);
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_EQ(DumpStorage(s), DumpStorage(back));
}

INSTANTIATE_TEST_SUITE_P(All, ChangeAndCommit,
                         ::testing::Values("empty-view", "strings3", "ints", "floats", "subview", "twice",
                                           "int-widths", "long-values", "extend-mode", "two-views", "big-endian",
                                           "case-file", "cruise-object"),
                         FixtureParamName());

}  // namespace
