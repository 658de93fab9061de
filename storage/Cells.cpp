#include "Cells.h"

#include <cstring>

#include "Text.h"

namespace mk {

namespace {

// Three-way result built from operator< alone, giving -1, 0 or 1, so any type with only < works.
template <typename T>
int Order(T x, T y) {
  return x < y ? -1 : (y < x ? 1 : 0);
}

// Doubles in a total order so that sorting never meets an inconsistent
// comparison: NaN after every number.
int OrderReal(double x, double y) {
  bool nx = x != x, ny = y != y;
  if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
  return Order(x, y);
}

// Bytes compare by memcmp over the shorter length, then the shorter comes first. "ab" against
// "abc" is equal over 2 bytes, then 2 < 3 gives -1. memcmp is skipped when either side is empty.
int OrderBytes(Bytes x, Bytes y) {
  size_t n = x.size < y.size ? x.size : y.size;
  int c = n ? std::memcmp(x.data, y.data, n) : 0;
  if (c) return c < 0 ? -1 : 1;
  return Order(x.size, y.size);
}

// Declared ahead because it and CompareCells call each other for nested subviews.
int OrderViews(const c4_View& x, const c4_View& y);

}  // namespace

// S text is parsed by TextToInt; B and subview columns read as 0.
int64_t ReadInt(const c4_Sequence& s, int row, int col) {
  switch (s.Prop(col).Type()) {
    case 'I':
    case 'L': return s.GetInt(row, col);
    case 'F':
    case 'D': return RealToInt(s.GetReal(row, col));
    case 'S': {
      Bytes b = s.GetBytes(row, col);
      return TextToInt(b.data, b.size);
    }
    default: return 0;
  }
}

double ReadReal(const c4_Sequence& s, int row, int col) {
  switch (s.Prop(col).Type()) {
    case 'I':
    case 'L': return static_cast<double>(s.GetInt(row, col));
    case 'F':
    case 'D': return s.GetReal(row, col);
    case 'S': {
      Bytes b = s.GetBytes(row, col);
      return TextToReal(b.data, b.size);
    }
    default: return 0.0;
  }
}

// S and B cells come back as stored. Numbers are formatted into scratch, so the result stays valid
// only while scratch is unchanged. Subview columns give empty text.
Bytes ReadBytes(const c4_Sequence& s, int row, int col, std::string& scratch) {
  switch (s.Prop(col).Type()) {
    case 'S':
    case 'B': return s.GetBytes(row, col);
    case 'I':
    case 'L': scratch = IntToText(s.GetInt(row, col)); break;
    case 'F':
    case 'D': scratch = RealToText(s.GetReal(row, col)); break;
    default: return {kEmpty, 0};
  }
  return {scratch.c_str(), scratch.size()};
}

void WriteInt(c4_Sequence& s, int row, int col, int64_t v) {
  switch (s.Prop(col).Type()) {
    case 'I': s.SetInt(row, col, ToInt32(v)); break;
    case 'L': s.SetInt(row, col, v); break;
    case 'F':
    case 'D': s.SetReal(row, col, static_cast<double>(v)); break;
    case 'S': {
      std::string text = IntToText(v);
      s.SetBytes(row, col, text.data(), text.size());
      break;
    }
    // Writes to B and subview columns are ignored here; WriteBytes handles B.
    default: break;
  }
}

void WriteReal(c4_Sequence& s, int row, int col, double v) {
  switch (s.Prop(col).Type()) {
    case 'I': s.SetInt(row, col, ToInt32(RealToInt(v))); break;
    case 'L': s.SetInt(row, col, RealToInt(v)); break;
    case 'F':
    case 'D': s.SetReal(row, col, v); break;
    case 'S': {
      std::string text = RealToText(v);
      s.SetBytes(row, col, text.data(), text.size());
      break;
    }
    default: break;
  }
}

void WriteBytes(c4_Sequence& s, int row, int col, const char* data, size_t size) {
  switch (s.Prop(col).Type()) {
    case 'S': {
      // Strings end at their first NUL, as C strings do.
      const void* nul = size ? std::memchr(data, 0, size) : nullptr;
      if (nul) size = static_cast<size_t>(static_cast<const char*>(nul) - data);
      s.SetBytes(row, col, data, size);
      break;
    }
    case 'B': s.SetBytes(row, col, data, size); break;
    case 'I':
    case 'L': WriteInt(s, row, col, TextToInt(data, size)); break;
    case 'F':
    case 'D': WriteReal(s, row, col, TextToReal(data, size)); break;
    default: break;
  }
}

void CopyCell(const c4_Sequence& src, int srow, int scol, c4_Sequence& dst, int drow, int dcol) {
  char st = src.Prop(scol).Type(), dt = dst.Prop(dcol).Type();
  // When the types match, values are stored directly and never pass through text.
  if (st == dt) {
    switch (st) {
      case 'I':
      case 'L': dst.SetInt(drow, dcol, src.GetInt(srow, scol)); return;
      case 'F':
      case 'D': dst.SetReal(drow, dcol, src.GetReal(srow, scol)); return;
      case 'S':
      case 'B': {
        Bytes b = src.GetBytes(srow, scol);
        if (&src == &dst) {
          // Storing may move the column's values, the source among them.
          std::string copy(b.data, b.size);
          dst.SetBytes(drow, dcol, copy.data(), copy.size());
        } else {
          dst.SetBytes(drow, dcol, b.data, b.size);
        }
        return;
      }
      default: dst.SetView(drow, dcol, src.GetView(srow, scol)); return;
    }
  }
  // Mixed types convert through the Write functions. Bytes are copied out first, as in the
  // same-type case.
  switch (st) {
    case 'I':
    case 'L': WriteInt(dst, drow, dcol, src.GetInt(srow, scol)); break;
    case 'F':
    case 'D': WriteReal(dst, drow, dcol, src.GetReal(srow, scol)); break;
    case 'S':
    case 'B': {
      Bytes b = src.GetBytes(srow, scol);
      std::string copy(b.data, b.size);
      WriteBytes(dst, drow, dcol, copy.data(), copy.size());
      break;
    }
    default: break;
  }
}

// Entry c is dst's column for src column c, matched by property id. It is -1 where dst has no such
// column and addMissing is false.
static std::vector<int> MatchColumns(const c4_Sequence& src, c4_Sequence& dst, bool addMissing) {
  std::vector<int> map(src.NumProps(), -1);
  for (int c = 0; c < src.NumProps(); ++c) {
    int d = dst.ColumnOf(src.Prop(c).GetId());
    if (d < 0 && addMissing) d = dst.AddColumn(src.Prop(c));
    map[c] = d;
  }
  return map;
}

void CopyRows(const c4_Sequence& src, int from, int count, c4_Sequence& dst, int at, bool addMissing) {
  if (count <= 0) return;
  std::vector<int> map = MatchColumns(src, dst, addMissing);
  // The whole block of rows is inserted once, then filled column by column. Columns of dst with no
  // match keep whatever the insert gave the new rows.
  dst.InsertRows(at, count);
  for (int c = 0; c < src.NumProps(); ++c) {
    if (map[c] < 0) continue;
    for (int i = 0; i < count; ++i)
      CopyCell(src, from + i, c, dst, at + i, map[c]);
  }
}

void AssignRow(const c4_Sequence& src, int srow, c4_Sequence& dst, int drow) {
  std::vector<int> map = MatchColumns(src, dst, true);
  // Sized after MatchColumns, which may have added columns to dst, so the added columns are
  // counted too.
  std::vector<bool> set(dst.NumProps(), false);
  for (int c = 0; c < src.NumProps(); ++c) {
    if (map[c] < 0) continue;
    CopyCell(src, srow, c, dst, drow, map[c]);
    set[map[c]] = true;
  }
  // Columns that src lacks get 0, 0.0, empty bytes or an empty subview: the values
  // CompareWithDefault treats as equal to the default.
  for (int d = 0; d < dst.NumProps(); ++d) {
    if (set[d]) continue;
    switch (dst.Prop(d).Type()) {
      case 'I':
      case 'L': dst.SetInt(drow, d, 0); break;
      case 'F':
      case 'D': dst.SetReal(drow, d, 0.0); break;
      case 'S':
      case 'B': dst.SetBytes(drow, d, "", 0); break;
      default: dst.SetView(drow, d, c4_View()); break;
    }
  }
}

int CompareCells(const c4_Sequence& a, int arow, int acol, const c4_Sequence& b, int brow, int bcol) {
  char at = a.Prop(acol).Type(), bt = b.Prop(bcol).Type();
  if (at != bt) {
    // Mixed types compare in the first column's type.
    std::string scratch;
    switch (at) {
      case 'I':
      case 'L': return Order(a.GetInt(arow, acol), ReadInt(b, brow, bcol));
      case 'F':
      case 'D': return OrderReal(a.GetReal(arow, acol), ReadReal(b, brow, bcol));
      // S compares through the data pointers alone, so text ends at its first NUL. When b is
      // numeric, scratch holds its formatted text until the call returns.
      case 'S': return CompareTextNoCase(a.GetBytes(arow, acol).data, ReadBytes(b, brow, bcol, scratch).data);
      case 'B': return OrderBytes(a.GetBytes(arow, acol), ReadBytes(b, brow, bcol, scratch));
      default: return 0;
    }
  }
  switch (at) {
    case 'I':
    case 'L': return Order(a.GetInt(arow, acol), b.GetInt(brow, bcol));
    case 'F':
    case 'D': return OrderReal(a.GetReal(arow, acol), b.GetReal(brow, bcol));
    case 'S': return CompareTextNoCase(a.GetBytes(arow, acol).data, b.GetBytes(brow, bcol).data);
    case 'B': return OrderBytes(a.GetBytes(arow, acol), b.GetBytes(brow, bcol));
    default: return OrderViews(a.GetView(arow, acol), b.GetView(brow, bcol));
  }
}

int CompareWithDefault(const c4_Sequence& a, int row, int col) {
  switch (a.Prop(col).Type()) {
    case 'I':
    case 'L': return Order<int64_t>(a.GetInt(row, col), 0);
    case 'F':
    case 'D': return OrderReal(a.GetReal(row, col), 0.0);
    case 'S':
    // Any non-empty bytes order after the empty default; empty bytes equal it.
    case 'B': return a.GetBytes(row, col).size ? 1 : 0;
    default: return a.GetView(row, col).GetSize() ? 1 : 0;
  }
}

namespace {

// Compares rows in order, each across x's columns; a column that y lacks compares x's cell with
// its default. The first difference decides. If all shared rows are equal, the view with fewer
// rows comes first: 2 rows against 3 gives -1. A view without a sequence counts as 0 rows.
int OrderViews(const c4_View& x, const c4_View& y) {
  c4_Sequence* sx = x.Seq();
  c4_Sequence* sy = y.Seq();
  int nx = sx ? sx->NumRows() : 0, ny = sy ? sy->NumRows() : 0;
  for (int r = 0; r < nx && r < ny; ++r) {
    for (int c = 0; c < sx->NumProps(); ++c) {
      int d = sy->ColumnOf(sx->Prop(c).GetId());
      int o = d < 0 ? CompareWithDefault(*sx, r, c) : CompareCells(*sx, r, c, *sy, r, d);
      if (o) return o;
    }
  }
  return Order(nx, ny);
}

}  // namespace

}  // namespace mk
