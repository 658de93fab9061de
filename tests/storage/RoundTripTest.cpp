// Writing the fixtures' content from an empty file gives the same bytes
// the reference implementation wrote, and what is written reads back.
#include <gtest/gtest.h>

#include <tuple>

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
                                           "perf-strings-100k", "empty-subviews"),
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
  if (name == "ints" || name == "int-widths" || name == "case-file") {
    EXPECT_EQ(ReadFileBytes(FixturePath(name + ".mk")).size(), ReadFileBytes(path).size());
  }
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
                         ::testing::Values("empty-view", "strings3", "ints", "floats", "subview", "twice", "int-widths",
                                           "long-values", "extend-mode", "two-views", "big-endian", "case-file",
                                           "cruise-object", "empty-subviews"),
                         FixtureParamName());

// empty-subviews.mk: v[items[small:I,text:S]] with an empty subview before
// and after a non-empty one in the same column.
const char kShapes[] =
    "v[0].items: small:I,text:S\n"
    "v[1].items: small:I,text:S\n"
    "v[2].items: small:I,text:S\n";

TEST(EmptySubviews, ReportTheStructureDeclaredForThem) {
  c4_Storage s(FixturePath("empty-subviews.mk").c_str(), 0);
  EXPECT_EQ(kShapes, SubviewShapes(s));
  c4_View empty = c4_ViewProp("items")(s.View("v")[0]);
  ASSERT_EQ(2, empty.NumProperties());
  EXPECT_EQ(0, empty.FindPropIndexByName("small"));
  EXPECT_EQ('S', empty.NthProperty(1).Type());
}

struct SubviewChange {
  const char* name;
  int added;  // rows the change adds
  void (*change)(c4_View& sub);
};

const SubviewChange kSubviewChanges[] = {
    {"SetSize", 1, [](c4_View& sub) { sub.SetSize(sub.GetSize() + 1); }},
    {"Add empty row", 1, [](c4_View& sub) { sub.Add(c4_Row()); }},
    {"InsertAt 0", 1, [](c4_View& sub) { sub.InsertAt(0, c4_Row()); }},
    {"Add values", 1, [](c4_View& sub) { sub.Add(c4_IntProp("small")[3] + c4_StringProp("text")["x"]); }},
    {"Add undeclared", 1, [](c4_View& sub) { sub.Add(c4_IntProp("small")[3] + c4_IntProp("other")[9]); }},
    {"Add two", 2, [](c4_View& sub) { sub.InsertAt(0, c4_IntProp("small")[-4], 2); }},
};

void PrintTo(const SubviewChange& c, std::ostream* os) { *os << c.name; }

class EmptySubviewCommit : public ::testing::TestWithParam<std::tuple<SubviewChange, int>> {};

// Every change to a subview, empty or not, commits a file that reads back
// as committed, with every subview keeping its structure.
TEST_P(EmptySubviewCommit, ReadsBackAsCommitted) {
  const SubviewChange& ch = std::get<0>(GetParam());
  int row = std::get<1>(GetParam());
  std::string path = TempPath("empty-subviews.mk");
  WriteFileBytes(path, ReadFileBytes(FixturePath("empty-subviews.mk")));
  c4_Storage s(path.c_str(), 1);
  c4_View sub = c4_ViewProp("items")(s.View("v")[row]);
  int before = sub.GetSize();
  ch.change(sub);
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_EQ(DumpStorage(s), DumpStorage(back));
  EXPECT_EQ(kShapes, SubviewShapes(back));
  c4_View changed = c4_ViewProp("items")(back.View("v")[row]);
  EXPECT_EQ(before + ch.added, changed.GetSize());
}

INSTANTIATE_TEST_SUITE_P(All, EmptySubviewCommit,
                         ::testing::Combine(::testing::ValuesIn(kSubviewChanges), ::testing::Values(0, 1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<SubviewChange, int>>& info) {
                           std::string n = std::get<0>(info.param).name;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n + "_row" + std::to_string(std::get<1>(info.param));
                         });

// A property the subview does not declare is not written: the file is the
// one written without it, byte for byte.
TEST(EmptySubviews, UndeclaredPropertyLeavesNoTrace) {
  std::string files[2];
  for (int i = 0; i < 2; ++i) {
    files[i] = TempPath("undeclared-" + std::to_string(i) + ".mk");
    WriteFileBytes(files[i], ReadFileBytes(FixturePath("empty-subviews.mk")));
    c4_Storage s(files[i].c_str(), 1);
    c4_View sub = c4_ViewProp("items")(s.View("v")[0]);
    sub.Add(i ? c4_IntProp("small")[3] + c4_IntProp("other")[9] : c4_IntProp("small")[3]);
    ASSERT_TRUE(s.Commit());
  }
  EXPECT_TRUE(ReadFileBytes(files[0]) == ReadFileBytes(files[1]));
}

}  // namespace
