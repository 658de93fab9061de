// One property's values in a table: typed vectors in memory, or the file's
// bytes, read on first use, until the first change.
#ifndef KORVANE_STORAGE_COLUMN_H
#define KORVANE_STORAGE_COLUMN_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Field.h"
#include "Packed.h"
#include "StringColumn.h"
#include "mk4.h"

namespace mk {

// Where the last commit (or the open) put a column's parts, relative to the
// header. Its sequence references, in this order, for numbers and subviews
// the one span `data`, for S and B columns the items (`data`), their packed
// sizes when there are items, and the memo list; `memos` are the items the
// memo list names.
struct ColumnSpans {
  bool placed = false;  // false: nothing in the file (new, or to be written anew)
  FileSpan data, sizes, memo;
  std::vector<FileSpan> memos;
};

class Column {
 public:
  Column(const Field& field, c4_Property prop);

  const Field& Def() const { return _field; }
  Field& Def() { return _field; }
  const c4_Property& Prop() const { return _prop; }
  char Type() const { return _field.type; }
  void Rename(const Field& field, c4_Property prop);

  int64_t GetInt(size_t row) const;
  double GetReal(size_t row) const;
  Bytes GetBytes(size_t row) const;
  // GetBytes for a caller that may keep the pointer.
  Bytes ReadBytes(size_t row) const {
    if (IsText()) return _strings.Read(row);
    return GetBytes(row);
  }
  // GetBytes(row).data of an S column.
  const char* Text(size_t row) const { return _strings.Text(row); }
  size_t BytesSize(size_t row) const { return IsText() ? _strings.Size(row) : 0; }
  // The texts of the first `rows` rows of an S column, kept nowhere
  // (StringColumn::Scan).
  bool ScanText(size_t rows, TextVisit visit, void* context) const { return _strings.Scan(rows, visit, context); }
  const c4_View* GetView(size_t row) const;  // nullptr: empty subview

  void SetInt(size_t row, int64_t v);
  void SetReal(size_t row, double v);
  void SetBytes(size_t row, const char* data, size_t size);
  // S cells from `row` on, up to `rows`, from texts as the file holds
  // them (StringColumn::SetTexts).
  void SetTexts(size_t row, size_t rows, const char* items, const uint32_t* lengths, size_t count);
  void SetView(size_t row, const c4_View& v);

  void InsertRows(size_t at, size_t count);
  void RemoveRows(size_t at, size_t count);
  void Clear();

  // S and B items as the file stores them, when the column holds them so.
  bool HeldItems(const char** data, size_t* size) const { return IsText() && _strings.Held(data, size); }
  bool HeldSizes(const uint8_t** data, size_t* size, int* width) const {
    return IsText() && _strings.HeldSizes(data, size, width);
  }
  // The total and the largest of those items' sizes in the file.
  bool HeldSizeStats(size_t* total, uint32_t* widest) const {
    return IsText() && _strings.HeldSizeStats(total, widest);
  }

  // Number of rows that hold a stored value; rows past it hold the default.
  size_t Filled() const;

  // File-backed contents (validated by the reader).
  // Values of `rows` rows packed at `width` bits in the file at `span`.
  void AttachNumbers(const Image& image, FileSpan span, int width, bool bigEndian, size_t rows);
  // S and B items at `file`, already read and checked when `loaded`.
  void AttachStrings(const Image& image, const StringsInFile& file, size_t rows, LoadedStrings* loaded);
  // Subviews by row; a null entry is an empty subview nobody asked for yet.
  void AttachViews(std::vector<std::shared_ptr<c4_View>> views);

  // After a commit that left the column clean: an S or B column nobody
  // holds a pointer into reads from the file again, and its buffers go.
  // `rows`: the table's.
  void ReadBackFromFile(const Image& image, size_t rows);

  // Converts all values to another type, as text and numbers convert in C.
  void ConvertTo(char type, size_t rows);

  // Whether the column differs from what the file holds at `refs`.
  bool dirty = true;
  ColumnSpans refs;
  // Every file range it uses, in the order of `refs` (memo items last).
  std::vector<FileSpan> Owned() const;

 private:
  void Materialize();
  bool Backed() const { return _image != nullptr; }
  bool IsText() const { return Type() == 'S' || Type() == 'B'; }

  Field _field;
  c4_Property _prop;

  // In memory; may be shorter than the table (the rest is default).
  std::vector<int64_t> _ints;
  std::vector<double> _reals;
  StringColumn _strings;
  // Null: an empty subview not yet handed out (it gets the column's
  // declared structure when it is).
  std::vector<std::shared_ptr<c4_View>> _views;

  // File-backed.
  // Values read from the file on first use; none if that fails.
  const PackedInts& Packed() const;

  Image _image;
  FileSpan _span;  // at a file offset
  mutable PackedInts _packed;
  mutable std::unique_ptr<uint8_t[]> _packedBytes;
  mutable bool _packedRead = false;
  size_t _packedRows = 0;
};

}  // namespace mk

#endif
