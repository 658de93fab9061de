// The one row of a free-standing c4_Row: a short list of typed values,
// much lighter than a table for rows made, filled and added one at a time.
#ifndef KORVANE_STORAGE_ROWVALUES_H
#define KORVANE_STORAGE_ROWVALUES_H

#include <memory>
#include <string>
#include <vector>

#include "Sequence.h"

namespace mk {

class RowValues : public c4_Sequence {
 public:
  // Rows are mostly filled a cell at a time: no reallocation for the first
  // few dozen.
  RowValues() { _cells.reserve(32); }

  int NumRows() const override { return 1; }
  int NumProps() const override { return static_cast<int>(_cells.size()); }
  const c4_Property& Prop(int col) const override { return _cells[col].prop; }

  int64_t GetInt(int, int col) const override { return _cells[col].i; }
  double GetReal(int, int col) const override { return _cells[col].d; }
  Bytes GetBytes(int, int col) const override { return {_cells[col].s.c_str(), _cells[col].s.size()}; }
  c4_View GetView(int, int col) const override { return _cells[col].v ? *_cells[col].v : c4_View(); }

  void SetInt(int, int col, int64_t v) override { _cells[col].i = v; }
  void SetReal(int, int col, double v) override {
    _cells[col].d = _cells[col].prop.Type() == 'F' ? static_cast<float>(v) : v;
  }
  void SetBytes(int, int col, const char* data, size_t size) override { _cells[col].s.assign(data, size); }
  void SetView(int, int col, const c4_View& v) override { _cells[col].v.reset(new c4_View(v.Duplicate())); }

  void InsertRows(int, int) override {}
  void RemoveRows(int, int) override {}
  int AddColumn(const c4_Property& prop) override;

 private:
  struct Cell {
    explicit Cell(const c4_Property& p) : prop(p) {}
    c4_Property prop;
    int64_t i = 0;
    double d = 0;
    std::string s;
    std::unique_ptr<c4_View> v;  // only subview cells have one
  };
  std::vector<Cell> _cells;
};

}  // namespace mk

#endif
