/*
 * Converts between a column's byte size and its bit width, picks the narrowest width for a value
 * range, and writes and reads fixed-width integers and varints. WidthFromSize reads back the sizes
 * SizeForWidth gives, including the irregular sizes of columns with very few rows.
 */
#include "Packed.h"

namespace mk {

int WidthFromSize(uint64_t size, uint64_t rows) {
  if (size == 0) return 0;
  if (rows == 0) return -1;
  // With 8 or more rows, or more than 6 bytes, the width is simply bits per row: 10 rows in 5
  // bytes gives 40 / 10 = 4.
  if (rows >= 8 || size > 6) {
    uint64_t w = size * 8 / rows;
    switch (w) {
      case 1:
      case 2:
      case 4:
      case 8:
      case 16:
      case 32:
      case 64: return static_cast<int>(w);
      default: return -1;
    }
  }
  // Indexed by rows 1..7 and sizes 1..6, for the small sizes that plain division cannot tell
  // apart; for example, 1 row in 3 bytes is width 1.
  static const signed char table[7][6] = {{8, 16, 1, 32, 2, 4}, {4, 8, 1, 16, 2, -1}, {2, 4, 8, 1, -1, 16},
                                          {2, 4, -1, 8, 1, -1}, {1, 2, 4, -1, 8, -1}, {1, 2, 4, -1, -1, 8},
                                          {1, 2, -1, 4, -1, -1}};
  return table[rows - 1][size - 1];
}

uint32_t SizeForWidth(uint32_t rows, int width) {
  if (width == 0 || rows == 0) return 0;
  if (width >= 8) return rows * static_cast<uint32_t>(width / 8);
  // Up to four rows of 1, 2 or 4 bits get fixed sizes rather than rounded-up bytes: 2 rows of 4
  // bits take 1 byte, but 1 row of 1 bit takes 3.
  if (rows <= 4) {
    static const uint8_t small[4][3] = {{3, 5, 6}, {3, 5, 1}, {4, 1, 2}, {5, 1, 2}};
    int wi = width == 1 ? 0 : width == 2 ? 1 : 2;
    return small[rows - 1][wi];
  }
  // Bits rounded up to bytes: 10 rows of 2 bits is 20 bits, so 3 bytes.
  return static_cast<uint32_t>((static_cast<uint64_t>(rows) * width + 7) / 8);
}

int WidthForRange(int64_t lo, int64_t hi) {
  if (lo == 0 && hi == 0) return 0;
  // Sub-byte widths are only chosen for non-negative ranges, because PackedInts::Get reads them
  // without sign extension.
  if (lo >= 0 && hi <= 1) return 1;
  if (lo >= 0 && hi <= 3) return 2;
  if (lo >= 0 && hi <= 15) return 4;
  if (lo >= -128 && hi <= 127) return 8;
  if (lo >= -32768 && hi <= 32767) return 16;
  if (lo >= INT32_MIN && hi <= INT32_MAX) return 32;
  return 64;
}

void StoreFixed(uint64_t value, int bytes, bool bigEndian, std::vector<uint8_t>& out) {
  for (int i = 0; i < bytes; ++i) {
    int shift = bigEndian ? (bytes - 1 - i) * 8 : i * 8;
    out.push_back(static_cast<uint8_t>(value >> shift));
  }
}

void PutVarint(int64_t value, std::vector<uint8_t>& out) {
  uint64_t v = static_cast<uint64_t>(value);
  // A zero byte marks a negative value, and ~value is encoded instead: -5 becomes 0 and then 4.
  if (value < 0) {
    out.push_back(0);
    v = static_cast<uint64_t>(~value);
  }
  int shift = 0;
  // Finds the highest non-empty 7-bit group. For 300 the shift ends at 7, so the output is 0x02
  // followed by 44 | 0x80 = 0xAC.
  while ((v >> shift) >= 128 && shift < 63)
    shift += 7;
  for (; shift > 0; shift -= 7)
    out.push_back(static_cast<uint8_t>((v >> shift) & 0x7f));
  out.push_back(static_cast<uint8_t>((v & 0x7f) | 0x80));
}

bool GetVarint(const uint8_t* data, size_t end, size_t* pos, int64_t* value) {
  size_t p = *pos;
  if (p >= end) return false;
  // Only negatives start with 0: a positive value's first group is nonzero, or it is the stop byte
  // 0x80.
  bool negative = data[p] == 0;
  if (negative) ++p;
  uint64_t v = 0;
  for (int groups = 0;; ++groups) {
    if (p >= end || groups >= 5) return false;
    uint8_t b = data[p++];
    v = (v << 7) | (b & 0x7f);
    if (b & 0x80) break;
  }
  // Together with the five-group limit, this keeps decoded values within int32, down to
  // ~0x7fffffff = INT32_MIN.
  if (v > 0x7fffffffu) return false;
  *value = negative ? ~static_cast<int64_t>(v) : static_cast<int64_t>(v);
  *pos = p;
  return true;
}

}  // namespace mk
