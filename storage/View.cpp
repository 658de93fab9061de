/*
 * Implements the view operations declared in mk4.h over counted row sequences: each c4_View handle
 * holds one sequence and adds or drops a reference to it as handles are copied, reset and
 * destroyed. Edits go straight to the sequence. Sort, Select, SelectRange, Project, ProjectWithout
 * and Unique return an mk::Derived over this view, built from a list of row indices and a list of
 * columns. GroupBy and Counts instead build new tables that copy cells. Sorting and grouping share
 * SortedRows, which orders row indices by the key columns and then by the rest, and ForEachGroup,
 * which needs that order so that equal keys sit next to each other.
 */
#include <algorithm>
#include <numeric>

#include "Cells.h"
#include "Derived.h"
#include "Table.h"
#include "mk4.h"

using mk::Field;

namespace {

// A table with no columns, so that a default-constructed view, or one given a null sequence, still
// has a sequence to count references on and to ask for rows.
c4_Sequence* EmptyTable() { return new mk::Table({}, false); }

// Column descriptions of `s` in column order, with the nested fields of each V column attached, so
// a table built from them has the same structure (used by Clone, GroupBy and Counts).
std::vector<Field> FieldsOf(const c4_Sequence& s) {
  std::vector<Field> out;
  for (int c = 0; c < s.NumProps(); ++c) {
    Field f = mk::FieldFor(s.Prop(c));
    if (f.type == 'V') f.subs = s.SubFieldsOf(c);
    out.push_back(std::move(f));
  }
  return out;
}

// Columns of `s` named by the properties of `props`, in that order.
std::vector<int> ColumnsNamed(const c4_Sequence& s, const c4_View& props) {
  std::vector<int> cols;
  for (int i = 0; i < props.NumProperties(); ++i) {
    int c = s.ColumnOf(props.NthProperty(i).GetId());
    // Properties the view lacks are skipped and a column named twice is kept once: keys (b, x, b)
    // over columns (a, b) give {1}.
    if (c >= 0 && std::find(cols.begin(), cols.end(), c) == cols.end()) cols.push_back(c);
  }
  return cols;
}

std::vector<int> AllColumns(const c4_Sequence& s) {
  std::vector<int> cols(s.NumProps());
  std::iota(cols.begin(), cols.end(), 0);
  return cols;
}

// Comparisons of whole columns for sorting: text cells are looked up once
// per column (on first need), not on every comparison.
class SortColumns {
 public:
  SortColumns(const c4_Sequence& s, std::vector<int> cols) : _s(s), _cols(std::move(cols)), _text(_cols.size()) {}

  int Compare(int a, int b, size_t i) {
    // Non-text columns go to CompareCells on every call; S columns compare with ASCII letters
    // folded, so "apple" and "Apple" tie here and the next column decides.
    if (_s.Prop(_cols[i]).Type() != 'S') return mk::CompareCells(_s, a, _cols[i], _s, b, _cols[i]);
    std::vector<const char*>& t = _text[i];
    // The cache holds pointers taken from the cells of every row at once, so the rows must stay
    // unchanged while this object compares them.
    if (t.empty()) {
      t.resize(_s.NumRows());
      for (int r = 0; r < _s.NumRows(); ++r)
        t[r] = _s.GetBytes(r, _cols[i]).data;
    }
    // `a` and `b` are row numbers of the sequence, which index the cache directly.
    return mk::CompareTextNoCase(t[a], t[b]);
  }

  size_t Count() const { return _cols.size(); }
  const std::vector<int>& Columns() const { return _cols; }

 private:
  const c4_Sequence& _s;
  std::vector<int> _cols;
  std::vector<std::vector<const char*>> _text;
};

// Row order for the sorts: the keys, then every other column in order,
// then the original position.
std::vector<int> SortedRows(const c4_Sequence& s, const std::vector<int>& keys, const std::vector<bool>& down,
                            std::vector<int>* order) {
  // Example: keys {2} over four columns give cols {2, 0, 1, 3}; this full list is handed back
  // through `order`.
  std::vector<int> cols = keys;
  for (int c = 0; c < s.NumProps(); ++c)
    if (std::find(keys.begin(), keys.end(), c) == keys.end()) cols.push_back(c);
  SortColumns columns(s, cols);
  std::vector<int> rows(s.NumRows());
  std::iota(rows.begin(), rows.end(), 0);
  // stable_sort keeps rows that tie on every column in their original order, which gives the final
  // tiebreak described above.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    for (size_t i = 0; i < columns.Count(); ++i) {
      int o = columns.Compare(a, b, i);
      // Only the first down.size() columns can be reversed; callers pass one flag per key or none,
      // so the non-key columns sort ascending.
      if (o) return i < down.size() && down[i] ? o > 0 : o < 0;
    }
    return false;
  });
  if (order) *order = cols;
  return rows;
}

