// Embedded column-oriented storage: views of typed rows kept in a single
// file in the 2.4.9 data file format. The class and member names follow the
// established C++ API of that format so existing code compiles unchanged.
#ifndef KORVANE_STORAGE_MK4_H
#define KORVANE_STORAGE_MK4_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

typedef int32_t t4_i32;
typedef int64_t t4_i64;
typedef unsigned char t4_byte;

class c4_Sequence;
class c4_StorageImpl;
class c4_View;
class c4_Row;
class c4_RowRef;
class c4_Cursor;
class c4_IntRef;
class c4_LongRef;
class c4_FloatRef;
class c4_DoubleRef;
class c4_StringRef;
class c4_BytesRef;
class c4_ViewRef;
class c4_Bytes;
class c4_IntProp;
class c4_ViewProp;

// What view handles share; counted without atomics, since the library is
// meant for one thread and cells are read through short-lived handles.
class c4_Counted {
 public:
  c4_Counted() = default;
  c4_Counted(const c4_Counted&) = delete;
  c4_Counted& operator=(const c4_Counted&) = delete;
  virtual ~c4_Counted() = default;
  void AddRef() { ++_refs; }
  void Release() {
    if (--_refs == 0) delete this;
  }

 private:
  int _refs = 0;
};

// A named, typed column handle. Properties are identified by name alone,
// compared without regard to case; the type letter belongs to the handle.
class c4_Property {
 public:
  c4_Property(char type, const char* name);
  c4_Property(char type, int id);

  const char* Name() const { return _name; }
  char Type() const { return _type; }
  int GetId() const { return _id; }

  void Refs(int) const {}

  c4_View operator,(const c4_Property& other) const;

 protected:
  char _type;
  int _id;
  const char* _name;  // this handle's spelling of the name
};

class c4_View {
 public:
  c4_View();
  c4_View(const c4_Property& prop);  // an empty view with one property
  c4_View(const c4_View& other) : _seq(other._seq) { _seq->AddRef(); }
  c4_View& operator=(const c4_View& other) {
    other._seq->AddRef();
    _seq->Release();
    _seq = other._seq;
    return *this;
  }
  ~c4_View() { _seq->Release(); }

  int GetSize() const;
  void SetSize(int newSize, int growBy = -1);
  void RemoveAll();

  c4_RowRef GetAt(int index) const;
  c4_RowRef operator[](int index) const;
  c4_RowRef ElementAt(int index);
  void SetAt(int index, const c4_RowRef& row);

  int Add(const c4_RowRef& row);
  void InsertAt(int index, const c4_RowRef& row, int count = 1);
  void InsertAt(int index, const c4_View& view);
  void RemoveAt(int index, int count = 1);

  int NumProperties() const;
  const c4_Property& NthProperty(int column) const;
  int FindProperty(int propId) const;
  int FindPropIndexByName(const char* name) const;
  int AddProperty(const c4_Property& prop);
  c4_View operator,(const c4_Property& prop) const;

  // The view's stored structure ("name:S,age:I"), or NULL for a view that
  // is not stored in a file (derived, in-memory).
  const char* Description() const;

  c4_View Clone() const;
  c4_View Duplicate() const;
  c4_View Sort() const;
  c4_View SortOn(const c4_View& keys) const;
  c4_View SortOnReverse(const c4_View& keys, const c4_View& descending) const;
  c4_View Select(const c4_RowRef& criteria) const;
  c4_View SelectRange(const c4_RowRef& low, const c4_RowRef& high) const;
  c4_View Project(const c4_View& props) const;
  c4_View ProjectWithout(const c4_View& props) const;
  c4_View GroupBy(const c4_View& keys, const c4_ViewProp& subviews) const;
  c4_View Counts(const c4_View& keys, const c4_IntProp& count) const;
  c4_View Unique() const;

