#include "FormatReader.h"

#include "Format.h"

#include <algorithm>
#include <cassert>

namespace mk {

namespace {

// A reader for one validated file: all references must stay inside the
// data area, and the total of rows it will materialise is bounded by the
// file size, so no input can make it allocate out of proportion.
// The sizes of rows r..r+7 (r a multiple of 8) at 4 or 8 bits, as one
// little-endian word: 4 bytes or 8.
template <int kWidth>
uint64_t GroupOfSizes(const uint8_t* d, size_t r) {
  const uint8_t* p = d + r * kWidth / 8;
  uint64_t w = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint64_t>(p[3]) << 24;
  if (kWidth == 8) w |= static_cast<uint64_t>(GroupOfSizes<4>(p + 4, 0)) << 32;
  return w;
}

// Item offsets of every 8th row into `marks`; false when the sizes do not
// add up to the data or an S item does not end in its NUL. Sizes are
// checked as they add up, so no item reaches past the data.
//
// At 4 or 8 bits (`kWidth`; 0: any width, row by row), where eight items
// cannot reach the end, the eight are checked together without a branch
// each. There the byte before the sum is checked for every item: for an
// empty one it is the NUL of the last item that had bytes, so it is 0
// anyway; the sum is past 0 so that such an item exists.
template <int kWidth>
bool CheckItemsOf(const PackedInts& sizes, size_t rows, const uint8_t* items, uint64_t dataSize, bool text,
                  uint32_t* marks) {
  const uint64_t groupMax = 8 * ((1u << (kWidth - (kWidth == 8))) - 1);
  const uint8_t* d = sizes.data;
  uint64_t sum = 0;
  size_t r = 0;
  while (r < rows) {
    for (; kWidth && r + 8 <= rows && sum > 0 && dataSize - sum > groupMax; r += 8) {
      marks[r >> 3] = static_cast<uint32_t>(sum);
      uint64_t w = GroupOfSizes<kWidth>(d, r);
      // 8 bits: a size with its top bit set is negative.
      if (kWidth == 8 && (w & 0x8080808080808080u) != 0) return false;
      uint8_t bad = 0;
      auto add = [&](int i) {
        sum += (w >> (i * kWidth)) & ((1u << kWidth) - 1);
        if (text) bad |= items[sum - 1];
      };
      add(0), add(1), add(2), add(3), add(4), add(5), add(6), add(7);
      if (bad) return false;
    }
    for (size_t stop = std::min(rows, r + 8); r < stop; ++r) {
      if ((r & 7) == 0) marks[r >> 3] = static_cast<uint32_t>(sum);
      int64_t n = sizes.Get(r);
      if (n < 0 || static_cast<uint64_t>(n) > dataSize - sum) return false;
      sum += static_cast<uint64_t>(n);
      if (text && n > 0 && items[sum - 1] != 0) return false;
    }
  }
  return sum == dataSize;
}

bool CheckItems(const PackedInts& sizes, size_t rows, const uint8_t* items, uint64_t dataSize, bool text,
                uint32_t* marks) {
  switch (sizes.width) {
    case 4: return CheckItemsOf<4>(sizes, rows, items, dataSize, text, marks);
    case 8: return CheckItemsOf<8>(sizes, rows, items, dataSize, text, marks);
    default: return CheckItemsOf<0>(sizes, rows, items, dataSize, text, marks);
  }
}

// A column reference at *pos in [.., end) of `walk`, inside the data area
// that ends at `limit`.
bool ReadSpan(const uint8_t* walk, size_t end, size_t* pos, uint32_t limit, FileSpan& span) {
  int64_t size, at = 0;
  if (!GetVarint(walk, end, pos, &size) || size < 0) return false;
  if (size > 0 && (!GetVarint(walk, end, pos, &at) || at < kFirstPos)) return false;
  if (size > 0 && static_cast<uint64_t>(at) + static_cast<uint64_t>(size) > limit) return false;
  span.pos = static_cast<uint32_t>(at);
  span.size = static_cast<uint32_t>(size);
  return true;
}

class Reader {
 public:
  Reader(const Image& image, uint64_t base, uint32_t dataEnd, bool bigEndian, std::vector<FileSpan>& used)
      : _image(image),
        _base(base),
        _limit(dataEnd),
        _bigEndian(bigEndian),
        _used(used),
        _budget(64 * image->Size() + (4u << 20)) {}

