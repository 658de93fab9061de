// The state behind a c4_Storage: the file, its last committed layout and the
// top-level views.
#ifndef KORVANE_STORAGE_STORAGEIMPL_H
#define KORVANE_STORAGE_STORAGEIMPL_H

#include <string>
#include <vector>

#include "FormatWriter.h"
#include "Layout.h"
#include "mk4.h"

namespace mk {
class DataFile;
}

class c4_StorageImpl {
 public:
  c4_StorageImpl() = default;
  c4_StorageImpl(const char* path, int mode);

  int FindView(const char* name) const;
  c4_View View(const char* name);
  c4_View GetAs(const char* description);
  bool SetStructure(const char* description);
  const char* Description(const char* name);
  bool Commit();
  bool Rollback();
  bool FlushToDisk();
  // No other program opens the file: see c4_Storage::FileIsUnshared.
  void FileIsUnshared() {
    _unshared = true;
    _image->Unshared();
  }

  const std::vector<mk::TopView>& Views() const { return _views; }
  const c4_Property& ViewProp(int i) const { return _viewProps[i]; }
  bool autoCommit = false;
  bool waitForDisk = true;

 private:
  void Load();
  bool HasChanges() const;
  bool WritePlan(mk::CommitPlan& plan, mk::DataFile& file);
  // Has the image watch the ranges the committed state references; their
  // bytes are those `written` (when given) or read through `file`.
  bool Watch(mk::DataFile& file, const std::vector<mk::Region>* written);
  bool Settle(mk::DataFile& file) const;
  void ViewsChanged();

  std::string _path;
  int _mode = -1;          // -1: no file
  bool _writable = false;  // commits may write the file
  bool _unshared = false;  // kept when Load makes a new image
  mk::Image _image;
  mk::Layout _layout;
  std::vector<mk::TopView> _views;
  std::vector<c4_Property> _viewProps;
  bool _structureChanged = false;
  // Commits wrote without waiting for the disk since the last FlushToDisk.
  bool _unflushed = false;
  std::string _desc;
};

#endif
