// The values of an S or B column. Items sit back to back in one buffer (S
// items with their terminating NUL, as the file has them) with their sizes
// packed as the file packs them: as read from the file (on first use, or
// by the open), own buffers once rows are appended. The first
// change in the middle that the buffer cannot take in place keeps it as a
// base and adds one 4-byte entry per row: a row of the base, or an item of
// an own append-only store. Edits then cost their bytes and no object.
//
// Its states: where the rows are (Mode), how far a base in the file was
// read, and whether a caller was handed a pointer into it.
//
//   Packed     own buffers (_buf, _sizeBytes); no file base
//   File       the items in the file (_fb), and no entries:
//     kept       read and checked by the open, in what it keeps (Take)
//     unread     not read yet (_dataRead false)
//     read       read and checked on first use, into _fb->bytes
//     failed     that read failed (_readFailed): rows read empty, the
//                image is marked damaged, Scan returns false
//   Edited     one entry per row over the base (Packed or File) and the store
//   handed out Text or Read gave a caller a pointer (_handedOut), in any of
//              the above: its bytes outlive the column (Retire), and a
//              commit leaves the column in memory (Unread is false)
//
//   from             what happens                               to
//   any              Clear, or every row removed                Packed, empty, not handed out
//   any              Attach with what the open read             File kept
//   any              Attach without (the open past what it      File unread
//                    keeps; a commit, for an unread column)
//   File unread      a cell read (Get, Size, Text, Read)        File read, or File failed
//   File unread      Scan                                       File unread (read into its own buffer)
//   Packed           a row at or past the end set, a row set    Packed
//                    to a value of its size, the last row set
//                    again, the last rows removed
//   File             a row past the filled ones set             Packed (the rows copied)
//   Packed, File     any other Set, Insert or Remove            Edited
//   Edited           any Set, Insert or Remove                  Edited
//   any              Text, Read                                 the same, handed out
#ifndef KORVANE_STORAGE_STRINGCOLUMN_H
#define KORVANE_STORAGE_STRINGCOLUMN_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ByteBuffer.h"
#include "FileImage.h"
#include "Packed.h"
#include "StringReader.h"
#include "Text.h"

namespace mk {

struct Bytes {
  const char* data;  // for S values: NUL-terminated
  size_t size;       // without the terminator
};

// Item sizes are mostly small: 4 and 8 bits read with the fewest steps.
inline uint32_t SizeAt(const PackedInts& sizes, size_t row) {
  switch (sizes.width) {
    case 4: return (sizes.data[row >> 1] >> ((row & 1) * 4)) & 15;
    case 8: return static_cast<uint32_t>(static_cast<int8_t>(sizes.data[row]));
    default: return static_cast<uint32_t>(sizes.Get(row));
  }
}

// What a scan of an S column hands each row's text to.
using TextVisit = void (*)(void* context, int row, const char* text);

class StringColumn {
 public:
  explicit StringColumn(bool text) : _text(text) {}
  // Not copied: the base may point into the column's own buffers.
  StringColumn(const StringColumn&) = delete;
  StringColumn(StringColumn&&) = default;
  StringColumn& operator=(const StringColumn&) = delete;
  StringColumn& operator=(StringColumn&&) = default;
  ~StringColumn() { Retire(); }

  size_t Filled() const;
  Bytes Get(size_t row) const;
  // Get(row).data, for a caller that may keep it; rows read one after
  // another take no call.
  const char* Text(size_t row) const {
    _handedOut = true;
    if (row == _cursorRow + 1 && row < _rows && _mode != Mode::Edited && _sizes.width > 0 && _sizes.width <= 8) {
      // The file's data once read and checked, or the own items.
      const char* base = _fileBase ? reinterpret_cast<const char*>(_data) : _buf.data();
      uint32_t len = SizeAt(Sizes(), row);
      if (base && (len || _memos.empty())) {
        uint32_t off = _cursorOff + _cursorLen;
        _cursorRow = row;
        _cursorOff = off;
        _cursorLen = len;
        return len ? base + off : kEmpty;
      }
    }
    return Get(row).data;
  }
  // Get(row), for a caller that may keep the pointer.
  Bytes Read(size_t row) const {
    _handedOut = true;
    return Get(row);
  }
  // Visits the texts of the first `rows` rows (an S column) and keeps
  // none: a base still in the file is read into a buffer of the call's own
  // and stays there. False, with the image marked damaged, when the file
  // no longer holds what was checked (what a first read would find).
  bool Scan(size_t rows, TextVisit visit, void* context) const;
  // Get(row).size, without finding the item.
  size_t Size(size_t row) const;
  void Set(size_t row, const char* data, size_t size);
  // Sets `count` rows from `row` on, up to `rows`, to texts given as the
  // file holds them: `items` back to back, each but an empty one ended by
  // its NUL, `lengths` without the NUL. Rows past the filled ones, the way
  // a column is filled a block of rows at a time, take one copy of the
  // items and their sizes packed in one loop.
  void SetTexts(size_t row, size_t rows, const char* items, const uint32_t* lengths, size_t count);
  void Insert(size_t at, size_t count);
  void Remove(size_t at, size_t count);
  void Clear();
  // The items of all rows back to back as the file stores them, when the
  // column holds them so (rows appended one after another).
  bool Held(const char** data, size_t* size) const;
  // Their sizes packed little-endian at `width` bits, as the file packs
  // them, when held so (with Held).
  bool HeldSizes(const uint8_t** data, size_t* size, int* width) const;
  // The total and the largest of the held items' sizes (S items with
  // their NUL), read from the packed sizes, when held so.
  bool HeldSizeStats(size_t* total, uint32_t* widest) const;

