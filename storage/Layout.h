// What a reader learns about a file and a writer needs to know about it:
// where the data sits and which byte ranges the last commit still uses.
#ifndef KORVANE_STORAGE_LAYOUT_H
#define KORVANE_STORAGE_LAYOUT_H

#include <cstdint>
#include <memory>
#include <vector>

#include "Column.h"
#include "Field.h"
#include "Table.h"

namespace mk {

struct TopView {
  std::string name;
  Ref<Table> table;
};

struct Layout {
  uint64_t base = 0;  // file offset of the header
  uint32_t end = 0;   // data length, tails included; 0: nothing committed
  bool bigEndian = false;
  FileSpan root;                    // last committed root walk
  std::vector<uint8_t> commitTail;  // its 8 bytes
  std::vector<FileSpan> used;       // ranges the committed state references
};

}  // namespace mk

#endif
