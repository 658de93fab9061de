#include "FileImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Format.h"

#if defined(__linux__)
#include <sys/mman.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace mk {

namespace {

// What an open keeps of the columns it read: a file up to this size opens
// whole and reads as fast as before; a larger one costs no more than this.
const long long kKeptAtOpen = 64ll << 20;
long long g_keptAtOpen = -1;

const uint64_t kPage = 4096;

uint8_t* NewBuffer(uint64_t size) {
#if defined(_WIN32)
  // From the system, whose pages ReleaseKept can give back one by one.
  return static_cast<uint8_t*>(::VirtualAlloc(nullptr, size ? size : 1, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#elif defined(__linux__)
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

void FileImage::Free::operator()(uint8_t* p) const {
#if defined(_WIN32)
  ::VirtualFree(p, 0, MEM_RELEASE);
#else
  std::free(p);
#endif
}

void FileImage::ReleaseKept(const uint8_t* at, uint64_t bytes) const {
  // Only the pages wholly inside: the others hold bytes of other columns.
  uintptr_t first = (reinterpret_cast<uintptr_t>(at) + kPage - 1) / kPage * kPage;
  uintptr_t end = (reinterpret_cast<uintptr_t>(at) + bytes) / kPage * kPage;
  if (end <= first) return;
  void* p = reinterpret_cast<void*>(first);
#if defined(_WIN32)
  // Their contents no longer matter: the system may drop them.
  ::VirtualAlloc(p, end - first, MEM_RESET, PAGE_READWRITE);
#elif defined(__linux__)
  madvise(p, end - first, MADV_DONTNEED);
#else
  (void)p;
#endif
}

void FileImage::UseOpenFile(DataFile* file, uint64_t size) {
  _open = file;
  _size = size;
}

void FileImage::Committed(uint64_t size, uint64_t base, bool bigEndian, const std::vector<uint8_t>& commitTail) {
  _size = size;
  _base = base;
  _bigEndian = bigEndian;
  _tail = commitTail;
  _scanBlock = ByteBuffer();
}

bool FileImage::OpenChecked(DataFile& file, bool writable) const {
  if (_path.empty() || !file.Open(_path, writable, false)) return false;
  if (file.Size() != static_cast<long long>(_size)) return false;
  if (_tail.size() != kTailSize || _size < kTailSize) return _tail.empty();
  uint8_t tail[kTailSize];
  return file.Read(_size - kTailSize, tail, kTailSize) && std::equal(tail, tail + kTailSize, _tail.begin());
}

bool FileImage::Read(uint64_t pos, uint32_t size, uint8_t* out) const {
  if (pos > _size || size > _size - pos) return false;
  if (size == 0) return true;
  if (_open) return _open->Read(pos, out, size);
  DataFile file;
  return OpenChecked(file) && file.Read(pos, out, size);
}

bool FileImage::Holds(uint64_t pos, const uint8_t* data, uint32_t size) const {
  std::vector<uint8_t> bytes;
  return Read(pos, size, bytes) && std::memcmp(bytes.data(), data, size) == 0;
}

FileImage::Reading::Reading(const FileImage& image) : _image(image) {
  if (image._open) return;
  // A file that fails the check is left to the reads, which then fail.
  if (!image.OpenChecked(_file)) return;
  image._open = &_file;
  _own = true;
}

FileImage::Reading::~Reading() {
  if (_own) _image._open = nullptr;
}

FileImage::ScanBlock::ScanBlock(const FileImage& image, size_t bytes) : _image(image) {
  if (image._scanBlockLent) return;
  image._scanBlock.Reserve(bytes ? bytes : 1);
  image._scanBlockLent = true;
  _bytes = image._scanBlock.bytes();
}

FileImage::ScanBlock::~ScanBlock() {
  if (_bytes) _image._scanBlockLent = false;
}

uint8_t* FileImage::KeepAtOpen(uint64_t bytes) {
  if (!_kept) {
    // Never more than the file: the open reads each byte once.
    uint64_t allowance = static_cast<uint64_t>(g_keptAtOpen >= 0 ? g_keptAtOpen : kKeptAtOpen);
    _keptSize = std::min(allowance, _size);
    _kept.reset(_keptSize ? NewBuffer(_keptSize) : nullptr);
    if (!_kept) _keptSize = 0;
  }
  if (bytes > _keptSize - _keptUsed) return nullptr;
  uint8_t* at = _kept.get() + _keptUsed;
  _keptUsed += bytes;
  return at;
}

void FileImage::SetKeptAtOpen(long long bytes) { g_keptAtOpen = bytes; }

}  // namespace mk
