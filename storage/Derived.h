// A view over the rows of another view (selection, sort, projection): it
// holds no data, so reads and writes reach the base rows.
#ifndef KORVANE_STORAGE_DERIVED_H
#define KORVANE_STORAGE_DERIVED_H

#include <vector>

#include "Sequence.h"
#include "Text.h"

namespace mk {

class Derived : public c4_Sequence {
 public:
  // `rows`: base row of each row (all base rows when `allRows`);
  // `cols`: base column of each column.
  Derived(const c4_View& base, std::vector<int> rows, bool allRows, const std::vector<int>& cols);

  int NumRows() const override;
  int NumProps() const override { return static_cast<int>(_props.size()); }
  const c4_Property& Prop(int col) const override;

  // A column the base no longer has reads as defaults and ignores writes.
  int64_t GetInt(int row, int col) const override {
    int c = BaseCol(col);
    return c < 0 ? 0 : B().GetInt(BaseRow(row), c);
  }
  double GetReal(int row, int col) const override {
    int c = BaseCol(col);
    return c < 0 ? 0.0 : B().GetReal(BaseRow(row), c);
  }
  Bytes GetBytes(int row, int col) const override {
    int c = BaseCol(col);
    return c < 0 ? Bytes{kEmpty, 0} : B().GetBytes(BaseRow(row), c);
  }
  c4_View GetView(int row, int col) const override {
    int c = BaseCol(col);
    return c < 0 ? c4_View() : B().GetView(BaseRow(row), c);
  }

  void SetInt(int row, int col, int64_t v) override {
    if (int c = BaseCol(col); c >= 0) B().SetInt(BaseRow(row), c, v);
  }
  void SetReal(int row, int col, double v) override {
    if (int c = BaseCol(col); c >= 0) B().SetReal(BaseRow(row), c, v);
  }
  void SetBytes(int row, int col, const char* data, size_t size) override {
    if (int c = BaseCol(col); c >= 0) B().SetBytes(BaseRow(row), c, data, size);
  }
  void SetView(int row, int col, const c4_View& v) override {
    if (int c = BaseCol(col); c >= 0) B().SetView(BaseRow(row), c, v);
  }

  // New rows are appended to the base and shown here at `at`.
  void InsertRows(int at, int count) override;
  // Removes the base rows behind these rows.
  void RemoveRows(int at, int count) override;
  int AddColumn(const c4_Property& prop) override;

  std::vector<Field> SubFieldsOf(int col) const override;
  c4_Sequence* Base() const override { return _base.Seq(); }
  // -1 for a row it does not have: the base ignores it.
  int BaseRow(int row) const override {
    if (_allRows) return row;
    return row >= 0 && row < static_cast<int>(_rows.size()) ? _rows[row] : -1;
  }

 private:
  c4_Sequence& B() const { return *_base.Seq(); }
  // The base column of a column, found again by name when the base was
  // restructured since; -1 when it is gone.
  int BaseCol(int col) const;

  c4_View _base;
  std::vector<int> _rows;
  bool _allRows;
  std::vector<c4_Property> _props;
  mutable std::vector<int> _cols;
};

}  // namespace mk

#endif
