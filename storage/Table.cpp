/*
 * Implements Table, a sequence whose columns own their cells, with the row count, the described
 * columns (those the file lists) and the columns a restructure left out (`_hidden`). Row inserts
 * and removes go to every column and set `resized`. V columns hold nested Tables, and Restructure,
 * DropUncommitted, IsDirty, MarkClean and ReadBackFromFile recurse into them. In a stored table a
 * column added by AddColumn is not counted in `_described`, so Fields and IsDirty pass it over
 * until DropUncommitted erases it.
 */
#include "Table.h"

#include <climits>

#include "Cells.h"

namespace mk {

c4_Property PropertyFor(const Field& f) { return c4_Property(f.type, f.name.c_str()); }

Field FieldFor(const c4_Property& p) {
  Field f;
  f.name = p.Name();
  f.type = p.Type();
  return f;
}

namespace {

// Calls `visit` with each subview table a V column holds.
template <typename Visit>
void ForEachSubtable(const Column& c, Visit visit) {
  for (size_t r = 0; r < c.Filled(); ++r)
    if (const c4_View* v = c.GetView(r)) visit(*static_cast<Table*>(v->Seq()));
}

}  // namespace

Ref<Table> NewTable(const std::vector<Field>& fields, bool stored) { return MakeRef<Table>(fields, stored); }

Table::Table(const std::vector<Field>& fields, bool stored) : _stored(stored) {
  _table = this;
  _cols.reserve(fields.size());
  for (const Field& f : fields)
    _cols.emplace_back(f, PropertyFor(f));
  // Every column the table is built with is described, stored or not.
  _described = static_cast<int>(_cols.size());
}

std::vector<Field> Table::Fields() const {
  std::vector<Field> out;
  out.reserve(_described);
  for (int i = 0; i < _described; ++i)
    out.push_back(_cols[i].Def());
  return out;
}

std::vector<Field> Table::SubFields(int col) const {
  const Field& f = _cols[col].Def();
  return f.recursive ? Fields() : f.subs;
}

const char* Table::Description() const {
  if (!_stored) return nullptr;
  _desc = FormatFields(Fields());
  return _desc.c_str();
}

c4_View Table::GetView(int row, int col) const {
  const Column& c = _cols[col];
  if (const c4_View* v = c.GetView(row)) return *v;
  c4_View fresh(NewTable(SubFields(col), _stored));
  // A row outside the table gets a detached empty table, so nothing written into it is kept.
  if (!Has(row)) return fresh;
  // An untouched subview is created on first use; that changes nothing.
  Column& mc = const_cast<Column&>(c);
  bool wasDirty = mc.dirty;
  mc.SetView(row, fresh);
  mc.dirty = wasDirty;
  return fresh;
}

void Table::SetView(int row, int col, const c4_View& v) {
  if (!Has(row)) return;
  // The caller's rows are copied into a new table with this column's sub-fields, so later changes
  // to `v` do not reach the cell.
  auto copy = NewTable(SubFields(col), _stored);
  if (v.Seq()) CopyRows(*v.Seq(), 0, v.Seq()->NumRows(), *copy, 0, false);
  _cols[col].SetView(row, c4_View(copy));
}

void Table::InsertRows(int at, int count) {
  // The last test keeps `_rows + count` within int: with 10 rows, a count of INT_MAX - 5 is
  // refused; `at == _rows` appends.
  if (count <= 0 || at < 0 || at > _rows || count > INT_MAX - _rows) return;
  for (Column& c : _cols)
    c.InsertRows(at, count);
  _rows += count;
  resized = true;
}

void Table::RemoveRows(int at, int count) {
  if (at < 0 || at >= _rows || count <= 0) return;
  // A count past the end is cut to the rows left: at 8 of 10 rows, 5 becomes 2.
  if (count > _rows - at) count = _rows - at;
  for (Column& c : _cols)
    c.RemoveRows(at, count);
  _rows -= count;
  resized = true;
}

int Table::AddColumn(const c4_Property& prop) {
  int found = ColumnOf(prop.GetId());
  if (found >= 0) return found;
  _cols.emplace_back(FieldFor(prop), prop);
  // Only a table that is not stored describes a column added later.
  if (!_stored) _described = static_cast<int>(_cols.size());
  return static_cast<int>(_cols.size()) - 1;
}

// Hidden columns are candidates too, so a field left out and then restored before a commit gets
// its old cells back. Names match without case and the first unused match wins: old {a:S, b:I}
// with new {B:I, c:S} keeps b renamed to B and marked dirty, makes c new and hides a.
void Table::Restructure(const std::vector<Field>& fields) {
  std::vector<Column> old;
  old.swap(_cols);
  for (Column& c : _hidden)
    old.push_back(std::move(c));
  _hidden.clear();
  std::vector<bool> used(old.size(), false);
  for (const Field& f : fields) {
    int match = -1;
    for (size_t i = 0; i < old.size() && match < 0; ++i)
      if (!used[i] && SameNameNoCase(old[i].Def().name, f.name)) match = static_cast<int>(i);
    if (match < 0) {
      _cols.emplace_back(f, PropertyFor(f));
      continue;
    }
    used[match] = true;
    Column c = std::move(old[match]);
    if (c.Type() != f.type) c.ConvertTo(f.type, _rows);
    // Names already match without case, so this catches a change of case only.
    if (c.Def().name != f.name) {
      c.Rename(f, PropertyFor(f));
      c.dirty = true;
    }
    if (f.type == 'V' && (c.Def().recursive != f.recursive || !SameFieldsNoCase(c.Def().subs, f.subs))) {
      c.Def().subs = f.subs;
      c.Def().recursive = f.recursive;
      c.dirty = true;
    }
    _cols.push_back(std::move(c));
  }
  for (size_t i = 0; i < old.size(); ++i)
    if (!used[i]) _hidden.push_back(std::move(old[i]));
  _described = static_cast<int>(_cols.size());
  resized = true;
  // Existing subviews follow the new layout of their column.
  for (int i = 0; i < _described; ++i) {
    if (_cols[i].Type() != 'V') continue;
    std::vector<Field> subs = SubFields(i);
    ForEachSubtable(_cols[i], [&](Table& t) { t.Restructure(subs); });
  }
}

void Table::DropUncommitted() {
  _hidden.clear();
  // Columns past `_described` exist only in stored tables, added by AddColumn.
  if (_stored && _cols.size() > static_cast<size_t>(_described)) _cols.erase(_cols.begin() + _described, _cols.end());
  for (Column& c : _cols) {
    if (c.Type() == 'V') ForEachSubtable(c, [](Table& t) { t.DropUncommitted(); });
  }
}

bool Table::IsDirty() const {
  if (resized) return true;
  // Only described columns count: a temporary column never makes the table dirty.
  for (int i = 0; i < _described; ++i) {
    const Column& c = _cols[i];
    if (c.dirty) return true;
    if (c.Type() != 'V') continue;
    for (size_t r = 0; r < c.Filled(); ++r)
      if (const c4_View* v = c.GetView(r))
        if (static_cast<const Table*>(v->Seq())->IsDirty()) return true;
  }
  return false;
}

void Table::MarkClean() {
  resized = false;
  for (Column& c : _cols) {
    c.dirty = false;
    if (c.Type() == 'V') ForEachSubtable(c, [](Table& t) { t.MarkClean(); });
  }
}

void Table::ReadBackFromFile(const Image& image) {
  for (int i = 0; i < _described; ++i) {
    Column& c = _cols[i];
    if (c.Type() == 'V')
      ForEachSubtable(c, [&](Table& t) { t.ReadBackFromFile(image); });
    else
      c.ReadBackFromFile(image, static_cast<size_t>(_rows));
  }
}

const char* Table::FoundText(int row, int propId) const {
  int col = ColumnOf(propId);
  // ColumnOf gives a negative index for an unknown property.
  if (col < 0 || row < 0 || row >= _rows || _cols[col].Type() != 'S') return nullptr;
  return _cols[col].Text(static_cast<size_t>(row));
}

}  // namespace mk