  // The bytes of a span (positions relative to the header) into `out`.
  bool Bytes(const FileSpan& s, std::vector<uint8_t>& out) const { return _image->Read(_base + s.pos, s.size, out); }
  FileSpan InFile(const FileSpan& s) const { return FileSpan{static_cast<uint32_t>(_base + s.pos), s.size}; }

  // A column reference at *pos in [.., end) of `walk`.
  bool ReadRef(const uint8_t* walk, size_t end, size_t* pos, FileSpan& span) {
    if (!ReadSpan(walk, end, pos, _limit, span)) return false;
    if (span.size > 0) _used.push_back(span);
    return true;
  }

  // One sequence at *pos in `walk`: reserved 0, rows, column references.
  bool Sequence(const uint8_t* walk, size_t end, size_t* pos, const std::vector<Field>& fields, int depth,
                Ref<Table>& out) {
    if (depth > 100) return false;
    int64_t reserved, rows;
    if (!GetVarint(walk, end, pos, &reserved) || reserved != 0) return false;
    if (!GetVarint(walk, end, pos, &rows) || rows < 0) return false;
    uint64_t cost = static_cast<uint64_t>(rows) * (fields.empty() ? 1 : fields.size());
    if (cost > _budget) return false;
    _budget -= cost;
    out = NewTable(fields, true);
    out->SetRowCount(static_cast<int>(rows));
    for (int c = 0; rows > 0 && c < out->NumProps(); ++c) {
      if (!ColumnRefs(walk, end, pos, *out, c, static_cast<uint32_t>(rows), depth)) return false;
    }
    assert(out->NumRows() == rows);
    out->MarkClean();
    return true;
  }

 private:
  bool ColumnRefs(const uint8_t* walk, size_t end, size_t* pos, Table& t, int c, uint32_t rows, int depth) {
    Column& col = t.Col(c);
    switch (col.Type()) {
      case 'I':
      case 'L':
      case 'F':
      case 'D': {
        FileSpan s;
        if (!ReadRef(walk, end, pos, s)) return false;
        int width = WidthFromSize(s.size, rows);
        if (width < 0) return false;
        if (col.Type() == 'F' && width > 32) return false;
        if (col.Type() == 'D' && width != 0 && width != 64) return false;
        col.AttachNumbers(_image, InFile(s), width, _bigEndian, rows);
        col.refs = {s};
        col.owned = {s};
        return true;
      }
      case 'S':
      case 'B': return Strings(walk, end, pos, col, rows);
      default: return Subviews(walk, end, pos, t, c, rows, depth);
    }
  }

