#include "StringColumn.h"

#include <algorithm>
#include <cassert>

#include "Text.h"

namespace mk {

size_t StringColumn::Filled() const {
  switch (_mode) {
    case Mode::Packed: return _off.empty() ? 0 : _off.size() - 1;
    case Mode::File: return _rows;
    default: return _loose.size();
  }
}

uint32_t StringColumn::FileOffset(size_t row, uint32_t len) const {
  uint32_t off;
  if (row == _cursorRow) {
    off = _cursorOff;
  } else if (row == _cursorRow + 1) {
    off = _cursorOff + _cursorLen;
  } else {
    size_t r = row & ~static_cast<size_t>(7);
    assert((row >> 3) < _marks.size());
    off = _marks[row >> 3];
    for (; r < row; ++r)
      off += static_cast<uint32_t>(_sizes.Get(r));
  }
  _cursorRow = row;
  _cursorOff = off;
  _cursorLen = len;
  return off;
}

Bytes StringColumn::Get(size_t row) const {
  const char* p;
  size_t len;
  switch (_mode) {
    case Mode::Packed:
      if (_off.empty() || row >= _off.size() - 1) return {kEmpty, 0};
      assert(_off[row] <= _off[row + 1] && _off[row + 1] <= _buf.size());
      p = _buf.data() + _off[row];
      len = _off[row + 1] - _off[row];
      break;
    case Mode::File:
      if (row >= _rows) return {kEmpty, 0};
      len = _sizes.width ? static_cast<size_t>(_sizes.Get(row)) : 0;
      p = kEmpty;
      if (_sizes.width) {
        const uint8_t* data = FileData();
        uint32_t off = FileOffset(row, static_cast<uint32_t>(len));
        if (!data) return {kEmpty, 0};
        assert(off + len <= _dataSpan.size);
        p = reinterpret_cast<const char*>(data) + off;
      }
      if (len == 0 && !_memos.empty()) {
        auto it = std::lower_bound(_memos.begin(), _memos.end(), static_cast<uint32_t>(row),
                                   [](const Memo& m, uint32_t r) { return m.first < r; });
        if (it != _memos.end() && it->first == row) {
          // Checked when the file was opened, read now: check again.
          const uint8_t* item = _image->Bytes(it->second.pos, it->second.size);
          if (!item || (_text && item[it->second.size - 1] != 0)) {
            _image->MarkDamaged();
            return {kEmpty, 0};
          }
          p = reinterpret_cast<const char*>(item);
          len = it->second.size;
        }
      }
      break;
    default:
      if (row >= _loose.size()) return {kEmpty, 0};
      return {_loose[row].c_str(), _loose[row].size()};
  }
  if (len == 0) return {kEmpty, 0};
  return {p, _text ? len - 1 : len};
}

const uint8_t* StringColumn::FileData() const {
  if (_dataRead) return _data;
  _dataRead = true;
  // The image is what the open checked: items end where their sizes say.
  _data = _image->Bytes(_dataSpan.pos, _dataSpan.size);
  if (!_data) _image->MarkDamaged();
  return _data;
}

void StringColumn::Append(const char* data, size_t size) {
  if (_off.empty()) _off.push_back(0);
  _buf.insert(_buf.end(), data, data + size);
  if (_text && size) _buf.push_back(0);
  _off.push_back(static_cast<uint32_t>(_buf.size()));
}

void StringColumn::ToPacked() {
  if (_mode == Mode::Packed) return;
  std::vector<char> buf;
  std::vector<uint32_t> off;
  size_t n = Filled();
  if (n) {
    off.reserve(n + 1);
    off.push_back(0);
    for (size_t r = 0; r < n; ++r) {
      Bytes b = Get(r);
      buf.insert(buf.end(), b.data, b.data + b.size);
      if (_text && b.size) buf.push_back(0);
      off.push_back(static_cast<uint32_t>(buf.size()));
    }
  }
  Clear();
  _buf.swap(buf);
  _off.swap(off);
}

void StringColumn::ToLoose() {
  if (_mode == Mode::Loose) return;
  size_t n = Filled();
  std::vector<std::string> loose(n);
  for (size_t r = 0; r < n; ++r) {
    Bytes b = Get(r);
    loose[r].assign(b.data, b.size);
  }
  Clear();
  _loose.swap(loose);
  _mode = Mode::Loose;
}

void StringColumn::Set(size_t row, const char* data, size_t size) {
  size_t n = Filled();
  if (row >= n && size == 0) return;  // rows past the filled ones are empty already
  if (_mode != Mode::Loose && row >= n) {
    // Appending, the usual way to fill a column: keep the items packed.
    ToPacked();
    if (!_off.empty() || row > 0) {
      if (_off.empty()) _off.push_back(0);
      _off.resize(row + 1, _off.back());
    }
    Append(data, size);
    return;
  }
  if (_mode == Mode::Packed) {
    uint32_t len = _off[row + 1] - _off[row];
    if (len == size + (_text && size ? 1 : 0)) {
      std::copy(data, data + size, _buf.begin() + _off[row]);
      return;
    }
  }
  ToLoose();
  if (row >= _loose.size()) _loose.resize(row + 1);
  _loose[row].assign(data, size);
}

void StringColumn::Insert(size_t at, size_t count) {
  if (at >= Filled()) return;
  ToLoose();
  _loose.insert(_loose.begin() + static_cast<std::ptrdiff_t>(at), count, std::string());
}

void StringColumn::Remove(size_t at, size_t count) {
  size_t n = Filled();
  if (at >= n) return;
  size_t end = std::min(n, at + count);
  if (at == 0 && end == n) {
    Clear();
    return;
  }
  if (_mode == Mode::Packed && end == n) {
    _buf.resize(_off[at]);
    _off.resize(at + 1);
    return;
  }
  ToLoose();
  _loose.erase(_loose.begin() + static_cast<std::ptrdiff_t>(at), _loose.begin() + static_cast<std::ptrdiff_t>(end));
}

bool StringColumn::Held(const char** data, size_t* size) const {
  if (_mode != Mode::Packed) return false;
  *data = _buf.data();
  *size = _off.empty() ? 0 : _off.back();
  return true;
}

void StringColumn::Clear() {
  _mode = Mode::Packed;
  _buf = {};
  _off = {};
  _image.reset();
  _dataSpan = FileSpan();
  _data = nullptr;
  _dataRead = false;
  _rows = 0;
  _marks = {};
  _memos = {};
  _cursorRow = static_cast<size_t>(-1);
  _cursorOff = 0;
  _cursorLen = 0;
  _loose = {};
}

void StringColumn::Attach(const Image& image, FileSpan data, PackedInts sizes, size_t rows, std::vector<uint32_t> marks,
                          std::vector<Memo> memos) {
  Clear();
  _mode = Mode::File;
  _image = image;
  _dataSpan = data;
  _sizes = sizes;
  _rows = rows;
  _marks = std::move(marks);
  _memos = std::move(memos);
}

}  // namespace mk
