// Adaptive-width integer vectors as stored in the file, and varints.
#ifndef KORVANE_STORAGE_PACKED_H
#define KORVANE_STORAGE_PACKED_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mk {

// Bit width of an integer column of `rows` rows stored in `size` bytes:
// 0, 1, 2, 4, 8, 16, 32 or 64; -1 when no valid width gives that size.
int WidthFromSize(uint64_t size, uint64_t rows);

// Byte size a writer gives a column of `rows` values at `width` bits.
uint32_t SizeForWidth(uint32_t rows, int width);

// Smallest width that holds the values in [lo, hi] (I columns).
int WidthForRange(int64_t lo, int64_t hi);

void StoreFixed(uint64_t value, int bytes, bool bigEndian, std::vector<uint8_t>& out);

// Smallest width that holds value(row) for every row.
template <typename Value>
int WidthOf(size_t rows, Value value) {
  int64_t lo = 0, hi = 0;
  for (size_t r = 0; r < rows; ++r) {
    int64_t v = value(r);
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  return WidthForRange(lo, hi);
}

// Appends value(row) for `rows` rows at `width` bits to `out`, with the
// small-column sizes; unused bits are zero. Values are read as they are
// packed, so no copy of the column is made.
template <typename Value>
void Pack(size_t rows, int width, bool bigEndian, Value value, std::vector<uint8_t>& out) {
  uint32_t size = SizeForWidth(static_cast<uint32_t>(rows), width);
  size_t start = out.size();
  if (width >= 8) {
    out.reserve(start + size);
    for (size_t r = 0; r < rows; ++r)
      StoreFixed(static_cast<uint64_t>(value(r)), width / 8, bigEndian, out);
    return;
  }
  out.resize(start + size, 0);
  if (width == 0) return;
  uint8_t* p = out.data() + start;
  uint64_t mask = (1u << width) - 1;
  for (size_t r = 0; r < rows; ++r) {
    size_t bit = r * width;
    p[bit >> 3] |= static_cast<uint8_t>((static_cast<uint64_t>(value(r)) & mask) << (bit & 7));
  }
}

// Read access to a packed column inside the file image.
struct PackedInts {
  const uint8_t* data = nullptr;
  int width = 0;
  bool bigEndian = false;

  int64_t Get(size_t row) const {
    assert(width == 0 || data);
    if (width < 8) {
      if (width == 0) return 0;
      size_t bit = row * static_cast<size_t>(width);
      return (data[bit >> 3] >> (bit & 7)) & ((1 << width) - 1);
    }
    if (width == 8) return static_cast<int8_t>(data[row]);
    return GetWide(row);
  }

  int64_t GetWide(size_t row) const {
    assert(width == 16 || width == 32 || width == 64);
    switch (width) {
      case 16: return static_cast<int16_t>(Load(data + row * 2, 2));
      case 32: return static_cast<int32_t>(Load(data + row * 4, 4));
      default: return static_cast<int64_t>(Load(data + row * 8, 8));
    }
  }

  uint64_t Load(const uint8_t* p, int n) const {
    uint64_t v = 0;
    if (bigEndian) {
      for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    } else {
      for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    }
    return v;
  }
};

// Calls fn(row, value) for rows 0..rows-1, with the width decided once.
template <typename Fn>
void ForEachValue(const PackedInts& p, size_t rows, Fn fn) {
  const uint8_t* d = p.data;
  switch (p.width) {
    case 0:
      for (size_t r = 0; r < rows; ++r)
        fn(r, 0);
      break;
    case 4:
      for (size_t r = 0; r < rows; ++r)
        fn(r, (d[r >> 1] >> ((r & 1) * 4)) & 15);
      break;
    case 8:
      for (size_t r = 0; r < rows; ++r)
        fn(r, static_cast<int8_t>(d[r]));
      break;
    default:
      for (size_t r = 0; r < rows; ++r)
        fn(r, p.Get(r));
      break;
  }
}

// Varints: 7-bit groups, most significant first, stop bit on the last.
void PutVarint(int64_t value, std::vector<uint8_t>& out);

// Reads a varint from [*pos, end); false when it runs past the end or
// does not fit 32 bits.
bool GetVarint(const uint8_t* data, size_t end, size_t* pos, int64_t* value);

}  // namespace mk

#endif
