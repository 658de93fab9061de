/*
 * Keeps one column of string or byte items in one of three forms: still in the file, read on first
 * use (File); packed in its own buffer with a packed size per row (Packed); or edited, where each
 * row's entry names its own stored item or a row of the base underneath (Edited). Reads go through
 * Resolve, then the packed sizes and the per-8-row marks, then memos for items kept apart in the
 * file. Appends keep a column packed; other changes switch it to Edited through ToEdited, and
 * ToPacked rebuilds the packed form. For text, every stored size counts a trailing zero, so a size
 * of 0 is an empty item.
 */
#include "StringColumn.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>

#include "Text.h"

namespace mk {

namespace {

// std::less gives a total order even for pointers into unrelated buffers, where a plain <
// comparison has no defined result.
bool Inside(const char* p, const ByteBuffer& v) {
  std::less<const char*> before;
  return !v.empty() && !before(p, v.data()) && before(p, v.data() + v.size());
}

// Whether a size fits a width of the packed sizes.
inline bool Fits(uint32_t len, int width) { return width >= 8 ? len <= (1u << (width - 1)) - 1 : len < (1u << width); }

// Own items are dropped for good once they take more room than the live
// ones, and no sooner than this much.
const size_t kCompactAt = 1 << 20;

}  // namespace

// Edited rows are counted by their entries, which may outnumber the base's rows after inserts.
size_t StringColumn::Filled() const { return _mode == Mode::Edited ? _entries.size() : _rows; }

// Sequential reads are cheap: the cursor keeps the last row's offset and length, so row+1 starts
// at off+len. Otherwise it starts from the mark of the row's block of eight and adds the sizes
// before it; for row 13 that is _marks[1] plus the sizes of rows 8 through 12.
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
    PackedInts sizes = Sizes();
    for (; r < row; ++r)
      off += SizeAt(sizes, r);
  }
  _cursorRow = row;
  _cursorOff = off;
  _cursorLen = len;
  return off;
}

// Returns true when `own` holds the answer: an empty row (kNone) or an item in _store. Otherwise
// `row` is rewritten to the base row that the entry names, and the caller reads that row.
bool StringColumn::Resolve(size_t& row, Bytes& own) const {
  if (_mode != Mode::Edited) return false;
  uint32_t e = row < _entries.size() ? _entries[row] : kNone;
  if (e == kNone) {
    own = {kEmpty, 0};
    return true;
  }
  if (e & kOwn) {
    const char* item = _store.data() + (e & ~kOwn);
    uint32_t len;
    std::memcpy(&len, item, sizeof len);
    // An own item starts with its 4-byte stored length, which for text includes the trailing zero.
    own = {item + sizeof len, _text ? len - 1 : len};
    return true;
  }
  row = e;
  return false;
}

// _memos is sorted by row, so a binary search finds the one memo for this row, if there is one.
const Memo* StringColumn::FindMemo(size_t row) const {
  auto it = std::lower_bound(_memos.begin(), _memos.end(), static_cast<uint32_t>(row),
                             [](const Memo& m, uint32_t r) { return m.first < r; });
  return it != _memos.end() && it->first == row ? &*it : nullptr;
}

// A zero packed size may still stand for a memo, an item stored elsewhere in the file, so memos
// are looked up only when len is 0.
Bytes StringColumn::Get(size_t row) const {
  Bytes own;
  if (Resolve(row, own)) return own;
  if (row >= _rows) return {kEmpty, 0};
  const uint8_t* data = _fileBase ? FileData() : reinterpret_cast<const uint8_t*>(_buf.data());
  size_t len = _sizes.width ? SizeAt(Sizes(), row) : 0;
  const char* p = kEmpty;
  if (_sizes.width) {
    uint32_t off = FileOffset(row, static_cast<uint32_t>(len));
    if (!data) return {kEmpty, 0};
    assert(off + len <= (_fileBase ? _fb->file.data.size : _buf.size()));
    p = reinterpret_cast<const char*>(data) + off;
  }
  if (len == 0 && !_memos.empty()) {
    if (const Memo* m = FindMemo(row)) {
      const uint8_t* item = MemoItem(*m);
      if (!item) return {kEmpty, 0};
      p = reinterpret_cast<const char*>(item);
      len = m->second.size;
    }
  }
  if (len == 0) return {kEmpty, 0};
  return {p, _text ? len - 1 : len};
}