  // Hands every row's text of an S property to `visit(context, row, text)`,
  // in row order ("" for an empty cell or a view without the property),
  // and keeps none of it: a stored column the storage has left in its file
  // is read into a buffer the storage keeps for scans until its next
  // commit, checked as a first read of it is, and stays in the file; one
  // in memory is read from there. The text
  // is valid only during its visit. A column that was left in the file is
  // read no more when the file is no longer the one the storage knows: the
  // storage is then damaged, as after any such read, and the call returns
  // false. A derived view's cells are read as `prop(view[row])` reads them.
  bool ScanText(const c4_Property& prop, void (*visit)(void* context, int row, const char* text), void* context) const;
  // The same with a callable `visit(row, text)`.
  template <typename Visit>
  bool ScanText(const c4_Property& prop, Visit&& visit) const {
    using V = typename std::remove_reference<Visit>::type;
    return ScanText(
        prop, [](void* context, int row, const char* text) { (*static_cast<V*>(context))(row, text); },
        const_cast<void*>(static_cast<const void*>(&visit)));
  }

  // Sets the cells of an S property in `count` rows from `first` on, to
  // texts given as the file holds them: `items` back to back, each but an
  // empty one ended by its NUL, and their `lengths` without the NUL. Texts
  // past the view's last row are not stored. For filling a new column a
  // block of rows at a time: a stored column then takes the block in one
  // copy instead of a call per cell.
  void SetTexts(const c4_Property& prop, int first, const char* items, const uint32_t* lengths, int count);

  int Find(const c4_RowRef& criteria, int start = 0) const;
  // Index in this view of a row of this view or of a view derived from it.
  int GetIndexOf(const c4_RowRef& row) const;

  bool IsSameAs(const c4_View& other) const { return _seq == other._seq; }

  // Internal: the row storage behind this handle (shared, counted).
  explicit c4_View(c4_Sequence* seq);
  inline c4_Sequence* Seq() const;

 protected:
  void Reset(c4_Sequence* seq);
  c4_Counted* _seq;
};

// Pointer-like position in a view; `&view[i]` gives one.
class c4_Cursor {
 public:
  c4_Cursor(c4_Sequence* seq = nullptr, int index = 0) : _seq(seq), _index(index) {}
  c4_RowRef operator*() const;
  c4_RowRef operator[](int offset) const;
  c4_Cursor& operator++() {
    ++_index;
    return *this;
  }
  c4_Cursor operator++(int) {
    c4_Cursor old = *this;
    ++_index;
    return old;
  }
  c4_Cursor& operator--() {
    --_index;
    return *this;
  }
  c4_Cursor operator--(int) {
    c4_Cursor old = *this;
    --_index;
    return old;
  }
  c4_Cursor& operator+=(int n) {
    _index += n;
    return *this;
  }
  c4_Cursor& operator-=(int n) {
    _index -= n;
    return *this;
  }
  c4_Cursor operator+(int n) const { return c4_Cursor(_seq, _index + n); }
  c4_Cursor operator-(int n) const { return c4_Cursor(_seq, _index - n); }
  int operator-(const c4_Cursor& other) const { return _index - other._index; }
  bool operator==(const c4_Cursor& o) const { return _seq == o._seq && _index == o._index; }
  bool operator!=(const c4_Cursor& o) const { return !(*this == o); }

  c4_Sequence* _seq;
  int _index;
};

// A reference to one row of a view. Assigning a row to it copies the row's
// values into the referenced row.
class c4_RowRef {
 public:
  c4_RowRef(const c4_View& view, int index) : _view(view), _index(index) {}
  c4_RowRef(const c4_RowRef& other) = default;
  c4_RowRef& operator=(const c4_RowRef& other);
  ~c4_RowRef() = default;

  c4_Cursor operator&() const;
  c4_View Container() const { return _view; }
  int Index() const { return _index; }
  // Internal: the rows this refers into.
  inline c4_Sequence* RowSeq() const;

 protected:
  c4_View _view;
  int _index;
};

inline c4_RowRef c4_View::GetAt(int index) const { return c4_RowRef(*this, index); }
inline c4_RowRef c4_View::operator[](int index) const { return c4_RowRef(*this, index); }

// A free-standing row: a one-row view of its own.
class c4_Row : public c4_RowRef {
 public:
  c4_Row();
  c4_Row(const c4_Row& other);
  c4_Row(const c4_RowRef& other);
  c4_Row& operator=(const c4_Row& other);
  c4_Row& operator=(const c4_RowRef& other);
  ~c4_Row();

  void ConcatRow(const c4_RowRef& other);
};

c4_Row operator+(const c4_RowRef& a, const c4_RowRef& b);

