// A view that owns its rows: a stored view, a subview, or an in-memory one.
#ifndef KORVANE_STORAGE_TABLE_H
#define KORVANE_STORAGE_TABLE_H

#include <cassert>
#include <memory>
#include <string>
#include <vector>

#include "Column.h"
#include "Sequence.h"

namespace mk {

class Table final : public c4_Sequence {
 public:
  // `stored`: part of a storage, so it has a description, and columns
  // added outside it stay in memory only.
  Table(const std::vector<Field>& fields, bool stored);

  int NumRows() const override { return _rows; }
  int NumProps() const override { return static_cast<int>(_cols.size()); }
  const c4_Property& Prop(int col) const override { return Col(col).Prop(); }

  // Rows past the end read as defaults (the columns check their length).
  int64_t GetInt(int row, int col) const override { return Col(col).GetInt(static_cast<size_t>(row)); }
  double GetReal(int row, int col) const override { return Col(col).GetReal(static_cast<size_t>(row)); }
  Bytes GetBytes(int row, int col) const override { return Col(col).ReadBytes(static_cast<size_t>(row)); }
  c4_View GetView(int row, int col) const override;

  // Writes outside the rows (through a stale derived view) are dropped.
  void SetInt(int row, int col, int64_t v) override {
    if (Has(row)) _cols[col].SetInt(row, v);
  }
  void SetReal(int row, int col, double v) override {
    if (Has(row)) _cols[col].SetReal(row, v);
  }
  void SetBytes(int row, int col, const char* data, size_t size) override {
    if (Has(row)) _cols[col].SetBytes(row, data, size);
  }
  void SetView(int row, int col, const c4_View& v) override;

  void InsertRows(int at, int count) override;
  void RemoveRows(int at, int count) override;
  int AddColumn(const c4_Property& prop) override;

  const char* Description() const override;
  // The text of an S cell, for the common read; nullptr when the cell is
  // not that simple (no such column, another type, no such row). The
  // hinted column is read inline; any other takes one call more.
  const char* FastText(int row, int propId) const {
    unsigned col = static_cast<unsigned>(HintedColumn(propId));
    if (col >= _cols.size() || _cols[col].Prop().GetId() != propId) return FoundText(row, propId);
    const Column& c = _cols[col];
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(_rows) || c.Type() != 'S') return nullptr;
    return c.Text(static_cast<size_t>(row));
  }
  // Stores the text of an S cell, for the common write: false, with
  // nothing stored, when the cell is not that simple (the hint names no S
  // column of the property, no such row), and the caller takes the
  // general way, which also finds the column for the hint.
  bool FastSetText(int row, int propId, const char* data, size_t size) {
    unsigned col = static_cast<unsigned>(HintedColumn(propId));
    if (col >= _cols.size() || _cols[col].Prop().GetId() != propId || !Has(row) || _cols[col].Type() != 'S')
      return false;
    _cols[col].SetBytes(static_cast<size_t>(row), data, size);
    return true;
  }
  std::vector<Field> SubFieldsOf(int col) const override { return SubFields(col); }

  // Fields as the file describes them (temporary columns left out).
  std::vector<Field> Fields() const;
  int NumDescribed() const { return _described; }
  bool IsStored() const { return _stored; }
  Column& Col(int i) {
    assert(i >= 0 && i < NumProps());
    return _cols[i];
  }
  const Column& Col(int i) const {
    assert(i >= 0 && i < NumProps());
    return _cols[i];
  }

  // Brings the table to a new field list: columns are kept by name,
  // retyped columns converted, new ones default, left-out ones hidden
  // until the next commit.
  void Restructure(const std::vector<Field>& fields);
  // After a commit: hidden and temporary columns are gone for good.
  void DropUncommitted();
  // Fields of the subviews in column `col`.
  std::vector<Field> SubFields(int col) const;

  void SetRowCount(int rows) { _rows = rows; }
  bool Has(int row) const { return row >= 0 && row < _rows; }

  // Whether anything differs from the file; `self` is where the file
  // holds this table's own sequence (used for top-level views).
  bool IsDirty() const;
  void MarkClean();
  // After a commit: columns nobody holds a pointer into read from the
  // file again (Column::ReadBackFromFile), here and in subviews.
  void ReadBackFromFile(const Image& image);
  bool resized = true;
  FileSpan self;

 private:
  // FastText for a column the hint does not name.
  const char* FoundText(int row, int propId) const;

  std::vector<Column> _cols;
  std::vector<Column> _hidden;
  int _described = 0;
  int _rows = 0;
  bool _stored;
  mutable std::string _desc;
};

Ref<Table> NewTable(const std::vector<Field>& fields, bool stored);
c4_Property PropertyFor(const Field& f);
Field FieldFor(const c4_Property& p);

}  // namespace mk

#endif
