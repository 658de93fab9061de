/*
 * Maps each row and column of this view to a row and column of the base sequence, so every get and
 * set goes straight through to the base. A column is remembered both by its base index and by its
 * property. BaseCol checks the index against the property id, looks it up again by id when they
 * differ, and caches the answer. Row inserts and removes change the base first and then update the
 * row map.
 */
#include "Derived.h"

#include <algorithm>

namespace mk {

Derived::Derived(const c4_View& base, std::vector<int> rows, bool allRows, const std::vector<int>& cols)
    : _base(base), _rows(std::move(rows)), _allRows(allRows), _cols(cols) {
  for (int c : cols)
    _props.push_back(B().Prop(c));
}

int Derived::BaseCol(int col) const {
  int c = _cols[col];
  if (c >= 0 && c < B().NumProps() && B().Prop(c).GetId() == _props[col].GetId()) return c;
  c = B().ColumnOf(_props[col].GetId());
  // Cached even when it is -1; _cols is mutable so const reads can update it.
  _cols[col] = c;
  return c;
}

const c4_Property& Derived::Prop(int col) const {
  int c = BaseCol(col);
  return c < 0 ? _props[col] : B().Prop(c);
}

std::vector<Field> Derived::SubFieldsOf(int col) const {
  int c = BaseCol(col);
  return c < 0 ? std::vector<Field>() : B().SubFieldsOf(c);
}

int Derived::NumRows() const { return _allRows ? B().NumRows() : static_cast<int>(_rows.size()); }

void Derived::InsertRows(int at, int count) {
  if (count <= 0 || at < 0 || at > NumRows()) return;
  if (_allRows) {
    B().InsertRows(at, count);
    return;
  }
  int first = B().NumRows();
  B().InsertRows(first, count);
  // If the base did not grow by exactly `count` rows, the row map is left as it was.
  if (B().NumRows() != first + count) return;
  std::vector<int> added(count);
  for (int i = 0; i < count; ++i)
    added[i] = first + i;
  _rows.insert(_rows.begin() + at, added.begin(), added.end());
}

void Derived::RemoveRows(int at, int count) {
  if (at < 0 || at >= NumRows() || count <= 0) return;
  count = std::min(count, NumRows() - at);
  if (_allRows) {
    B().RemoveRows(at, count);
    return;
  }
  std::vector<int> gone(_rows.begin() + at, _rows.begin() + at + count);
  _rows.erase(_rows.begin() + at, _rows.begin() + at + count);
  std::sort(gone.begin(), gone.end());
  // Removing from the highest index down keeps the lower ones valid. With gone = {2,5}, row 5 goes
  // first and then row 2, and a remaining row 7 becomes 7 - 2 = 5.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it)
    B().RemoveRows(*it, 1);
  // Rows behind the removed ones moved up.
  for (int& r : _rows)
    r -= static_cast<int>(std::lower_bound(gone.begin(), gone.end(), r) - gone.begin());
}

int Derived::AddColumn(const c4_Property& prop) {
  // A property whose id is already shown returns that column instead of adding it twice.
  int found = ColumnOf(prop.GetId());
  if (found >= 0) return found;
  int c = B().AddColumn(prop);
  if (c < 0) return -1;
  _cols.push_back(c);
  _props.push_back(B().Prop(c));
  return static_cast<int>(_cols.size()) - 1;
}

}  // namespace mk
