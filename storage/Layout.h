// What a reader learns about a file and a writer needs to know about it:
// where the data sits and which byte ranges the last commit still uses.
#ifndef KORVANE_STORAGE_LAYOUT_H
#define KORVANE_STORAGE_LAYOUT_H

#include <algorithm>
#include <cstdint>
#include <iterator>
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

// Byte ranges this session has written, merged, in position order.
class Written {
 public:
  void Add(uint64_t pos, uint64_t size) {
    if (size == 0) return;
    uint64_t end = pos + size;
    auto it = std::lower_bound(_ranges.begin(), _ranges.end(), std::make_pair(pos, uint64_t(0)));
    if (it != _ranges.begin() && std::prev(it)->second >= pos) --it;
    auto last = it;
    while (last != _ranges.end() && last->first <= end) {
      pos = std::min(pos, last->first);
      end = std::max(end, last->second);
      ++last;
    }
    it = _ranges.erase(it, last);
    _ranges.insert(it, {pos, end});
  }
  bool Overlaps(uint64_t pos, uint64_t size) const {
    auto it = std::upper_bound(_ranges.begin(), _ranges.end(), std::make_pair(pos, UINT64_MAX));
    if (it != _ranges.begin() && std::prev(it)->second > pos) return true;
    return it != _ranges.end() && it->first < pos + size;
  }

 private:
  std::vector<std::pair<uint64_t, uint64_t>> _ranges;
};

struct Layout {
  uint64_t base = 0;  // file offset of the header
  uint32_t end = 0;   // data length, tails included; 0: nothing committed
  bool bigEndian = false;
  uint32_t headerLength = 0;        // the data length the header states
  FileSpan root;                    // last committed root walk
  std::vector<uint8_t> commitTail;  // its 8 bytes
  std::vector<FileSpan> used;       // ranges the committed state references
  // The file, and what commits wrote since the open: where they did not
  // write, the file holds the bytes the open saw.
  Image image;
  Written written;
};

}  // namespace mk

#endif
