#include "StringReader.h"

#include <algorithm>

#include "Format.h"
#include "Packed.h"

namespace mk {

namespace {

// The sizes of rows r..r+7 (r a multiple of 8) at 4 or 8 bits, as one
// little-endian word: 4 bytes or 8.
template <int kWidth>
uint64_t GroupOfSizes(const uint8_t* d, size_t r) {
  const uint8_t* p = d + r * kWidth / 8;
  uint64_t w = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint64_t>(p[3]) << 24;
  if (kWidth == 8) w |= static_cast<uint64_t>(GroupOfSizes<4>(p + 4, 0)) << 32;
  return w;
}

// Item offsets of every 8th row into `marks`; false when the sizes do not
// add up to the data or an S item does not end in its NUL. Sizes are
// checked as they add up, so no item reaches past the data.
//
// At 4 or 8 bits (`kWidth`; 0: any width, row by row), where eight items
// cannot reach the end, the eight are checked together without a branch
// each. There the byte before the sum is checked for every item: for an
// empty one it is the NUL of the last item that had bytes, so it is 0
// anyway; the sum is past 0 so that such an item exists.
template <int kWidth>
bool CheckItemsOf(const PackedInts& sizes, size_t rows, const uint8_t* items, uint64_t dataSize, bool text,
                  uint32_t* marks) {
  const uint64_t groupMax = 8 * ((1u << (kWidth - (kWidth == 8))) - 1);
  const uint8_t* d = sizes.data;
  uint64_t sum = 0;
  size_t r = 0;
  while (r < rows) {
    for (; kWidth && r + 8 <= rows && sum > 0 && dataSize - sum > groupMax; r += 8) {
      marks[r >> 3] = static_cast<uint32_t>(sum);
      uint64_t w = GroupOfSizes<kWidth>(d, r);
      // 8 bits: a size with its top bit set is negative.
      if (kWidth == 8 && (w & 0x8080808080808080u) != 0) return false;
      uint8_t bad = 0;
      auto add = [&](int i) {
        sum += (w >> (i * kWidth)) & ((1u << kWidth) - 1);
        if (text) bad |= items[sum - 1];
      };
      add(0), add(1), add(2), add(3), add(4), add(5), add(6), add(7);
      if (bad) return false;
    }
    for (size_t stop = std::min(rows, r + 8); r < stop; ++r) {
      if ((r & 7) == 0) marks[r >> 3] = static_cast<uint32_t>(sum);
      int64_t n = sizes.Get(r);
      if (n < 0 || static_cast<uint64_t>(n) > dataSize - sum) return false;
      sum += static_cast<uint64_t>(n);
      if (text && n > 0 && items[sum - 1] != 0) return false;
    }
  }
  return sum == dataSize;
}

bool CheckItems(const PackedInts& sizes, size_t rows, const uint8_t* items, uint64_t dataSize, bool text,
                uint32_t* marks) {
  switch (sizes.width) {
    case 4: return CheckItemsOf<4>(sizes, rows, items, dataSize, text, marks);
    case 8: return CheckItemsOf<8>(sizes, rows, items, dataSize, text, marks);
    default: return CheckItemsOf<0>(sizes, rows, items, dataSize, text, marks);
  }
}

}  // namespace

bool ReadSpan(const uint8_t* walk, size_t end, size_t* pos, uint32_t limit, FileSpan& span) {
  int64_t size, at = 0;
  if (!GetVarint(walk, end, pos, &size) || size < 0) return false;
  if (size > 0 && (!GetVarint(walk, end, pos, &at) || at < kFirstPos)) return false;
  if (size > 0 && static_cast<uint64_t>(at) + static_cast<uint64_t>(size) > limit) return false;
  span.pos = static_cast<uint32_t>(at);
  span.size = static_cast<uint32_t>(size);
  return true;
}

bool ReadStrings(const FileImage& image, const StringsInFile& file, size_t rows, bool text, bool checkMemoEnds,
                 uint8_t* into, LoadedStrings& out) {
  // Items, then sizes, in one block.
  if (!into) {
    out.own.Resize(static_cast<size_t>(file.data.size) + file.sizes.size);
    into = out.own.bytes();
  }
  out.bytes = into;
  FileImage::Reading reading(image);
  if (!image.Read(file.data.pos, file.data.size, into)) return false;
  if (!image.Read(file.sizes.pos, file.sizes.size, into + file.data.size)) return false;
  PackedInts sizes{into + file.data.size, file.width, file.bigEndian};
  if (file.data.size > 0) {
    out.marks.resize((rows + 7) / 8);
    if (!CheckItems(sizes, rows, into, file.data.size, text, out.marks.data())) return false;
  }
  out.memos.clear();
  if (file.memo.size == 0) return true;
  std::vector<uint8_t> list;
  if (!image.Read(file.memo.pos, file.memo.size, list)) return false;
  size_t p = 0;
  int64_t row = -1;
  while (p < file.memo.size) {
    int64_t gap;
    FileSpan item;
    if (!GetVarint(list.data(), file.memo.size, &p, &gap) || gap < 0) return false;
    row += gap + 1;
    if (row >= static_cast<int64_t>(rows)) return false;
    if (!ReadSpan(list.data(), file.memo.size, &p, file.limit, item)) return false;
    if (file.data.size > 0 && sizes.Get(static_cast<size_t>(row)) != 0) return false;
    FileSpan at{static_cast<uint32_t>(file.base + item.pos), item.size};
    if (checkMemoEnds && text && item.size > 0) {
      uint8_t last;
      if (!image.Read(at.pos + at.size - 1, 1, &last) || last != 0) return false;
    }
    out.memos.emplace_back(static_cast<uint32_t>(row), at);
  }
  return true;
}

}  // namespace mk