  // Items of `rows` rows in the file, read on first use, or already read
  // and checked (`loaded`, taken over).
  void Attach(const Image& image, const StringsInFile& file, size_t rows, LoadedStrings* loaded);
  // Whether no caller was handed a pointer into the column since it was
  // last emptied or attached: its buffers may then go.
  bool Unread() const { return !_handedOut; }
  // Whether the column is these items of the file, as attached.
  bool IsFileAt(const StringsInFile& file) const;
  // Whether its base is in what the open keeps (which lives as long as
  // the storage whatever the column does).
  bool BasedOnOpen() const { return _fileBase && _dataRead && _data && _fb && _fb->bytes.empty(); }

 private:
  // Packed and File hold the items in the base only; Edited adds entries.
  enum class Mode { Packed, File, Edited };

  // Entries: a base row, an offset in the store with this bit, or empty.
  static constexpr uint32_t kOwn = 0x80000000u;
  static constexpr uint32_t kNone = 0xffffffffu;

  // An edited row: true with its own item (or none), else false with `row`
  // turned into the row of the base.
  bool Resolve(size_t& row, Bytes& own) const;
  const Memo* FindMemo(size_t row) const;
  // The base's sizes, wherever they are now.
  PackedInts Sizes() const {
    PackedInts sizes = _sizes;
    if (!_fileBase) sizes.data = _sizeBytes.bytes();
    return sizes;
  }
  // Offset of a row's item in the data; `len` is its size.
  uint32_t FileOffset(size_t row, uint32_t len) const;
  // The data, read and checked on first use (with the sizes, marks and
  // memos); nullptr if that failed, and the rows then read as empty.
  const uint8_t* FileData() const;
  void Take(LoadedStrings& loaded) const;
  // Before the file's bytes go: pointers handed out into them stay valid
  // as long as the storage's file image lives.
  void Retire();
  // A memo's item, read on first use; nullptr if that failed.
  const uint8_t* MemoItem(const Memo& memo) const;
  void ToPacked();
  void ToEdited();
  // Set, with a copy of `data`.
  void SetCopy(size_t row, const char* data, size_t size);
  // Packed: a new last row, and dropping the rows from `at` on.
  void Append(const char* data, size_t size);
  void Widen(uint32_t len);
  void Truncate(size_t at);
  // An entry for a new item in the store.
  uint32_t Store(const char* data, size_t size);
  void Drop(uint32_t entry);
  void Compact();

  bool _text;
  Mode _mode = Mode::Packed;

  // The base: `_rows` items back to back (the file's data, or _buf when
  // packed), their sizes at `_sizes` (read from the file; packed:
  // _sizeBytes at _sizes.width), item offsets of every 8th row in
  // `_marks`, large file items in `_memos`. A file base is read with its
  // sizes, marks and memos on first use.
  bool _fileBase = false;
  ByteBuffer _buf;
  ByteBuffer _sizeBytes;
  // Where a file base is and what was read of it, apart from the state
  // the reads of cells use, so that a column stays small.
  struct FileBase {
    Image image;
    StringsInFile file;
    ByteBuffer bytes;  // items and sizes, when read on first use
    // Memo items by their index in `_memos`, read when first asked for.
    std::vector<ByteBuffer> memoItems;
  };
  mutable std::unique_ptr<FileBase> _fb;
  mutable const uint8_t* _data = nullptr;  // null too when the items are all empty or memos
  mutable bool _dataRead = false;
  mutable bool _readFailed = false;
  mutable PackedInts _sizes;  // width 0 until a file base is read
  size_t _rows = 0;
  mutable std::vector<uint32_t> _marks;
  mutable std::vector<Memo> _memos;
  mutable bool _handedOut = false;
  // The last row read, so that reading rows in order costs no sums.
  // It starts just before row 0.
  mutable size_t _cursorRow = static_cast<size_t>(-1);
  mutable uint32_t _cursorOff = 0;
  mutable uint32_t _cursorLen = 0;

  // Edited: one entry per row; the store holds items as a 4-byte size (the
  // file's: S items count their NUL) and the bytes the file has.
  std::vector<uint32_t> _entries;
  ByteBuffer _store;
  size_t _garbage = 0;  // store bytes no entry refers to
};

}  // namespace mk

#endif
