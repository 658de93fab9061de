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

// A digest of a range's bytes: eight independent lanes of one multiply per
// 8 bytes, mixed at the end, so that checking every range a commit keeps
// costs little beside reading them. A change to one word changes its lane,
// and every step after it is one-to-one.
uint64_t Digest(const uint8_t* p, size_t n) {
  constexpr uint64_t k1 = 0x9e3779b97f4a7c15u, k2 = 0xc2b2ae3d27d4eb4fu;
  auto word = [](const uint8_t* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  auto step = [](uint64_t a, uint64_t w) {
    a ^= w;
    return (a << 29 | a >> 35) * k1;
  };
  auto mix = [](uint64_t a, uint64_t w) {
    a += w * k2;
    return (a << 31 | a >> 33) * k1;
  };
  uint64_t h[8] = {k1, k2, ~k1, ~k2, k1 ^ k2, k1 + k2, k1 - k2, k2 - k1};
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    h[0] = step(h[0], word(p + i));
    h[1] = step(h[1], word(p + i + 8));
    h[2] = step(h[2], word(p + i + 16));
    h[3] = step(h[3], word(p + i + 24));
    h[4] = step(h[4], word(p + i + 32));
    h[5] = step(h[5], word(p + i + 40));
    h[6] = step(h[6], word(p + i + 48));
    h[7] = step(h[7], word(p + i + 56));
  }
  uint64_t d = n;
  for (uint64_t lane : h)
    d = mix(d, lane);
  for (; i + 8 <= n; i += 8)
    d = mix(d, word(p + i));
  uint64_t last = 0;
  for (; i < n; ++i)
    last = last << 8 | p[i];
  d = mix(d, last);
  return d ^ d >> 29;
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

void FileImage::UseOpenFile(DataFile* file, uint64_t size, bool note) {
  _open = file;
  _size = size;
  _noting = note;
  _trusted = file != nullptr;
  if (!file) _noted = {};
}

void FileImage::Committed(uint64_t size, uint64_t base, bool bigEndian, const std::vector<uint8_t>& commitTail) {
  _size = size;
  _base = base;
  _bigEndian = bigEndian;
  _tail = commitTail;
  _scanBlock = ByteBuffer();
}

bool FileImage::OpenChecked(DataFile& file, bool writable) const {
  if (_foreign || _path.empty() || !file.Open(_path, writable, false)) return false;
  if (file.Size() != static_cast<long long>(_size)) return false;
  if (_tail.size() != kTailSize || _size < kTailSize) return _tail.empty();
  uint8_t tail[kTailSize];
  return file.Read(_size - kTailSize, tail, kTailSize) && std::equal(tail, tail + kTailSize, _tail.begin());
}

bool FileImage::Read(uint64_t pos, uint32_t size, uint8_t* out) const {
  if (pos > _size || size > _size - pos) return false;
  if (size == 0) return true;
  if (_open) return _open->Read(pos, out, size) && Checked(pos, size, out);
  DataFile file;
  return OpenChecked(file) && file.Read(pos, out, size) && Checked(pos, size, out);
}

bool FileImage::Checked(uint64_t pos, uint32_t size, const uint8_t* bytes) const {
  if (_noting) {
    _noted.push_back({static_cast<uint32_t>(pos), size, Digest(bytes, size)});
    return true;
  }
  if (_trusted) return true;
  auto it =
      std::lower_bound(_watched.begin(), _watched.end(), pos, [](const Watched& w, uint64_t at) { return w.pos < at; });
  if (it == _watched.end() || it->pos != pos || it->size != size) return true;
  return it->digest == Digest(bytes, size) || Foreign();
}

namespace {

// Hands each of `ranges` (in position order, inside the file's `size`
// bytes) to `use` with its bytes, read through `file` in large pieces, not
// one at a time: they lie close together. False when a read fails or
// `use` does.
template <typename Range, typename Use>
bool ReadInPieces(DataFile& file, uint64_t size, const std::vector<Range>& ranges, Use use) {
  const uint64_t kPiece = 256u << 10;
  ByteBuffer piece;  // room for the bytes, not filled
  uint64_t at = 0, have = 0;
  for (const Range& r : ranges) {
    const uint64_t end = static_cast<uint64_t>(r.pos) + r.size;
    if (end > size) return false;
    if (r.pos < at || end > at + have) {
      at = r.pos;
      have = std::max<uint64_t>(r.size, std::min(kPiece, size - at));
      piece.Reserve(have);
      if (!file.Read(at, piece.bytes(), have)) return false;
    }
    if (!use(r, piece.bytes() + (r.pos - at))) return false;
  }
  return true;
}

}  // namespace

bool FileImage::Watch(std::vector<FileSpan> spans, const std::vector<FileSpan>& rewritten, DataFile& file,
                      const std::function<const uint8_t*(FileSpan)>& known) {
  if (_unshared) return true;
  auto before = [](const auto& a, const auto& b) { return a.pos != b.pos ? a.pos < b.pos : a.size < b.size; };
  auto same = [](const auto& a, const auto& b) { return a.pos == b.pos && a.size == b.size; };
  // The same range of the last state: it was not written since.
  auto kept = [&](const std::vector<Watched>& list, const FileSpan& s) {
    auto it = std::lower_bound(list.begin(), list.end(), s, before);
    return it != list.end() && same(*it, s) ? &*it : nullptr;
  };
  std::sort(spans.begin(), spans.end(), before);
  spans.erase(std::unique(spans.begin(), spans.end(), same), spans.end());
  std::sort(_noted.begin(), _noted.end(), before);
  std::vector<Watched> watched, unread;
  for (const FileSpan& s : spans) {
    if (s.size == 0) continue;
    bool written = std::any_of(rewritten.begin(), rewritten.end(), [&](const FileSpan& r) { return same(r, s); });
    const Watched* w = kept(_noted, s);
    if (!w && !written) w = kept(_watched, s);
    if (w) {
      watched.push_back({s.pos, s.size, w->digest});
    } else if (const uint8_t* p = written ? nullptr : known(s)) {
      watched.push_back({s.pos, s.size, Digest(p, s.size)});
    } else {
      unread.push_back({s.pos, s.size, 0});
    }
  }
  bool read = ReadInPieces(file, _size, unread, [&watched](const Watched& w, const uint8_t* bytes) {
    watched.push_back({w.pos, w.size, Digest(bytes, w.size)});
    return true;
  });
  if (!read) return false;
  std::sort(watched.begin(), watched.end(), before);
  _watched.swap(watched);
  _noted = {};
  return true;
}

bool FileImage::StillHolds(DataFile& file) const {
  if (_unshared) return true;
  auto holds = [](const Watched& w, const uint8_t* bytes) { return Digest(bytes, w.size) == w.digest; };
  return ReadInPieces(file, _size, _watched, holds) || Foreign();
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
