#include "Derived.h"

#include <algorithm>

namespace mk {

Derived::Derived(const c4_View& base, std::vector<int> rows, bool allRows, std::vector<int> cols)
    : _base(base), _rows(std::move(rows)), _allRows(allRows), _cols(std::move(cols)) {}

int Derived::NumRows() const { return _allRows ? B().NumRows() : static_cast<int>(_rows.size()); }

void Derived::InsertRows(int at, int count) {
  if (count <= 0 || at < 0 || at > NumRows()) return;
  if (_allRows) {
    B().InsertRows(at, count);
    return;
  }
  int first = B().NumRows();
  B().InsertRows(first, count);
  if (B().NumRows() != first + count) return;
  std::vector<int> added(count);
  for (int i = 0; i < count; ++i) added[i] = first + i;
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
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) B().RemoveRows(*it, 1);
  // Rows behind the removed ones moved up.
  for (int& r : _rows) r -= static_cast<int>(std::lower_bound(gone.begin(), gone.end(), r) - gone.begin());
}

int Derived::AddColumn(const c4_Property& prop) {
  int found = ColumnOf(prop.GetId());
  if (found >= 0) return found;
  _cols.push_back(B().AddColumn(prop));
  return static_cast<int>(_cols.size()) - 1;
}

}  // namespace mk
