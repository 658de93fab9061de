// Files that are not valid open as empty storages that never write: the
// file stays byte for byte as it was. Nothing in a file may crash the
// reader.
#include <gtest/gtest.h>

#include "tests/storage/Dump.h"

namespace {

// Opens `bytes` as a file and checks it is refused as a whole.
void ExpectRefused(const std::string& bytes, const std::string& what) {
  std::string path = TempPath("damaged.mk");
  WriteFileBytes(path, bytes);
  {
    c4_Storage s(path.c_str(), 1);
    EXPECT_STREQ("", s.Description()) << what;
    EXPECT_EQ(0, s.NumProperties()) << what;
    s.GetAs("v[a:S]").Add(c4_StringProp("a")["x"]);
    EXPECT_FALSE(s.Commit()) << what;
  }
  EXPECT_TRUE(ReadFileBytes(path) == bytes) << what;
}

std::string Fixture(const char* name) { return ReadFileBytes(FixturePath(name)); }

std::string Patched(std::string bytes, size_t at, unsigned char value) {
  bytes[at] = static_cast<char>(value);
  return bytes;
}

TEST(Damage, TruncatedAnywhereIsRefused) {
  for (const char* name : {"strings3.mk", "subview.mk", "twice.mk", "twice-2.mk", "long-values.mk"}) {
    std::string full = Fixture(name);
    for (size_t n = 1; n < full.size(); ++n)
      ExpectRefused(full.substr(0, n), std::string(name) + " cut at " + std::to_string(n));
  }
}

TEST(Damage, EachFaultIsRefused) {
  std::string strings3 = Fixture("strings3.mk"), ints = Fixture("ints.mk"), subview = Fixture("subview.mk");
  ExpectRefused(strings3 + std::string(1, '\0'), "a byte after the tail");
  ExpectRefused(strings3 + std::string(16, '\0'), "zeros after the tail");
  ExpectRefused(Fixture("twice-2.mk").substr(0, 72), "cut off at the end of an older commit");
  ExpectRefused("just some text\r\nthat is not a storage\r\n", "a text file");
  ExpectRefused(Patched(strings3, 3, 0x80), "old-format header");
  ExpectRefused(Patched(strings3, 0x16, 0xff), "column outside the file");
  ExpectRefused(Patched(ints, 0x47, 0x87), "size that gives no valid width");
  ExpectRefused(Patched(subview, 0x25, 0x15), "varint running past its column");
  ExpectRefused(Patched(strings3, 0x22, ']'), "description that does not parse");
  ExpectRefused(Patched(strings3, 0x12, 0x06), "string sizes that do not add up");
  ExpectRefused(Patched(strings3, 0x0b, 'x'), "string without its terminator");
  ExpectRefused(Patched(strings3, 0x2b, 0x88), "root walk with bytes left over");
}

TEST(Damage, DataAfterAPrefixIsReadAndWrittenInPlace) {
  std::string prefix = "FOREIGN DATA....";
  std::string path = TempPath("prefixed.mk");
  WriteFileBytes(path, prefix + Fixture("strings3.mk"));
  {
    c4_Storage s(path.c_str(), 1);
    c4_View people = s.View("people");
    ASSERT_EQ(3, people.GetSize());
    c4_StringProp("name")(people[1]) = "a name long enough to need more room than before";
    ASSERT_TRUE(s.Commit());
  }
  EXPECT_EQ(prefix, ReadFileBytes(path).substr(0, prefix.size()));
  c4_Storage back(path.c_str(), 0);
  EXPECT_STREQ("a name long enough to need more room than before", c4_StringProp("name")(back.View("people")[1]));
}

TEST(Damage, AnEmptyFileIsANewStorage) {
  std::string path = TempPath("zero.mk");
  WriteFileBytes(path, "");
  {
    c4_Storage s(path.c_str(), 1);
    EXPECT_STREQ("", s.Description());
    s.GetAs("v[a:S]").Add(c4_StringProp("a")["x"]);
    EXPECT_TRUE(s.Commit());
  }
  c4_Storage back(path.c_str(), 0);
  EXPECT_STREQ("v[a:S]", back.Description());
}

// Every single-byte change of small files: whatever opens must dump and
// commit cleanly; the rest must be refused.
TEST(Damage, EveryByteChangedOpensOrIsRefusedCleanly) {
  for (const char* name : {"strings3.mk", "ints.mk", "subview.mk", "twice.mk", "floats.mk"}) {
    std::string full = Fixture(name);
    for (size_t at = 0; at < full.size(); ++at) {
      const unsigned char values[] = {0x00, 0x01, 0x7f, 0x80, 0x81, 0xff, static_cast<unsigned char>(full[at] ^ 0x40)};
      for (unsigned char value : values) {
        std::string path = TempPath("flipped.mk");
        WriteFileBytes(path, Patched(full, at, value));
        c4_Storage s(path.c_str(), 1);
        std::string dump = DumpStorage(s);
        if (s.NumProperties() == 0) continue;
        c4_View v = s.View(s.NthProperty(0).Name());
        v.Add(v.GetSize() ? c4_Row(v[0]) : c4_Row());
        EXPECT_TRUE(s.Commit()) << name << " byte " << at;
        c4_Storage back(path.c_str(), 0);
        EXPECT_EQ(DumpStorage(s), DumpStorage(back)) << name << " byte " << at;
      }
    }
  }
}

// Long columns are checked eight items at a time: a missing terminator is
// refused wherever it is, with empty items before and among the others,
// for small sizes (4 bits) and larger ones (8 bits), as is a size that
// reads as negative.
TEST(Damage, AMissingTerminatorInALongColumnIsRefused) {
  for (int longEvery : {0, 7}) {
    std::vector<std::string> texts;
    for (int k = 0; k < 200; ++k) {
      std::string t = k < 3 || k % 5 == 0 ? "" : "r" + std::to_string(k);
      if (longEvery && k % longEvery == 1) t += std::string(40, 'L');
      texts.push_back(t);
    }
    std::string path = TempPath("long-column.mk");
    std::remove(path.c_str());
    {
      c4_Storage s(path.c_str(), 1);
      c4_View v = s.GetAs("v[a:S]");
      for (const std::string& t : texts)
        v.Add(c4_StringProp("a")[t.c_str()]);
      ASSERT_TRUE(s.Commit());
    }
    {
      c4_Storage s(path.c_str(), 0);
      c4_View v = s.View("v");
      ASSERT_EQ(200, v.GetSize());
      for (int k = 0; k < 200; ++k)
        ASSERT_EQ(texts[k], std::string(c4_StringProp("a")(v[k]))) << k;
    }
    std::string good = ReadFileBytes(path);
    for (int k = 0; k < 200; ++k) {
      if (texts[k].empty()) continue;
      size_t at = good.find(texts[k] + std::string(1, '\0'));
      ASSERT_NE(std::string::npos, at) << k;
      ExpectRefused(Patched(good, at + texts[k].size(), 'x'), "terminator of row " + std::to_string(k));
    }
    if (longEvery) {
      // Sizes of a byte each: one that reads as negative, among others.
      std::string sizes;
      for (int k = 0; k < 32; ++k)
        sizes += static_cast<char>(texts[k].empty() ? 0 : texts[k].size() + 1);
      size_t at = good.find(sizes);
      ASSERT_NE(std::string::npos, at);
      for (int k : {40, 100, 199})
        ExpectRefused(Patched(good, at + k, 0xf0), "negative size of row " + std::to_string(k));
    }
  }
}

}  // namespace