// Gives the same size Get would, without reading any memo item; FileData is called only because
// the packed sizes arrive with it.
size_t StringColumn::Size(size_t row) const {
  Bytes own;
  if (Resolve(row, own)) return own.size;
  if (row >= _rows) return 0;
  if (_fileBase) FileData();
  size_t len = _sizes.width ? SizeAt(Sizes(), row) : 0;
  if (len == 0 && !_memos.empty())
    if (const Memo* m = FindMemo(row)) len = m->second.size;
  return len && _text ? len - 1 : len;
}

// Reads at most once: a failed read leaves _dataRead set, so later calls get null at once and the
// rows read empty.
const uint8_t* StringColumn::FileData() const {
  if (_dataRead) return _data;
  _dataRead = true;
  LoadedStrings loaded;
  if (!ReadStrings(*_fb->image, _fb->file, _rows, _text, false, nullptr, loaded)) {
    // The file no longer holds what the open checked: the rows read empty.
    _readFailed = true;
    _fb->image->MarkDamaged();
    return nullptr;
  }
  Take(loaded);
  return _data;
}

// The packed sizes sit right after the items in the loaded bytes; a column with no item bytes gets
// width 0, so every row reads as size 0.
void StringColumn::Take(LoadedStrings& loaded) const {
  _fb->bytes.swap(loaded.own);
  _data = loaded.bytes;
  _sizes.data = loaded.bytes + _fb->file.data.size;
  _sizes.width = _fb->file.data.size ? _fb->file.width : 0;
  _marks.swap(loaded.marks);
  _memos.swap(loaded.memos);
  _fb->memoItems.assign(_memos.size(), ByteBuffer());
  _dataRead = true;
}

namespace {

// A memo item the open checked, read now: checked again. False, with the
// storage marked damaged, when the file no longer holds it.
bool ReadMemoItem(const FileImage& image, const FileSpan& at, bool text, ByteBuffer& into) {
  // For text, the last byte must be the terminating zero, or the item counts as damage.
  into.Resize(at.size);
  if (at.size == 0) return true;
  if (image.Read(at.pos, at.size, into.bytes()) && !(text && into.bytes()[at.size - 1] != 0)) return true;
  image.MarkDamaged();
  return false;
}

}  // namespace

// A memo's index in _memos picks its cache slot; an empty slot means not yet read, so a
// zero-length memo is simply read again each time.
const uint8_t* StringColumn::MemoItem(const Memo& memo) const {
  ByteBuffer& item = _fb->memoItems[static_cast<size_t>(&memo - _memos.data())];
  if (item.empty()) {
    ByteBuffer bytes;
    if (!ReadMemoItem(*_fb->image, memo.second, _text, bytes)) return nullptr;
    item.swap(bytes);
  }
  return item.bytes();
}

// A column still in the file is walked without loading it for good: the bytes go into a temporary
// block, and the memos, ordered by row, are matched by walking them in step with the rows. Rows
// past _rows get the empty text.
bool StringColumn::Scan(size_t rows, TextVisit visit, void* context) const {
  if (_mode != Mode::File || _dataRead) {
    if (_fileBase && _readFailed) return false;
    for (size_t r = 0; r < rows; ++r)
      visit(context, static_cast<int>(r), Get(r).data);
    return true;
  }
  // Still in the file: read and checked as FileData does, then let go.
  const FileImage& image = *_fb->image;
  FileImage::Reading reading(image);
  // The block holds the items and the sizes that follow them.
  FileImage::ScanBlock block(image, static_cast<size_t>(_fb->file.data.size) + _fb->file.sizes.size);
  LoadedStrings loaded;
  if (!ReadStrings(image, _fb->file, _rows, _text, false, block.bytes(), loaded)) {
    image.MarkDamaged();
    return false;
  }
  PackedInts sizes{loaded.bytes + _fb->file.data.size, _fb->file.data.size ? _fb->file.width : 0, _fb->file.bigEndian};
  auto memo = loaded.memos.begin();
  ByteBuffer item;
  uint32_t off = 0;
  for (size_t r = 0; r < rows; ++r) {
    const char* text = kEmpty;
    uint32_t len = r < _rows && sizes.width ? SizeAt(sizes, r) : 0;
    if (len) {
      text = reinterpret_cast<const char*>(loaded.bytes) + off;
      off += len;
    } else if (memo != loaded.memos.end() && memo->first == r) {
      // Into a buffer that the next one reuses.
      if (!ReadMemoItem(image, memo->second, true, item)) return false;
      if (memo->second.size) text = item.data();
      ++memo;
    }
    visit(context, static_cast<int>(r), text);
  }
  return true;
}

