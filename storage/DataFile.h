// The storage file, through the C library so that it builds anywhere, and
// the one system call that makes written data durable.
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
  // Pieces written one after another from `offset`, as one write.
  struct Piece {
    const uint8_t* data;
    size_t size;
  };
  bool Write(uint64_t offset, const std::vector<Piece>& pieces);
  // Cuts the file to `size` bytes; the test hooks count it as a write.
  bool Truncate(uint64_t size);
  // Pushes everything written so far to stable storage (fsync, or
  // FlushFileBuffers on Windows): a power cut after it loses none of it.
  bool Flush();

  // Test hooks, as if the process or the machine stopped during a commit.
  // After this many more successful writes every write and flush fails.
  // Negative: no limit.
  static void SetWriteBudget(long writes);
  static long WriteBudget();
  // With a budget set, what becomes of the writes not yet flushed when it
  // runs out: they reach the file (the process died), or a power cut loses
  // them all, or all but the last (the disk wrote that one first).
  enum class Unflushed { Reach, Lost, LastReaches };
  static void SetUnflushed(Unflushed what);
  // Called at the first write or flush past the budget, before it fails:
  // for a test whose process is to be killed there. Null: none.
  static void WhenBudgetSpent(void (*stop)());
  // Flushes that reached the disk so far, for the tests of who waits for it.
  static long Flushes();

 private:
  struct Pending {
    uint64_t offset;
    std::vector<uint8_t> bytes;
    bool cut = false;  // a truncation to `offset`
  };
  bool Apply(const Pending& p);
  bool Cut(uint64_t size);
  bool Put(uint64_t offset, const uint8_t* data, size_t size);

  std::FILE* _fp = nullptr;
  bool _writable = false;
  // Writes held back until the next flush (only with SetUnflushed).
  std::vector<Pending> _pending;
};

}  // namespace mk

#endif
