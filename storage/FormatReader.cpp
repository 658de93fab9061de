/*
 * Validates and loads a whole file image, refusing it on any inconsistency. ReadStorage locates
 * the header through the skip tail at the end, checks the commit tail's root span, then parses the
 * root: reserved 0, a field description, a row count of 1, and one reference per top view. Each
 * top view's sequence goes through Reader::Sequence, which reads a row count and then, per column,
 * the references its type needs, recursing into subviews. Every nonempty span it reads is added to
 * layout.used, so a later commit knows which bytes are occupied.
 */
#include "FormatReader.h"

#include "Format.h"
#include "StringReader.h"

#include <algorithm>
#include <cassert>

namespace mk {

namespace {

// A reader for one validated file: all references must stay inside the
// data area, and the total of rows it will materialise is bounded by the
// file size, so no input can make it allocate out of proportion.
class Reader {
 public:
  // The budget allows 64 cells per image byte plus 4 MiB; for a 1 MiB image that is 64M + 4M
  // row-by-field cells across all sequences.
  Reader(const Image& image, uint64_t base, uint32_t dataEnd, bool bigEndian, std::vector<FileSpan>& used)
      : _image(image),
        _base(base),
        _limit(dataEnd),
        _bigEndian(bigEndian),
        _used(used),
        _budget(64 * image->Size() + (4u << 20)) {}

  // The bytes of a span (positions relative to the header) into `out`.
  bool Bytes(const FileSpan& s, std::vector<uint8_t>& out) const { return _image->Read(_base + s.pos, s.size, out); }
  // Positions in the file are relative to the header; adding _base gives the image position.
  FileSpan InFile(const FileSpan& s) const { return FileSpan{static_cast<uint32_t>(_base + s.pos), s.size}; }

  // A column reference at *pos in [.., end) of `walk`.
  bool ReadRef(const uint8_t* walk, size_t end, size_t* pos, FileSpan& span) {
    if (!ReadSpan(walk, end, pos, _limit, span)) return false;
    // Zero-size references point nowhere and so are not recorded as occupied.
    if (span.size > 0) _used.push_back(span);
    return true;
  }

