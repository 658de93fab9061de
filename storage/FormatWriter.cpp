#include "FormatWriter.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace mk {

namespace {

class Allocator {
 public:
  Allocator(const Layout& old, bool appendOnly) : _oldEnd(old.end) {
    if (old.end == 0) {
      _next = kFirstPos;
      return;
    }
    // Append-only: past the end, after room for the extension marker.
    _next = static_cast<uint64_t>(old.end) + kHeaderSize;
    if (appendOnly) return;
    uint64_t limit = old.end - kTailsSize;
    _gaps = FreeGaps(old);
    // A growing commit goes on from the last used byte: the trailing gap
    // and the old tails are written only once the new end names the old
    // root (see the write order).
    _next = limit;
    if (!_gaps.empty() && _gaps.back().second == limit) _trailing = true;
  }

  // Space between the spans the last commit uses, in position order.
  static std::vector<std::pair<uint64_t, uint64_t>> FreeGaps(const Layout& old) {
    std::vector<std::pair<uint64_t, uint64_t>> gaps;
    std::vector<FileSpan> used = old.used;
    std::sort(used.begin(), used.end(), [](const FileSpan& a, const FileSpan& b) { return a.pos < b.pos; });
    uint64_t at = kFirstPos, limit = old.end - kTailsSize;
    for (const FileSpan& s : used) {
      if (s.pos > at && s.pos <= limit) gaps.push_back({at, s.pos});
      at = std::max<uint64_t>(at, static_cast<uint64_t>(s.pos) + s.size);
    }
    if (at < limit) gaps.push_back({at, limit});
    return gaps;
  }

  uint64_t Take(uint32_t size) {
    for (auto& g : _gaps) {
      if (g.second - g.first >= size) {
        uint64_t at = g.first;
        g.first += size;
        assert(g.first <= g.second);
        return at;
      }
    }
    if (_trailing) {
      _next = _gaps.back().first;
      _gaps.pop_back();
      _trailing = false;
    }
    _grew = true;
    uint64_t at = _next;
    _next += size;
    return at;
  }

  bool Grew() const { return _grew; }
  uint64_t Next() const { return _next; }
  // Where the tails go when the commit grows: past the data, and never
  // over the old tails, which name the old root until the new end does.
  uint64_t TailsAt() const { return std::max<uint64_t>(_next, _oldEnd); }

 private:
  std::vector<std::pair<uint64_t, uint64_t>> _gaps;
  uint64_t _next;
  uint32_t _oldEnd;
  bool _trailing = false;
  bool _grew = false;
};

class Planner {
 public:
  Planner(Allocator& alloc, bool bigEndian, std::vector<Region>& regions)
      : _alloc(alloc), _be(bigEndian), _regions(regions) {}

  FileSpan Place(std::vector<uint8_t>&& bytes) {
    if (bytes.empty()) return FileSpan{};
    FileSpan s = Take(bytes.size());
    _regions.push_back(Region{s.pos, std::move(bytes)});
    return s;
  }

  // Bytes a column holds as they go into the file: written from there.
  FileSpan PlaceHeld(const uint8_t* data, size_t size) {
    if (size == 0) return FileSpan{};
    FileSpan s = Take(size);
    _regions.push_back(Region{s.pos, {}, data, size});
    return s;
  }

  void Sequence(Table& t, std::vector<uint8_t>& out) {
    out.push_back(0x80);
    PutVarint(t.NumRows(), out);
    if (t.NumRows() == 0) return;
    for (int c = 0; c < t.NumDescribed(); ++c) {
      Column& col = t.Col(c);
      if (!IsClean(col)) Encode(t, c);
      // The references the reader expects for the type, no more, no fewer.
      assert(col.Type() == 'S' || col.Type() == 'B' ? col.refs.size() == (col.refs[0].size ? 3u : 2u)
                                                    : col.refs.size() == 1);
      for (const FileSpan& s : col.refs)
        PutRef(s, out);
    }
  }

  bool TooBig() const { return _tooBig || _alloc.TailsAt() + kTailsSize > kMaxDataEnd; }

 private:
  FileSpan Take(size_t size) {
    if (size > kMaxDataEnd) {
      _tooBig = true;
      return FileSpan{};
    }
    uint64_t at = _alloc.Take(static_cast<uint32_t>(size));
    if (at + size > kMaxDataEnd) _tooBig = true;
    return FileSpan{static_cast<uint32_t>(at), static_cast<uint32_t>(size)};
  }

  static void PutRef(const FileSpan& s, std::vector<uint8_t>& out) {
    PutVarint(s.size, out);
    if (s.size) PutVarint(s.pos, out);
  }

