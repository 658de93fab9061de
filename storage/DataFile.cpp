#include "DataFile.h"

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace mk {

namespace {
long g_writeBudget = -1;
DataFile::Unflushed g_unflushed = DataFile::Unflushed::Reach;
long g_flushes = 0;
void (*g_whenSpent)() = nullptr;

bool Seek(std::FILE* fp, uint64_t offset) {
#if defined(_WIN32)
  return _fseeki64(fp, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(fp, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

bool SyncToDisk(std::FILE* fp) {
  if (std::fflush(fp) != 0) return false;
#if defined(_WIN32)
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(fp)));
  return h != INVALID_HANDLE_VALUE && FlushFileBuffers(h) != 0;
#elif defined(__linux__)
  // The data and what reading it back needs (the size), not the times.
  return fdatasync(fileno(fp)) == 0;
#else
  return fsync(fileno(fp)) == 0;
#endif
}

bool Exhausted() {
  if (g_writeBudget != 0) return false;
  if (g_whenSpent) g_whenSpent();
  return true;
}
// Bytes written at the file's position a megabyte at a time: Linux often
// copies writes of many megabytes into its page cache several times slower
// than the same bytes in such pieces (200 MB in writes of 10 MB: 0.3 to
// 0.45 s of CPU in most runs, against 0.05 s in writes of 1 MB), and Wine
// passes a program's writes on as they come.
bool WriteAll(std::FILE* fp, const uint8_t* data, size_t size) {
  const size_t kPiece = size_t{1} << 20;
  for (size_t done = 0; done < size;) {
    const size_t n = std::min(kPiece, size - done);
    if (std::fwrite(data + done, 1, n, fp) != n) return false;
    done += n;
  }
  return true;
}

}  // namespace

DataFile::~DataFile() { Close(); }

bool DataFile::Open(const std::string& path, bool writable, bool create) {
  Close();
  _writable = writable;
  _fp = std::fopen(path.c_str(), writable ? "r+b" : "rb");
  if (!_fp && writable && create) {
    // Create only when missing: "wb" truncates, so probe first.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (probe) {
      std::fclose(probe);
      return false;
    }
    std::FILE* made = std::fopen(path.c_str(), "wb");
    if (!made) return false;
    std::fclose(made);
    _fp = std::fopen(path.c_str(), "r+b");
  }
  return _fp != nullptr;
}

void DataFile::Close() {
  // Writes never flushed are what a power cut loses.
  if (!_pending.empty() && g_unflushed == Unflushed::LastReaches) Apply(_pending.back());
  _pending.clear();
  if (_fp) std::fclose(_fp);
  _fp = nullptr;
}

long long DataFile::Size() {
  if (!_fp || std::fseek(_fp, 0, SEEK_END) != 0) return -1;
#if defined(_WIN32)
  long long size = _ftelli64(_fp);
#else
  long long size = ftello(_fp);
#endif
  for (const Pending& p : _pending)
    size = p.cut ? static_cast<long long>(p.offset) : std::max(size, static_cast<long long>(p.offset + p.bytes.size()));
  return size;
}

bool DataFile::Read(uint64_t offset, uint8_t* out, size_t size) {
  if (!_fp || !Seek(_fp, offset)) return false;
  if (size != 0 && std::fread(out, 1, size, _fp) != size) return false;
  for (const Pending& p : _pending) {
    uint64_t from = std::max(offset, p.offset), to = std::min(offset + size, p.offset + p.bytes.size());
    if (from < to) std::memcpy(out + (from - offset), p.bytes.data() + (from - p.offset), to - from);
  }
  return true;
}

bool DataFile::Put(uint64_t offset, const uint8_t* data, size_t size) {
  return Seek(_fp, offset) && WriteAll(_fp, data, size);
}

bool DataFile::Write(uint64_t offset, const uint8_t* data, size_t size) {
  if (!_fp || !_writable || Exhausted()) return false;
  if (g_writeBudget > 0) {
    --g_writeBudget;
    if (g_unflushed != Unflushed::Reach) {
      _pending.push_back(Pending{offset, std::vector<uint8_t>(data, data + size)});
      return true;
    }
    // The test stops the commit after this write; what a dying process
    // wrote still reaches the file, so push it out now.
    return Put(offset, data, size) && std::fflush(_fp) == 0;
  }
  return Put(offset, data, size);
}

bool DataFile::Write(uint64_t offset, const std::vector<Piece>& pieces) {
  if (!_fp || !_writable || Exhausted()) return false;
  if (g_writeBudget >= 0) {
    // The test hooks count it as one write of all the bytes.
    std::vector<uint8_t> all;
    for (const Piece& p : pieces)
      all.insert(all.end(), p.data, p.data + p.size);
    return Write(offset, all.data(), all.size());
  }
  if (!Seek(_fp, offset)) return false;
  for (const Piece& p : pieces)
    if (!WriteAll(_fp, p.data, p.size)) return false;
  return true;
}

bool DataFile::Truncate(uint64_t size) {
  if (!_fp || !_writable || Exhausted()) return false;
  if (g_writeBudget > 0) {
    --g_writeBudget;
    if (g_unflushed != Unflushed::Reach) {
      _pending.push_back(Pending{size, {}, true});
      return true;
    }
  }
  return Cut(size);
}

bool DataFile::Cut(uint64_t size) {
  if (std::fflush(_fp) != 0) return false;
#if defined(_WIN32)
  return _chsize_s(_fileno(_fp), static_cast<long long>(size)) == 0;
#else
  return ftruncate(fileno(_fp), static_cast<off_t>(size)) == 0;
#endif
}

bool DataFile::Apply(const Pending& p) { return p.cut ? Cut(p.offset) : Put(p.offset, p.bytes.data(), p.bytes.size()); }

bool DataFile::Flush() {
  if (!_fp || Exhausted()) return false;
  for (const Pending& p : _pending)
    if (!Apply(p)) return false;
  _pending.clear();
  if (!SyncToDisk(_fp)) return false;
  ++g_flushes;
  return true;
}

void DataFile::SetWriteBudget(long writes) { g_writeBudget = writes; }
long DataFile::WriteBudget() { return g_writeBudget; }
void DataFile::SetUnflushed(Unflushed what) { g_unflushed = what; }
long DataFile::Flushes() { return g_flushes; }
void DataFile::WhenBudgetSpent(void (*stop)()) { g_whenSpent = stop; }

}  // namespace mk
