/*
 * Case-folded comparisons through FoldCase and conversions between text and numbers, which parse
 * with the C library and clamp out-of-range reals; `kEmpty` is a shared empty text.
 */
#include "Text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mk {

const char kEmpty[1] = {0};

// Folded bytes compare as unsigned until they differ or both end: "abc" against "ABD" gives -1.
int CompareTextNoCase(const char* a, const char* b) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    unsigned char x = FoldCase(*p), y = FoldCase(*q);
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int64_t RealToInt(double d) {
  // Only NaN fails `d == d`, and it reads as 0.
  if (!(d == d)) return 0;
  // Out-of-range doubles are clamped first, as casting them to int64_t is undefined; 9.2e18 lies
  // just below 2^63.
  if (d >= 9.2e18) return INT64_MAX;
  if (d <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(d);
}

namespace {
// The C functions read up to a terminator: give them a terminated copy
// unless the text holds one.
template <typename Fn>
auto WithTerminator(const char* data, size_t size, Fn fn) {
  // A NUL inside `size` already stops the parse; otherwise a terminated copy is made, and an empty
  // text parses as 0.
  if (size && std::memchr(data, 0, size)) return fn(data);
  std::string copy(data, size);
  return fn(copy.c_str());
}
}  // namespace

int64_t TextToInt(const char* data, size_t size) {
  return WithTerminator(data, size, [](const char* s) { return static_cast<int64_t>(std::strtoll(s, nullptr, 10)); });
}

double TextToReal(const char* data, size_t size) {
  return WithTerminator(data, size, [](const char* s) { return std::atof(s); });
}

std::string IntToText(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  return buf;
}

std::string RealToText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace mk
