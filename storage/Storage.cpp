#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>

#include "DataFile.h"
#include "FormatReader.h"
#include "FormatWriter.h"
#include "StorageImpl.h"
#include "Table.h"

using mk::Field;
using mk::FileSpan;
using mk::TopView;

namespace {

// The storage seen as a view: one row whose properties are the views.
class RootSequence : public c4_Sequence {
 public:
  explicit RootSequence(std::weak_ptr<c4_StorageImpl> impl) : _impl(std::move(impl)) {}

  int NumRows() const override { return 1; }
  int NumProps() const override {
    auto s = _impl.lock();
    return s ? static_cast<int>(s->Views().size()) : 0;
  }
  const c4_Property& Prop(int col) const override { return _impl.lock()->ViewProp(col); }

  int64_t GetInt(int, int) const override { return 0; }
  double GetReal(int, int) const override { return 0; }
  mk::Bytes GetBytes(int, int) const override { return {mk::kEmpty, 0}; }
  c4_View GetView(int, int col) const override {
    auto s = _impl.lock();
    return s ? c4_View(s->Views()[col].table) : c4_View();
  }
  std::vector<Field> SubFieldsOf(int col) const override {
    auto s = _impl.lock();
    return s ? s->Views()[col].table->Fields() : std::vector<Field>();
  }

  // The views themselves change only through GetAs and the views' rows.
  void SetInt(int, int, int64_t) override {}
  void SetReal(int, int, double) override {}
  void SetBytes(int, int, const char*, size_t) override {}
  void SetView(int, int, const c4_View&) override {}
  void InsertRows(int, int) override {}
  void RemoveRows(int, int) override {}
  int AddColumn(const c4_Property& prop) override { return ColumnOf(prop.GetId()); }

 private:
  std::weak_ptr<c4_StorageImpl> _impl;
};

bool ParseOneView(const char* description, Field& out) {
  std::vector<Field> list;
  if (!description || !mk::ParseFields(description, list) || list.size() != 1) return false;
  out = list[0];
  return !out.recursive;
}

}  // namespace

c4_StorageImpl::c4_StorageImpl(const char* path, int mode) : _path(path ? path : ""), _mode(mode) { Load(); }

void c4_StorageImpl::Load() {
  _views.clear();
  _layout = mk::Layout();
  _writable = false;
  _structureChanged = false;
  _image = std::make_shared<mk::FileImage>(_mode >= 0 ? _path : std::string());
  if (_mode >= 0) {
    mk::DataFile file;
    bool opened = _mode > 0 && file.Open(_path, true, true);
    bool writable = opened;
    if (!opened) opened = file.Open(_path, false, false);
    long long size = opened ? file.Size() : -1;
    // The format cannot describe more than 2 GiB: such a file is not read.
    if (size >= 0 && static_cast<uint64_t>(size) <= mk::kMaxDataEnd) {
      _image->UseOpenFile(&file, static_cast<uint64_t>(size), true);
      bool valid = mk::ReadStorage(_image, _layout, _views);
      _image->UseOpenFile(&file, static_cast<uint64_t>(size));
      if (valid) {
        _image->Committed(static_cast<uint64_t>(size), _layout.base, _layout.bigEndian, _layout.commitTail);
        valid = Watch(file, nullptr);
      }
      _image->UseOpenFile(nullptr, static_cast<uint64_t>(size));
      if (_unshared) _image->Unshared();
      if (valid) {
        _layout.image = _image;
        _writable = writable;
      } else {
        // Damaged or foreign: show nothing and never write it.
        _views.clear();
        _layout = mk::Layout();
      }
    }
  }
  ViewsChanged();
}

void c4_StorageImpl::ViewsChanged() {
  _viewProps.clear();
  for (const TopView& v : _views)
    _viewProps.emplace_back('V', v.name.c_str());
}

