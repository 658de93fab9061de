// Lays out a commit: encodes the columns that changed, places them in space
// the last commit does not use (first fit, else past the end) and builds
// the new root walk. Unchanged columns keep their place.
#ifndef KORVANE_STORAGE_FORMATWRITER_H
#define KORVANE_STORAGE_FORMATWRITER_H

#include <vector>

#include "Format.h"
#include "Layout.h"

namespace mk {

struct Region {
  uint32_t pos;
  std::vector<uint8_t> bytes;
};

struct CommitPlan {
  // In position order, adjacent ones merged; for a new file, one region
  // of the whole file with zeros where the header and the tails go.
  std::vector<Region> regions;
  FileSpan root;
  uint32_t end = 0;    // data length afterwards, tails included
  bool grows = false;  // tails move to a new end
};

// False when the data would not fit the format's 2 GiB limit.
bool PlanCommit(const Layout& old, std::vector<TopView>& views, bool appendOnly, CommitPlan& plan);

// The ranges a committed state references, for the next commit's free space.
std::vector<FileSpan> UsedSpans(const std::vector<TopView>& views, FileSpan root);

}  // namespace mk

#endif
