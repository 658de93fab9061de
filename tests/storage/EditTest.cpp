// Editing stored columns: sets that change nothing, and the string columns'
// edits against a plain model, committed and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

}  // namespace
