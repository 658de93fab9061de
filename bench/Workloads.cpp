/*
 * Builds a tree table of 100,000 rows by 18 text columns in a storage file and runs the timed
 * operations on it: appending, filling in place, reading, selecting, sorting, emptying and
 * re-adding, and a series of edits. PrepareCells fills a shared cache of every cell's text, which
 * Cell reads, so those workloads only store text. AppendMadeRows and EditAndCommit instead make
 * texts with MakeCell as they go. The read, select and sort workloads expect a file an append
 * wrote.
 */
#include "bench/Workloads.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "mk4.h"

namespace bench {

namespace {

const char* const kLayout =
    "TreeTable[TreeNum:S,Species:S,Prod:S,StumpDiam:S,Dbhob:S,Tht:S,MerchHt:S,TotCuft:S,GrsCuft:S,NetCuft:S,"
    "GrsBdft:S,NetBdft:S,TwdCubic:S,TwdBdft:S,Cords:S,TwdCords:S,NlogsP:S,NlogsS:S]";
const int kRows = 100000;
const int kCols = 18;
const char* const kNames[kCols] = {"TreeNum",  "Species", "Prod",    "StumpDiam", "Dbhob",   "Tht",
                                   "MerchHt",  "TotCuft", "GrsCuft", "NetCuft",   "GrsBdft", "NetBdft",
                                   "TwdCubic", "TwdBdft", "Cords",   "TwdCords",  "NlogsP",  "NlogsS"};
const char* const kSpecies[] = {"122", "202", "015", "108", "117", "073"};

// Built once on the first call and shared by every workload. PrepareCells calls it, so the
// construction falls outside the timed storing.
const std::vector<c4_StringProp>& Props() {
  static std::vector<c4_StringProp> props = [] {
    std::vector<c4_StringProp> p;
    for (const char* n : kNames)
      p.emplace_back(n);
    return p;
  }();
  return props;
}

// Cell text of row k, column c: tree numbers, species and product codes,
// measurements with one decimal.
std::string MakeCell(int k, int c) {
  char buf[32];
  switch (c) {
    case 0: std::snprintf(buf, sizeof buf, "%d", k + 1); break;
    case 1: return kSpecies[k % 6];
    case 2: return k % 5 < 4 ? "01" : "02";
    // For k = 0 and c = 3: (0 + 314187) % 100000 = 14187, and 14187 / 97.0 = 146.26, giving
    // "146.3". Every value lies between 0 and about 1031.
    default: std::snprintf(buf, sizeof buf, "%.1f", ((k * 7919 + c * 104729) % 100000) / 97.0); break;
  }
  return buf;
}

// Row-major cache of all cell texts at index k * kCols + c. It stays empty until PrepareCells
// fills it.
std::vector<std::string>& Cells() {
  static std::vector<std::string> cells;
  return cells;
}

// PrepareCells must have run first, or the index falls past the end of the empty cache.
const char* Cell(int k, int c) { return Cells()[static_cast<size_t>(k) * kCols + c].c_str(); }

// cell(k, c) gives each text. A fresh c4_Row is filled per tree and added whole, so each Add grows
// the view by one row.
template <typename CellText>
void FillByAdd(c4_View v, CellText cell) {
  const std::vector<c4_StringProp>& p = Props();
  for (int k = 0; k < kRows; ++k) {
    c4_Row row;
    for (int c = 0; c < kCols; ++c)
      p[c](row) = cell(k, c);
    v.Add(row);
  }
}

// Text adds its length, integers and longs their value (negatives wrap in the unsigned sum),
// floats and doubles 1 when nonzero, and bytes their size. Any other type is read as a subview,
// recursively.
unsigned long long ReadView(const c4_View& v) {
  unsigned long long sum = 0;
  int n = v.GetSize();
  for (int c = 0; c < v.NumProperties(); ++c) {
    const c4_Property& p = v.NthProperty(c);
    switch (p.Type()) {
      case 'S': {
        c4_StringProp s(p.Name());
        for (int k = 0; k < n; ++k)
          sum += std::strlen(s(v[k]));
        break;
      }
      case 'I': {
        c4_IntProp i(p.Name());
        for (int k = 0; k < n; ++k)
          sum += static_cast<unsigned long long>(static_cast<t4_i32>(i(v[k])));
        break;
      }
      case 'L': {
        c4_LongProp l(p.Name());
        for (int k = 0; k < n; ++k)
          sum += static_cast<unsigned long long>(static_cast<t4_i64>(l(v[k])));
        break;
      }
      case 'F':
      case 'D': {
        c4_DoubleProp d(p.Name());
        for (int k = 0; k < n; ++k)
          sum += static_cast<unsigned long long>(static_cast<double>(d(v[k])) != 0);
        break;
      }
      case 'B': {
        c4_BytesProp b(p.Name());
        for (int k = 0; k < n; ++k)
          sum += static_cast<c4_Bytes>(b(v[k])).Size();
        break;
      }
      default: {
        c4_ViewProp sub(p.Name());
        for (int k = 0; k < n; ++k)
          sum += ReadView(sub(v[k]));
        break;
      }
    }
  }
  return sum;
}

}  // namespace

void PrepareCells() {
  std::vector<std::string>& cells = Cells();
  // A second call keeps the first cache, so the texts are made once per process.
  if (!cells.empty()) return;
  cells.resize(static_cast<size_t>(kRows) * kCols);
  for (int k = 0; k < kRows; ++k)
    for (int c = 0; c < kCols; ++c)
      cells[static_cast<size_t>(k) * kCols + c] = MakeCell(k, c);
  Props();
}

void AppendAndCommit(const std::string& path) {
  // The old file is removed so the storage starts empty instead of holding earlier rows.
  std::remove(path.c_str());
  c4_Storage s(path.c_str(), 1);
  FillByAdd(s.GetAs(kLayout), Cell);
  s.Commit();
}

void AppendMadeRows(const std::string& path) {
  std::remove(path.c_str());
  c4_Storage s(path.c_str(), 1);
  std::string text;
  // Each made text is kept in `text`, so the returned pointer still points to live characters
  // while the cell is assigned. The next cell overwrites it.
  FillByAdd(s.GetAs(kLayout), [&text](int k, int c) {
    text = MakeCell(k, c);
    return text.c_str();
  });
  s.Commit();
}

void SetSizeFillAndCommit(const std::string& path) {
  std::remove(path.c_str());
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.GetAs(kLayout);
  v.SetSize(kRows);
  const std::vector<c4_StringProp>& p = Props();
  for (int k = 0; k < kRows; ++k)
    for (int c = 0; c < kCols; ++c)
      p[c](v[k]) = Cell(k, c);
  s.Commit();
}

size_t OpenAndReadAll(const std::string& path) {
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.View("TreeTable");
  const std::vector<c4_StringProp>& p = Props();
  size_t total = 0;
  for (int k = 0, n = v.GetSize(); k < n; ++k)
    for (int c = 0; c < kCols; ++c)
      total += std::strlen(p[c](v[k]));
  return total;
}

unsigned long long ReadEveryCell(const std::string& path) {
  c4_Storage s(path.c_str(), 0);
  unsigned long long sum = 0;
  for (int i = 0; i < s.NumProperties(); ++i)
    sum += ReadView(s.View(s.NthProperty(i).Name()));
  return sum;
}

int OpenAndSelect(const std::string& path) {
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.View("TreeTable");
  const std::vector<c4_StringProp>& p = Props();
  // A row matches only when both conditions hold. On an AppendAndCommit file that means k % 6 == 0
  // and k % 5 < 4, which is 4 rows in every 30 (k mod 30 of 0, 6, 12, 18). The 3,333 full cycles
  // give 13,332 rows and the last ten rows add 2, for 13,334.
  return v.Select(p[1]["122"] + p[2]["01"]).GetSize();
}

int OpenAndSort(const std::string& path, int column) {
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.View("TreeTable");
  return v.SortOn(Props()[column]).GetSize();
}

void EmptyAndReAdd(const std::string& path) {
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.View("TreeTable");
  // The copy holds the rows that are re-added after v is emptied and that emptying is committed.
  c4_View copy = v.Duplicate();
  v.SetSize(0);
  s.Commit();
  for (int k = 0, n = copy.GetSize(); k < n; ++k)
    v.Add(copy[k]);
  s.Commit();
}

// On the 100,000 x 18 tree table written by AppendMadeRows, seven commits:
//  1. cells changed: in every 10th row, columns 3 to 13 get the text of row
//     k + 1 of their column (mostly another size), column 0 "T<k>";
//  2. rows added: 1,000 rows inserted at row 50,000 (copies of row 10),
//     1,000 added at the end (made texts);
//  3. rows removed: 1,000 rows at row 20,000, 500 at row 70,000, the last 10;
//  4. a view added: StandTable[Stand:S,Acres:F,Trees:I] of 20,000 rows;
//  5. two columns added to the tree table, Remarks:S and Grade:I, set in
//     every 4th row ("check <k>", k % 7);
//  6. the tree table emptied;
//  7. the tree table refilled with the 100,000 made rows by Add.
void EditAndCommit(const std::string& path) {
  c4_Storage s(path.c_str(), 1);
  c4_View v = s.View("TreeTable");
  const std::vector<c4_StringProp>& p = Props();
  int n = v.GetSize();
  char buf[32];
  for (int k = 0; k < n; k += 10) {
    std::snprintf(buf, sizeof buf, "T%d", k);
    p[0](v[k]) = buf;
    for (int c = 3; c <= 13; ++c)
      p[c](v[k]) = MakeCell(k + 1, c).c_str();
  }
  s.Commit();

  // Row 10 was changed in step 1, so the 1,000 inserted copies carry "T10" and its new
  // measurements.
  c4_Row copy = v[10];
  v.InsertAt(50000, copy, 1000);
  std::string text;
  for (int k = 0; k < 1000; ++k) {
    c4_Row row;
    for (int c = 0; c < kCols; ++c) {
      // These are the texts of rows 100,000 to 100,999, past the made table, so tree numbers run
      // "100001" to "101000".
      text = MakeCell(kRows + k, c);
      p[c](row) = text.c_str();
    }
    v.Add(row);
  }
  s.Commit();

  // After step 2 the table has 102,000 rows. The second index counts after the first removal, and
  // the three removals leave 100,490 rows.
  v.RemoveAt(20000, 1000);
  v.RemoveAt(70000, 500);
  v.RemoveAt(v.GetSize() - 10, 10);
  s.Commit();

  c4_View stands = s.GetAs("StandTable[Stand:S,Acres:F,Trees:I]");
  c4_StringProp pStand("Stand");
  c4_FloatProp pAcres("Acres");
  c4_IntProp pTrees("Trees");
  for (int k = 0; k < 20000; ++k) {
    std::snprintf(buf, sizeof buf, "S%05d", k);
    stands.Add(pStand[buf] + pAcres[static_cast<float>(k % 400) / 4.0f] + pTrees[k * 13 % 5000]);
  }
  s.Commit();

  // This is kLayout without its closing ']' plus two columns, so GetAs reshapes the stored tree
  // table to 20 columns.
  v = s.GetAs((std::string(kLayout).substr(0, std::strlen(kLayout) - 1) + ",Remarks:S,Grade:I]").c_str());
  c4_StringProp pRemarks("Remarks");
  c4_IntProp pGrade("Grade");
  for (int k = 0, m = v.GetSize(); k < m; k += 4) {
    std::snprintf(buf, sizeof buf, "check %d", k);
    pRemarks(v[k]) = buf;
    pGrade(v[k]) = k % 7;
  }
  s.Commit();

  v.SetSize(0);
  s.Commit();

  // v now has the 20-column layout, but FillByAdd sets only the 18 Props columns of each new row.
  FillByAdd(v, [&text](int k, int c) {
    text = MakeCell(k, c);
    return text.c_str();
  });
  s.Commit();
}

long FileSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fclose(f);
  return n;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  std::FILE* out = in ? std::fopen(to.c_str(), "wb") : nullptr;
  bool ok = out != nullptr;
  char buf[1 << 16];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0)
    ok = std::fwrite(buf, 1, n, out) == n;
  if (in) std::fclose(in);
  // Buffered writes complete at fclose, so its failure also fails the copy.
  if (out && std::fclose(out) != 0) ok = false;
  return ok;
}

}  // namespace bench
