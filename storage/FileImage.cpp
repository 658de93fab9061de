#include "FileImage.h"

#include "Text.h"

namespace mk {

bool FileImage::Load(DataFile& file, uint64_t size) {
  _size = 0;
  _bytes.reset(size ? new uint8_t[size] : nullptr);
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