// Equality as CompareCells sees it, stopping at the first column that differs; an empty `cols`
// makes any two rows equal.
bool RowsEqual(const c4_Sequence& s, int a, int b, const std::vector<int>& cols) {
  for (int c : cols)
    if (mk::CompareCells(s, a, c, s, b, c) != 0) return false;
  return true;
}

// Calls `fn(first, end)` for each run of sorted rows equal on `keys`,
// after adding a row for it to `out` that holds the keys of its first row.
template <typename Fn>
void ForEachGroup(const c4_Sequence& s, const std::vector<int>& rows, const std::vector<int>& keys, mk::Table& out,
                  Fn fn) {
  // `rows` must already be sorted on `keys` so equal rows are adjacent; each pass moves j forward
  // from i to the end of the run.
  for (size_t i = 0; i < rows.size();) {
    size_t j = i + 1;
    while (j < rows.size() && RowsEqual(s, rows[i], rows[j], keys))
      ++j;
    int at = out.NumRows();
    out.InsertRows(at, 1);
    for (size_t k = 0; k < keys.size(); ++k)
      mk::CopyCell(s, rows[i], keys[k], out, at, static_cast<int>(k));
    // The callback receives the new output row and the half-open range [i, j) of positions in
    // `rows`, not row numbers. With no keys the whole input forms one group; with no rows nothing
    // is added.
    fn(at, i, j);
    i = j;
  }
}

// Whether row `row` of `s` matches every value of the criteria row.
class Criteria {
 public:
  // Each criteria property is paired with the target column of the same name; matching goes by
  // name, so the two types may differ and CompareCells compares them.
  Criteria(const c4_Sequence& target, const c4_RowRef& row) : _crit(row.Container()), _row(row.Index()) {
    c4_Sequence* c = _crit.Seq();
    for (int i = 0; c && i < c->NumProps(); ++i) {
      int t = target.ColumnOf(c->Prop(i).GetId());
      // A property the view lacks holds the default everywhere.
      if (t < 0 && mk::CompareWithDefault(*c, _row, i) != 0) _never = true;
      // Pairs are (target column, criteria column); with no pairs and `_never` unset, Equal holds
      // for every row.
      if (t >= 0) _pairs.emplace_back(t, i);
    }
  }

  // The sign compares the target row's cell with the criteria value, negative when the cell comes
  // first; SelectRange uses it to test its bounds.
  int Compare(const c4_Sequence& target, int row, size_t k) const {
    return mk::CompareCells(target, row, _pairs[k].first, *_crit.Seq(), _row, _pairs[k].second);
  }

  bool Equal(const c4_Sequence& target, int row) const {
    if (_never) return false;
    for (size_t k = 0; k < _pairs.size(); ++k)
      if (Compare(target, row, k) != 0) return false;
    return true;
  }

  size_t Count() const { return _pairs.size(); }
  bool Never() const { return _never; }

 private:
  c4_View _crit;
  int _row;
  bool _never = false;
  std::vector<std::pair<int, int>> _pairs;
};

}  // namespace

// Reference counts start at zero, so each constructor adds this handle's reference itself.
c4_View::c4_View() : _seq(EmptyTable()) { _seq->AddRef(); }

c4_View::c4_View(const c4_Property& prop) : _seq(new mk::Table({mk::FieldFor(prop)}, false)) { _seq->AddRef(); }

c4_View::c4_View(c4_Sequence* seq) : _seq(seq ? seq : EmptyTable()) { _seq->AddRef(); }

void c4_View::Reset(c4_Sequence* seq) {
  // AddRef comes before Release so that resetting to the sequence already held does not delete it
  // along the way.
  seq->AddRef();
  _seq->Release();
  _seq = seq;
}

int c4_View::GetSize() const { return Seq()->NumRows(); }

