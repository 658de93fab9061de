// The parts of a storage file that have been read. Column data is read on
// first use, so opening a file and looking at a few columns reads little
// more than those columns.
#ifndef KORVANE_STORAGE_FILEIMAGE_H
#define KORVANE_STORAGE_FILEIMAGE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataFile.h"

namespace mk {

class FileImage {
 public:
  FileImage(std::string path, uint64_t size) : _path(std::move(path)), _size(size) {}

  uint64_t Size() const { return _size; }
  // After a commit of ours, the file has this size.
  void SetSize(uint64_t size) { _size = size; }

  // Bytes [pos, pos + size) of the file, read on first use and kept;
  // nullptr when they cannot be read (the file changed size or went away).
  const uint8_t* Bytes(uint64_t pos, uint32_t size) const;

  // Reads without keeping what it read.
  bool ReadInto(uint64_t pos, uint8_t* out, uint32_t size) const;

  // While a file is open for reading, reads go through it.
  void UseOpenFile(DataFile* file) { _open = file; }

  // Set when data read after the open is no longer what the open checked
  // (the file was changed meanwhile) or cannot be read: the storage then
  // never writes the file.
  void MarkDamaged() const { _damaged = true; }
  bool Damaged() const { return _damaged; }

 private:
  std::string _path;
  uint64_t _size;
  DataFile* _open = nullptr;
  mutable bool _damaged = false;
  // Left uninitialised until read into: no pass over them before the read.
  mutable std::map<std::pair<uint64_t, uint32_t>, std::unique_ptr<uint8_t[]>> _pieces;
};

using Image = std::shared_ptr<FileImage>;

// Single bytes of a range of the file, asked for at rising offsets, read a
// piece at a time and not kept.
class ForwardBytes {
 public:
  ForwardBytes(const FileImage& image, uint64_t pos, uint32_t size) : _image(image), _pos(pos), _size(size) {}

  // Byte at `offset` into the range; false when it cannot be read.
  bool At(uint32_t offset, uint8_t* out) {
    if (offset >= _size) return false;
    if (offset < _start || offset >= _start + _buf.size()) {
      uint32_t n = _size - offset < kPiece ? _size - offset : kPiece;
      _buf.resize(n);
      if (!_image.ReadInto(_pos + offset, _buf.data(), n)) return false;
      _start = offset;
    }
    *out = _buf[offset - _start];
    return true;
  }

 private:
  static const uint32_t kPiece = 1 << 16;
  const FileImage& _image;
  uint64_t _pos;
  uint32_t _size;
  uint32_t _start = 0;
  std::vector<uint8_t> _buf;
};

}  // namespace mk

#endif
