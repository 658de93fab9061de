// Text form of a storage's whole content, as the fixtures' expected files
// give it.
#ifndef KORVANE_TESTS_STORAGE_DUMP_H
#define KORVANE_TESTS_STORAGE_DUMP_H

#include <string>

#include "FileImage.h"
#include "mk4.h"

std::string DumpStorage(c4_Storage& storage);
std::string DumpRows(const c4_View& view, int indent);
// The properties every subview reports, one line per subview at any depth
// ("v[1].items: small:I,text:S"); the dumps show only their rows. Subviews
// of one column that disagree, which they never may, give a line
// "v.items: subviews disagree".
std::string SubviewShapes(c4_Storage& storage);
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
std::string FixturePath(const std::string& name);
// A fresh path in the test's temporary folder.
std::string TempPath(const std::string& name);

// While it lives, storages opened keep at most `bytes` of what the open
// read: the rest of their columns are read again on first use.
struct KeptAtOpen {
  explicit KeptAtOpen(long long bytes) { mk::FileImage::SetKeptAtOpen(bytes); }
  ~KeptAtOpen() { mk::FileImage::SetKeptAtOpen(-1); }
};

// Test names for fixture-parameterised tests ("int-widths" -> "int_widths").
struct FixtureParamName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string n = info.param;
    for (char& c : n)
      if (c == '-') c = '_';
    return n;
  }
};

#endif
