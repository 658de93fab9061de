/*
 * Adds a column to a free row unless that property id already has one.
 */
#include "RowValues.h"

namespace mk {

int RowValues::AddColumn(const c4_Property& prop) {
  int found = ColumnOf(prop.GetId());
  if (found >= 0) return found;
  _cells.emplace_back(prop);
  return static_cast<int>(_cells.size()) - 1;
}

}  // namespace mk
