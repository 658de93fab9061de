// The values of an S or B column. Items sit back to back in one buffer (S
// items with their terminating NUL, as the file has them): the file image
// right after opening, an own buffer once rows are appended. A change in
// the middle that alters an item's size switches to one string per row.
#ifndef KORVANE_STORAGE_STRINGCOLUMN_H
#define KORVANE_STORAGE_STRINGCOLUMN_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FileImage.h"
#include "Packed.h"

namespace mk {

struct Bytes {
  const char* data;  // for S values: NUL-terminated
  size_t size;       // without the terminator
};

struct FileSpan {
  uint32_t pos = 0;
  uint32_t size = 0;
};

using Memo = std::pair<uint32_t, FileSpan>;  // row, item (at a file offset)

class StringColumn {
 public:
  explicit StringColumn(bool text) : _text(text) {}

  size_t Filled() const;
  Bytes Get(size_t row) const;
  void Set(size_t row, const char* data, size_t size);
  void Insert(size_t at, size_t count);
  void Remove(size_t at, size_t count);
  void Clear();
  // The items of all rows back to back as the file stores them, when the
  // column holds them so (rows appended one after another).
  bool Held(const char** data, size_t* size) const;

  // Items of `rows` rows in the file: all of them in `data` (at a file
  // offset, read on first use), their sizes in `sizes`, item offsets of
  // every 8th row in `marks`, large items in `memos`.
  void Attach(const Image& image, FileSpan data, PackedInts sizes, size_t rows, std::vector<uint32_t> marks,
              std::vector<Memo> memos);

 private:
  enum class Mode { Packed, File, Loose };

  // Offset of a row's item in the data; `len` is its size.
  uint32_t FileOffset(size_t row, uint32_t len) const;
  // The data, read and checked on first use; nullptr if that failed.
  const uint8_t* FileData() const;
  void ToPacked();
  void ToLoose();
  void Append(const char* data, size_t size);

  bool _text;
  Mode _mode = Mode::Packed;

  // Packed: row r is [_off[r], _off[r+1]) of _buf; _off is empty for no rows.
  std::vector<char> _buf;
  std::vector<uint32_t> _off;

  // File.
  Image _image;
  FileSpan _dataSpan;
  mutable const uint8_t* _data = nullptr;
  mutable bool _dataRead = false;
  PackedInts _sizes;
  size_t _rows = 0;
  std::vector<uint32_t> _marks;
  std::vector<Memo> _memos;
  // The last row read, so that reading rows in order costs no sums.
  // It starts just before row 0.
  mutable size_t _cursorRow = static_cast<size_t>(-1);
  mutable uint32_t _cursorOff = 0;
  mutable uint32_t _cursorLen = 0;

  // Loose.
  std::vector<std::string> _loose;
};

}  // namespace mk

#endif