int c4_StorageImpl::FindView(const char* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < _views.size(); ++i)
    if (mk::SameNameNoCase(_views[i].name, name)) return static_cast<int>(i);
  return -1;
}

c4_View c4_StorageImpl::View(const char* name) {
  int i = FindView(name);
  if (i >= 0) return c4_View(_views[i].table);
  return c4_View();
}

c4_View c4_StorageImpl::GetAs(const char* description) {
  Field f;
  if (!ParseOneView(description, f)) return c4_View();
  int i = FindView(f.name.c_str());
  if (f.type != 'V') {
    if (i >= 0) {
      _views.erase(_views.begin() + i);
      _structureChanged = true;
      ViewsChanged();
    }
    return c4_View();
  }
  if (i >= 0) {
    mk::Table& t = *_views[i].table;
    if (!mk::SameFieldsNoCase(t.Fields(), f.subs)) {
      t.Restructure(f.subs);
      _structureChanged = true;
    }
    return c4_View(_views[i].table);
  }
  _views.push_back(TopView{f.name, mk::NewTable(f.subs, true)});
  _structureChanged = true;
  ViewsChanged();
  return c4_View(_views.back().table);
}

bool c4_StorageImpl::SetStructure(const char* description) {
  std::vector<Field> list;
  if (!description || !mk::ParseFields(description, list)) return false;
  for (const Field& f : list)
    if (f.type != 'V' || f.recursive) return false;
  std::vector<TopView> next;
  for (const Field& f : list) {
    int i = FindView(f.name.c_str());
    if (i >= 0) {
      if (!mk::SameFieldsNoCase(_views[i].table->Fields(), f.subs)) _views[i].table->Restructure(f.subs);
      next.push_back(_views[i]);
    } else {
      next.push_back(TopView{f.name, mk::NewTable(f.subs, true)});
    }
  }
  _views.swap(next);
  _structureChanged = true;
  ViewsChanged();
  return true;
}

const char* c4_StorageImpl::Description(const char* name) {
  if (name) {
    int i = FindView(name);
    return i >= 0 ? _views[i].table->Description() : nullptr;
  }
  std::vector<Field> top;
  for (const TopView& v : _views) {
    Field f;
    f.name = v.name;
    f.type = 'V';
    f.subs = v.table->Fields();
    top.push_back(std::move(f));
  }
  _desc = mk::FormatFields(top);
  return _desc.c_str();
}

bool c4_StorageImpl::HasChanges() const {
  if (_structureChanged) return true;
  for (const TopView& v : _views)
    if (v.table->IsDirty()) return true;
  return false;
}

bool c4_StorageImpl::Commit() {
  if (!_writable || _image->Damaged()) return false;
  if (!HasChanges()) return true;
  if (_layout.end == 0 && _views.empty()) return true;  // an empty storage writes nothing
  // One handle for the planning's reads and for the writes.
  mk::DataFile file;
  if (!_image->OpenChecked(file, true) || !_image->StillHolds(file)) return false;
  mk::CommitPlan plan;
  // Planning reads changed columns and compares bytes with the file's.
  _image->UseOpenFile(&file, _image->Size());
  const bool planned = mk::PlanCommit(_layout, _views, _mode == 2, plan);
  _image->UseOpenFile(nullptr, _image->Size());
  if (!planned) return false;
  // Planning reads every changed column; one that failed to read is damage.
  if (_image->Damaged()) return false;
  // Counted as written even if writing fails: the image no longer tells.
  for (const mk::Region& r : plan.regions)
    _layout.written.Add(r.pos, r.Size());
  _layout.written.Add(plan.end - mk::kTailsSize, mk::kTailsSize);
  if (plan.grows) _layout.written.Add(_layout.end - mk::kTailsSize, mk::kTailsSize + mk::kHeaderSize);
  if (!WritePlan(plan, file)) return false;
  _layout.end = plan.end;
  _layout.root = plan.root;
  _layout.commitTail = mk::TailBytes(plan.root.size, plan.root.pos);
  _layout.used = std::move(plan.used);
  _structureChanged = false;
  _image->Committed(_layout.base + plan.end, _layout.base, _layout.bigEndian, _layout.commitTail);
  // What a later read or commit checks: from the bytes just written, what
  // the file already held read back.
  if (!Watch(file, &plan.regions)) _image->MarkDamaged();
  for (TopView& v : _views) {
    v.table->MarkClean();
    v.table->DropUncommitted();
    // What is now in the file need not stay in memory as well.
    v.table->ReadBackFromFile(_image);
  }
  return true;
}

