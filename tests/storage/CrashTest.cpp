// A commit stopped after any number of its writes leaves a file that opens
// with the state before the commit or the one after it: when the process
// dies there (its writes reach the file) and when the power fails there
// (every write since the last flush is lost, or all but the last one).
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "DataFile.h"
#include "tests/storage/Dump.h"

namespace {

using Change = std::function<void(c4_Storage&)>;

struct Scenario {
  const char* name;
  const char* fixture;  // nullptr: a new file
  int mode;
  Change change;
  int grows;                                    // the file after the commit: longer 1, shorter -1, same 0
  void (*setup)(const std::string&) = nullptr;  // makes the file instead of the fixture
};

std::string Prepare(const Scenario& sc, const std::string& path) {
  WriteFileBytes(path, sc.fixture ? ReadFileBytes(FixturePath(sc.fixture)) : std::string());
  if (sc.setup) sc.setup(path);
  c4_Storage s(path.c_str(), 0);
  return DumpStorage(s);
}

c4_StringProp pA("a"), pB("b"), pText("text");

void SetAll(c4_View v, const c4_StringProp& p, const std::string& text) {
  for (int i = 0; i < v.GetSize(); ++i)
    p(v[i]) = text.c_str();
}

// 40 rows of a 20-character a and a b of `length`, committed.
c4_View NewLog(c4_Storage& s, int length) {
  c4_View v = s.GetAs("log[a:S,b:S]");
  for (int i = 0; i < 40; ++i)
    v.Add(pA[std::string(20, 'a').c_str()] + pB[std::string(length, 'b').c_str()]);
  EXPECT_TRUE(s.Commit());
  return v;
}

// The b column replaced by a shorter one that does not fit inside: it goes
// past the end, and the old one before it is left free.
void MovedToTheEnd(const std::string& path) {
  c4_Storage s(path.c_str(), 1);
  c4_View v = NewLog(s, 30);
  SetAll(v, pB, std::string(20, 'c'));
  ASSERT_TRUE(s.Commit());
}

void AddTrees(c4_Storage& s, int n) {
  c4_View trees = s.GetAs(
      "TreeTable[TreeNum:S,Species:S,Prod:S,StumpDiam:S,Dbhob:S,Tht:S,MerchHt:S,TotCuft:S,GrsCuft:S,NetCuft:S,"
      "GrsBdft:S,NetBdft:S,TwdCubic:S,TwdBdft:S,Cords:S,TwdCords:S,NlogsP:S,NlogsS:S]");
  c4_StringProp pNum("TreeNum"), pSpecies("Species");
  for (int i = 0; i < n; ++i)
    trees.Add(pNum[std::to_string(i).c_str()] + pSpecies["122"]);
}

// Column b at the end of the file, in room that a later commit could move
// it down into: its old place, free now.
void MovableToTheEnd(const std::string& path) {
  {
    c4_Storage s(path.c_str(), 1);
    c4_View v = NewLog(s, 120);
    SetAll(v, pA, std::string(20, 'x'));
    ASSERT_TRUE(s.Commit());
    SetAll(v, pB, std::string(120, 'y'));
    ASSERT_TRUE(s.Commit());
  }
  c4_Storage s(path.c_str(), 1);
  pA(s.View("log")[3]) = "z";
  ASSERT_TRUE(s.Commit());
}

const Scenario kScenarios[] = {
    {"new file", nullptr, 1, [](c4_Storage& s) { AddTrees(s, 50); }, 1},
    {"growing commit", "case-file.mk", 1, [](c4_Storage& s) { AddTrees(s, 200); }, 1},
    {"commit inside the file", "twice-2.mk", 1, [](c4_Storage& s) { c4_IntProp("n")(s.View("notes")[1]) = 3; }, 0},
    {"restructure", "cruise-object.mk", 1, [](c4_Storage& s) { s.GetAs("MessageLog[MsgNum:S,Msg:S,Extra:I]"); }, 1},
    {"append-only commit", "extend-mode.mk", 2, [](c4_Storage& s) { c4_IntProp("x")(s.View("counter")[0]) = 9; }, 1},
    // Its last commit left the bytes before the tails free.
    {"growing commit over the trailing gap", "twice.mk", 1,
     [](c4_Storage& s) { pText(s.View("notes")[0]) = std::string(100, 'g').c_str(); }, 1},
    {"commit that moves a column down", nullptr, 1, [](c4_Storage& s) { pA(s.View("log")[4]) = "z"; }, 0,
     MovableToTheEnd},
    {"commit that cuts the file", nullptr, 1, [](c4_Storage& s) { SetAll(s.View("log"), pB, "d"); }, -1, MovedToTheEnd},
};

using Stop = mk::DataFile::Unflushed;
const char* StopName(Stop s) {
  return s == Stop::Reach ? "process dies" : s == Stop::Lost ? "power fails" : "power fails after last write";
}

void PrintTo(const Scenario& sc, std::ostream* os) { *os << sc.name; }

class Crash : public ::testing::TestWithParam<std::tuple<Scenario, Stop>> {};

TEST_P(Crash, StoppedAfterEachWriteOpensAsBeforeOrAfter) {
  const Scenario& sc = std::get<0>(GetParam());
  Stop stop = std::get<1>(GetParam());
  std::string path = TempPath("crash.mk");
  std::string before = Prepare(sc, path);
  size_t sizeBefore = ReadFileBytes(path).size();
  std::string after;
  {
    c4_Storage s(path.c_str(), sc.mode);
    sc.change(s);
    ASSERT_TRUE(s.Commit());
    c4_Storage back(path.c_str(), 0);
    after = DumpStorage(back);
  }
  ASSERT_NE(before, after);
  size_t sizeAfter = ReadFileBytes(path).size();
  ASSERT_EQ(sc.grows, (sizeAfter > sizeBefore) - (sizeAfter < sizeBefore)) << sizeBefore << " -> " << sizeAfter;
  bool completed = false;
  for (long k = 0; !completed && k < 100; ++k) {
    Prepare(sc, path);
    {
      c4_Storage s(path.c_str(), sc.mode);
      sc.change(s);
      mk::DataFile::SetWriteBudget(k);
      mk::DataFile::SetUnflushed(stop);
      completed = s.Commit();
      mk::DataFile::SetWriteBudget(-1);
      mk::DataFile::SetUnflushed(Stop::Reach);
    }
    c4_Storage back(path.c_str(), 1);
    std::string now = DumpStorage(back);
    EXPECT_TRUE(now == before || now == after) << sc.name << ", " << StopName(stop) << " after write " << k << ":\n"
                                               << now;
    if (completed) {
      EXPECT_EQ(after, now) << sc.name;
    }
    // The file stays usable for the next commit.
    back.GetAs("Probe[x:I]").SetSize(1);
    EXPECT_TRUE(back.Commit()) << sc.name << ", after write " << k;
  }
  EXPECT_TRUE(completed);
}

INSTANTIATE_TEST_SUITE_P(Commits, Crash,
                         ::testing::Combine(::testing::ValuesIn(kScenarios),
                                            ::testing::Values(Stop::Reach, Stop::Lost, Stop::LastReaches)),
                         [](const ::testing::TestParamInfo<std::tuple<Scenario, Stop>>& info) {
                           std::string n = std::get<0>(info.param).name;
                           n = n + " " + StopName(std::get<1>(info.param));
                           for (char& c : n)
                             if (c == ' ' || c == '-') c = '_';
                           return n;
                         });

// Commits told not to wait for the disk write what waiting commits write,
// in the same order and without a flush, so that a process that dies after
// any of their writes leaves the file as before or after; FlushToDisk waits
// once for all of it.
class UnwaitedCommit : public ::testing::TestWithParam<Scenario> {};

TEST_P(UnwaitedCommit, WritesWhatAWaitingCommitWritesWithoutWaiting) {
  const Scenario& sc = GetParam();
  std::string path = TempPath("unwaited.mk");
  std::string before = Prepare(sc, path);
  // Flushes of the commit and of FlushToDisk; false when either failed.
  auto commit = [&](bool wait, long budget, long flushes[2]) {
    c4_Storage s(path.c_str(), sc.mode);
    s.CommitsWaitForDisk(wait);
    sc.change(s);
    mk::DataFile::SetWriteBudget(budget);
    long start = mk::DataFile::Flushes();
    bool done = s.Commit();
    flushes[0] = mk::DataFile::Flushes() - start;
    done = s.FlushToDisk() && done;
    flushes[1] = mk::DataFile::Flushes() - start - flushes[0];
    mk::DataFile::SetWriteBudget(-1);
    return done;
  };
  long flushes[2];
  ASSERT_TRUE(commit(true, -1, flushes));
  EXPECT_GE(flushes[0], 1);
  EXPECT_EQ(0, flushes[1]) << "nothing left to wait for";
  const std::string waited = ReadFileBytes(path);
  std::string after;
  {
    c4_Storage back(path.c_str(), 0);
    after = DumpStorage(back);
  }

  Prepare(sc, path);
  ASSERT_TRUE(commit(false, -1, flushes));
  EXPECT_EQ(0, flushes[0]);
  EXPECT_EQ(1, flushes[1]);
  EXPECT_EQ(waited, ReadFileBytes(path));

  bool completed = false;
  for (long k = 0; !completed && k < 100; ++k) {
    Prepare(sc, path);
    completed = commit(false, k, flushes);
    c4_Storage back(path.c_str(), 0);
    std::string now = DumpStorage(back);
    EXPECT_TRUE(now == before || now == after) << sc.name << ", process dies after write " << k << ":\n" << now;
  }
  EXPECT_TRUE(completed);

  // Every write went through, the flush did not: FlushToDisk says so, and
  // the next one still has it to do.
  Prepare(sc, path);
  c4_Storage s(path.c_str(), sc.mode);
  s.CommitsWaitForDisk(false);
  sc.change(s);
  ASSERT_TRUE(s.Commit());
  mk::DataFile::SetWriteBudget(0);
  EXPECT_FALSE(s.FlushToDisk());
  mk::DataFile::SetWriteBudget(-1);
  long start = mk::DataFile::Flushes();
  EXPECT_TRUE(s.FlushToDisk());
  EXPECT_EQ(1, mk::DataFile::Flushes() - start);
}

INSTANTIATE_TEST_SUITE_P(Commits, UnwaitedCommit, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == ' ' || c == '-') c = '_';
                           return n;
                         });

}  // namespace
