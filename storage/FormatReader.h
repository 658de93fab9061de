// Strict reader of the file format: anything that does not validate is
// refused as a whole, so a damaged file never yields partial data.
#ifndef KORVANE_STORAGE_FORMATREADER_H
#define KORVANE_STORAGE_FORMATREADER_H

#include <vector>

#include "Layout.h"

namespace mk {

// Fills `layout` and `views` from a file image; false if it is not a
// valid file. An empty image is a valid empty storage.
bool ReadStorage(const Image& image, Layout& layout, std::vector<TopView>& views);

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