  // One sequence at *pos in `walk`: reserved 0, rows, column references.
  bool Sequence(const uint8_t* walk, size_t end, size_t* pos, const std::vector<Field>& fields, int depth,
                Ref<Table>& out) {
    // Caps recursion through nested subviews, which call back into Sequence.
    if (depth > 100) return false;
    int64_t reserved, rows;
    if (!GetVarint(walk, end, pos, &reserved) || reserved != 0) return false;
    if (!GetVarint(walk, end, pos, &rows) || rows < 0) return false;
    // Charges rows times fields, with a field-less table still charged one per row: 1000 rows of 3
    // fields cost 3000.
    uint64_t cost = static_cast<uint64_t>(rows) * (fields.empty() ? 1 : fields.size());
    if (cost > _budget) return false;
    _budget -= cost;
    out = NewTable(fields, true);
    out->SetRowCount(static_cast<int>(rows));
    // A sequence with no rows carries no column references, as the writer's Sequence stops after
    // the row count.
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
        // A negative width means the span size fits no packing of `rows` values.
        int width = WidthFromSize(s.size, rows);
        if (width < 0) return false;
        // F values must pack in at most 32 bits; D values are either all zero-width or full
        // 64-bit.
        if (col.Type() == 'F' && width > 32) return false;
        if (col.Type() == 'D' && width != 0 && width != 64) return false;
        col.AttachNumbers(_image, InFile(s), width, _bigEndian, rows);
        col.refs = ColumnSpans{true, s, {}, {}, {}};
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
    // The sizes reference exists only when there is inline data, as the writer emits it.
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
    col.refs = ColumnSpans{true, data, sizes, memo, {}};
    for (const Memo& m : loaded.memos) {
      // Memo positions come back as image positions; subtracting _base stores them header-relative
      // like every other reference.
      FileSpan item{static_cast<uint32_t>(m.second.pos - _base), m.second.size};
      col.refs.memos.push_back(item);
      if (item.size > 0) _used.push_back(item);
    }
    // Without kept bytes, no loaded items are passed and the column reads them from the image when
    // it needs them.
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
      // Each row has its own sequence in the span; views grows only at rows with a nonempty
      // subview, so trailing empty rows take no entry.
      for (uint32_t r = 0; r < rows; ++r) {
        Ref<Table> sub;
        if (!Sequence(bytes, s.size, &p, subs, depth + 1, sub)) return false;
        if (sub->NumRows() > 0) {
          views.resize(r + 1);
          views[r] = std::make_shared<c4_View>(sub);
        }
      }
    }
    // The rows' sequences must consume the span exactly, with no bytes left over.
    if (p != s.size) return false;
    col.AttachViews(std::move(views));
    col.refs = ColumnSpans{true, s, {}, {}, {}};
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
  // The smallest nonempty file is a header plus both tails: 24 bytes.
  if (size < kHeaderSize + kTailsSize || size > kMaxDataEnd) return false;
  uint8_t tails[kTailsSize];
  if (!image->Read(size - kTailsSize, kTailsSize, tails)) return false;
  const uint8_t* skip = tails;
  const uint8_t* tail = skip + kTailSize;
  uint32_t rootLen = Be24(tail + 1);
  if (tail[0] != kTailMark || rootLen == 0) return false;
  // The skip tail starts with 0x80 or any of 0x90..0x9f, and its 24-bit field must be zero.
  if (!(skip[0] == kTailMark || (skip[0] & 0xf0) == kSkipMarkFamily) || skip[1] || skip[2] || skip[3]) return false;
  uint64_t skipPos = size - kTailsSize;
  uint32_t offset = Be32(skip + 4);
  if (offset > skipPos || offset < kHeaderSize) return false;
  // The skip tail's value is its own header-relative position, so the header sits `offset` bytes
  // before it: a 1000-byte file has skipPos 984, and offset 976 puts the header at 8.
  uint64_t base = skipPos - offset;
  uint8_t h[kHeaderSize];
  if (!image->Read(base, kHeaderSize, h)) return false;
  bool le = h[0] == 'J' && h[1] == 'L', be = h[0] == 'L' && h[1] == 'J';
  if (!(le || be) || h[2] != kHeaderKind || h[3] != kFlagsNone) return false;
  // Header-relative end of the data, including both tails.
  uint32_t dataEnd = offset + kTailsSize;
  // A header that claims more data than there is: cut off after a later commit.
  if (Be32(h + 4) > dataEnd) return false;
  uint32_t rootPos = Be32(tail + 4);
  // The root walk must start after the header and end before the tails.
  if (rootPos < kFirstPos || static_cast<uint64_t>(rootPos) + rootLen > offset) return false;

  layout.base = base;
  layout.end = dataEnd;
  layout.bigEndian = be;
  layout.headerLength = Be32(h + 4);
  layout.root = FileSpan{rootPos, rootLen};
  layout.commitTail.assign(tail, tail + kTailSize);

  // References are limited to `offset`, so no column may reach into the tails.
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
  // Every top-level field must be a subview that is not recursive.
  for (const Field& v : top)
    if (v.type != 'V' || v.recursive) return false;
  if (!GetVarint(walk, rootLen, &p, &rows) || rows != 1) return false;
  for (const Field& v : top) {
    FileSpan s;
    if (!reader.ReadRef(walk, rootLen, &p, s)) return false;
    Ref<Table> t;
    size_t q = 0;
    // A zero-size reference stands for an empty table with no bytes in the file.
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
  // The root walk must be consumed exactly.
  if (p != rootLen) return false;
  layout.used.push_back(layout.root);
  return true;
}

}  // namespace mk
