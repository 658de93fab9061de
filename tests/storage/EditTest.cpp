// Editing stored columns: sets that change nothing, and the string columns'
// edits against a plain model, committed and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/storage/Dump.h"

namespace {

c4_StringProp pS("s");
c4_BytesProp pB("b");
c4_IntProp pI("i");
c4_LongProp pL("l");
c4_FloatProp pF("f");
c4_DoubleProp pD("d");

double DoubleBits(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

uint64_t BitsOf(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// A file of every plain type whose values are easy to store wrongly as
// "equal": -0.0, NaNs with a payload, B items with NUL bytes, a memo item.
std::string WriteAllTypes(const std::string& name) {
  std::string path = TempPath(name);
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs("cells[s:S,b:B,i:I,l:L,f:F,d:D]");
  std::string memo(20000, 'm');
  v.SetSize(4);
  pS(v[0]) = "alpha";
  pB(v[0]) = c4_Bytes("a\0b", 3);
  pI(v[0]) = -7;
  pL(v[0]) = static_cast<t4_i64>(1) << 40;
  pF(v[0]) = 1.5;
  pD(v[0]) = -0.0;
  pF(v[1]) = -0.0;
  pD(v[1]) = DoubleBits(0x7ff8000000000123ull);
  pS(v[2]) = memo.c_str();
  pB(v[2]) = c4_Bytes(memo.data(), static_cast<int>(memo.size()));
  pF(v[2]) = std::nan("");
  pS(v[3]) = "last";
  EXPECT_TRUE(s.Commit());
  return path;
}

TEST(EqualSets, StoringTheValuesThereLeavesTheFileAsItIs) {
  std::string path = WriteAllTypes("equal.mk");
  std::string before = ReadFileBytes(path);
  {
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.View("cells");
    for (int r = 0; r < v.GetSize(); ++r) {
      pS(v[r]) = pS(v[r]);
      pB(v[r]) = pB(v[r]);
      pI(v[r]) = pI(v[r]);
      pL(v[r]) = pL(v[r]);
      pF(v[r]) = pF(v[r]);
      pD(v[r]) = pD(v[r]);
      v.SetAt(r, c4_Row(v[r]));
    }
    ASSERT_TRUE(s.Commit());
  }
  EXPECT_TRUE(before == ReadFileBytes(path));
}

TEST(EqualSets, ValuesEqualInValueButNotInBitsAreStored) {
  struct Case {
    const char* what;
    void (*set)(c4_View&);
    bool (*check)(const c4_View&);
  };
  const Case cases[] = {
      {"0.0 over -0.0 (D)", [](c4_View& v) { pD(v[0]) = 0.0; },
       [](const c4_View& v) { return !std::signbit(pD(v[0])); }},
      {"-0.0 over 0.0 (F)", [](c4_View& v) { pF(v[3]) = -0.0; },
       [](const c4_View& v) { return std::signbit(pF(v[3])); }},
      {"another NaN (D)", [](c4_View& v) { pD(v[1]) = DoubleBits(0x7ff8000000000456ull); },
       [](const c4_View& v) { return BitsOf(pD(v[1])) == 0x7ff8000000000456ull; }},
      {"B item cut at its NUL", [](c4_View& v) { pB(v[0]) = c4_Bytes("a", 1); },
       [](const c4_View& v) { return pB.Get(v[0]).Size() == 1; }},
      {"a memo item one byte shorter", [](c4_View& v) { pS(v[2]) = std::string(19999, 'm').c_str(); },
       [](const c4_View& v) { return std::strlen(pS(v[2])) == 19999; }},
  };
  for (const Case& c : cases) {
    std::string path = WriteAllTypes("unequal.mk");
    std::string before = ReadFileBytes(path);
    {
      c4_Storage s(path.c_str(), 1);
      c4_View v = s.View("cells");
      c.set(v);
      ASSERT_TRUE(s.Commit()) << c.what;
    }
    EXPECT_FALSE(before == ReadFileBytes(path)) << c.what;
    c4_Storage back(path.c_str(), 0);
    EXPECT_TRUE(c.check(back.View("cells"))) << c.what;
  }
}

// Random edits of an S and a B column, checked against a vector of strings
// after every step and against the file after every commit: sets of the
// same and of another size, inserts and removes anywhere, growing and
// emptying the view, items large enough to be memos, B items with NULs.
class StringEdits {
 public:
  explicit StringEdits(const std::string& path) : _path(path), _rng(20261216) {}

  void Run(int steps) {
    Open();
    for (int i = 0; i < 60; ++i)
      Add();
    Commit(true);
    for (int step = 0; step < steps; ++step) {
      Step();
      Check(_v, "step " + std::to_string(step));
      if (::testing::Test::HasFailure()) return;
      if (step % 97 == 96) Commit(step % 3 == 0);
    }
    Commit(true);
  }

 private:
  int Pick(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }

  std::string Text(bool bytes) {
    int kind = Pick(20);
    size_t len = kind == 0 ? 0 : kind == 1 ? 12000 + Pick(9000) : kind == 2 ? 150 + Pick(100) : Pick(12);
    std::string t(len, 'x');
    for (char& c : t)
      c = bytes && Pick(4) == 0 ? '\0' : static_cast<char>('a' + Pick(26));
    return t;
  }

  void Store(int row, const std::string& s, const std::string& b) {
    pS(_v[row]) = s.c_str();
    pB(_v[row]) = c4_Bytes(b.data(), static_cast<int>(b.size()));
    _s[row] = s;
    _b[row] = b;
  }

  void Add() {
    std::string s = Text(false), b = Text(true);
    _v.Add(pS[s.c_str()] + pB[c4_Bytes(b.data(), static_cast<int>(b.size()))]);
    _s.push_back(s);
    _b.push_back(b);
  }

  void Step() {
    int n = static_cast<int>(_s.size());
    int row = n ? Pick(n) : 0;
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2:
        if (n) Store(row, Text(false), Text(true));
        break;
      case 3:
        // Same size, other bytes.
        if (n) {
          std::string s = _s[row], b = _b[row];
          for (char& c : s)
            c = static_cast<char>('a' + Pick(26));
          if (!b.empty()) b[Pick(static_cast<int>(b.size()))] ^= 1;
          Store(row, s, b);
        }
        break;
      case 4:
        if (n) Store(row, _s[row], _b[row]);
        break;
      case 5: {
        // Rows inserted anywhere, the ends included.
        int at = Pick(n + 1), count = 1 + Pick(3);
        std::string s = Text(false), b = Text(true);
        _v.InsertAt(at, pS[s.c_str()] + pB[c4_Bytes(b.data(), static_cast<int>(b.size()))], count);
        _s.insert(_s.begin() + at, count, s);
        _b.insert(_b.begin() + at, count, b);
        break;
      }
      case 6:
        if (n) {
          int count = 1 + Pick(std::min(n - row, 4));
          _v.RemoveAt(row, count);
          _s.erase(_s.begin() + row, _s.begin() + row + count);
          _b.erase(_b.begin() + row, _b.begin() + row + count);
        }
        break;
      case 7:
        // A row added and its cells set again, as rows are filled.
        Add();
        Store(n, Text(false), Text(true));
        break;
      case 8: {
        // Rows past the end, empty until set; empty strings are no values.
        int more = 1 + Pick(5);
        _v.SetSize(n + more);
        _s.resize(n + more);
        _b.resize(n + more);
        if (Pick(2)) Store(n + more - 1, Text(false), Text(true));
        break;
      }
      case 9:
        if (n && Pick(8) == 0) {
          _v.SetSize(Pick(3) ? n / 2 : 0);
          _s.resize(_v.GetSize());
          _b.resize(_v.GetSize());
        }
        break;
      case 10:
        // One cell set over and over: the column drops the items it no
        // longer holds.
        if (n && Pick(10) == 0) {
          for (int k = 0; k < 80; ++k)
            Store(row, std::string(12000 + k, static_cast<char>('a' + k % 26)), Text(true));
        }
        break;
      default: Add(); break;
    }
  }

  void Check(const c4_View& v, const std::string& when) {
    ASSERT_EQ(static_cast<int>(_s.size()), v.GetSize()) << when;
    // Backwards too: rows read out of order find their items another way.
    for (int r = v.GetSize() - 1; r >= 0; r -= 1 + Pick(3))
      ASSERT_EQ(_s[r], std::string(pS(v[r]))) << when << ", row " << r;
    for (int r = 0; r < v.GetSize(); ++r) {
      ASSERT_EQ(_s[r], std::string(pS(v[r]))) << when << ", row " << r;
      c4_Bytes b = pB(v[r]);
      ASSERT_EQ(_b[r], std::string(reinterpret_cast<const char*>(b.Contents()), b.Size())) << when << ", row " << r;
    }
  }

  void Open() {
    _storage.reset(new c4_Storage(_path.c_str(), 1));
    _v = _storage->GetAs("edits[s:S,b:B]");
  }

  // Commits, checks the file, and goes on with the same storage or, with
  // `reopen`, with one that has just read the file.
  void Commit(bool reopen) {
    ASSERT_TRUE(_storage->Commit());
    {
      c4_Storage back(_path.c_str(), 0);
      Check(back.View("edits"), "read back");
    }
    if (reopen) Open();
  }

  std::string _path;
  std::mt19937 _rng;
  std::unique_ptr<c4_Storage> _storage;
  c4_View _v;
  std::vector<std::string> _s, _b;
};

TEST(StringEdits, RandomEditsMatchAPlainModel) { StringEdits(TempPath("edits.mk")).Run(3000); }

}  // namespace
