// Reading an S or B column's parts from the file, checked as the open
// checks them: for the open, for a column's first use and for a scan. Its
// own file so that the string column reads without the format reader,
// which builds the tables that hold such columns.
#ifndef KORVANE_STORAGE_STRINGREADER_H
#define KORVANE_STORAGE_STRINGREADER_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ByteBuffer.h"
#include "FileImage.h"

namespace mk {

using Memo = std::pair<uint32_t, FileSpan>;  // row, item (at a file offset)

// Where an S or B column's parts are in the file (at file offsets): its
// items, their sizes packed at `width` bits, and the list of its memos.
struct StringsInFile {
  FileSpan data, sizes, memo;
  int width = 0;
  bool bigEndian = false;
  uint64_t base = 0;   // the header's offset: memo items are named from it
  uint32_t limit = 0;  // end of the data area (from the header)
};

// What reading them gives: the items, then the sizes, in one block (`own`,
// or one the open keeps), the item offsets of every 8th row and the memos
// by row.
struct LoadedStrings {
  const uint8_t* bytes = nullptr;
  ByteBuffer own;
  std::vector<uint32_t> marks;
  std::vector<Memo> memos;
};

// A column reference at *pos in [.., end) of `walk`, inside the data area
// that ends at `limit`.
bool ReadSpan(const uint8_t* walk, size_t end, size_t* pos, uint32_t limit, FileSpan& span);

// Reads an S or B column of `rows` rows and checks it as the open does:
// the sizes add up to the items, every S item ends in its NUL, the memo
// list is whole and names rows without items (with `checkMemoEnds`, the
// last byte of each S memo is read and checked as well; otherwise that is
// left to the read of the item). The items and sizes are read to `into`
// (nullptr: a buffer of `out`'s own). False if anything fails.
bool ReadStrings(const FileImage& image, const StringsInFile& file, size_t rows, bool text, bool checkMemoEnds,
                 uint8_t* into, LoadedStrings& out);

}  // namespace mk

#endif