// Raw bytes, for B columns.
class c4_Bytes {
 public:
  c4_Bytes();
  c4_Bytes(const void* data, int size, bool copy = true);
  c4_Bytes(const c4_Bytes& other);
  c4_Bytes& operator=(const c4_Bytes& other);
  ~c4_Bytes();

  const t4_byte* Contents() const { return _data; }
  int Size() const { return _size; }

 private:
  void Assign(const void* data, int size);
  t4_byte* _data;
  int _size;
};

bool operator==(const c4_Bytes& a, const c4_Bytes& b);
inline bool operator!=(const c4_Bytes& a, const c4_Bytes& b) { return !(a == b); }

// A property applied to a row: reads convert to the value type, assignment
// stores into the row.
class c4_Reference {
 public:
  c4_Reference(const c4_RowRef& row, const c4_Property& prop) : _row(row), _prop(prop) {}

 protected:
  c4_RowRef _row;
  c4_Property _prop;
};

class c4_IntRef : public c4_Reference {
 public:
  using c4_Reference::c4_Reference;
  operator t4_i32() const;
  c4_IntRef& operator=(t4_i32 value);
  c4_IntRef& operator=(const c4_IntRef& other) { return *this = (t4_i32)other; }
};

class c4_LongRef : public c4_Reference {
 public:
  using c4_Reference::c4_Reference;
  operator t4_i64() const;
  c4_LongRef& operator=(t4_i64 value);
  c4_LongRef& operator=(const c4_LongRef& other) { return *this = (t4_i64)other; }
};

class c4_FloatRef : public c4_Reference {
 public:
  using c4_Reference::c4_Reference;
  operator double() const;
  c4_FloatRef& operator=(double value);
  c4_FloatRef& operator=(const c4_FloatRef& other) { return *this = (double)other; }
};

class c4_DoubleRef : public c4_Reference {
 public:
  using c4_Reference::c4_Reference;
  operator double() const;
  c4_DoubleRef& operator=(double value);
  c4_DoubleRef& operator=(const c4_DoubleRef& other) { return *this = (double)other; }
};

class c4_StringRef : public c4_Reference {
 public:
  using c4_Reference::c4_Reference;
  // Valid until the cell or its column is changed.
  operator const char*() const;
  c4_StringRef& operator=(const char* value);
  c4_StringRef& operator=(const c4_StringRef& other) { return *this = (const char*)other; }
};

class c4_BytesRef : public c4_Reference {
 public:
  using c4_Reference::c4_Reference;
  operator c4_Bytes() const;
  c4_BytesRef& operator=(const c4_Bytes& value);
  c4_BytesRef& operator=(const c4_BytesRef& other) { return *this = (c4_Bytes)other; }
};

class c4_ViewRef : public c4_Reference {
 public:
  using c4_Reference::c4_Reference;
  operator c4_View() const;
  c4_ViewRef& operator=(const c4_View& value);
  c4_ViewRef& operator=(const c4_ViewRef& other) { return *this = (c4_View)other; }
};

class c4_IntProp : public c4_Property {
 public:
  explicit c4_IntProp(const char* name) : c4_Property('I', name) {}
  c4_IntRef operator()(const c4_RowRef& row) const { return c4_IntRef(row, *this); }
  t4_i32 Get(const c4_RowRef& row) const { return (*this)(row); }
  void Set(const c4_RowRef& row, t4_i32 value) const { (*this)(row) = value; }
  c4_Row operator[](t4_i32 value) const;
  c4_Row AsRow(t4_i32 value) const { return (*this)[value]; }
};

class c4_LongProp : public c4_Property {
 public:
  explicit c4_LongProp(const char* name) : c4_Property('L', name) {}
  c4_LongRef operator()(const c4_RowRef& row) const { return c4_LongRef(row, *this); }
  t4_i64 Get(const c4_RowRef& row) const { return (*this)(row); }
  void Set(const c4_RowRef& row, t4_i64 value) const { (*this)(row) = value; }
  c4_Row operator[](t4_i64 value) const;
  c4_Row AsRow(t4_i64 value) const { return (*this)[value]; }
};