  static bool IsClean(const Column& col) {
    if (col.dirty || col.refs.empty()) return false;
    if (col.Type() != 'V') return true;
    for (size_t r = 0; r < col.Filled(); ++r)
      if (const c4_View* v = col.GetView(r))
        if (static_cast<const Table*>(v->Seq())->IsDirty()) return false;
    return true;
  }

  void Encode(Table& t, int c) {
    Column& col = t.Col(c);
    size_t rows = static_cast<size_t>(t.NumRows());
    switch (col.Type()) {
      case 'I':
      case 'L':
      case 'F':
      case 'D': {
        auto bits = [&col](size_t r) { return Bits(col, r); };
        int width = (col.Type() == 'I' || col.Type() == 'F') ? WidthOf(rows, bits) : 64;
        std::vector<uint8_t> bytes;
        Pack(rows, width, _be, bits, bytes);
        FileSpan s = Place(std::move(bytes));
        col.refs = {s};
        col.owned = {s};
        break;
      }
      case 'S':
      case 'B': EncodeStrings(col, rows); break;
      default: {
        std::vector<uint8_t> bytes;
        for (size_t r = 0; r < rows; ++r) {
          const c4_View* v = col.GetView(r);
          if (v) {
            Sequence(*static_cast<Table*>(v->Seq()), bytes);
          } else {
            bytes.push_back(0x80);
            bytes.push_back(0x80);
          }
        }
        FileSpan s = Place(std::move(bytes));
        col.refs = {s};
        col.owned = {s};
        break;
      }
    }
  }

  static int64_t Bits(const Column& col, size_t r) {
    switch (col.Type()) {
      case 'F': {
        float f = static_cast<float>(col.GetReal(r));
        int32_t b;
        std::memcpy(&b, &f, 4);
        return b;
      }
      case 'D': {
        double d = col.GetReal(r);
        int64_t b;
        std::memcpy(&b, &d, 8);
        return b;
      }
      default: return col.GetInt(r);
    }
  }

  void EncodeStrings(Column& col, size_t rows) {
    bool text = col.Type() == 'S';
    std::vector<uint8_t> data, memoList;
    std::vector<FileSpan> memos;
    size_t lastMemo = static_cast<size_t>(-1);
    uint64_t bigItem = 1000000 / (rows + 1);
    // An item's size in the file; 0 for an item stored as a memo.
    auto itemSize = [&](size_t r) -> int64_t {
      Bytes b = col.GetBytes(r);
      size_t n = b.size ? b.size + (text ? 1 : 0) : 0;
      return (n > 10000 || (n > 100 && n > bigItem)) ? 0 : static_cast<int64_t>(n);
    };
    size_t inline_bytes = 0;
    for (size_t r = 0; r < rows; ++r)
      inline_bytes += static_cast<size_t>(itemSize(r));
    // Items appended one after another are kept as the file has them: when
    // none is a memo, they are written from where they are.
    const char* held = nullptr;
    size_t heldSize = 0;
    bool fromHeld = col.HeldItems(&held, &heldSize) && heldSize == inline_bytes;
    if (!fromHeld) data.reserve(inline_bytes);
    for (size_t r = 0; r < rows && !fromHeld; ++r) {
      Bytes b = col.GetBytes(r);
      if (b.size && itemSize(r) == 0) {
        std::vector<uint8_t> item(b.data, b.data + b.size);
        if (text) item.push_back(0);
        FileSpan s = Place(std::move(item));
        memos.push_back(s);
        PutVarint(static_cast<int64_t>(r - lastMemo - 1), memoList);
        PutRef(s, memoList);
        lastMemo = r;
        continue;
      }
      data.insert(data.end(), b.data, b.data + b.size);
      if (text && b.size) data.push_back(0);
    }
    bool hasData = fromHeld ? heldSize > 0 : !data.empty();
    col.refs.clear();
    col.refs.push_back(fromHeld ? PlaceHeld(reinterpret_cast<const uint8_t*>(held), heldSize) : Place(std::move(data)));
    if (hasData) {
      std::vector<uint8_t> packed;
      Pack(rows, WidthOf(rows, itemSize), _be, itemSize, packed);
      col.refs.push_back(Place(std::move(packed)));
    }
    col.refs.push_back(Place(std::move(memoList)));
    col.owned = col.refs;
    col.owned.insert(col.owned.end(), memos.begin(), memos.end());
  }