// All rows are packed again at the new width, so this costs time in proportion to the column.
void StringColumn::Widen(uint32_t len) {
  // Packed again, a few times in a column's life at most.
  int width = WidthForRange(0, len);
  std::vector<uint8_t> bytes;
  PackedInts old = Sizes();
  Pack(
      _rows, width, false, [&old](size_t r) { return old.Get(r); }, bytes);
  _sizeBytes = ByteBuffer();
  _sizeBytes.Append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  _sizes.width = width;
}

// Sizes wider than 8 bits are stored low byte first. A mark is taken at rows 0, 8, 16 and so on,
// holding the buffer offset where that row's item begins.
void StringColumn::Append(const char* data, size_t size) {
  assert(_mode == Mode::Packed);
  uint32_t len = static_cast<uint32_t>(size + (_text && size ? 1 : 0));
  if (!Fits(len, _sizes.width)) Widen(len);
  size_t r = _rows;
  int width = _sizes.width;
  if (width) {
    // Bits past the last row are zero.
    size_t need = (static_cast<uint64_t>(r + 1) * width + 7) / 8;
    while (_sizeBytes.size() < need)
      _sizeBytes.Push(0);
    if (width < 8) {
      size_t bit = r * width;
      // Relies on the bits at and above this row being zero, which Truncate and the zero padding
      // keep true.
      _sizeBytes.bytes()[bit >> 3] |= static_cast<uint8_t>(len << (bit & 7));
    } else {
      for (int k = 0; k < width / 8; ++k)
        _sizeBytes.bytes()[r * (width / 8) + k] = static_cast<uint8_t>(len >> (8 * k));
    }
  }
  if ((r & 7) == 0) _marks.push_back(static_cast<uint32_t>(_buf.size()));
  _buf.AppendSmall(data, size);
  if (_text && size) _buf.Push(0);
  ++_rows;
}