class c4_FloatProp : public c4_Property {
 public:
  explicit c4_FloatProp(const char* name) : c4_Property('F', name) {}
  c4_FloatRef operator()(const c4_RowRef& row) const { return c4_FloatRef(row, *this); }
  double Get(const c4_RowRef& row) const { return (*this)(row); }
  void Set(const c4_RowRef& row, double value) const { (*this)(row) = value; }
  c4_Row operator[](double value) const;
  c4_Row AsRow(double value) const { return (*this)[value]; }
};

class c4_DoubleProp : public c4_Property {
 public:
  explicit c4_DoubleProp(const char* name) : c4_Property('D', name) {}
  c4_DoubleRef operator()(const c4_RowRef& row) const { return c4_DoubleRef(row, *this); }
  double Get(const c4_RowRef& row) const { return (*this)(row); }
  void Set(const c4_RowRef& row, double value) const { (*this)(row) = value; }
  c4_Row operator[](double value) const;
  c4_Row AsRow(double value) const { return (*this)[value]; }
};

class c4_StringProp : public c4_Property {
 public:
  explicit c4_StringProp(const char* name) : c4_Property('S', name) {}
  c4_StringRef operator()(const c4_RowRef& row) const { return c4_StringRef(row, *this); }
  const char* Get(const c4_RowRef& row) const { return (*this)(row); }
  void Set(const c4_RowRef& row, const char* value) const { (*this)(row) = value; }
  c4_Row operator[](const char* value) const;
  c4_Row AsRow(const char* value) const { return (*this)[value]; }
};

class c4_BytesProp : public c4_Property {
 public:
  explicit c4_BytesProp(const char* name) : c4_Property('B', name) {}
  c4_BytesRef operator()(const c4_RowRef& row) const { return c4_BytesRef(row, *this); }
  c4_Bytes Get(const c4_RowRef& row) const { return (*this)(row); }
  void Set(const c4_RowRef& row, const c4_Bytes& value) const { (*this)(row) = value; }
  c4_Row operator[](const c4_Bytes& value) const;
  c4_Row AsRow(const c4_Bytes& value) const { return (*this)[value]; }
};

class c4_ViewProp : public c4_Property {
 public:
  explicit c4_ViewProp(const char* name) : c4_Property('V', name) {}
  c4_ViewRef operator()(const c4_RowRef& row) const { return c4_ViewRef(row, *this); }
  c4_View Get(const c4_RowRef& row) const { return (*this)(row); }
  void Set(const c4_RowRef& row, const c4_View& value) const { (*this)(row) = value; }
  c4_Row operator[](const c4_View& value) const;
  c4_Row AsRow(const c4_View& value) const { return (*this)[value]; }
};

// A storage file. As a view it has one row whose properties are the
// top-level views.
//
// A file that is not in the format, or that is damaged, opens as an empty
// storage whose Description() is "" and which never writes the file:
// Commit() returns false and the file stays as it was.
class c4_Storage : public c4_View {
 public:
  c4_Storage();
  // mode 0: read-only; 1: read/write, creating a missing file;
  // 2: read/write, commits only append.
  c4_Storage(const char* fileName, int mode);
  ~c4_Storage();

  c4_Storage(const c4_Storage&) = delete;
  c4_Storage& operator=(const c4_Storage&) = delete;

  c4_View View(const char* name);
  c4_View GetAs(const char* description);
  bool SetStructure(const char* description);
  // The structure of all views ("a[x:S],b[y:I]"), or of the named view.
  const char* Description(const char* name = nullptr);
  bool Commit(bool full = false);
  bool Rollback(bool full = false);
  bool AutoCommit(bool flag = true);
  // Commits wait until the disk holds what they wrote. With `wait` false they
  // write the same bytes in the same order without waiting, and FlushToDisk()
  // (or else the storage's end) waits once for all of it.
  void CommitsWaitForDisk(bool wait);
  bool FlushToDisk();
  // The file is one no other program opens (a working copy of the caller's
  // own): commits and reads stop checking that no other program's commits
  // changed the bytes of the committed state, which costs a commit a read
  // of all of them. They still check that the file ends as it did.
  void FileIsUnshared();

  // Internal.
  c4_StorageImpl* Impl() const { return _impl.get(); }

 private:
  std::shared_ptr<c4_StorageImpl> _impl;
};

#endif
