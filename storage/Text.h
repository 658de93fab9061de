// What the whole library shares about text: the empty value, ASCII case
// folding, and the conversions between numbers and text that cells of
// one type read or written as another use.
#ifndef KORVANE_STORAGE_TEXT_H
#define KORVANE_STORAGE_TEXT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace mk {

// The value of every empty S or B cell.
extern const char kEmpty[1];

// Names and S values compare with ASCII letters folded to lower case and
// every other byte as it is.
inline unsigned char FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
int CompareTextNoCase(const char* a, const char* b);
bool SameNameNoCase(const std::string& a, const std::string& b);

// C's conversions, made safe: NaN gives 0 and out-of-range values the
// nearest end of the range.
int64_t RealToInt(double d);
// What an I column keeps of a value: its low 32 bits, signed.
inline int64_t ToInt32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
// Numbers at the start of a text, as strtoll and atof read them; the text
// need not be terminated.
int64_t TextToInt(const char* data, size_t size);
double TextToReal(const char* data, size_t size);
std::string IntToText(int64_t v);  // "%lld"
std::string RealToText(double v);  // "%g"

}  // namespace mk

#endif
