#include "DataFile.h"

namespace mk {

namespace {
long g_writeBudget = -1;

bool Seek(std::FILE* fp, uint64_t offset) {
#if defined(_WIN32)
  return _fseeki64(fp, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(fp, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

bool Exhausted() { return g_writeBudget == 0; }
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
  if (_fp) std::fclose(_fp);
  _fp = nullptr;
}

long long DataFile::Size() {
  if (!_fp || std::fseek(_fp, 0, SEEK_END) != 0) return -1;
#if defined(_WIN32)
  return _ftelli64(_fp);
#else
  return ftello(_fp);
#endif
}

bool DataFile::Read(uint64_t offset, uint8_t* out, size_t size) {
  if (!_fp || !Seek(_fp, offset)) return false;
  return size == 0 || std::fread(out, 1, size, _fp) == size;
}

bool DataFile::Write(uint64_t offset, const uint8_t* data, size_t size) {
  if (!_fp || !_writable || Exhausted()) return false;
  if (!Seek(_fp, offset) || std::fwrite(data, 1, size, _fp) != size) return false;
  if (g_writeBudget > 0) {
    --g_writeBudget;
    // A write that is not flushed might never reach the disk, but the test
    // stops the commit here, so push it out as a crash after it would.
    std::fflush(_fp);
  }
  return true;
}

bool DataFile::Flush() {
  if (!_fp || Exhausted()) return false;
  return std::fflush(_fp) == 0;
}

void DataFile::SetWriteBudget(long writes) { g_writeBudget = writes; }
long DataFile::WriteBudget() { return g_writeBudget; }

}  // namespace mk
