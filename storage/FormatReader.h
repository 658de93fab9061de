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

}  // namespace mk

#endif