// `items` holds the texts back to back, each nonempty one followed by its zero, which is why the
// loop steps by lengths[i]+1. The fast path appends every item in one pass; it is taken only for
// text past the filled rows, outside Edited mode, and from memory this column does not own.
void StringColumn::SetTexts(size_t row, size_t rows, const char* items, const uint32_t* lengths, size_t count) {
  // Items that would land at or past `rows` are ignored.
  count = row < rows ? std::min(count, rows - row) : 0;
  bool appending = _text && row >= Filled() && _mode != Mode::Edited && !Inside(items, _buf) && !Inside(items, _store);
  if (!appending) {
    for (size_t i = 0; i < count; ++i) {
      Set(row + i, lengths[i] ? items : kEmpty, lengths[i]);
      items += lengths[i] ? lengths[i] + 1 : 0;
    }
    return;
  }
  ToPacked();
  while (_rows < row)
    Append(kEmpty, 0);

  // The widest size decides their packing; the items go in at once.
  auto sizeOf = [lengths](size_t i) { return lengths[i] + (lengths[i] != 0 ? 1u : 0u); };
  uint32_t widest = 0;
  size_t bytes = 0;
  for (size_t i = 0; i < count; ++i) {
    widest = std::max(widest, sizeOf(i));
    bytes += sizeOf(i);
  }
  if (!Fits(widest, _sizes.width)) Widen(widest);
  const size_t first = _rows;
  // Size estimate, for example: 100 items in 1000 bytes out of 10000 rows gives expected 100000
  // and a reserve of 112500.
  if (first == 0 && count > 0 && count < rows) {
    // The first block of a column being filled: room for all its rows as
    // this block's go (and an eighth more), so that the buffers do not
    // grow, and copy, a block at a time.
    const size_t expected = bytes / count * rows;
    _buf.Reserve(expected + expected / 8);
    _sizeBytes.Reserve((static_cast<uint64_t>(rows) * std::max(_sizes.width, 4) + 7) / 8);
    _marks.reserve(rows / 8 + 1);
  }
  const int width = _sizes.width;
  if (width) {
    // Bits past the last row are zero.
    _sizeBytes.Resize((static_cast<uint64_t>(first + count) * width + 7) / 8);
    uint8_t* packed = _sizeBytes.bytes();
    size_t i = 0;
    if (width == 8) {
      for (; i < count; ++i)
        packed[first + i] = static_cast<uint8_t>(sizeOf(i));
    } else if (width == 4) {
      // Two sizes a byte, the first row's in the low half.
      if ((first & 1) != 0 && i < count) {
        packed[first >> 1] |= static_cast<uint8_t>(sizeOf(i) << 4);
        ++i;
      }
      for (; i + 1 < count; i += 2)
        packed[(first + i) >> 1] = static_cast<uint8_t>(sizeOf(i) | sizeOf(i + 1) << 4);
    }
    // Picks up whatever the faster loops left: all rows for widths other than 4 and 8, or one
    // trailing row at width 4.
    for (; i < count; ++i) {
      const size_t r = first + i;
      const uint32_t len = sizeOf(i);
      if (width < 8) {
        size_t bit = r * width;
        packed[bit >> 3] |= static_cast<uint8_t>(len << (bit & 7));
      } else {
        for (int k = 0; k < width / 8; ++k)
          packed[r * (width / 8) + k] = static_cast<uint8_t>(len >> (8 * k));
      }
    }
  }
  uint32_t offset = static_cast<uint32_t>(_buf.size());
  for (size_t i = 0; i < count; ++i) {
    if (((first + i) & 7) == 0) _marks.push_back(offset);
    offset += sizeOf(i);
  }
  _rows += count;
  _buf.Append(items, bytes);
}

// Cuts the buffer at row `at`'s offset, drops the marks of blocks that no longer start a row, and
// clears the bits of cut rows so later ORs start from zero. The cursor is reset because its offset
// may lie past the cut.
void StringColumn::Truncate(size_t at) {
  assert(_mode == Mode::Packed && at <= _rows);
  if (at == _rows) return;
  uint32_t off = _sizes.width ? FileOffset(at, 0) : 0;
  _buf.Resize(off);
  _rows = at;
  _marks.resize((at + 7) / 8);
  if (_sizes.width) {
    uint64_t bits = static_cast<uint64_t>(at) * _sizes.width;
    _sizeBytes.Resize((bits + 7) / 8);
    if (bits & 7) _sizeBytes.bytes()[bits >> 3] &= static_cast<uint8_t>((1u << (bits & 7)) - 1);
  }
  _cursorRow = static_cast<size_t>(-1);
  _cursorOff = 0;
  _cursorLen = 0;
}

// Each item is its 4-byte length followed by the bytes, and a zero for text; the entry is kOwn
// ORed with the item's offset. Empty items take no room and get kNone.
uint32_t StringColumn::Store(const char* data, size_t size) {
  if (size == 0) return kNone;
  uint32_t at = static_cast<uint32_t>(_store.size());
  uint32_t len = static_cast<uint32_t>(size + (_text ? 1 : 0));
  assert(_store.size() + sizeof len + len < kOwn - 1);
  const char* head = reinterpret_cast<const char*>(&len);
  _store.Append(head, sizeof len);
  _store.Append(data, size);
  if (_text) _store.Push(0);
  return kOwn | at;
}