  Allocator& _alloc;
  bool _be;
  std::vector<Region>& _regions;
  bool _tooBig = false;
};

void CollectTable(const Table& t, std::vector<FileSpan>& out) {
  if (t.NumRows() == 0) return;
  for (int c = 0; c < t.NumDescribed(); ++c) {
    const Column& col = t.Col(c);
    for (const FileSpan& s : col.owned)
      if (s.size) out.push_back(s);
    if (col.Type() != 'V') continue;
    for (size_t r = 0; r < col.Filled(); ++r)
      if (const c4_View* v = col.GetView(r)) CollectTable(*static_cast<const Table*>(v->Seq()), out);
  }
}

}  // namespace

std::vector<uint8_t> HeaderBytes(bool bigEndian, bool extension, uint32_t length) {
  std::vector<uint8_t> h = {static_cast<uint8_t>(bigEndian ? 'L' : 'J'), static_cast<uint8_t>(bigEndian ? 'J' : 'L'),
                            extension ? kExtensionKind : kHeaderKind, kFlagsNone};
  StoreFixed(length, 4, true, h);
  return h;
}

std::vector<uint8_t> TailBytes(uint32_t lengthField, uint32_t value) {
  std::vector<uint8_t> t = {kTailMark};
  StoreFixed(lengthField, 3, true, t);
  StoreFixed(value, 4, true, t);
  return t;
}

namespace {

// When the new state ends well before the old tails, the tails move down to
// just past it and the file is cut there. They must go where the old state
// has nothing, and end before the old tails, which stay until the cut.
void Shrink(const Layout& old, CommitPlan& plan) {
  uint64_t top = kFirstPos;
  for (const FileSpan& s : plan.used)
    top = std::max<uint64_t>(top, static_cast<uint64_t>(s.pos) + s.size);
  for (const auto& g : Allocator::FreeGaps(old)) {
    uint64_t at = std::max(g.first, top);
    if (at + kTailsSize > g.second) continue;
    if (at + kTailsSize * 2 <= old.end) {
      plan.end = static_cast<uint32_t>(at + kTailsSize);
      plan.shrinks = true;
    }
    return;
  }
}

}  // namespace

bool PlanCommit(const Layout& old, std::vector<TopView>& views, bool appendOnly, CommitPlan& plan) {
  plan = CommitPlan();
  Allocator alloc(old, appendOnly);
  Planner planner(alloc, old.bigEndian, plan.regions);
  std::vector<Field> top;
  for (TopView& v : views) {
    if (v.table->IsDirty() || v.table->self.size == 0) {
      std::vector<uint8_t> seq;
      planner.Sequence(*v.table, seq);
      v.table->self = planner.Place(std::move(seq));
    }
    Field f;
    f.name = v.name;
    f.type = 'V';
    f.subs = v.table->Fields();
    top.push_back(std::move(f));
  }
  std::string desc = FormatFields(top);
  std::vector<uint8_t> root = {0x80};
  PutVarint(static_cast<int64_t>(desc.size()), root);
  root.insert(root.end(), desc.begin(), desc.end());
  root.push_back(0x81);
  for (const TopView& v : views) {
    PutVarint(v.table->self.size, root);
    if (v.table->self.size) PutVarint(v.table->self.pos, root);
  }
  if (root.size() > kMaxRootSize) return false;
  plan.root = planner.Place(std::move(root));
  if (planner.TooBig()) return false;
  plan.grows = alloc.Grew();
  plan.end = plan.grows ? static_cast<uint32_t>(alloc.TailsAt() + kTailsSize) : old.end;
  plan.used = UsedSpans(views, plan.root);
  if (!plan.grows && !appendOnly) Shrink(old, plan);

  std::sort(plan.regions.begin(), plan.regions.end(), [](const Region& a, const Region& b) { return a.pos < b.pos; });
  // Fewer writes: adjacent regions of their own bytes become one.
  std::vector<Region> merged;
  for (Region& r : plan.regions) {
    if (!merged.empty() && !merged.back().held && !r.held && merged.back().pos + merged.back().bytes.size() == r.pos) {
      merged.back().bytes.insert(merged.back().bytes.end(), r.bytes.begin(), r.bytes.end());
    } else {
      merged.push_back(std::move(r));
    }
  }
  plan.regions.swap(merged);
  return true;
}

std::vector<FileSpan> UsedSpans(const std::vector<TopView>& views, FileSpan root) {
  std::vector<FileSpan> out;
  for (const TopView& v : views) {
    if (v.table->self.size) out.push_back(v.table->self);
    CollectTable(*v.table, out);
  }
  out.push_back(root);
  return out;
}

}  // namespace mk
