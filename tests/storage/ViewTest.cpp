// Queries and derived views: comparison and sort rules, writes through
// derived views, index mapping through chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/storage/Dump.h"

namespace {

c4_StringProp pName("name"), pCity("city");
c4_IntProp pAge("age");

// Builds five rows whose names and cities differ only by letter case, plus one row with an empty
// city, so that the tests can check case folding; each age is parsed from its text with std::stoi.
c4_View People() {
  c4_View v;
  const char* rows[][3] = {{"bob", "Oslo", "30"},
                           {"Alice", "oslo", "25"},
                           {"carl", "Bergen", "30"},
                           {"alice", "OSLO", "40"},
                           {"dave", "", "30"}};
  for (auto& r : rows)
    v.Add(pName[r[0]] + pCity[r[1]] + pAge[std::stoi(r[2])]);
  return v;
}

// Reads the name of each row in view order, so comparing the result with an expected vector checks
// both membership and order.
std::vector<std::string> Names(const c4_View& v) {
  std::vector<std::string> out;
  for (int i = 0; i < v.GetSize(); ++i)
    out.push_back((const char*)pName(v[i]));
  return out;
}

TEST(Compare, StringsFoldAsciiCaseOnly) {
  c4_View v;
  for (const char* s : {"ab", "a b", "a", "", "_x", "[y", "B", "10", "9", "\xe9", "\xc9"})
    v.Add(pName[s]);
  c4_View sorted = v.SortOn(pName);
  // Letters fold to lower case before comparing, so "B" lands after "ab", and "[y" and "_x" come
  // before every letter; digits compare byte by byte, so "10" precedes "9"; bytes 0xC9 and 0xE9 do
  // not fold and keep their byte order.
  EXPECT_EQ((std::vector<std::string>{"", "10", "9", "[y", "_x", "a", "a b", "ab", "B", "\xc9", "\xe9"}),
            Names(sorted));
  // Only one row matches because bytes above ASCII are not folded; the next line shows that "b"
  // does match "B".
  EXPECT_EQ(1, v.Select(pName["\xe9"]).GetSize());
  EXPECT_EQ(1, v.Select(pName["b"]).GetSize());
}

TEST(Find, MatchesEqualValuesFromStartRow) {
  c4_View v = People();
  EXPECT_EQ(1, v.Find(pName["ALICE"]));
  // The search starts at row 2, which skips "Alice" at row 1 and finds "alice" at row 3.
  EXPECT_EQ(3, v.Find(pName["alice"], 2));
  // A prefix is not a match, because whole values are compared.
  EXPECT_EQ(-1, v.Find(pName["ali"]));
  EXPECT_EQ(3, v.Find(pName["alice"] + pAge[40]));
  // An empty row has no criteria, so the first row matches.
  EXPECT_EQ(0, v.Find(c4_Row()));
  // A property the view lacks holds the default in every row.
  c4_StringProp pZip("zip");
  EXPECT_EQ(0, v.Find(pZip[""]));
  EXPECT_EQ(-1, v.Find(pZip["1234"]));
}

TEST(Select, AllCriteriaWithoutRegardToCaseInOrder) {
  c4_View v = People();
  c4_View s = v.Select(pCity["OSLO"]);
  // The matching rows keep their base order (rows 0, 1 and 3), whatever the case of their city.
  EXPECT_EQ((std::vector<std::string>{"bob", "Alice", "alice"}), Names(s));
  EXPECT_EQ((std::vector<std::string>{"bob"}), Names(v.Select(pCity["oslo"] + pAge[30])));
  EXPECT_EQ(0, v.Select(pName["nobody"]).GetSize());
  EXPECT_EQ(nullptr, s.Description());
}

TEST(SelectRange, BoundsAreInclusive) {
  c4_View v = People();
  // "bob" falls outside the range because it sorts after "b", so only the two Alices lie between
  // "a" and "b" inclusive.
  EXPECT_EQ((std::vector<std::string>{"Alice", "alice"}), Names(v.SelectRange(pName["a"], pName["b"])));
  EXPECT_EQ((std::vector<std::string>{"bob", "carl", "dave"}), Names(v.SelectRange(pAge[30], pAge[30])));
}

TEST(SortOn, TiesGoByRemainingColumnsThenRowAndKeysComeFirst) {
  c4_View v;
  v.Add(pName["zed"] + pCity["OSLO"]);
  v.Add(pName["amy"] + pCity["oslo"]);
  v.Add(pName["kim"] + pCity["Oslo"]);
  v.Add(pName["amy"] + pCity["Bergen"]);
  v.Add(pName["amy"] + pCity["OSLO"]);
  // Folded, the cities are bergen and then four rows of oslo; these are tied on the key, so names
  // break the tie (amy, amy, kim, zed), and the two amy rows, which are equal in every column,
  // stay in base order 1 then 4.
  c4_View s = v.SortOn(pCity);
  EXPECT_EQ((std::vector<std::string>{"amy", "amy", "amy", "kim", "zed"}), Names(s));
  EXPECT_EQ(3, v.GetIndexOf(s[0]));  // Bergen first
  EXPECT_EQ(1, v.GetIndexOf(s[1]));  // equal rows keep their order
  EXPECT_EQ(4, v.GetIndexOf(s[2]));
  EXPECT_STREQ("city", s.NthProperty(0).Name());
  EXPECT_STREQ("name", s.NthProperty(1).Name());
}

TEST(SortOn, ReverseOnlyTurnsTheNamedKeys) {
  c4_View v = People();
  // Age descends, but name still ascends: alice (40), then bob, carl and dave (30), then Alice
  // (25).
  c4_View s = v.SortOnReverse((pAge, pName), pAge);
  EXPECT_EQ((std::vector<std::string>{"alice", "bob", "carl", "dave", "Alice"}), Names(s));
  // Sort uses every column in order: "Alice" and "alice" tie on name and city, so age 25 puts
  // "Alice" before age 40.
  EXPECT_EQ((std::vector<std::string>{"Alice", "alice", "bob", "carl", "dave"}), Names(v.Sort()));
}

TEST(Derived, WritesThroughSelectAndSortReachTheBaseRows) {
  c4_View v = People();
  c4_View s = v.Select(pCity["oslo"]);
  // The selection holds base rows 0, 1 and 3, so s[1] is base row 1.
  pAge(s[1]) = 26;
  EXPECT_EQ(26, (t4_i32)pAge(v[1]));
  c4_View sorted = v.SortOn(pName);
  pCity(sorted[0]) = "Tromso";  // "Alice" sorts first
  EXPECT_STREQ("Tromso", pCity(v[1]));
  // sorted[4] is dave, base row 4.
  sorted[4] = pName["erin"];  // a whole row: other properties reset
  EXPECT_STREQ("erin", pName(v[4]));
  EXPECT_STREQ("", pCity(v[4]));
  EXPECT_EQ(0, (t4_i32)pAge(v[4]));
}

TEST(Derived, ProjectShowsAndWritesTheBaseColumns) {
  c4_View v = People();
  c4_View p = v.Project(pCity);
  ASSERT_EQ(1, p.NumProperties());
  EXPECT_EQ(5, p.GetSize());
  pCity(p[2]) = "Stavanger";
  EXPECT_STREQ("Stavanger", pCity(v[2]));
  // Properties hidden by the projection are still written to the base row.
  pAge(p[2]) = 31;
  EXPECT_EQ(31, (t4_i32)pAge(v[2]));
  // Adding through the projection appends a row to the base view.
  p.Add(pCity["Molde"]);
  EXPECT_EQ(6, v.GetSize());
  EXPECT_STREQ("Molde", pCity(v[5]));
}

TEST(Derived, GetIndexOfMapsThroughChains) {
  c4_View v = People();
  // mid holds base rows 0, 2 and 4, the rows with age 30.
  c4_View mid = v.Select(pAge[30]);
  c4_View chain = mid.SortOn(pName).Project(pName);
  ASSERT_EQ(3, chain.GetSize());
  EXPECT_EQ((std::vector<std::string>{"bob", "carl", "dave"}), Names(chain));
  // The index passes back through the projection, the sort and the selection: bob is base row 0
  // and dave is base row 4.
  EXPECT_EQ(0, v.GetIndexOf(chain[0]));
  EXPECT_EQ(4, v.GetIndexOf(chain[2]));
  EXPECT_EQ(-1, People().GetIndexOf(chain[0]));  // not derived from that view
  EXPECT_EQ(2, v.GetIndexOf(v[2]));
  // Writing one level up through the mapped row.
  int row = mid.GetIndexOf(chain[1]);
  pName(mid[row]) = "CARL";
  EXPECT_STREQ("CARL", pName(v[2]));
}

TEST(Derived, SurvivesChangesToItsBase) {
  c4_Storage s;
  c4_View v = s.GetAs("people[name:S,city:S,age:I]");
  v.Add(pName["ann"] + pCity["Oslo"] + pAge[3]);
  v.Add(pName["bob"] + pCity["Oslo"] + pAge[4]);
  c4_View sel = v.Select(pCity["oslo"]);
  // Restructuring the storage leaves the view with only the age column, so name reads as empty
  // through the selection.
  s.GetAs("people[age:I]");  // name and city leave the base
  v.RemoveAt(0);             // and a row goes
  // The selection keeps its two entries after the removal; entry 0 now reaches bob, and entry 1
  // points past the single remaining base row.
  ASSERT_EQ(2, sel.GetSize());
  EXPECT_STREQ("", pName(sel[0]));
  EXPECT_EQ(4, (t4_i32)pAge(sel[0]));
  EXPECT_EQ(0, (t4_i32)pAge(sel[1]));  // the row behind it is gone
  pAge(sel[1]) = 9;                    // and writing to it changes nothing
  EXPECT_EQ(1, v.GetSize());
  // An index beyond the properties gives a property with an empty name.
  EXPECT_STREQ("", sel.NthProperty(7).Name());
}

TEST(GroupBy, OneRowPerKeyWithTheRestInSubviews) {
  c4_View v = People();
  c4_ViewProp pGroup("group");
  // Grouping on city folds case, which gives three keys: "", Bergen and the oslo group; keys
  // appear in sorted order.
  c4_View g = v.GroupBy(pCity, pGroup);
  ASSERT_EQ(3, g.GetSize());
  EXPECT_STREQ("", pCity(g[0]));
  EXPECT_STREQ("Bergen", pCity(g[1]));
  EXPECT_STREQ("oslo", pCity(g[2]));  // first of the group in sorted order
  c4_View oslo = pGroup(g[2]);
  ASSERT_EQ(3, oslo.GetSize());
  // The subview holds the non-key columns, sorted: the tie between "Alice" and "alice" is broken
  // by age.
  EXPECT_EQ((std::vector<std::string>{"Alice", "alice", "bob"}), Names(oslo));
  EXPECT_EQ(-1, oslo.FindPropIndexByName("city"));
  c4_IntProp pCount("count");
  c4_View counts = v.Counts(pCity, pCount);
  EXPECT_EQ(3, (t4_i32)pCount(counts[2]));
}

TEST(Unique, DistinctRowsWithoutRegardToCase) {
  c4_View v;
  for (const char* s : {"Oslo", "bergen", "oslo", "OSLO", "Bergen", "Aas"})
    v.Add(pCity[s]);
  c4_View u = v.Unique();
  ASSERT_EQ(3, u.GetSize());
  EXPECT_STREQ("Aas", pCity(u[0]));
  // "bergen" (row 1) comes before "Bergen" (row 4) and is kept as the one representative.
  EXPECT_STREQ("bergen", pCity(u[1]));
  EXPECT_STREQ("Oslo", pCity(u[2]));
  EXPECT_EQ(3, People().Project(pCity).Unique().GetSize());
  // The cities alone fold to 3 distinct values, but with age added all 5 rows differ.
  EXPECT_EQ(5, People().Project((pCity, pAge)).Unique().GetSize());
}

TEST(Rows, AddInsertRemoveAndCopies) {
  c4_View v = People();
  v.InsertAt(1, pName["x"], 2);
  EXPECT_EQ((std::vector<std::string>{"bob", "x", "x", "Alice", "carl", "alice", "dave"}), Names(v));
  v.RemoveAt(1, 2);
  // Clone copies the structure only, not the rows.
  c4_View copy = v.Clone();
  EXPECT_EQ(0, copy.GetSize());
  EXPECT_EQ(3, copy.NumProperties());
  copy.InsertAt(0, v);
  copy.InsertAt(0, v);
  EXPECT_EQ(10, copy.GetSize());
  c4_View dup = v.Duplicate();
  pName(dup[0]) = "changed";
  EXPECT_STREQ("bob", pName(v[0]));
  EXPECT_EQ(nullptr, dup.Description());
  // The five rows are copied as they stood before the insert: the result is bob, Alice, bob,
  // Alice, carl and so on, so v[4] is carl.
  v.InsertAt(2, v);  // a view into itself
  EXPECT_EQ(10, v.GetSize());
  EXPECT_STREQ("carl", pName(v[4]));
}

TEST(Rows, PropertiesByNameWithoutRegardToCase) {
  c4_View v = People();
  EXPECT_EQ(1, v.FindPropIndexByName("CITY"));
  EXPECT_EQ(-1, v.FindPropIndexByName("zip"));
  // "City" matches the existing column without regard to case, so it returns index 1 and adds
  // nothing.
  EXPECT_EQ(1, v.AddProperty(c4_StringProp("City")));
  // A new property is appended at index 3, and existing rows read its default of 0.0.
  EXPECT_EQ(3, v.AddProperty(c4_DoubleProp("score")));
  c4_DoubleProp pScore("score");
  EXPECT_EQ(0.0, (double)pScore(v[0]));
  c4_StringProp pUpper("NAME");
  EXPECT_STREQ("bob", pUpper(v[0]));
  // Reading a property the view lacks gives the default and adds nothing.
  EXPECT_STREQ("", c4_StringProp("zip")(v[0]));
  EXPECT_EQ(4, v.NumProperties());
}

// A text cell goes into its property's column, also once the columns
// moved from where it was last found, into a column of another type
// (converted), and nowhere for a row past the last.
TEST(Rows, TextWritesFindTheirColumnWhenTheColumnsChange) {
  c4_Storage s;
  c4_View v = s.GetAs("v[name:S,city:S,age:I]");
  v.Add(pName["bob"] + pCity["oslo"] + pAge[7]);
  pName(v[0]) = "ann";
  pCity(v[0]) = "rome";
  // The reopened view puts name at index 2, so writes must look the column up again.
  v = s.GetAs("v[age:I,city:S,name:S]");
  pName(v[0]) = "cat";
  pCity(v[0]) = "kiev";
  // The text "42" written into the integer column age is converted to 42.
  c4_StringProp("age")(v[0]) = "42";
  // Row 1 does not exist, so this write has no effect and the size stays 1.
  pName(v[1]) = "nobody";
  EXPECT_STREQ("cat", pName(v[0]));
  EXPECT_STREQ("kiev", pCity(v[0]));
  EXPECT_EQ(42, (t4_i32)pAge(v[0]));
  EXPECT_EQ(1, v.GetSize());
  EXPECT_EQ(2, v.FindPropIndexByName("name"));
}

TEST(Rows, RowValuesJoinAndReassign) {
  c4_Row r = pName["ann"] + pAge[7];
  // Rows are values: changing r2 leaves r at 7.
  c4_Row r2 = r;
  pAge(r2) = 8;
  EXPECT_EQ(7, (t4_i32)pAge(r));
  c4_View v;
  v.Add(r);
  v.Add(r2);
  v[0] = v[1];
  EXPECT_EQ(8, (t4_i32)pAge(v[0]));
  // A cursor taken from a row reference reads that row when dereferenced.
  c4_Cursor c = &v[1];
  EXPECT_STREQ("ann", pName(*c));
}

TEST(Rows, ValuesConvertBetweenPropertyTypes) {
  c4_View v;
  c4_FloatProp pF("f");
  c4_LongProp pL("l");
  // A float property stores single precision, so 0.1 reads back as the widened 0.1f rather than
  // 0.1.
  v.Add(pF[0.1] + pL[t4_i64(1) << 40]);
  EXPECT_EQ(static_cast<double>(0.1f), (double)pF(v[0]));
  EXPECT_EQ(t4_i64(1) << 40, (t4_i64)pL(v[0]));
  c4_StringProp pLasText("l");
  // Read as a string, the long column gives the decimal text of 2^40.
  EXPECT_STREQ("1099511627776", pLasText(v[0]));
}

}  // namespace
