// The fixed parts of the file format that reader and writer share: the
// 8-byte header, the two 8-byte tails that end the file, the extension
// marker and the format's limits.
#ifndef KORVANE_STORAGE_FORMAT_H
#define KORVANE_STORAGE_FORMAT_H

#include <cstdint>
#include <vector>

namespace mk {

const uint32_t kHeaderSize = 8;          // "JL"/"LJ", kind, flags, 32-bit length
const uint32_t kTailSize = 8;            // one marker: 0x80, 24-bit field, 32-bit value
const uint32_t kTailsSize = 16;          // skip tail then commit tail: the file's end
const uint32_t kFirstPos = kHeaderSize;  // where column data may start

const uint8_t kTailMark = 0x80;
const uint8_t kSkipMarkFamily = 0x90;  // a reader also takes 0x90..0x9f skip tails
const uint8_t kHeaderKind = 0x1a;      // byte 2 of a real header
const uint8_t kExtensionKind = 0x0a;   // byte 2 of an extension marker
const uint8_t kFlagsNone = 0x00;       // byte 3: the current format

// Positions and sizes are 32-bit signed; the root walk's size field is
// 24 bits.
const uint64_t kMaxDataEnd = 0x7fffffffu;
const uint32_t kMaxRootSize = (1u << 24) - 1;

inline uint32_t Be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
inline uint32_t Be24(const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }

// The header, or with `extension` the marker a growing commit leaves at
// the old end; `length` is the data length (the bytes added).
std::vector<uint8_t> HeaderBytes(bool bigEndian, bool extension, uint32_t length);
// A tail: a skip tail has lengthField 0 and its own position as value; a
// commit tail the root walk's size and position.
std::vector<uint8_t> TailBytes(uint32_t lengthField, uint32_t value);

}  // namespace mk

#endif