  bool Strings(const uint8_t* walk, size_t end, size_t* pos, Column& col, uint32_t rows) {
    FileSpan data, sizes, memo;
    if (!ReadRef(walk, end, pos, data)) return false;
    if (data.size > 0 && !ReadRef(walk, end, pos, sizes)) return false;
    if (!ReadRef(walk, end, pos, memo)) return false;
    StringsInFile file;
    file.data = InFile(data);
    file.sizes = InFile(sizes);
    file.memo = InFile(memo);
    if (data.size > 0) {
      file.width = WidthFromSize(sizes.size, rows);
      if (file.width < 0 || file.width > 32) return false;
    }
    file.bigEndian = _bigEndian;
    file.base = _base;
    file.limit = _limit;
    // What the open reads is kept up to an allowance; past it the column
    // is checked in a scratch buffer and read again when first used.
    uint64_t size = static_cast<uint64_t>(data.size) + sizes.size;
    uint8_t* kept = _image->KeepAtOpen(size);
    if (!kept) _scratch.Resize(size);
    LoadedStrings loaded;
    if (!ReadStrings(*_image, file, rows, col.Type() == 'S', true, kept ? kept : _scratch.bytes(), loaded))
      return false;
    col.refs = {data};
    if (data.size > 0) col.refs.push_back(sizes);
    col.refs.push_back(memo);
    col.owned = col.refs;
    for (const Memo& m : loaded.memos) {
      FileSpan item{static_cast<uint32_t>(m.second.pos - _base), m.second.size};
      col.owned.push_back(item);
      if (item.size > 0) _used.push_back(item);
    }
    if (data.size > 0 || !loaded.memos.empty()) col.AttachStrings(_image, file, rows, kept ? &loaded : nullptr);
    col.dirty = false;
    return true;
  }

  bool Subviews(const uint8_t* walk, size_t end, size_t* pos, Table& t, int c, uint32_t rows, int depth) {
    FileSpan s;
    if (!ReadRef(walk, end, pos, s)) return false;
    Column& col = t.Col(c);
    std::vector<Field> subs = t.SubFields(c);
    std::vector<std::shared_ptr<c4_View>> views;
    std::vector<uint8_t> buffer;
    if (!Bytes(s, buffer)) return false;
    const uint8_t* bytes = buffer.data();
    size_t p = 0;
    if (s.size > 0) {
      for (uint32_t r = 0; r < rows; ++r) {
        Ref<Table> sub;
        if (!Sequence(bytes, s.size, &p, subs, depth + 1, sub)) return false;
        if (sub->NumRows() > 0) {
          views.resize(r + 1);
          views[r] = std::make_shared<c4_View>(sub);
        }
      }
    }
    if (p != s.size) return false;
    col.AttachViews(std::move(views));
    col.refs = {s};
    col.owned = {s};
    return true;
  }

