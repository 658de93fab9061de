#include "ByteBuffer.h"

#include <cstdlib>
#include <new>

namespace mk {

ByteBuffer::~ByteBuffer() { std::free(_data); }

void ByteBuffer::Grow(size_t n) {
  size_t capacity = _capacity < 64 ? 64 : _capacity;
  while (capacity < n)
    capacity = capacity > SIZE_MAX / 2 ? n : capacity * 2;
  void* p = std::realloc(_data, capacity);
  if (!p) throw std::bad_alloc();
  _data = static_cast<char*>(p);
  _capacity = capacity;
}

}  // namespace mk