// Only counts the item's bytes as garbage; the space is reclaimed by Compact.
void StringColumn::Drop(uint32_t entry) {
  if (entry == kNone || !(entry & kOwn)) return;
  uint32_t len;
  std::memcpy(&len, _store.data() + (entry & ~kOwn), sizeof len);
  _garbage += sizeof len + len;
}

void StringColumn::Compact() {
  // Rewrites only when garbage is at least 1 MiB and outweighs the live bytes: with 3 MiB stored,
  // 2 MiB of garbage compacts, but 1.2 MiB does not.
  if (_garbage < kCompactAt || _garbage <= _store.size() - _garbage) return;
  ByteBuffer store;
  store.Reserve(_store.size() - _garbage);
  for (uint32_t& e : _entries) {
    if (e == kNone || !(e & kOwn)) continue;
    const char* item = _store.data() + (e & ~kOwn);
    uint32_t len;
    std::memcpy(&len, item, sizeof len);
    uint32_t at = static_cast<uint32_t>(store.size());
    store.Append(item, sizeof len + len);
    e = kOwn | at;
  }
  _store.swap(store);
  _garbage = 0;
}

void StringColumn::ToPacked() {
  if (_mode == Mode::Packed) return;
  // Builds a new column from every filled row through Get, so edits, base rows and memos are all
  // flattened into one buffer.
  StringColumn packed(_text);
  for (size_t r = 0, n = Filled(); r < n; ++r) {
    Bytes b = Get(r);
    packed.Append(b.data, b.size);
  }
  // Retire runs before the move assignment replaces this column's file base.
  Retire();
  *this = std::move(packed);
}

void StringColumn::ToEdited() {
  if (_mode == Mode::Edited) return;
  // Every entry first names its own base row, so nothing is copied until a row changes.
  _entries.resize(_rows);
  for (size_t r = 0; r < _rows; ++r)
    _entries[r] = static_cast<uint32_t>(r);
  _mode = Mode::Edited;
}

void StringColumn::SetCopy(size_t row, const char* data, size_t size) {
  std::string copy(data, size);
  Set(row, copy.data(), size);
}

void StringColumn::Set(size_t row, const char* data, size_t size) {
  // A value read from this column may move while it is stored.
  if (size && (Inside(data, _buf) || Inside(data, _store))) {
    SetCopy(row, data, size);
    return;
  }
  if (_mode == Mode::Packed && row == _rows && size) {
    // The next row of packed items: how a column is filled.
    Append(data, size);
    return;
  }
  size_t n = Filled();
  if (row >= n && size == 0) return;  // rows past the filled ones are empty already
  if (_mode != Mode::Edited && row >= n) {
    // Appending, the usual way to fill a column: keep the items packed.
    ToPacked();
    while (_rows < row)
      Append(kEmpty, 0);
    Append(data, size);
    return;
  }
  if (_mode == Mode::Packed) {
    uint32_t len = _sizes.width ? SizeAt(Sizes(), row) : 0;
    // Same stored size: the bytes are overwritten in place, and the sizes and marks stay as they
    // are.
    if (len == size + (_text && size ? 1 : 0)) {
      if (size) std::memcpy(_buf.data() + FileOffset(row, len), data, size);
      return;
    }
    if (row + 1 == n) {
      // The last row, as a row being filled is set again: still packed.
      Truncate(row);
      Append(data, size);
      return;
    }
  }
  ToEdited();
  if (row >= _entries.size()) _entries.resize(row + 1, kNone);
  Drop(_entries[row]);
  _entries[row] = Store(data, size);
  Compact();
}

// Inserting at or past the filled rows changes nothing, since those rows already read as empty.
void StringColumn::Insert(size_t at, size_t count) {
  if (at >= Filled()) return;
  ToEdited();
  _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(at), count, kNone);
}

// Removing every row clears the column, and removing a packed tail truncates it; only other
// removals go through Edited entries.
void StringColumn::Remove(size_t at, size_t count) {
  size_t n = Filled();
  if (at >= n) return;
  size_t end = std::min(n, at + count);
  if (at == 0 && end == n) {
    Clear();
    return;
  }
  if (_mode == Mode::Packed && end == n) {
    Truncate(at);
    return;
  }
  ToEdited();
  for (size_t r = at; r < end; ++r)
    Drop(_entries[r]);
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at),
                 _entries.begin() + static_cast<std::ptrdiff_t>(end));
  Compact();
}