bool c4_StorageImpl::Watch(mk::DataFile& file, const std::vector<mk::Region>* written) {
  const uint64_t base = _layout.base;
  std::vector<FileSpan> spans;
  for (const FileSpan& s : _layout.used)
    spans.push_back(FileSpan{static_cast<uint32_t>(base + s.pos), s.size});
  // The header and the tails, which a commit may write in place, are read
  // back.
  std::vector<FileSpan> ends;
  if (_layout.end > 0) {
    ends.push_back(FileSpan{static_cast<uint32_t>(base), mk::kHeaderSize});
    ends.push_back(FileSpan{static_cast<uint32_t>(base + _layout.end - mk::kTailsSize), mk::kTailsSize});
  }
  spans.insert(spans.end(), ends.begin(), ends.end());
  auto known = [written, base](FileSpan s) -> const uint8_t* {
    if (!written) return nullptr;
    uint64_t pos = s.pos - base;
    auto r = std::upper_bound(written->begin(), written->end(), pos,
                              [](uint64_t at, const mk::Region& region) { return at < region.pos; });
    if (r == written->begin()) return nullptr;
    --r;
    return pos + s.size <= r->pos + r->Size() ? r->Data() + (pos - r->pos) : nullptr;
  };
  return _image->Watch(std::move(spans), ends, file, known);
}

// Writes in an order that leaves a readable file at every step: new data
// only goes where the committed state has nothing, and the commit tail,
// the one place that says which state is current, is written last.
bool c4_StorageImpl::WritePlan(mk::CommitPlan& plan, mk::DataFile& file) {
  if (!waitForDisk) _unflushed = true;

  // The new end holds both tails; the old tails stay until it names the
  // new root.
  assert(plan.end >= mk::kHeaderSize + mk::kTailsSize);
  assert(plan.grows     ? plan.end >= _layout.end + mk::kTailsSize
         : plan.shrinks ? plan.end + mk::kTailsSize <= _layout.end
                        : plan.end == _layout.end);
  const uint64_t base = _layout.base;
  const uint32_t tailAt = plan.end - mk::kTailsSize;
  std::vector<uint8_t> skip = mk::TailBytes(0, tailAt);
  std::vector<uint8_t> commit = mk::TailBytes(plan.root.size, plan.root.pos);

  if (_layout.end == 0) {
    // A new file: one write, so a crash leaves it empty or complete. Its
    // regions follow each other from the header to the tails.
    std::vector<uint8_t> header = mk::HeaderBytes(_layout.bigEndian, false, plan.end);
    std::vector<mk::DataFile::Piece> pieces = {{header.data(), header.size()}};
    uint64_t at = mk::kHeaderSize;
    for (const mk::Region& r : plan.regions) {
      assert(r.pos == at);
      pieces.push_back({r.Data(), r.Size()});
      at += r.Size();
    }
    assert(at == tailAt);
    pieces.push_back({skip.data(), skip.size()});
    pieces.push_back({commit.data(), commit.size()});
    if (!file.Write(base, pieces) || !Settle(file)) return false;
    _layout.headerLength = plan.end;
    return true;
  }

  if (plan.grows) {
    // The new end first, still naming the old root, so the file reads as
    // before until the new commit tail lands; only then may data go over
    // the old tails.
    std::vector<uint8_t> ends = skip;
    ends.insert(ends.end(), _layout.commitTail.begin(), _layout.commitTail.end());
    if (!file.Write(base + tailAt, ends.data(), ends.size()) || !Settle(file)) return false;
    if (_mode == 2) {
      std::vector<uint8_t> marker = mk::HeaderBytes(_layout.bigEndian, true, plan.end - _layout.end);
      if (!file.Write(base + _layout.end, marker.data(), marker.size())) return false;
    }
  }
  for (const mk::Region& r : plan.regions)
    if (!file.Write(base + r.pos, r.Data(), r.Size())) return false;
  // The header may state a length up to the data's end: a shorter one is
  // still read, so it goes with the new tails, and only when it changes.
  const bool newHeader = _mode != 2 && _layout.headerLength != plan.end;
  std::vector<uint8_t> header = mk::HeaderBytes(_layout.bigEndian, false, plan.end);
  if (plan.shrinks) {
    // Both new tails in space the old state does not use, so they go with
    // the data; then the cut: until it, the old tails still end the file.
    std::vector<uint8_t> ends = skip;
    ends.insert(ends.end(), commit.begin(), commit.end());
    if (!file.Write(base + tailAt, ends.data(), ends.size()) || !file.Write(base, header.data(), header.size()) ||
        !Settle(file))
      return false;
    _layout.headerLength = plan.end;
    return file.Truncate(base + plan.end) && Settle(file);
  }
  // Everything the new root names is on disk before the tail names it.
  if (!Settle(file) || !file.Write(base + tailAt + mk::kTailSize, commit.data(), commit.size())) return false;
  if (newHeader && !file.Write(base, header.data(), header.size())) return false;
  if (!Settle(file)) return false;
  if (newHeader) _layout.headerLength = plan.end;
  return true;
}

