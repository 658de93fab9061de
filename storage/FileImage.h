// The storage file as it was when it was opened: read whole, once, into
// one buffer. Every column is decoded in place from it, and what the open
// checked is what later reads see, whatever happens to the file meanwhile.
#ifndef KORVANE_STORAGE_FILEIMAGE_H
#define KORVANE_STORAGE_FILEIMAGE_H

#include <cstdint>
#include <memory>

#include "DataFile.h"

namespace mk {

class FileImage {
 public:
  FileImage() = default;

  // Reads the first `size` bytes of an open file; false if that fails.
  bool Load(DataFile& file, uint64_t size);

  uint64_t Size() const { return _size; }

  // Bytes [pos, pos + size) of the file, or nullptr outside it.
  const uint8_t* Bytes(uint64_t pos, uint32_t size) const;

  // Set when a column that was read does not hold what the open checked;
  // the storage then never writes the file.
  void MarkDamaged() const { _damaged = true; }
  bool Damaged() const { return _damaged; }

 private:
  uint64_t _size = 0;
  struct Free {
    void operator()(uint8_t* p) const;
  };
  // Left uninitialised until read into: no pass over it before the read.
  std::unique_ptr<uint8_t, Free> _bytes;
  mutable bool _damaged = false;
};

using Image = std::shared_ptr<FileImage>;

}  // namespace mk

#endif