bool StringColumn::Held(const char** data, size_t* size) const {
  if (_mode != Mode::Packed) return false;
  *data = _buf.data();
  *size = _buf.size();
  return true;
}

bool StringColumn::HeldSizes(const uint8_t** data, size_t* size, int* width) const {
  if (_mode != Mode::Packed) return false;
  *data = _sizeBytes.bytes();
  *size = _sizeBytes.size();
  *width = _sizes.width;
  return true;
}

// Works only for Packed. Bits past the last row are zero, so a half-used byte cannot raise the
// widest size. At width 4 both halves of each byte are checked.
bool StringColumn::HeldSizeStats(size_t* total, uint32_t* widest) const {
  if (_mode != Mode::Packed) return false;
  const PackedInts sizes = Sizes();
  uint32_t most = 0;
  const uint8_t* packed = _sizeBytes.bytes();
  const size_t bytes = _sizeBytes.size();  // bits past the last row are zero
  if (sizes.width == 8) {
    // Sizes of 8 bits are below 128: the bytes order as the sizes do.
    uint8_t top = 0;
    for (size_t i = 0; i < bytes; ++i)
      top = std::max(top, packed[i]);
    most = top;
  } else if (sizes.width == 4) {
    uint8_t low = 0, high = 0;
    for (size_t i = 0; i < bytes; ++i) {
      low = std::max(low, static_cast<uint8_t>(packed[i] & 15));
      high = std::max(high, static_cast<uint8_t>(packed[i] >> 4));
    }
    most = std::max(low, high);
  } else {
    for (size_t r = 0; r < _rows && sizes.width > 0; ++r)
      most = std::max(most, SizeAt(sizes, r));
  }
  *total = _buf.size();  // the items back to back
  *widest = most;
  return true;
}

// If no pointers were handed out, the part the open kept for this column can be released. If they
// were, the bytes and memo items go to the image's Retire instead of being freed with this column.
void StringColumn::Retire() {
  if (!_fb) return;
  if (!_handedOut) {
    // Nobody points into the base: what the open kept of it can go.
    if (BasedOnOpen()) _fb->image->ReleaseKept(_data, uint64_t{_fb->file.data.size} + _fb->file.sizes.size);
    return;
  }
  _fb->image->Retire(std::move(_fb->bytes));
  for (ByteBuffer& item : _fb->memoItems)
    _fb->image->Retire(std::move(item));
}

void StringColumn::Clear() {
  Retire();
  _mode = Mode::Packed;
  _fileBase = false;
  _buf = ByteBuffer();
  _sizeBytes = ByteBuffer();
  _sizes = PackedInts();
  _fb.reset();
  _data = nullptr;
  _dataRead = false;
  _readFailed = false;
  _rows = 0;
  _marks = {};
  _memos = {};
  _handedOut = false;
  _cursorRow = static_cast<size_t>(-1);
  _cursorOff = 0;
  _cursorLen = 0;
  _entries = {};
  _store = ByteBuffer();
  _garbage = 0;
}

bool StringColumn::IsFileAt(const StringsInFile& file) const {
  auto same = [](const FileSpan& a, const FileSpan& b) { return a.pos == b.pos && a.size == b.size; };
  return _mode == Mode::File && _fb && same(_fb->file.data, file.data) && same(_fb->file.sizes, file.sizes) &&
         same(_fb->file.memo, file.memo);
}

// The sizes stay at width 0 until the data is read, unless `loaded` supplies the data now.
void StringColumn::Attach(const Image& image, const StringsInFile& file, size_t rows, LoadedStrings* loaded) {
  Clear();
  _mode = Mode::File;
  _fileBase = true;
  _fb.reset(new FileBase{image, file, ByteBuffer(), {}});
  _sizes = PackedInts{nullptr, 0, file.bigEndian};
  _rows = rows;
  if (loaded) Take(*loaded);
}

}  // namespace mk
