#include "FileImage.h"

#include <cstdlib>

#include "Text.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace mk {

namespace {

// A buffer for a whole file. On Linux in 2 MiB pages where the system
// offers them: a few page faults instead of one per 4 KiB.
uint8_t* NewBuffer(uint64_t size) {
#if defined(__linux__)
  const uint64_t huge = 2u << 20;
  if (size >= huge) {
    void* p = nullptr;
    uint64_t rounded = (size + huge - 1) / huge * huge;
    if (posix_memalign(&p, huge, rounded) != 0) return nullptr;
    madvise(p, rounded, MADV_HUGEPAGE);
    return static_cast<uint8_t*>(p);
  }
#endif
  return static_cast<uint8_t*>(std::malloc(size ? size : 1));
}

}  // namespace

void FileImage::Free::operator()(uint8_t* p) const { std::free(p); }

bool FileImage::Load(DataFile& file, uint64_t size) {
  _size = 0;
  _bytes.reset(size ? NewBuffer(size) : nullptr);
  if (size && !_bytes) return false;
  if (size && !file.Read(0, _bytes.get(), size)) {
    _bytes.reset();
    return false;
  }
  _size = size;
  return true;
}

const uint8_t* FileImage::Bytes(uint64_t pos, uint32_t size) const {
  if (size == 0) return reinterpret_cast<const uint8_t*>(kEmpty);
  if (pos > _size || size > _size - pos) return nullptr;
  return _bytes.get() + pos;
}

}  // namespace mk
