// What every view handle points at: rows of typed cells, stored or derived.
#ifndef KORVANE_STORAGE_SEQUENCE_H
#define KORVANE_STORAGE_SEQUENCE_H

#include <cassert>
#include <memory>
#include <vector>

#include "Column.h"
#include "mk4.h"

namespace mk {
class Table;
}

class c4_Sequence : public c4_Counted {
 public:
  virtual int NumRows() const = 0;
  virtual int NumProps() const = 0;
  virtual const c4_Property& Prop(int col) const = 0;

  // Cells, read in the column's own type (see Prop(col).Type()).
  virtual int64_t GetInt(int row, int col) const = 0;
  virtual double GetReal(int row, int col) const = 0;
  virtual mk::Bytes GetBytes(int row, int col) const = 0;
  virtual c4_View GetView(int row, int col) const = 0;

  virtual void SetInt(int row, int col, int64_t v) = 0;
  virtual void SetReal(int row, int col, double v) = 0;
  virtual void SetBytes(int row, int col, const char* data, size_t size) = 0;
  virtual void SetView(int row, int col, const c4_View& v) = 0;

  virtual void InsertRows(int at, int count) = 0;
  virtual void RemoveRows(int at, int count) = 0;
  // Adds a column (or finds the one of that name); its index.
  virtual int AddColumn(const c4_Property& prop) = 0;

  virtual const char* Description() const { return nullptr; }
  // Fields of the subviews in a V column.
  virtual std::vector<mk::Field> SubFieldsOf(int) const { return {}; }

  // A derived view's base, and the base row behind one of its rows.
  virtual c4_Sequence* Base() const { return nullptr; }
  virtual int BaseRow(int row) const { return row; }

  // Column index of a property id, or -1.
  virtual int ColumnOf(int propId) const;

  // The table this is, if it is one: the common cell read then takes no
  // virtual call.
  const mk::Table* AsTable() const { return _table; }
  mk::Table* AsTable() { return const_cast<mk::Table*>(_table); }  // the table is this sequence
  int ColumnOfName(const char* name) const;

 protected:
  const mk::Table* _table = nullptr;  // set by a table for itself

  // The hinted column for a property id when the hint still holds, else -1.
  int HintedColumn(int propId) const {
    return propId >= 0 && propId < static_cast<int>(_columnHint.size()) ? _columnHint[propId] : -1;
  }

 private:
  // Last column found for each property id; checked before use, so
  // changes to the columns never make it wrong.
  mutable std::vector<int> _columnHint;
};

inline c4_Sequence* c4_View::Seq() const { return static_cast<c4_Sequence*>(_seq); }
inline c4_Sequence* c4_RowRef::RowSeq() const { return _view.Seq(); }

namespace mk {

// Owning pointer to a sequence of a known kind.
template <typename T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : _p(p) {
    if (_p) _p->AddRef();
  }
  Ref(const Ref& o) : _p(o._p) {
    if (_p) _p->AddRef();
  }
  Ref& operator=(Ref o) {
    std::swap(_p, o._p);
    return *this;
  }
  ~Ref() {
    if (_p) _p->Release();
  }
  T* operator->() const {
    assert(_p);
    return _p;
  }
  T& operator*() const {
    assert(_p);
    return *_p;
  }
  T* get() const { return _p; }
  operator T*() const { return _p; }

 private:
  T* _p = nullptr;
};

template <typename T, typename... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace mk

#endif
