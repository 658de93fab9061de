// A view over the rows of another view (selection, sort, projection): it
// holds no data, so reads and writes reach the base rows.
#ifndef KORVANE_STORAGE_DERIVED_H
#define KORVANE_STORAGE_DERIVED_H

#include <vector>

#include "Sequence.h"

namespace mk {

class Derived : public c4_Sequence {
 public:
  // `rows`: base row of each row (all base rows when `allRows`);
  // `cols`: base column of each column.
  Derived(const c4_View& base, std::vector<int> rows, bool allRows, std::vector<int> cols);

  int NumRows() const override;
  int NumProps() const override { return static_cast<int>(_cols.size()); }
  const c4_Property& Prop(int col) const override { return _base.Seq()->Prop(_cols[col]); }

  int64_t GetInt(int row, int col) const override { return B().GetInt(BaseRow(row), _cols[col]); }
  double GetReal(int row, int col) const override { return B().GetReal(BaseRow(row), _cols[col]); }
  Bytes GetBytes(int row, int col) const override { return B().GetBytes(BaseRow(row), _cols[col]); }
  c4_View GetView(int row, int col) const override { return B().GetView(BaseRow(row), _cols[col]); }

  void SetInt(int row, int col, int64_t v) override { B().SetInt(BaseRow(row), _cols[col], v); }
  void SetReal(int row, int col, double v) override { B().SetReal(BaseRow(row), _cols[col], v); }
  void SetBytes(int row, int col, const char* data, size_t size) override {
    B().SetBytes(BaseRow(row), _cols[col], data, size);
  }
  void SetView(int row, int col, const c4_View& v) override { B().SetView(BaseRow(row), _cols[col], v); }

  // New rows are appended to the base and shown here at `at`.
  void InsertRows(int at, int count) override;
  // Removes the base rows behind these rows.
  void RemoveRows(int at, int count) override;
  int AddColumn(const c4_Property& prop) override;

  std::vector<Field> SubFieldsOf(int col) const override { return B().SubFieldsOf(_cols[col]); }
  c4_Sequence* Base() const override { return _base.Seq(); }
  // -1 for a row it does not have: the base ignores it.
  int BaseRow(int row) const override {
    if (_allRows) return row;
    return row >= 0 && row < static_cast<int>(_rows.size()) ? _rows[row] : -1;
  }

 private:
  c4_Sequence& B() const { return *_base.Seq(); }

  c4_View _base;
  std::vector<int> _rows;
  bool _allRows;
  std::vector<int> _cols;
};

}  // namespace mk

#endif
