// The storage file, through the C library only so that it builds anywhere.
#ifndef KORVANE_STORAGE_DATAFILE_H
#define KORVANE_STORAGE_DATAFILE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace mk {

class DataFile {
 public:
  DataFile() = default;
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Opens an existing file; with `create`, makes a missing one (0 bytes).
  bool Open(const std::string& path, bool writable, bool create);
  void Close();
  bool IsOpen() const { return _fp != nullptr; }
  bool IsWritable() const { return _writable; }

  // Size of the file, or -1.
  long long Size();
  bool Read(uint64_t offset, uint8_t* out, size_t size);
  bool Write(uint64_t offset, const uint8_t* data, size_t size);
  bool Flush();

  // Test hook: after this many more successful writes every write and
  // flush fails, as if the process had died there. Negative: no limit.
  static void SetWriteBudget(long writes);
  static long WriteBudget();

 private:
  std::FILE* _fp = nullptr;
  bool _writable = false;
};

}  // namespace mk

#endif
