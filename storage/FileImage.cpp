#include "FileImage.h"

#include "Text.h"

namespace mk {

bool FileImage::ReadInto(uint64_t pos, uint8_t* out, uint32_t size) const {
  if (pos + size > _size) return false;
  if (_open) return _open->Read(pos, out, size);
  DataFile file;
  // A file that is no longer the one we read is not read from.
  return file.Open(_path, false, false) && file.Size() == static_cast<long long>(_size) && file.Read(pos, out, size);
}

const uint8_t* FileImage::Bytes(uint64_t pos, uint32_t size) const {
  if (size == 0) return reinterpret_cast<const uint8_t*>(kEmpty);
  auto key = std::make_pair(pos, size);
  auto it = _pieces.find(key);
  if (it != _pieces.end()) return it->second.get();
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
  if (!ReadInto(pos, bytes.get(), size)) return nullptr;
  return _pieces.emplace(key, std::move(bytes)).first->second.get();
}

}  // namespace mk
