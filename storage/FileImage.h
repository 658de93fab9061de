// The storage file as the last commit left it (or as it was opened): its
// byte ranges are read on demand, each time through a handle opened for
// that read and closed after it, so no handle stays open between calls and
// other programs may rename, replace, cut or delete the file meanwhile.
// A read first checks that the file still ends as this storage knows it
// (its size and its commit tail), and a read of a range the state
// references that it holds the bytes it held (their digest); a commit
// checks every such range. A file that fails is never read again.
#ifndef KORVANE_STORAGE_FILEIMAGE_H
#define KORVANE_STORAGE_FILEIMAGE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "DataFile.h"

namespace mk {

// A byte range of the file: relative to the header in the format's
// references, at a file offset where a comment says so.
struct FileSpan {
  uint32_t pos = 0;
  uint32_t size = 0;
};

class FileImage {
 public:
  FileImage() = default;
  explicit FileImage(std::string path) : _path(std::move(path)) {}

  // While the open or a commit reads the file, reads go through its
  // handle, which the caller checked; the file is then `size` bytes long.
  // With `note`, the digest of every range read is kept for Watch.
  void UseOpenFile(DataFile* file, uint64_t size, bool note = false);
  // The file as a commit (or the open) left it: `size` bytes that end in
  // `commitTail`, with the header at `base`, in the byte order it names.
  void Committed(uint64_t size, uint64_t base, bool bigEndian, const std::vector<uint8_t>& commitTail);

  uint64_t Size() const { return _size; }
  uint64_t Base() const { return _base; }
  bool BigEndian() const { return _bigEndian; }

  // Reads bytes [pos, pos + size) of the file into `out`; false if they
  // are outside it or the file is no longer the one this storage knows.
  bool Read(uint64_t pos, uint32_t size, uint8_t* out) const;
  bool Read(uint64_t pos, uint32_t size, std::vector<uint8_t>& out) const {
    out.resize(size);
    return Read(pos, size, out.data());
  }
  // Whether the file holds exactly these bytes at `pos`.
  bool Holds(uint64_t pos, const uint8_t* data, uint32_t size) const;

  // Opens the file (for writing too, when `writable`) and checks that it
  // ends as known; false if someone else changed it since this storage
  // read or last wrote it.
  bool OpenChecked(DataFile& file, bool writable = false) const;

  // The ranges the committed state references, at file offsets, with the
  // header and the tails: from now on a read of one of them must give the
  // bytes they hold now. Their digests come from what the open read, from
  // the ranges watched so far that a commit left alone (all but those
  // `rewritten`), from `known` (the bytes a commit wrote, or nullptr), or
  // are read through `file`. False if that read fails.
  bool Watch(std::vector<FileSpan> spans, const std::vector<FileSpan>& rewritten, DataFile& file,
             const std::function<const uint8_t*(FileSpan)>& known);
  // Whether every watched range still holds its bytes, read through
  // `file`. Another program's commits can leave the file as long as it was
  // and ending in the same tail, never with the same bytes in every range
  // (short of a digest collision): such a file is not read again.
  bool StillHolds(DataFile& file) const;
  // The file is one no other program knows of (a working copy of our
  // own): from now on nothing is watched, and Watch and StillHolds read
  // nothing. The size and commit tail are still checked.
  void Unshared() {
    _unshared = true;
    _watched = {};
    _noted = {};
  }

  // Keeps the file open for the reads of one step (a column's data, the
  // planning of a commit), checked once.
  class Reading {
   public:
    explicit Reading(const FileImage& image);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    const FileImage& _image;
    DataFile _file;
    bool _own = false;
  };

  // The block a scan of a column left in the file reads into (at least
  // `bytes`), lent to one scan at a time and kept between them, so that
  // scanning column after column costs no fresh memory; a commit lets it
  // go. A scan started from a visit of another reads into a block of its
  // own (bytes() is then nullptr).
  class ScanBlock {
   public:
    ScanBlock(const FileImage& image, size_t bytes);
    ~ScanBlock();
    ScanBlock(const ScanBlock&) = delete;
    ScanBlock& operator=(const ScanBlock&) = delete;
    uint8_t* bytes() const { return _bytes; }

   private:
    const FileImage& _image;
    uint8_t* _bytes = nullptr;
  };

  // Room for `bytes` more of what the open reads and keeps, or nullptr
  // past the allowance: such columns are read again when first used. What
  // the open keeps lives as long as the image, in one block (on Windows
  // from VirtualAlloc, on Linux in 2 MiB pages: a few page faults instead
  // of one per 4 KiB).
  uint8_t* KeepAtOpen(uint64_t bytes);
  // Gives the whole pages inside these kept bytes back to the system: a
  // column that lets go of what the open kept of it, with no pointer into
  // it handed out, calls this, so that a replaced column (the last
  // prediction's, say) holds no memory while the storage stays open.
  void ReleaseKept(const uint8_t* at, uint64_t bytes) const;
  // Test hook: the allowance of every open from now on (negative: the
  // default).
  static void SetKeptAtOpen(long long bytes);

  // Keeps the file bytes a column read and no longer uses, for pointers
  // into them that callers still hold.
  void Retire(ByteBuffer&& bytes) const {
    if (!bytes.empty()) _retired.push_back(std::move(bytes));
  }

  // Set when a column that was read does not hold what the open checked;
  // the storage then never writes the file.
  void MarkDamaged() const { _damaged = true; }
  bool Damaged() const { return _damaged; }

 private:
  std::string _path;
  uint64_t _size = 0;
  uint64_t _base = 0;
  bool _bigEndian = false;
  std::vector<uint8_t> _tail;
  mutable DataFile* _open = nullptr;

  // A range of the committed state and the digest of its bytes.
  struct Watched {
    uint32_t pos;
    uint32_t size;
    uint64_t digest;
  };
  // A read of [pos, pos + size): noted while the open reads, else checked
  // when it is a watched range. False when it does not hold its bytes.
  bool Checked(uint64_t pos, uint32_t size, const uint8_t* bytes) const;
  bool Foreign() const {
    _foreign = true;
    return false;
  }
  std::vector<Watched> _watched;  // in position order
  bool _noting = false;
  bool _trusted = false;  // reads go through a handle the caller checked
  mutable std::vector<Watched> _noted;
  mutable bool _foreign = false;  // another program changed the file
  bool _unshared = false;
  struct Free {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t, Free> _kept;
  uint64_t _keptSize = 0, _keptUsed = 0;
  mutable std::vector<ByteBuffer> _retired;
  mutable ByteBuffer _scanBlock;
  mutable bool _scanBlockLent = false;
  mutable bool _damaged = false;
};

using Image = std::shared_ptr<FileImage>;

}  // namespace mk

#endif