// A commit waits for the disk at each step of its order, unless the caller
// waits once at the end (FlushToDisk): then a dying process still leaves
// the steps in order, since the system keeps what each write gave it, but a
// power cut may not.
bool c4_StorageImpl::Settle(mk::DataFile& file) const { return !waitForDisk || file.Flush(); }

bool c4_StorageImpl::FlushToDisk() {
  if (!_unflushed) return true;
  mk::DataFile file;
  if (!file.Open(_path, true, false) || !file.Flush()) return false;
  _unflushed = false;
  return true;
}

bool c4_StorageImpl::Rollback() {
  Load();
  return _mode >= 0;
}

// ---- c4_Storage ----

c4_Storage::c4_Storage() : _impl(std::make_shared<c4_StorageImpl>()) { Reset(new RootSequence(_impl)); }

c4_Storage::c4_Storage(const char* fileName, int mode)
    : _impl(std::make_shared<c4_StorageImpl>(fileName, mode < 0 ? 0 : mode)) {
  Reset(new RootSequence(_impl));
}

c4_Storage::~c4_Storage() {
  if (_impl->autoCommit) _impl->Commit();
  // What commits left without waiting for the disk is not left behind.
  _impl->FlushToDisk();
}

c4_View c4_Storage::View(const char* name) { return _impl->View(name); }
c4_View c4_Storage::GetAs(const char* description) { return _impl->GetAs(description); }
bool c4_Storage::SetStructure(const char* description) { return _impl->SetStructure(description); }
const char* c4_Storage::Description(const char* name) { return _impl->Description(name); }
bool c4_Storage::Commit(bool) { return _impl->Commit(); }
bool c4_Storage::Rollback(bool) { return _impl->Rollback(); }

void c4_Storage::CommitsWaitForDisk(bool wait) { _impl->waitForDisk = wait; }
bool c4_Storage::FlushToDisk() { return _impl->FlushToDisk(); }
void c4_Storage::FileIsUnshared() { _impl->FileIsUnshared(); }

bool c4_Storage::AutoCommit(bool flag) {
  bool old = _impl->autoCommit;
  _impl->autoCommit = flag;
  return old;
}