void c4_View::SetSize(int newSize, int) {
  // Growth appends rows at the end and shrinking drops the tail; a negative size changes nothing.
  int n = GetSize();
  if (newSize > n)
    Seq()->InsertRows(n, newSize - n);
  else if (newSize >= 0 && newSize < n)
    Seq()->RemoveRows(newSize, n - newSize);
}

void c4_View::RemoveAll() { SetSize(0); }

c4_RowRef c4_View::ElementAt(int index) { return c4_RowRef(*this, index); }

void c4_View::SetAt(int index, const c4_RowRef& row) { GetAt(index) = row; }

int c4_View::Add(const c4_RowRef& row) {
  // Returns the old row count, the index the new row takes.
  int at = GetSize();
  InsertAt(at, row, 1);
  return at;
}

void c4_View::InsertAt(int index, const c4_RowRef& row, int count) {
  // An index equal to GetSize() appends; an index out of range or a count that is not positive
  // inserts nothing.
  if (count <= 0 || index < 0 || index > GetSize()) return;
  // The row may be one of ours, which the insertion would move.
  if (row.RowSeq() == Seq()) {
    // c4_Row holds a one-row view of its own, so the recursive call takes the path below.
    c4_Row copy(row);
    InsertAt(index, copy, count);
    return;
  }
  const c4_Sequence& src = *row.RowSeq();
  int srow = row.Index();
  if (srow < 0 || srow >= src.NumRows()) return;
  int n = GetSize();
  Seq()->InsertRows(index, count);
  // If the sequence did not grow by exactly `count`, no cells are copied.
  if (GetSize() != n + count) return;
  for (int c = 0; c < src.NumProps(); ++c) {
    int d = Seq()->ColumnOf(src.Prop(c).GetId());
    // Source properties missing here become new columns; a column that cannot be added is skipped.
    // Our columns that the source lacks keep the values the inserted rows started with.
    if (d < 0) d = Seq()->AddColumn(src.Prop(c));
    if (d < 0) continue;
    for (int i = 0; i < count; ++i)
      mk::CopyCell(src, srow, c, *Seq(), index + i, d);
  }
}

void c4_View::InsertAt(int index, const c4_View& view) {
  if (index < 0 || index > GetSize()) return;
  // Rows of a derived view may be ours and move while we insert.
  bool separate = view.Seq() != Seq() && dynamic_cast<const mk::Table*>(view.Seq());
  c4_View src = separate ? view : view.Duplicate();
  mk::CopyRows(*src.Seq(), 0, src.GetSize(), *Seq(), index, true);
}

void c4_View::RemoveAt(int index, int count) { Seq()->RemoveRows(index, count); }

int c4_View::NumProperties() const { return Seq()->NumProps(); }
const c4_Property& c4_View::NthProperty(int column) const {
  // A column out of range gives one shared S property with an empty name instead of failing.
  static const c4_Property none('S', "");
  return column >= 0 && column < Seq()->NumProps() ? Seq()->Prop(column) : none;
}
int c4_View::FindProperty(int propId) const { return Seq()->ColumnOf(propId); }

bool c4_View::ScanText(const c4_Property& prop, void (*visit)(void* context, int row, const char* text),
                       void* context) const {
  c4_Sequence* seq = Seq();
  int rows = seq->NumRows();
  int col = seq->ColumnOf(prop.GetId());
  if (const mk::Table* table = seq->AsTable()) {
    if (col >= 0 && table->Col(col).Type() == 'S')
      return table->Col(col).ScanText(static_cast<size_t>(rows), visit, context);
  }
  const c4_StringProp text(prop.Name());
  for (int r = 0; r < rows; ++r)
    visit(context, r, text(GetAt(r)));
  return true;
}

void c4_View::SetTexts(const c4_Property& prop, int first, const char* items, const uint32_t* lengths, int count) {
  c4_Sequence* seq = Seq();
  const int rows = seq->NumRows();
  // Nothing is set when `first` lies outside the rows or `count` is not positive.
  if (first < 0 || first >= rows || count <= 0) return;
  int col = seq->ColumnOf(prop.GetId());
  if (mk::Table* table = seq->AsTable()) {
    if (col >= 0 && table->Col(col).Type() == 'S') {
      table->Col(col).SetTexts(static_cast<size_t>(first), static_cast<size_t>(rows), items, lengths,
                               static_cast<size_t>(count));
      return;
    }
  }
  // Any other view, or a property it lacks: a cell at a time, as `prop(row) = text` sets it.
  const c4_StringProp text(prop.Name());
  for (int i = 0; i < count && first + i < rows; ++i) {
    // Example: items "ab\0c\0" with lengths {2, 0, 1} give the rows "ab", "" and "c"; the pointer
    // moves 3, 0 and 2 bytes, since an empty text has no NUL in `items`.
    text(GetAt(first + i)) = lengths[i] ? items : "";
    items += lengths[i] ? lengths[i] + 1 : 0;
  }
}

