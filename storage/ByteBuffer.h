// Bytes that grow at the end, as a column fills row by row: an append
// copies its own bytes and nothing else, and a full buffer doubles through
// realloc, which the C library can do for large blocks without copying. On
// Windows, whose realloc moves large blocks, a large buffer grows inside
// address space reserved for it instead.
#ifndef KORVANE_STORAGE_BYTEBUFFER_H
#define KORVANE_STORAGE_BYTEBUFFER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace mk {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer& other) { Append(other.data(), other.size()); }
  ByteBuffer(ByteBuffer&& other) noexcept { swap(other); }
  ByteBuffer& operator=(ByteBuffer other) noexcept {
    swap(other);
    return *this;
  }
  ~ByteBuffer();

  char* data() { return _data; }
  const char* data() const { return _data; }
  uint8_t* bytes() { return reinterpret_cast<uint8_t*>(_data); }
  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(_data); }
  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }

  void Append(const char* p, size_t n) {
    Reserve(_size + n);
    if (n) std::memcpy(_data + _size, p, n);
    _size += n;
  }
  // Append for the few bytes of a cell: copied here, as a call to
  // memcpy costs more than they do.
  void AppendSmall(const char* p, size_t n) {
    if (n > 16) {
      Append(p, n);
      return;
    }
    Reserve(_size + n);
    char* to = _data + _size;
    if (n >= 8) {
      uint64_t head, tail;  // overlapping when n < 16
      std::memcpy(&head, p, 8);
      std::memcpy(&tail, p + n - 8, 8);
      std::memcpy(to, &head, 8);
      std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
      uint32_t head, tail;
      std::memcpy(&head, p, 4);
      std::memcpy(&tail, p + n - 4, 4);
      std::memcpy(to, &head, 4);
      std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
      to[0] = p[0];
      to[n / 2] = p[n / 2];
      to[n - 1] = p[n - 1];
    }
    _size += n;
  }
  void Push(char c) {
    Reserve(_size + 1);
    _data[_size++] = c;
  }
  // Cut to `n` bytes, or lengthened to them with zero bytes.
  void Resize(size_t n) {
    if (n > _size) {
      Reserve(n);
      std::memset(_data + _size, 0, n - _size);
    }
    _size = n;
  }
  void Reserve(size_t n) {
    if (n > _capacity) Grow(n);
  }
  void swap(ByteBuffer& other) noexcept {
    std::swap(_data, other._data);
    std::swap(_size, other._size);
    std::swap(_capacity, other._capacity);
    std::swap(_reserved, other._reserved);
  }

 private:
  void Grow(size_t n);
  void Release();
#if defined(_WIN32)
  // Grows into reserved address space; false if the system refused it.
  bool GrowReserved(size_t capacity);
#endif

  char* _data = nullptr;
  size_t _size = 0;
  size_t _capacity = 0;
  size_t _reserved = 0;  // bytes of address space reserved at _data; 0 for a block of the C library
};

}  // namespace mk

#endif
