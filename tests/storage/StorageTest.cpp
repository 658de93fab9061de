// Storages: structure changes, commits, several commits of one file, modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/storage/Dump.h"

namespace {

c4_StringProp pText("text"), pName("name");
c4_IntProp pN("n");

std::string CopyFixture(const std::string& name, const std::string& as) {
  std::string path = TempPath(as);
  WriteFileBytes(path, ReadFileBytes(FixturePath(name)));
  return path;
}

// The reference writer leaves an extension marker and the old tails behind
// when a commit grows the file; this one goes on from the last used byte.
TEST(Commit, LaterCommitsReuseTheOldTailsAndFreeSpace) {
  std::string path = CopyFixture("twice-1.mk", "twice.mk");
  c4_Storage s(path.c_str(), 1);
  c4_View notes = s.View("notes");
  pText(notes[0]) = "gamma!";
  ASSERT_TRUE(s.Commit());
  std::string first = ReadFileBytes(FixturePath("twice-1.mk")), second = ReadFileBytes(path);
  EXPECT_EQ(ReadFileBytes(FixturePath("twice-2.mk")).size() - 24, second.size());
  // The unchanged n column stays where it was; the new text starts where
  // the old tails were.
  EXPECT_EQ(first.substr(0x14, 5), second.substr(0x14, 5));
  EXPECT_EQ(std::string("gamma!\0beta", 12), second.substr(0x38, 12));
  {
    c4_Storage back(path.c_str(), 0);
    c4_Storage reference(FixturePath("twice-2.mk").c_str(), 0);
    EXPECT_EQ(DumpStorage(reference), DumpStorage(back));
  }
  pN(notes[1]) = 3;
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_EQ(ReadFileBytes(FixturePath("expected/twice.txt")), DumpStorage(back));
  EXPECT_GE(second.size(), ReadFileBytes(path).size());  // free space reused
}

// A column left at the end of the file moves down into room below it, so
// that the commit after can end the file lower.
TEST(Commit, CleanColumnsMoveDownAndTheFileShrinks) {
  std::string path = TempPath("move-down.mk");
  c4_StringProp pA("a"), pB("b");
  std::vector<long> sizes;
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("log[a:S,b:S]");
  for (int i = 0; i < 40; ++i)
    v.Add(pA[std::string(20, 'a').c_str()] + pB[std::string(120, 'b').c_str()]);
  for (int k = 0; k < 6; ++k) {
    if (k == 1) {
      for (int i = 0; i < 40; ++i)
        pA(v[i]) = std::string(20, 'x').c_str();
    } else if (k == 2) {
      for (int i = 0; i < 40; ++i)
        pB(v[i]) = std::string(120, 'y').c_str();  // past the end
    } else if (k > 2) {
      pA(v[k]) = "z";
    }
    ASSERT_TRUE(s.Commit());
    sizes.push_back(static_cast<long>(ReadFileBytes(path).size()));
  }
  // b moved at the fourth or fifth commit, and its old place at the end
  // was cut off by the next.
  EXPECT_GT(sizes[2], sizes[1] + 40 * 120);
  EXPECT_LT(sizes[5], sizes[1] + 100);
  c4_Storage back(path.c_str(), 0);
  EXPECT_EQ(DumpStorage(s), DumpStorage(back));
  EXPECT_STREQ("z", pA(back.View("log")[5]));
  EXPECT_EQ(std::string(120, 'y'), static_cast<const char*>(pB(back.View("log")[39])));
}

// A memo item that did not change stays where it is; one whose place was
// written since the open is not trusted to the bytes read at the open.
TEST(Commit, KeepsOnlyItemsTheFileStillHolds) {
  std::string path = CopyFixture("long-values.mk", "keep.mk");
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.View("blobs");
  std::string original = static_cast<const char*>(pText(v[0]));
  ASSERT_EQ(12000u, original.size());
  size_t before = ReadFileBytes(path).size();
  pText(v[1]) = "other";
  ASSERT_TRUE(s.Commit());
  EXPECT_LT(ReadFileBytes(path).size(), before + 1000);  // the item stayed
  // Its place at 0x18 is free once it moves, and then written over.
  const char* replacements[] = {"B", "C"};
  for (const char* r : replacements) {
    pText(v[0]) = std::string(12000, *r).c_str();
    ASSERT_TRUE(s.Commit());
  }
  pText(v[0]) = original.c_str();
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_EQ(original, static_cast<const char*>(pText(back.View("blobs")[0])));
  EXPECT_EQ(DumpStorage(s), DumpStorage(back));
}

TEST(Commit, ManyCommitsOfOneFileReadBack) {
  std::string path = TempPath("many.mk");
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("log[name:S,n:I]");
  for (int round = 0; round < 30; ++round) {
    v.Add(pName[("row " + std::to_string(round)).c_str()] + pN[round * 1000]);
    if (round % 3 == 0) v.RemoveAt(0);
    if (round % 5 == 0) pName(v[0]) = std::string(200 * round, 'x').c_str();
    ASSERT_TRUE(s.Commit());
    c4_Storage back(path.c_str(), 0);
    EXPECT_EQ(DumpStorage(s), DumpStorage(back)) << "after commit " << round;
  }
}

TEST(Commit, NothingToWriteLeavesTheFileAlone) {
  std::string path = TempPath("none.mk");
  {
    c4_Storage s(path.c_str(), 1);
    EXPECT_TRUE(s.Commit());  // no views: writes nothing at all
  }
  EXPECT_EQ(0u, ReadFileBytes(path).size());
  std::string copy = CopyFixture("case-file.mk", "unchanged.mk");
  c4_Storage s(copy.c_str(), 1);
  s.View("TreeTable");
  EXPECT_TRUE(s.Commit());
  EXPECT_TRUE(ReadFileBytes(FixturePath("case-file.mk")) == ReadFileBytes(copy));
}

TEST(Commit, RefusesToWriteOverAnotherWritersCommit) {
  std::string path = CopyFixture("twice-2.mk", "two-writers.mk");
  c4_Storage first(path.c_str(), 1);
  c4_Storage second(path.c_str(), 1);
  pN(second.View("notes")[1]) = 3;
  ASSERT_TRUE(second.Commit());  // fits inside the file: same size, new tail
  pN(first.View("notes")[0]) = 7;
  EXPECT_FALSE(first.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_EQ(3, (t4_i32)pN(back.View("notes")[1]));
  EXPECT_EQ(1, (t4_i32)pN(back.View("notes")[0]));
}

// Another program's one-cell edits swap the column between two places, and
// every second commit ends the file as long as before and in the same tail
// (and the same root walk): the storage that opened it still notices. A
// read of a column it has not read fails, as does every read after it, and
// its commit is refused, as for a replaced file.
TEST(Commit, AnotherProgramsCommitsThatEndTheFileAsBeforeAreNoticed) {
  c4_StringProp pA("a"), pB("b");
  for (bool readFirst : {true, false}) {
    SCOPED_TRACE(readFirst ? "a read first" : "a commit first");
    std::string path = TempPath("other-program.mk");
    std::remove(path.c_str());
    {
      c4_Storage s(path.c_str(), 1);
      c4_View v = s.GetAs("v[a:S,b:S,n:I]");
      for (int k = 0; k < 50; ++k)
        v.Add(pA[("a" + std::to_string(k % 10)).c_str()] + pB["b"] + pN[k]);
      ASSERT_TRUE(s.Commit());
    }
    c4_Storage other(path.c_str(), 1);
    c4_View v = other.View("v");
    pA(v[3]) = "z3";
    ASSERT_TRUE(other.Commit());  // the file now has room for the column
    KeptAtOpen nothing(0);
    c4_Storage holder(path.c_str(), 1);
    c4_View held = holder.View("v");
    const std::string opened = ReadFileBytes(path);
    // The same length, commit tail and root walk (which the tail names).
    auto endsAsOpened = [&opened](const std::string& now) {
      if (now.size() != opened.size() || now.substr(now.size() - 8) != opened.substr(opened.size() - 8)) return false;
      auto at = [&now](size_t from, int n) {
        size_t v = 0;
        for (int i = 0; i < n; ++i)
          v = v << 8 | static_cast<uint8_t>(now[now.size() - from + i]);
        return v;
      };
      size_t rootSize = at(7, 3), rootPos = at(4, 4);
      return now.substr(rootPos, rootSize) == opened.substr(rootPos, rootSize);
    };

    std::string last;
    int commits = 0;
    do {
      pA(v[3]) = ("x" + std::to_string(commits)).c_str();  // as long as z3 was
      ASSERT_TRUE(other.Commit());
      last = ReadFileBytes(path);
    } while (!endsAsOpened(last) && ++commits < 9);
    ASSERT_EQ(1, commits);
    {
      c4_Storage back(path.c_str(), 0);
      ASSERT_STREQ("x1", pA(back.View("v")[3]));  // where the holder has z3
    }
    if (readFirst) {
      EXPECT_STREQ("", pA(held[3]));
    }
    held.Add(pA["mine"]);
    EXPECT_FALSE(holder.Commit());
    EXPECT_STREQ("", pB(held[0]));
    EXPECT_EQ(0, (t4_i32)pN(held[7]));
    EXPECT_FALSE(holder.Commit());
    EXPECT_TRUE(ReadFileBytes(path) == last);
  }
}

// A file no other program opens (a working copy of our own) skips the
// check of the bytes of its committed state: its commits write the bytes a
// checking storage writes, and a commit over another writer's, which ends
// the file in another tail, is still refused.
TEST(Commit, AnUnsharedFileCommitsTheSameBytesAndStillChecksItsEnd) {
  std::string checked = TempPath("checked.mk"), unshared = TempPath("unshared.mk");
  std::remove(checked.c_str());
  std::remove(unshared.c_str());
  c4_Storage a(checked.c_str(), 1), b(unshared.c_str(), 1);
  b.FileIsUnshared();
  for (c4_Storage* s : {&a, &b})
    s->GetAs("log[name:S,n:I]");
  for (int round = 0; round < 12; ++round) {
    for (c4_Storage* s : {&a, &b}) {
      c4_View v = s->View("log");
      v.Add(pName[("row " + std::to_string(round)).c_str()] + pN[round]);
      if (round % 4 == 3) pName(v[0]) = std::string(150 * round, 'y').c_str();
      ASSERT_TRUE(s->Commit());
    }
    ASSERT_TRUE(ReadFileBytes(checked) == ReadFileBytes(unshared)) << "after commit " << round;
  }

  std::string path = CopyFixture("twice-2.mk", "unshared-two-writers.mk");
  c4_Storage first(path.c_str(), 1);
  first.FileIsUnshared();
  c4_Storage second(path.c_str(), 1);
  pN(second.View("notes")[1]) = 3;
  ASSERT_TRUE(second.Commit());
  pN(first.View("notes")[0]) = 7;
  EXPECT_FALSE(first.Commit());
}

TEST(Commit, AFileReplacedUnderAnOpenStorageIsLeftAlone) {
  // What the open kept shows as it was opened; a column read only now
  // reads as empty, since the file no longer holds what the open checked.
  for (long long kept : {-1ll, 0ll}) {
    KeptAtOpen allowance(kept);
    std::string path = CopyFixture("case-file.mk", "replaced.mk");
    c4_Storage s(path.c_str(), 1);
    c4_View trees = s.View("TreeTable");
    std::string other = ReadFileBytes(FixturePath("strings3.mk"));
    WriteFileBytes(path, other);
    EXPECT_STREQ(kept ? "122" : "", c4_StringProp("Species")(trees[0])) << kept;
    trees.Add(c4_StringProp("Species")["122"]);
    EXPECT_FALSE(s.Commit()) << kept;
    EXPECT_TRUE(ReadFileBytes(path) == other) << kept;
  }
}

// After a commit, columns nobody read go back to the file and are read from
// it again when used; a column that was read keeps its values in memory, so
// the pointers handed out stay valid.
TEST(Commit, ColumnsNobodyReadAreReadBackFromTheFile) {
  std::string path = TempPath("read-back.mk");
  std::remove(path.c_str());
  const std::string memo(20000, 'm');  // stored as a memo item of its own
  c4_StringProp pA("a"), pB("b"), pC("c"), pD("d");
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("v[a:S,b:S,c:S,d:S,n:I]");
  for (int k = 0; k < 100; ++k)
    v.Add(pA[("a" + std::to_string(k)).c_str()] + pB[k == 7 ? memo.c_str() : "b"] + pC["c"] + pD["d"] + pN[k]);
  const char* c0 = pC(v[0]);
  ASSERT_TRUE(s.Commit());
  EXPECT_STREQ("a42", pA(v[42]));
  EXPECT_EQ(memo, std::string(pB(v[7])));
  EXPECT_STREQ("c", c0);
  EXPECT_EQ(99, (t4_i32)pN(v[99]));
  // Changed again after the commit, read back again after the next one.
  pA(v[3]) = "changed";
  ASSERT_TRUE(s.Commit());
  ASSERT_TRUE(s.Commit());
  EXPECT_STREQ("changed", pA(v[3]));

  std::string other = ReadFileBytes(FixturePath("strings3.mk"));
  WriteFileBytes(path, other);
  EXPECT_STREQ("", pD(v[0]));
  EXPECT_STREQ("b", pB(v[0]));
  EXPECT_STREQ("c", c0);
  EXPECT_STREQ("c", pC(v[99]));
  v.Add(pA["x"]);
  EXPECT_FALSE(s.Commit());
  EXPECT_TRUE(ReadFileBytes(path) == other);
}

// A scan hands out every cell of a column the commit left in the file and
// keeps none: the column is still read from the file afterwards, so once
// the file is replaced it reads nothing, as a first read then does. A
// column in memory scans from there.
TEST(Commit, AScanReadsColumnsLeftInTheFileAndKeepsNothing) {
  std::string path = TempPath("scan.mk");
  std::remove(path.c_str());
  const std::string memo(20000, 'm');
  c4_StringProp pA("a"), pB("b"), pC("c");
  auto b = [&memo](int k) { return k == 7 ? memo : k % 3 ? "b" + std::to_string(k) : ""; };
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("v[a:S,b:S,c:S]");
  for (int k = 0; k < 100; ++k)
    v.Add(pA[("a" + std::to_string(k)).c_str()] + pB[b(k).c_str()] + pC["c"]);
  const char* c0 = pC(v[0]);  // read: it stays in memory
  ASSERT_TRUE(s.Commit());
  auto scan = [&v](const c4_Property& prop, std::vector<std::string>& cells) {
    cells.clear();
    return v.ScanText(prop, [&cells](int row, const char* text) {
      EXPECT_EQ(static_cast<int>(cells.size()), row);
      cells.push_back(text);
    });
  };
  std::vector<std::string> cells;
  ASSERT_TRUE(scan(pA, cells));
  ASSERT_EQ(100u, cells.size());
  EXPECT_EQ("a42", cells[42]);
  ASSERT_TRUE(scan(pB, cells));
  for (int k = 0; k < 100; ++k)
    ASSERT_EQ(b(k), cells[k]) << k;
  ASSERT_TRUE(scan(c4_StringProp("none"), cells));
  EXPECT_EQ(std::vector<std::string>(100, ""), cells);

  std::string other = ReadFileBytes(FixturePath("strings3.mk"));
  WriteFileBytes(path, other);
  EXPECT_FALSE(scan(pB, cells));
  EXPECT_TRUE(cells.empty());
  EXPECT_STREQ("", pA(v[42]));  // the scan did not load it
  ASSERT_TRUE(scan(pC, cells));
  EXPECT_EQ(std::vector<std::string>(100, "c"), cells);
  EXPECT_STREQ("c", c0);
  EXPECT_FALSE(s.Commit());  // damaged: the file stays as it is
  EXPECT_TRUE(ReadFileBytes(path) == other);
}

// A text column with no inline items (all empty, all memos, or both) scans
// every row once a cell read it from the file, whether a commit left it
// there or the open kept none of it, and nothing is taken for damage.
TEST(Commit, AScanOfAColumnWithoutInlineItemsVisitsEveryRow) {
  const std::string memo(20000, 'm');
  struct Shape {
    const char* name;
    std::function<std::string(int)> cell;
  };
  const Shape shapes[] = {
      {"all empty", [](int) { return std::string(); }},
      {"all memos", [&memo](int k) { return memo + std::to_string(k); }},
      {"empty and memos", [&memo](int k) { return k % 2 ? memo : std::string(); }},
  };
  for (const Shape& shape : shapes) {
    for (bool afterCommit : {true, false}) {
      SCOPED_TRACE(std::string(shape.name) + (afterCommit ? ", after a commit" : ", past what the open keeps"));
      std::string path = TempPath("scan-no-inline.mk");
      std::remove(path.c_str());
      c4_StringProp pB("b");
      auto storage = std::make_unique<c4_Storage>(path.c_str(), 1);
      c4_View v = storage->GetAs("v[a:S,b:S]");
      for (int k = 0; k < 4; ++k)
        v.Add(pName["a"] + pB[shape.cell(k).c_str()]);
      ASSERT_TRUE(storage->Commit());
      KeptAtOpen nothing(afterCommit ? -1 : 0);
      if (!afterCommit) {
        storage = std::make_unique<c4_Storage>(path.c_str(), 1);
        v = storage->View("v");
      }
      EXPECT_EQ(shape.cell(1), std::string(pB(v[1])));
      std::vector<std::string> cells;
      EXPECT_TRUE(v.ScanText(pB, [&cells](int, const char* text) { cells.push_back(text); }));
      ASSERT_EQ(4u, cells.size());
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(shape.cell(k), cells[k]) << k;
      v.Add(pName["more"]);
      EXPECT_TRUE(storage->Commit());
    }
  }
}

// Scans of columns left in the file share one block, which grows for a
// larger column and goes at a commit: a scan started from a visit of
// another, and every scan after the first and after a commit, still hands
// out each column's own cells.
TEST(Commit, ScansInsideScansAndAfterACommitReadTheirOwnCells) {
  std::string path = TempPath("scans.mk");
  std::remove(path.c_str());
  c4_StringProp pShort("short"), pLong("long"), pOther("other");
  auto shortText = [](int k) { return "s" + std::to_string(k); };
  auto longText = [](int k) { return std::string(static_cast<size_t>(k % 50), 'l') + std::to_string(k); };
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("v[short:S,long:S,other:S]");
  for (int k = 0; k < 1000; ++k)
    v.Add(pShort[shortText(k).c_str()] + pLong[longText(k).c_str()]);
  ASSERT_TRUE(s.Commit());
  auto scan = [&v](const c4_Property& prop, std::vector<std::string>& cells) {
    cells.clear();
    return v.ScanText(prop, [&cells](int, const char* text) { cells.push_back(text); });
  };
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> shorts, longs, inner;
    ASSERT_TRUE(v.ScanText(pShort, [&](int row, const char* text) {
      if (row == 500) {
        ASSERT_TRUE(scan(pLong, inner));
      }
      shorts.push_back(text);
    }));
    ASSERT_TRUE(scan(pLong, longs));
    ASSERT_EQ(1000u, shorts.size());
    ASSERT_EQ(1000u, longs.size());
    ASSERT_EQ(longs, inner);
    for (int k = 0; k < 1000; ++k) {
      ASSERT_EQ(shortText(k), shorts[k]) << k;
      ASSERT_EQ(longText(k), longs[k]) << k;
    }
    pOther(v[0]) = std::to_string(pass).c_str();  // a commit that leaves both in the file
    ASSERT_TRUE(s.Commit());
  }
}

// A column whose bytes the open kept lets them go when it is emptied, and
// its neighbours in the kept block still read every cell; a column that
// handed out a pointer keeps its bytes for it.
TEST(Commit, AnEmptiedColumnGivesBackWhatTheOpenKeptOfIt) {
  std::string path = TempPath("kept.mk");
  std::remove(path.c_str());
  c4_StringProp pA("a"), pB("b"), pC("c");
  auto text = [](int k, char c) { return std::string(static_cast<size_t>(5 + k % 40), c) + std::to_string(k); };
  const int kRows = 5000;  // about 150 KB a column: whole pages inside each
  {
    c4_Storage s(path.c_str(), 1);
    c4_View first = s.GetAs("first[a:S]"), second = s.GetAs("second[b:S]"), third = s.GetAs("third[c:S]");
    for (int k = 0; k < kRows; ++k) {
      first.Add(pA[text(k, 'a').c_str()]);
      second.Add(pB[text(k, 'b').c_str()]);
      third.Add(pC[text(k, 'c').c_str()]);
    }
    ASSERT_TRUE(s.Commit());
  }
  c4_Storage s(path.c_str(), 1);
  c4_View first = s.View("first"), second = s.View("second"), third = s.View("third");
  std::vector<const char*> held;
  for (int k = 0; k < kRows; ++k)
    held.push_back(pC(third[k]));
  second.SetSize(0);
  third.SetSize(0);
  for (int k = 0; k < kRows; ++k) {
    ASSERT_EQ(text(k, 'c'), held[k]) << k;
    ASSERT_EQ(text(k, 'a'), std::string(pA(first[k]))) << k;
  }
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_EQ(kRows, back.View("first").GetSize());
  EXPECT_EQ(0, back.View("second").GetSize());
}

// A column that fills to many megabytes, through each way its buffer grows
// (moved, and on Windows grown in place and moved to a larger reservation),
// reads back every cell as written, before and after its commit.
TEST(Commit, AColumnOfManyMegabytesReadsBack) {
  std::string path = TempPath("large.mk");
  std::remove(path.c_str());
  auto text = [](int r) {
    return std::string(static_cast<size_t>(r % 3000), static_cast<char>('a' + r % 26)) + std::to_string(r);
  };
  const int kRows = 14000;  // about 21 MB
  {
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.GetAs("v[text:S]");
    v.SetSize(kRows);
    for (int r = 0; r < kRows; ++r)
      pText(v[r]) = text(r).c_str();
    for (int r = 0; r < kRows; ++r)
      ASSERT_EQ(text(r), std::string(pText(v[r]))) << r;
    ASSERT_TRUE(s.Commit());
  }
  c4_Storage back(path.c_str(), 0);
  c4_View v = back.View("v");
  ASSERT_EQ(kRows, v.GetSize());
  for (int r = 0; r < kRows; ++r)
    ASSERT_EQ(text(r), std::string(pText(v[r]))) << r;
}

// A pointer into a column read from the file stays valid when the column
// changes afterwards, as it did while the whole file was kept in memory.
TEST(Commit, PointersIntoFileDataOutliveChangesToTheirColumn) {
  KeptAtOpen nothing(0);
  std::string path = CopyFixture("strings3.mk", "held.mk");
  c4_Storage s(path.c_str(), 1);
  c4_View people = s.View("people");
  const char* first = pName(people[0]);
  std::string before = first;
  people.Add(pName["new"]);
  pName(people[0]) = "renamed";
  people.SetSize(0);
  EXPECT_EQ(before, first);
}

TEST(Modes, ReadOnlyAndMissingFiles) {
  std::string copy = CopyFixture("strings3.mk", "ro.mk");
  {
    c4_Storage s(copy.c_str(), 0);
    pName(s.View("people")[0]) = "changed";
    EXPECT_FALSE(s.Commit());
  }
  EXPECT_TRUE(ReadFileBytes(FixturePath("strings3.mk")) == ReadFileBytes(copy));
  std::string missing = TempPath("missing.mk");
  {
    c4_Storage s(missing.c_str(), 0);
    s.GetAs("v[a:S]").Add(pName["x"]);
    EXPECT_FALSE(s.Commit());
  }
  EXPECT_EQ(nullptr, std::fopen(missing.c_str(), "rb"));
  c4_Storage created(missing.c_str(), 1);
  std::FILE* f = std::fopen(missing.c_str(), "rb");
  EXPECT_NE(nullptr, f);
  if (f) std::fclose(f);
  c4_Storage memory;
  EXPECT_FALSE(memory.Commit());
}

TEST(Modes, AppendOnlyCommitsNeverReuseSpace) {
  std::string path = TempPath("append.mk");
  c4_Storage s(path.c_str(), 2);
  c4_View v = s.GetAs("counter[n:I]");
  v.SetSize(1);
  size_t last = 0;
  for (int i = 1; i <= 3; ++i) {
    pN(v[0]) = i;
    ASSERT_TRUE(s.Commit());
    size_t size = ReadFileBytes(path).size();
    EXPECT_GT(size, last);
    last = size;
  }
  c4_Storage back(path.c_str(), 1);
  EXPECT_EQ(3, (t4_i32)pN(back.View("counter")[0]));
}

uint32_t HeaderLength(const std::string& file) {
  uint32_t n = 0;
  for (int i = 4; i < 8; ++i)
    n = n << 8 | static_cast<uint8_t>(file[i]);
  return n;
}

// The header states the data length after every commit, however the file
// changed, and after the first commit in mode 1 of a file written in mode 2;
// mode 2 keeps the first commit's length.
TEST(Modes, TheHeaderStatesTheLengthAfterEachCommit) {
  std::string path = TempPath("header.mk");
  c4_StringProp pA("a"), pB("b");
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("log[a:S,b:S]");
  for (int i = 0; i < 40; ++i)
    v.Add(pA[std::string(20, 'a').c_str()] + pB[std::string(30, 'b').c_str()]);
  std::vector<std::function<void()>> changes = {
      [] {},
      [&] {  // past the end
        for (int i = 0; i < 40; ++i)
          pB(v[i]) = std::string(20, 'c').c_str();
      },
      [&] {  // the file is cut
        for (int i = 0; i < 40; ++i)
          pB(v[i]) = "d";
      },
      [&] { pA(v[3]) = std::string(20, 'x').c_str(); },  // inside the file
  };
  for (size_t k = 0; k < changes.size(); ++k) {
    changes[k]();
    ASSERT_TRUE(s.Commit());
    std::string file = ReadFileBytes(path);
    EXPECT_EQ(file.size(), HeaderLength(file)) << "commit " << k;
  }

  std::string extended = CopyFixture("extend-mode.mk", "header-extended.mk");
  uint32_t first = HeaderLength(ReadFileBytes(extended));
  for (int mode : {2, 1}) {
    c4_Storage e(extended.c_str(), mode);
    c4_IntProp("x")(e.View("counter")[0]) = 10 + mode;
    ASSERT_TRUE(e.Commit());
    std::string file = ReadFileBytes(extended);
    EXPECT_EQ(mode == 2 ? first : file.size(), HeaderLength(file)) << "mode " << mode;
  }
}

TEST(Structure, GetAsRestructuresByName) {
  std::string path = TempPath("restructure.mk");
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("t[a:S,b:I,c:S]");
  c4_StringProp pA("a"), pC("c");
  c4_IntProp pB("b");
  v.Add(pA["one"] + pB[1] + pC["x"]);
  v.Add(pA["two"] + pB[2] + pC["y"]);
  // Same structure, other spelling: nothing changes.
  s.GetAs("T[A:s,B:i,C:s]");
  EXPECT_STREQ("t[a:S,b:I,c:S]", s.Description());
  // Reorder, add, drop.
  v = s.GetAs("t[c:S,d:D,a:S]");
  EXPECT_STREQ("c:S,d:D,a:S", s.Description("t"));
  EXPECT_STREQ("y", pC(v[1]));
  EXPECT_EQ(0.0, (double)c4_DoubleProp("d")(v[1]));
  EXPECT_EQ(-1, v.FindPropIndexByName("b"));
  // Brought back before a commit, the dropped data is still there.
  v = s.GetAs("t[c:S,d:D,a:S,b:I]");
  EXPECT_EQ(2, (t4_i32)pB(v[1]));
  s.GetAs("t[c:S,a:S]");
  ASSERT_TRUE(s.Commit());
  v = s.GetAs("t[c:S,a:S,b:I]");
  EXPECT_EQ(0, (t4_i32)pB(v[1]));
  // A name alone deletes the view.
  s.GetAs("u[z:I]");
  s.GetAs("t");
  EXPECT_STREQ("u[z:I]", s.Description());
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_STREQ("u[z:I]", back.Description());
}

TEST(Structure, ChangingATypeConvertsTheValues) {
  std::string path = TempPath("retype.mk");
  {
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.GetAs("t[i:I,d:D,s:S,t:S]");
    v.Add(c4_IntProp("i")[42] + c4_DoubleProp("d")[2.75] + c4_StringProp("s")["12abc"] + c4_StringProp("t")["-0.5"]);
    ASSERT_TRUE(s.Commit());
    s.GetAs("t[i:S,d:I,s:I,t:D]");
    ASSERT_TRUE(s.Commit());
  }
  c4_Storage back(path.c_str(), 0);
  c4_View v = back.View("t");
  EXPECT_STREQ("42", c4_StringProp("i")(v[0]));
  EXPECT_EQ(2, (t4_i32)c4_IntProp("d")(v[0]));
  EXPECT_EQ(12, (t4_i32)c4_IntProp("s")(v[0]));
  EXPECT_EQ(-0.5, (double)c4_DoubleProp("t")(v[0]));
  c4_Storage s(path.c_str(), 1);
  s.GetAs("t[i:L,d:F,s:S,t:S]");
  c4_View w = s.View("t");
  EXPECT_EQ(42, (t4_i64)c4_LongProp("i")(w[0]));
  EXPECT_STREQ("12", c4_StringProp("s")(w[0]));
  EXPECT_STREQ("-0.5", c4_StringProp("t")(w[0]));
}

TEST(Structure, UnknownViewsAndTemporaryColumnsStayInMemory) {
  std::string path = TempPath("temporary.mk");
  c4_Storage s(path.c_str(), 1);
  c4_View ghost = s.View("ghost");
  EXPECT_EQ(0, ghost.NumProperties());
  ghost.Add(pName["lost"]);
  c4_View v = s.GetAs("t[name:S]");
  v.Add(pName["a"] + pN[5]);
  EXPECT_EQ(2, v.NumProperties());
  EXPECT_STREQ("name:S", v.Description());
  // A column added outside the description can become part of it.
  c4_StringProp pNew("renamed");
  v.AddProperty(pNew);
  pNew(v[0]) = "kept";
  s.GetAs("t[name:S,renamed:S]");
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  EXPECT_STREQ("t[name:S,renamed:S]", back.Description());
  EXPECT_STREQ("kept", pNew(back.View("t")[0]));
  EXPECT_EQ(-1, v.FindPropIndexByName("n"));  // gone after the commit
}

TEST(Structure, StorageIsARootViewOfItsViews) {
  c4_Storage s(FixturePath("two-views.mk").c_str(), 0);
  ASSERT_EQ(1, s.GetSize());
  ASSERT_EQ(2, s.NumProperties());
  EXPECT_STREQ("alpha", s.NthProperty(0).Name());
  EXPECT_EQ('V', s.NthProperty(1).Type());
  c4_View beta = c4_ViewProp("beta")(s[0]);
  EXPECT_EQ(1, beta.GetSize());
  EXPECT_STREQ("when:D,tag:S", s.Description("BETA"));
  EXPECT_EQ(2, s.View("ALPHA").GetSize());
}

TEST(Structure, SubviewsAreWrittenAndRead) {
  std::string path = TempPath("nested.mk");
  c4_ViewProp pItems("items");
  c4_StringProp pSku("sku");
  {
    c4_Storage s(path.c_str(), 1);
    c4_View orders = s.GetAs("orders[id:I,items[sku:S,qty:I]]");
    orders.SetSize(3);
    c4_View items = pItems(orders[2]);
    items.Add(pSku["A"] + c4_IntProp("qty")[4]);
    c4_View loose;
    loose.Add(pSku["B"]);
    pItems(orders[0]) = loose;
    ASSERT_TRUE(s.Commit());
  }
  c4_Storage back(path.c_str(), 0);
  c4_View orders = back.View("orders");
  EXPECT_STREQ("B", pSku(((c4_View)pItems(orders[0]))[0]));
  EXPECT_EQ(0, ((c4_View)pItems(orders[1])).GetSize());
  EXPECT_EQ(4, (t4_i32)c4_IntProp("qty")(((c4_View)pItems(orders[2]))[0]));
}

TEST(Structure, SetSizeThenFillAndEmptyThenReAdd) {
  std::string path = TempPath("fill.mk");
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("t[name:S,n:I]");
  v.SetSize(1000);
  for (int i = 0; i < 1000; ++i) {
    pName(v[i]) = std::to_string(i).c_str();
    pN(v[i]) = i;
  }
  ASSERT_TRUE(s.Commit());
  c4_View copy = v.Duplicate();
  v.SetSize(0);
  ASSERT_TRUE(s.Commit());
  v.InsertAt(0, copy);
  ASSERT_TRUE(s.Commit());
  c4_Storage back(path.c_str(), 0);
  c4_View w = back.View("t");
  ASSERT_EQ(1000, w.GetSize());
  EXPECT_STREQ("999", pName(w[999]));
  EXPECT_EQ(500, (t4_i32)pN(w[500]));
}

// A column filled a block of rows at a time holds, and commits, exactly
// what the same cells set one at a time give: empty cells alone and in
// runs, sizes that need wider packing, a memo-sized text, texts past the
// last row, and blocks over rows that are filled already.
TEST(Structure, TextsSetABlockAtATimeAreTheCellsSetOneByOne) {
  c4_StringProp pA("a"), pB("b");
  const int kRows = 60;
  auto cell = [](int col, int r) -> std::string {
    if (r % 5 == 0 || (r >= 20 && r < 24)) return "";
    if (col == 1 && r == 33) return std::string(20000, 'm');
    if (r == 41) return std::string(200, 'w');
    if (r == 42) return std::string(20, 'x');
    return std::to_string(col * 1000 + r);
  };
  struct Case {
    const char* name;
    int blockRows;
    int prefilled;  // rows of column a set cell by cell first
  } cases[] = {{"blocks of 7", 7, 0}, {"one block", kRows, 0}, {"over filled rows", 8, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string byBlock = TempPath("set-texts-block.mk"), byCell = TempPath("set-texts-cell.mk");
    std::remove(byBlock.c_str());
    std::remove(byCell.c_str());
    {
      c4_Storage blocks(byBlock.c_str(), 1), cells(byCell.c_str(), 1);
      c4_View vb = blocks.GetAs("v[a:S,b:S]"), vc = cells.GetAs("v[a:S,b:S]");
      vb.SetSize(kRows);
      vc.SetSize(kRows);
      for (int r = 0; r < c.prefilled; ++r)
        pA(vb[r]) = ("old" + std::to_string(r)).c_str();
      for (int col = 0; col < 2; ++col) {
        const c4_StringProp& prop = col == 0 ? pA : pB;
        for (int from = 0; from < kRows; from += c.blockRows) {
          // The last block runs past the last row: those texts are dropped.
          const int to = std::min(kRows, from + c.blockRows), end = to == kRows ? to + 3 : to;
          std::string items;
          std::vector<uint32_t> lengths;
          for (int r = from; r < end; ++r) {
            const std::string text = cell(col, r);
            items += text.empty() ? text : text + '\0';
            lengths.push_back(static_cast<uint32_t>(text.size()));
          }
          vb.SetTexts(prop, from, items.data(), lengths.data(), end - from);
        }
        for (int r = 0; r < kRows; ++r)
          prop(vc[r]) = cell(col, r).c_str();
      }
      ASSERT_EQ(kRows, vb.GetSize());
      for (int r = kRows - 1; r >= 0; --r) {  // backwards: each row found on its own
        ASSERT_EQ(cell(0, r), std::string(pA(vb[r]))) << r;
        ASSERT_EQ(cell(1, r), std::string(pB(vb[r]))) << r;
      }
      ASSERT_TRUE(blocks.Commit());
      ASSERT_TRUE(cells.Commit());
    }
    EXPECT_TRUE(ReadFileBytes(byBlock) == ReadFileBytes(byCell));
  }
}

}  // namespace