int c4_View::FindPropIndexByName(const char* name) const { return name ? Seq()->ColumnOfName(name) : -1; }

int c4_View::AddProperty(const c4_Property& prop) { return Seq()->AddColumn(prop); }

c4_View c4_View::operator,(const c4_Property&prop) const {
  // A new empty view with this view's structure plus `prop`; this view is left unchanged.
  c4_View v = Clone();
  v.AddProperty(prop);
  return v;
}

const char* c4_View::Description() const { return Seq()->Description(); }

// Structure only: the new table has no rows.
c4_View c4_View::Clone() const { return c4_View(mk::NewTable(FieldsOf(*Seq()), false)); }

c4_View c4_View::Duplicate() const {
  c4_View v = Clone();
  mk::CopyRows(*Seq(), 0, GetSize(), *v.Seq(), 0, false);
  return v;
}

// The keys are all of this view's properties in column order, so rows sort on every column,
// ascending.
c4_View c4_View::Sort() const { return SortOn(Clone()); }

c4_View c4_View::SortOn(const c4_View& keys) const { return SortOnReverse(keys, c4_View()); }

c4_View c4_View::SortOnReverse(const c4_View& keys, const c4_View& descending) const {
  std::vector<int> keyCols = ColumnsNamed(*Seq(), keys);
  std::vector<bool> down;
  // A key sorts descending when `descending` names its property; properties in `keys` or
  // `descending` that the view lacks are ignored.
  for (int c : keyCols)
    down.push_back(descending.FindProperty(Seq()->Prop(c).GetId()) >= 0);
  std::vector<int> order;
  std::vector<int> rows = SortedRows(*Seq(), keyCols, down, &order);
  // The derived view is given the sorted row indices and the column order SortedRows used, keys
  // first.
  return c4_View(new mk::Derived(*this, std::move(rows), false, std::move(order)));
}

c4_View c4_View::Select(const c4_RowRef& criteria) const {
  Criteria crit(*Seq(), criteria);
  std::vector<int> rows;
  for (int r = 0, n = GetSize(); r < n; ++r)
    if (crit.Equal(*Seq(), r)) rows.push_back(r);
  return c4_View(new mk::Derived(*this, std::move(rows), false, AllColumns(*Seq())));
}

c4_View c4_View::SelectRange(const c4_RowRef& low, const c4_RowRef& high) const {
  Criteria lo(*Seq(), low), hi(*Seq(), high);
  std::vector<int> rows;
  // A bound that names a missing property with a non-default value leaves the result empty;
  // properties in neither bound do not constrain rows.
  for (int r = 0, n = GetSize(); r < n && !lo.Never() && !hi.Never(); ++r) {
    bool in = true;
    for (size_t k = 0; in && k < lo.Count(); ++k)
      in = lo.Compare(*Seq(), r, k) >= 0;
    for (size_t k = 0; in && k < hi.Count(); ++k)
      in = hi.Compare(*Seq(), r, k) <= 0;
    if (in) rows.push_back(r);
  }
  return c4_View(new mk::Derived(*this, std::move(rows), false, AllColumns(*Seq())));
}

c4_View c4_View::Project(const c4_View& props) const {
  // Columns follow the order in which `props` names them, without those the view lacks or repeats.
  return c4_View(new mk::Derived(*this, std::vector<int>(), true, ColumnsNamed(*Seq(), props)));
}

c4_View c4_View::ProjectWithout(const c4_View& props) const {
  std::vector<int> cols;
  // Keeps every column `props` does not name, in this view's order.
  for (int c = 0; c < NumProperties(); ++c)
    if (props.FindProperty(Seq()->Prop(c).GetId()) < 0) cols.push_back(c);
  return c4_View(new mk::Derived(*this, std::vector<int>(), true, std::move(cols)));
}

