#include "FormatWriter.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace mk {

namespace {

bool SpanLess(const FileSpan& a, const FileSpan& b) { return a.pos != b.pos ? a.pos < b.pos : a.size < b.size; }

std::vector<FileSpan> Sorted(std::vector<FileSpan> spans) {
  std::sort(spans.begin(), spans.end(), SpanLess);
  return spans;
}

// Free space as [start, end) byte ranges, in position order.
using Gaps = std::vector<std::pair<uint64_t, uint64_t>>;

// A column the commit keeps where it is.
bool IsClean(const Column& col) {
  if (col.dirty || !col.refs.placed) return false;
  if (col.Type() != 'V') return true;
  for (size_t r = 0; r < col.Filled(); ++r)
    if (const c4_View* v = col.GetView(r))
      if (static_cast<const Table*>(v->Seq())->IsDirty()) return false;
  return true;
}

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
  static Gaps FreeGaps(const Layout& old) {
    Gaps gaps;
    uint64_t at = kFirstPos, limit = old.end - kTailsSize;
    for (const FileSpan& s : Sorted(old.used)) {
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
  Gaps _gaps;
  uint64_t _next;
  uint32_t _oldEnd;
  bool _trailing = false;
  bool _grew = false;
};

class Planner {
 public:
  Planner(Allocator& alloc, const Layout& old, std::vector<Region>& regions)
      : _alloc(alloc), _old(old), _be(old.bigEndian), _regions(regions), _used(Sorted(old.used)) {}

  // Bytes the last commit already has at `at` stay there; others get new
  // space.
  FileSpan Keep(std::vector<uint8_t>&& bytes, const FileSpan& at) {
    if (Holds(at, bytes.data(), bytes.size())) return at;
    return Place(std::move(bytes));
  }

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
      PutRef(col.refs.data, out);
      if (col.Type() == 'S' || col.Type() == 'B') {
        if (col.refs.data.size) PutRef(col.refs.sizes, out);
        PutRef(col.refs.memo, out);
      }
    }
  }

