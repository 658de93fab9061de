// Lays out a commit: encodes the columns that changed, places them in space
// the last commit does not use (first fit, else past the end) and builds
// the new root walk. Unchanged columns keep their place.
#ifndef KORVANE_STORAGE_FORMATWRITER_H
#define KORVANE_STORAGE_FORMATWRITER_H

#include <vector>

#include "Format.h"
#include "Layout.h"

namespace mk {

// Bytes to write at a position: its own, or those a column already holds in
// their file form (they stay put until the commit is written).
struct Region {
  uint32_t pos;
  std::vector<uint8_t> bytes;
  const uint8_t* held = nullptr;
  size_t heldSize = 0;

  const uint8_t* Data() const { return held ? held : bytes.data(); }
  size_t Size() const { return held ? heldSize : bytes.size(); }
};

struct CommitPlan {
  // In position order; for a new file they follow each other from the
  // end of the header to the tails.
  std::vector<Region> regions;
  FileSpan root;
  uint32_t end = 0;            // data length afterwards, tails included
  bool grows = false;          // tails move to a new end past the old one
  bool shrinks = false;        // tails move down and the file is cut after them
  std::vector<FileSpan> used;  // what the new state references
};

// False when the data would not fit the format's 2 GiB limit.
bool PlanCommit(const Layout& old, std::vector<TopView>& views, bool appendOnly, CommitPlan& plan);

// The ranges a committed state references, for the next commit's free space.
std::vector<FileSpan> UsedSpans(const std::vector<TopView>& views, FileSpan root);

}  // namespace mk

#endif