c4_View c4_View::GroupBy(const c4_View& keys, const c4_ViewProp& subviews) const {
  std::vector<int> keyCols = ColumnsNamed(*Seq(), keys);
  std::vector<int> order;
  std::vector<int> rows = SortedRows(*Seq(), keyCols, {}, &order);
  std::vector<Field> fields, rest;
  for (int c : keyCols)
    fields.push_back(FieldsOf(*Seq())[c]);
  std::vector<Field> all = FieldsOf(*Seq());
  // After the keys, `order` lists the other columns by ascending index; this becomes the column
  // order of every subview.
  std::vector<int> restCols(order.begin() + keyCols.size(), order.end());
  for (int c : restCols)
    rest.push_back(all[c]);
  // The group column takes the name of `subviews`, as a V field whose nested fields are those
  // other columns.
  Field group = mk::FieldFor(subviews);
  group.type = 'V';
  group.subs = rest;
  fields.push_back(group);
  auto out = mk::NewTable(fields, false);
  // Example: the key Region over rows A, B, A gives two rows, A with a two-row subview and B with
  // a one-row subview. Cells are copied, so later changes to this view do not reach the result.
  ForEachGroup(*Seq(), rows, keyCols, *out, [&](int at, size_t first, size_t end) {
    auto sub = mk::NewTable(rest, false);
    sub->InsertRows(0, static_cast<int>(end - first));
    for (size_t r = first; r < end; ++r)
      for (size_t k = 0; k < restCols.size(); ++k)
        mk::CopyCell(*Seq(), rows[r], restCols[k], *sub, static_cast<int>(r - first), static_cast<int>(k));
    // The subview column sits right after the keys, at index keyCols.size().
    out->Col(static_cast<int>(keyCols.size())).SetView(at, c4_View(sub));
  });
  return c4_View(out);
}

c4_View c4_View::Counts(const c4_View& keys, const c4_IntProp& count) const {
  std::vector<int> keyCols = ColumnsNamed(*Seq(), keys);
  std::vector<int> rows = SortedRows(*Seq(), keyCols, {}, nullptr);
  std::vector<Field> all = FieldsOf(*Seq()), fields;
  for (int c : keyCols)
    fields.push_back(all[c]);
  fields.push_back(mk::FieldFor(count));
  auto out = mk::NewTable(fields, false);
  ForEachGroup(*Seq(), rows, keyCols, *out, [&](int at, size_t first, size_t end) {
    // The count column follows the keys and holds the number of rows in the group.
    out->SetInt(at, static_cast<int>(keyCols.size()), static_cast<int64_t>(end - first));
  });
  return c4_View(out);
}

c4_View c4_View::Unique() const {
  std::vector<int> all = AllColumns(*Seq());
  std::vector<int> rows = SortedRows(*Seq(), all, {}, nullptr);
  std::vector<int> kept;
  // Each sorted row is kept when it differs on some column from the last kept row; the stable sort
  // makes the kept row the lowest original index of its equal run, and the result stays in sorted
  // order.
  for (size_t i = 0; i < rows.size(); ++i)
    if (kept.empty() || !RowsEqual(*Seq(), kept.back(), rows[i], all)) kept.push_back(rows[i]);
  return c4_View(new mk::Derived(*this, std::move(kept), false, all));
}

int c4_View::Find(const c4_RowRef& criteria, int start) const {
  Criteria crit(*Seq(), criteria);
  // A negative start searches from row 0; the result is the first matching row at or after the
  // start, or -1.
  for (int r = start < 0 ? 0 : start, n = GetSize(); r < n; ++r)
    if (crit.Equal(*Seq(), r)) return r;
  return -1;
}

int c4_View::GetIndexOf(const c4_RowRef& row) const {
  c4_Sequence* s = row.RowSeq();
  int index = row.Index();
  // Walks from the row's own sequence down through each Base(), turning the index into the base's
  // row with BaseRow, until it reaches this view's sequence. Example: row 0 of a sort whose first
  // row is base row 3 gives 3 when asked of the base. An index out of range on the way, or a chain
  // that ends without meeting this view, gives -1.
  while (s) {
    if (index < 0 || index >= s->NumRows()) return -1;
    if (s == Seq()) return index;
    index = s->BaseRow(index);
    s = s->Base();
  }
  return -1;
}
