#include "ByteBuffer.h"

#include <cstdlib>
#include <new>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace mk {

namespace {

#if defined(_WIN32)
// From this size a buffer grows inside address space reserved for it and
// committed as it fills: the C library's realloc moves a large block to
// grow it, copying its bytes into fresh pages and dropping the old ones.
const size_t kReserveFrom = size_t{1} << 20;
// A reservation holds this many times the size that asked for it.
const size_t kReserveFactor = 8;

size_t RoundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }
#endif

}  // namespace

ByteBuffer::~ByteBuffer() { Release(); }

void ByteBuffer::Release() {
#if defined(_WIN32)
  if (_reserved) {
    ::VirtualFree(_data, 0, MEM_RELEASE);
    return;
  }
#endif
  std::free(_data);
}

void ByteBuffer::Grow(size_t n) {
  size_t capacity = _capacity < 64 ? 64 : _capacity;
  while (capacity < n)
    capacity = capacity > SIZE_MAX / 2 ? n : capacity * 2;
#if defined(_WIN32)
  if (capacity >= kReserveFrom && GrowReserved(capacity)) return;
#endif
  if (_reserved) throw std::bad_alloc();  // beyond what the system gives
  void* p = std::realloc(_data, capacity);
  if (!p) throw std::bad_alloc();
  _data = static_cast<char*>(p);
  _capacity = capacity;
}

#if defined(_WIN32)
bool ByteBuffer::GrowReserved(size_t capacity) {
  const size_t page = 4096;
  capacity = RoundUp(capacity, page);
  if (_reserved && capacity <= _reserved) {
    if (!::VirtualAlloc(_data + _capacity, capacity - _capacity, MEM_COMMIT, PAGE_READWRITE)) return false;
    _capacity = capacity;
    return true;
  }
  const size_t reserve = capacity <= SIZE_MAX / kReserveFactor ? RoundUp(capacity * kReserveFactor, 65536) : capacity;
  char* p = static_cast<char*>(::VirtualAlloc(nullptr, reserve, MEM_RESERVE, PAGE_NOACCESS));
  if (!p) return false;
  if (!::VirtualAlloc(p, capacity, MEM_COMMIT, PAGE_READWRITE)) {
    ::VirtualFree(p, 0, MEM_RELEASE);
    return false;
  }
  if (_size) std::memcpy(p, _data, _size);
  Release();
  _data = p;
  _capacity = capacity;
  _reserved = reserve;
  return true;
}
#endif

}  // namespace mk