  // Whether the file holds exactly these bytes at a span the last commit
  // uses: what the file has there, where no commit since the open wrote.
  bool Holds(const FileSpan& at, const uint8_t* data, size_t size) const {
    if (size == 0 || at.size != size || !_old.image) return false;
    if (!std::binary_search(_used.begin(), _used.end(), at, SpanLess)) return false;
    if (_old.written.Overlaps(at.pos, at.size)) return false;
    return _old.image->Holds(_old.base + at.pos, data, at.size);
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
        col.refs = ColumnSpans{true, Keep(std::move(bytes), col.refs.data), {}, {}, {}};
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
        col.refs = ColumnSpans{true, Keep(std::move(bytes), col.refs.data), {}, {}, {}};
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
    // What the column had (nothing when it was not placed).
    const FileSpan oldData = col.refs.data, oldSizes = col.refs.sizes, oldList = col.refs.memo;
    std::vector<FileSpan> oldMemos = col.refs.memos;
    std::vector<uint8_t> data, memoList;
    std::vector<FileSpan> memos;
    size_t lastMemo = static_cast<size_t>(-1);
    uint64_t bigItem = 1000000 / (rows + 1);
    // An item's size in the file; 0 for an item stored as a memo.
    auto inFile = [&](size_t size) -> int64_t {
      size_t n = size ? size + (text ? 1 : 0) : 0;
      return (n > 10000 || (n > 100 && n > bigItem)) ? 0 : static_cast<int64_t>(n);
    };
    auto itemSize = [&](size_t r) { return inFile(col.BytesSize(r)); };
    size_t inline_bytes = 0;
    int64_t widest = 0;
    // Items held as the file has them are summed from their packed sizes;
    // when the largest is no memo, none is.
    size_t heldTotal = 0;
    uint32_t heldWidest = 0;
    if (col.HeldSizeStats(&heldTotal, &heldWidest) &&
        (heldWidest == 0 || inFile(heldWidest - (text ? 1 : 0)) == heldWidest)) {
      inline_bytes = heldTotal;
      widest = heldWidest;
    } else {
      for (size_t r = 0; r < rows; ++r) {
        int64_t n = itemSize(r);
        inline_bytes += static_cast<size_t>(n);
        widest = std::max(widest, n);
      }
    }
    // Items appended one after another are kept as the file has them: when
    // none is a memo, they are written from where they are.
    const char* held = nullptr;
    size_t heldSize = 0;
    bool fromHeld = col.HeldItems(&held, &heldSize) && heldSize == inline_bytes;
    if (!fromHeld) data.reserve(inline_bytes);
    for (size_t r = 0; r < rows && !fromHeld; ++r) {
      Bytes b = col.GetBytes(r);
      if (b.size && inFile(b.size) == 0) {
        // Written from where the column holds it (S values end in their
        // NUL there, as in the file): a large item is not copied again.
        const uint8_t* item = reinterpret_cast<const uint8_t*>(b.data);
        size_t itemSize = b.size + (text ? 1 : 0);
        assert(!text || b.data[b.size] == '\0');
        // An item the file holds already, e.g. one of a row that moved.
        FileSpan s;
        auto same =
            std::find_if(oldMemos.begin(), oldMemos.end(), [&](const FileSpan& m) { return Holds(m, item, itemSize); });
        if (same != oldMemos.end()) {
          s = *same;
          oldMemos.erase(same);
        } else {
          s = PlaceHeld(item, itemSize);
        }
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
    col.refs = ColumnSpans{true, {}, {}, {}, std::move(memos)};
    if (fromHeld) {
      const uint8_t* h = reinterpret_cast<const uint8_t*>(held);
      col.refs.data = Holds(oldData, h, heldSize) ? oldData : PlaceHeld(h, heldSize);
    } else {
      col.refs.data = Keep(std::move(data), oldData);
    }
    if (hasData) {
      // Sizes the column packs as the file does are written from there too.
      const uint8_t* sizes = nullptr;
      size_t sizesSize = 0;
      int width = WidthForRange(0, widest), heldWidth = -1;
      if (fromHeld && !_be && col.HeldSizes(&sizes, &sizesSize, &heldWidth) && heldWidth == width &&
          sizesSize == SizeForWidth(static_cast<uint32_t>(rows), width)) {
        col.refs.sizes = Holds(oldSizes, sizes, sizesSize) ? oldSizes : PlaceHeld(sizes, sizesSize);
      } else {
        std::vector<uint8_t> packed;
        Pack(rows, width, _be, itemSize, packed);
        col.refs.sizes = Keep(std::move(packed), oldSizes);
      }
    }
    col.refs.memo = Keep(std::move(memoList), oldList);
  }

  Allocator& _alloc;
  const Layout& _old;
  bool _be;
  std::vector<Region>& _regions;
  bool _tooBig = false;
  std::vector<FileSpan> _used;  // the last commit's, in position order
};

void CollectTable(const Table& t, std::vector<FileSpan>& out) {
  if (t.NumRows() == 0) return;
  for (int c = 0; c < t.NumDescribed(); ++c) {
    const Column& col = t.Col(c);
    for (const FileSpan& s : col.Owned())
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

uint64_t Top(const CommitPlan& plan) {
  uint64_t top = kFirstPos;
  for (const FileSpan& s : plan.used)
    top = std::max<uint64_t>(top, static_cast<uint64_t>(s.pos) + s.size);
  return top;
}

// When the new state ends well before the old tails, the tails move down to
// just past it and the file is cut there. They must go where the old state
// has nothing, and end before the old tails, which stay until the cut.
void Shrink(const Layout& old, CommitPlan& plan) {
  uint64_t top = Top(plan);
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

bool PlanOnce(const Layout& old, std::vector<TopView>& views, bool appendOnly, CommitPlan& plan) {
  plan = CommitPlan();
  Allocator alloc(old, appendOnly);
  Planner planner(alloc, old, plan.regions);
  std::vector<Field> top;
  for (TopView& v : views) {
    if (v.table->IsDirty() || v.table->self.size == 0) {
      std::vector<uint8_t> seq;
      planner.Sequence(*v.table, seq);
      v.table->self = planner.Keep(std::move(seq), v.table->self);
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
  // Fewer writes: adjacent small regions of their own bytes become one.
  // Large ones are written from where they are rather than copied again.
  const size_t kMergeBelow = 1 << 16;
  std::vector<Region> merged;
  for (Region& r : plan.regions) {
    if (!merged.empty() && !merged.back().held && !r.held && merged.back().bytes.size() < kMergeBelow &&
        r.bytes.size() < kMergeBelow && merged.back().pos + merged.back().bytes.size() == r.pos) {
      merged.back().bytes.insert(merged.back().bytes.end(), r.bytes.begin(), r.bytes.end());
    } else {
      merged.push_back(std::move(r));
    }
  }
  plan.regions.swap(merged);
  return true;
}

// What planning changes in the tables, kept to undo a trial plan.
class PlanState {
 public:
  explicit PlanState(std::vector<TopView>& views) {
    for (TopView& v : views)
      Save(*v.table);
  }
  void Restore() const {
    for (const SavedTable& t : _tables) {
      t.table->self = t.self;
    }
    for (const SavedColumn& c : _cols) {
      c.col->refs = c.refs;
      c.col->dirty = c.dirty;
    }
  }

 private:
  struct SavedTable {
    Table* table;
    FileSpan self;
  };
  struct SavedColumn {
    Column* col;
    ColumnSpans refs;
    bool dirty;
  };
  void Save(Table& t) {
    _tables.push_back({&t, t.self});
    for (int c = 0; c < t.NumDescribed(); ++c) {
      Column& col = t.Col(c);
      _cols.push_back({&col, col.refs, col.dirty});
      if (col.Type() != 'V') continue;
      for (size_t r = 0; r < col.Filled(); ++r)
        if (const c4_View* v = col.GetView(r)) Save(*static_cast<Table*>(v->Seq()));
    }
  }
  std::vector<SavedTable> _tables;
  std::vector<SavedColumn> _cols;
};

// The gaps less the spans (sorted by position) taken out of them.
Gaps Without(const Gaps& gaps, const std::vector<FileSpan>& taken) {
  Gaps out;
  size_t t = 0;
  for (auto g : gaps) {
    while (t < taken.size() && taken[t].pos + taken[t].size <= g.first)
      ++t;
    for (size_t k = t; k < taken.size() && taken[k].pos < g.second; ++k) {
      if (taken[k].pos > g.first) out.push_back({g.first, taken[k].pos});
      g.first = std::max<uint64_t>(g.first, static_cast<uint64_t>(taken[k].pos) + taken[k].size);
    }
    if (g.first < g.second) out.push_back(g);
  }
  return out;
}

// Something a commit can write again elsewhere: a clean column of a
// top-level view, the parts a changed one kept where they were, or a
// top-level view's own sequence.
struct Movable {
  Column* col = nullptr;
  Table* table = nullptr;
  std::vector<FileSpan> spans;
  uint64_t below = 0;  // moved, it must end before this: where its top span starts
};

// The clean things at the top of the new state that fit, first fit, into
// space below them that neither the old state nor this commit uses: moved
// there, they let the file end lower. Only a move that saves at least half
// the bytes it writes again is chosen.
std::vector<Movable> ChooseMoves(const Layout& old, std::vector<TopView>& views, const CommitPlan& plan) {
  const std::vector<FileSpan> used = Sorted(old.used);
  std::vector<Movable> movable;
  for (TopView& v : views) {
    Table& t = *v.table;
    if (!t.IsDirty() && t.self.size) movable.push_back({nullptr, &t, {t.self}, t.self.pos});
    if (t.NumRows() == 0) continue;
    for (int c = 0; c < t.NumDescribed(); ++c) {
      Column& col = t.Col(c);
      // A changed column may have kept some of its parts where they were.
      bool clean = IsClean(col);
      if (!clean && col.Type() == 'V') continue;
      Movable m{&col, nullptr, {}, 0};
      uint64_t topEnd = 0;
      for (const FileSpan& s : col.Owned())
        if (s.size && (clean || std::binary_search(used.begin(), used.end(), s, SpanLess))) {
          m.spans.push_back(s);
          if (s.pos + s.size > topEnd) {
            topEnd = s.pos + s.size;
            m.below = s.pos;
          }
        }
      if (!m.spans.empty()) movable.push_back(std::move(m));
    }
  }
  // Every span of the new state, highest end first, with what owns it.
  struct Owned {
    uint64_t end;
    int unit;
  };
  std::vector<Owned> spans;
  std::vector<std::pair<uint32_t, int>> owner;
  for (size_t u = 0; u < movable.size(); ++u)
    for (const FileSpan& s : movable[u].spans)
      owner.push_back({s.pos, static_cast<int>(u)});
  std::sort(owner.begin(), owner.end());
  for (const FileSpan& s : plan.used) {
    auto it = std::lower_bound(owner.begin(), owner.end(), std::make_pair(s.pos, -1));
    int unit = it != owner.end() && it->first == s.pos ? it->second : -1;
    spans.push_back({static_cast<uint64_t>(s.pos) + s.size, unit});
  }
  std::sort(spans.begin(), spans.end(), [](const Owned& a, const Owned& b) { return a.end > b.end; });
  if (spans.empty()) return {};

  std::vector<FileSpan> taken;
  for (const Region& r : plan.regions)
    taken.push_back(FileSpan{r.pos, static_cast<uint32_t>(r.Size())});
  std::sort(taken.begin(), taken.end(), SpanLess);
  Gaps free = Without(Allocator::FreeGaps(old), taken);

  std::vector<bool> moved(movable.size(), false);
  std::vector<int> order;
  uint64_t topBefore = spans[0].end, placedTop = 0, movedBytes = 0;
  size_t best = 0;
  int64_t bestGain = 0;
  for (size_t i = 0;; ++i) {
    while (i < spans.size() && spans[i].unit >= 0 && moved[spans[i].unit])
      ++i;
    // The top is now the highest span not moved, or the highest moved one.
    uint64_t top = std::max<uint64_t>(placedTop, i < spans.size() ? spans[i].end : kFirstPos);
    int64_t gain = static_cast<int64_t>(topBefore - top) - static_cast<int64_t>(movedBytes / 2);
    if (gain > bestGain) {
      bestGain = gain;
      best = order.size();
    }
    if (i == spans.size() || spans[i].unit < 0) break;
    int u = spans[i].unit;
    Gaps trial = free;
    uint64_t placed = placedTop;
    bool fits = true;
    for (const FileSpan& s : movable[u].spans) {
      auto g = std::find_if(trial.begin(), trial.end(), [&](const std::pair<uint64_t, uint64_t>& g) {
        return g.first + s.size <= std::min<uint64_t>(g.second, movable[u].below);
      });
      if (g == trial.end()) {
        fits = false;
        break;
      }
      placed = std::max(placed, g->first + s.size);
      g->first += s.size;
      movedBytes += s.size;
    }
    if (!fits) break;
    free.swap(trial);
    moved[u] = true;
    order.push_back(u);
    placedTop = placed;
  }
  std::vector<Movable> out;
  for (size_t k = 0; k < best; ++k)
    out.push_back(std::move(movable[order[k]]));
  return out;
}

}  // namespace

bool PlanCommit(const Layout& old, std::vector<TopView>& views, bool appendOnly, CommitPlan& plan) {
  // Worth a second look only when the file holds much that it does not
  // use; a commit into a file without such room only adds at the end.
  auto roomy = [](uint64_t end, const std::vector<FileSpan>& spans) {
    uint64_t used = 0;
    for (const FileSpan& s : spans)
      used += s.size;
    return end >= used + kHeaderSize + kTailsSize + std::max<uint64_t>(4096, used / 32);
  };
  if (old.end == 0 || appendOnly || !roomy(old.end, old.used)) return PlanOnce(old, views, appendOnly, plan);
  PlanState before(views);
  if (!PlanOnce(old, views, false, plan)) return false;
  if (!roomy(plan.end, plan.used)) return true;
  std::vector<Movable> moves = ChooseMoves(old, views, plan);
  if (moves.empty()) return true;
  PlanState first(views);
  before.Restore();
  for (Movable& m : moves) {
    if (m.col) {
      // Written again elsewhere, not kept where it is.
      m.col->dirty = true;
      m.col->refs = ColumnSpans();
    }
    if (m.table) m.table->self = FileSpan{};
  }
  CommitPlan moved;
  // The old places of what moved are free from the next commit on, which
  // can then cut the file lower.
  if (PlanOnce(old, views, false, moved) &&
      (moved.end < plan.end || (moved.end == plan.end && Top(moved) < Top(plan)))) {
    plan = std::move(moved);
  } else {
    first.Restore();
  }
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