  Image _image;
  uint64_t _base;
  uint32_t _limit;
  bool _bigEndian;
  std::vector<FileSpan>& _used;
  uint64_t _budget;
  ByteBuffer _scratch;
};

}  // namespace

bool ReadStorage(const Image& image, Layout& layout, std::vector<TopView>& views) {
  layout = Layout();
  views.clear();
  uint64_t size = image->Size();
  if (size == 0) return true;
  if (size < kHeaderSize + kTailsSize || size > kMaxDataEnd) return false;
  uint8_t tails[kTailsSize];
  if (!image->Read(size - kTailsSize, kTailsSize, tails)) return false;
  const uint8_t* skip = tails;
  const uint8_t* tail = skip + kTailSize;
  uint32_t rootLen = Be24(tail + 1);
  if (tail[0] != kTailMark || rootLen == 0) return false;
  if (!(skip[0] == kTailMark || (skip[0] & 0xf0) == kSkipMarkFamily) || skip[1] || skip[2] || skip[3]) return false;
  uint64_t skipPos = size - kTailsSize;
  uint32_t offset = Be32(skip + 4);
  if (offset > skipPos || offset < kHeaderSize) return false;
  uint64_t base = skipPos - offset;
  uint8_t h[kHeaderSize];
  if (!image->Read(base, kHeaderSize, h)) return false;
  bool le = h[0] == 'J' && h[1] == 'L', be = h[0] == 'L' && h[1] == 'J';
  if (!(le || be) || h[2] != kHeaderKind || h[3] != kFlagsNone) return false;
  uint32_t dataEnd = offset + kTailsSize;
  // A header that claims more data than there is: cut off after a later commit.
  if (Be32(h + 4) > dataEnd) return false;
  uint32_t rootPos = Be32(tail + 4);
  if (rootPos < kFirstPos || static_cast<uint64_t>(rootPos) + rootLen > offset) return false;

  layout.base = base;
  layout.end = dataEnd;
  layout.bigEndian = be;
  layout.headerLength = Be32(h + 4);
  layout.root = FileSpan{rootPos, rootLen};
  layout.commitTail.assign(tail, tail + kTailSize);

  Reader reader(image, base, offset, be, layout.used);
  std::vector<uint8_t> rootBytes;
  if (!reader.Bytes(layout.root, rootBytes)) return false;
  const uint8_t* walk = rootBytes.data();
  size_t p = 0;
  int64_t reserved, descLen, rows;
  if (!GetVarint(walk, rootLen, &p, &reserved) || reserved != 0) return false;
  if (!GetVarint(walk, rootLen, &p, &descLen) || descLen < 0 || descLen > static_cast<int64_t>(rootLen - p))
    return false;
  std::string desc(reinterpret_cast<const char*>(walk + p), static_cast<size_t>(descLen));
  p += static_cast<size_t>(descLen);
  std::vector<Field> top;
  if (!ParseFields(desc, top)) return false;
  if (desc.find('\0') != std::string::npos) return false;
  for (const Field& v : top)
    if (v.type != 'V' || v.recursive) return false;
  if (!GetVarint(walk, rootLen, &p, &rows) || rows != 1) return false;
  for (const Field& v : top) {
    FileSpan s;
    if (!reader.ReadRef(walk, rootLen, &p, s)) return false;
    Ref<Table> t;
    size_t q = 0;
    if (s.size == 0) {
      t = NewTable(v.subs, true);
      t->MarkClean();
    } else {
      std::vector<uint8_t> seq;
      if (!reader.Bytes(s, seq) || !reader.Sequence(seq.data(), s.size, &q, v.subs, 0, t) || q != s.size) return false;
    }
    t->self = s;
    views.push_back(TopView{v.name, t});
  }
  if (p != rootLen) return false;
  layout.used.push_back(layout.root);
  return true;
}

bool ReadStrings(const FileImage& image, const StringsInFile& file, size_t rows, bool text, bool checkMemoEnds,
                 uint8_t* into, LoadedStrings& out) {
  // Items, then sizes, in one block.
  if (!into) {
    out.own.Resize(static_cast<size_t>(file.data.size) + file.sizes.size);
    into = out.own.bytes();
  }
  out.bytes = into;
  FileImage::Reading reading(image);
  if (!image.Read(file.data.pos, file.data.size, into)) return false;
  if (!image.Read(file.sizes.pos, file.sizes.size, into + file.data.size)) return false;
  PackedInts sizes{into + file.data.size, file.width, file.bigEndian};
  if (file.data.size > 0) {
    out.marks.resize((rows + 7) / 8);
    if (!CheckItems(sizes, rows, into, file.data.size, text, out.marks.data())) return false;
  }
  out.memos.clear();
  if (file.memo.size == 0) return true;
  std::vector<uint8_t> list;
  if (!image.Read(file.memo.pos, file.memo.size, list)) return false;
  size_t p = 0;
  int64_t row = -1;
  while (p < file.memo.size) {
    int64_t gap;
    FileSpan item;
    if (!GetVarint(list.data(), file.memo.size, &p, &gap) || gap < 0) return false;
    row += gap + 1;
    if (row >= static_cast<int64_t>(rows)) return false;
    if (!ReadSpan(list.data(), file.memo.size, &p, file.limit, item)) return false;
    if (file.data.size > 0 && sizes.Get(static_cast<size_t>(row)) != 0) return false;
    FileSpan at{static_cast<uint32_t>(file.base + item.pos), item.size};
    if (checkMemoEnds && text && item.size > 0) {
      uint8_t last;
      if (!image.Read(at.pos + at.size - 1, 1, &last) || last != 0) return false;
    }
    out.memos.emplace_back(static_cast<uint32_t>(row), at);
  }
  return true;
}

}  // namespace mk
