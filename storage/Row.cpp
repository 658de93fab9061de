/*
 * Implements rows, byte buffers and the public API's typed cell references on top of c4_Sequence.
 * A free-standing c4_Row is a one-row RowValues sequence, and copying into it adds each source
 * column, matched by property id. Typed reads yield a zero value when the row or column is
 * missing, while typed writes add the column first. Text access tries the owning table's fast path
 * before the general conversion routines.
 */
#include <cstring>
#include <string>

#include "Cells.h"
#include "RowValues.h"
#include "Table.h"
#include "mk4.h"

namespace {

c4_View NewRowView() { return c4_View(new mk::RowValues()); }

// Column of the reference's property in its row's view, -1 when the view
// lacks it or the row does not exist. With `add`, a missing column is added.
int CellColumn(c4_Sequence* s, int row, const c4_Property& prop, bool add) {
  // Checks the sequence and row before looking at any columns.
  if (!s || row < 0 || row >= s->NumRows()) return -1;
  int col = s->ColumnOf(prop.GetId());
  if (col < 0 && add) col = s->AddColumn(prop);
  return col;
}

// Converted values live here until a few more conversions have happened.
std::string& Scratch() {
  // A returned buffer is reused on the ninth call after it, so text handed out survives the next
  // seven conversions.
  static std::string ring[8];
  static unsigned next = 0;
  return ring[next++ % 8];
}

// Copies into row 0 of the target; a missing source row copies nothing, and a column that already
// exists in the target is overwritten.
void CopyAllColumns(const c4_RowRef& from, const c4_View& to) {
  c4_Sequence* src = from.RowSeq();
  int row = from.Index();
  if (!src || row < 0 || row >= src->NumRows()) return;
  c4_Sequence& dst = *to.Seq();
  for (int c = 0; c < src->NumProps(); ++c) {
    int d = dst.ColumnOf(src->Prop(c).GetId());
    if (d < 0) d = dst.AddColumn(src->Prop(c));
    if (d >= 0) mk::CopyCell(*src, row, c, dst, 0, d);
  }
}

}  // namespace

// ---- rows ----

c4_RowRef& c4_RowRef::operator=(const c4_RowRef& other) {
  // Assigning a row to itself changes nothing.
  if (other._view.Seq() == _view.Seq() && other._index == _index) return *this;
  c4_Sequence* src = other._view.Seq();
  if (!src || other._index < 0 || other._index >= src->NumRows()) return *this;
  if (_index < 0 || _index >= _view.GetSize()) return *this;
  // Taking a detached copy first means AssignRow reads values that the write to the target cannot
  // change, even when both rows share a sequence.
  c4_Row copy(other);
  mk::AssignRow(*copy.RowSeq(), 0, *_view.Seq(), _index);
  return *this;
}

c4_Cursor c4_RowRef::operator&() const { return c4_Cursor(_view.Seq(), _index); }

c4_RowRef c4_Cursor::operator*() const { return c4_RowRef(c4_View(_seq), _index); }

c4_RowRef c4_Cursor::operator[](int offset) const { return c4_RowRef(c4_View(_seq), _index + offset); }

c4_Row::c4_Row() : c4_RowRef(NewRowView(), 0) {}

// The copy owns its own cells; it does not refer to the other row's sequence.
c4_Row::c4_Row(const c4_Row& other) : c4_RowRef(NewRowView(), 0) { CopyAllColumns(other, _view); }

c4_Row::c4_Row(const c4_RowRef& other) : c4_RowRef(NewRowView(), 0) { CopyAllColumns(other, _view); }

c4_Row& c4_Row::operator=(const c4_Row& other) { return *this = static_cast<const c4_RowRef&>(other); }

// Unlike c4_RowRef assignment, which writes in place, this replaces the whole view, so columns of
// the old value do not survive.
c4_Row& c4_Row::operator=(const c4_RowRef& other) {
  c4_View fresh = NewRowView();
  CopyAllColumns(other, fresh);
  _view = fresh;
  _index = 0;
  return *this;
}

c4_Row::~c4_Row() = default;

// The copy guards against `other` referring to this very row; columns present in both take the
// value from `other`.
void c4_Row::ConcatRow(const c4_RowRef& other) {
  c4_Row copy(other);
  CopyAllColumns(copy, _view);
}

// The result has a's columns followed by b's; for a shared property, b's value wins.
c4_Row operator+(const c4_RowRef& a, const c4_RowRef& b) {
  c4_Row r(a);
  r.ConcatRow(b);
  return r;
}

// ---- bytes ----

c4_Bytes::c4_Bytes() : _data(nullptr), _size(0) {}
c4_Bytes::c4_Bytes(const void* data, int size, bool) : _data(nullptr), _size(0) { Assign(data, size); }
c4_Bytes::c4_Bytes(const c4_Bytes& other) : _data(nullptr), _size(0) { Assign(other._data, other._size); }

c4_Bytes& c4_Bytes::operator=(const c4_Bytes& other) {
  if (this != &other) Assign(other._data, other._size);
  return *this;
}

c4_Bytes::~c4_Bytes() { delete[] _data; }

// The new buffer is filled before the old one is freed, so data pointing into the current contents
// still copies correctly. A null pointer or non-positive size leaves the object empty, with null
// data.
void c4_Bytes::Assign(const void* data, int size) {
  t4_byte* copy = nullptr;
  if (data && size > 0) {
    copy = new t4_byte[size];
    std::memcpy(copy, data, size);
  } else {
    size = 0;
  }
  delete[] _data;
  _data = copy;
  _size = size;
}

bool operator==(const c4_Bytes& a, const c4_Bytes& b) {
  // Two empty buffers compare equal without reading Contents, which may be null.
  return a.Size() == b.Size() && (a.Size() == 0 || std::memcmp(a.Contents(), b.Contents(), a.Size()) == 0);
}

// ---- typed references ----

c4_IntRef::operator t4_i32() const {
  // A missing column reads as 0; wider stored values are truncated to 32 bits by the cast.
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, false);
  return col < 0 ? 0 : static_cast<t4_i32>(mk::ReadInt(*_row.RowSeq(), _row.Index(), col));
}

c4_IntRef& c4_IntRef::operator=(t4_i32 value) {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, true);
  if (col >= 0) mk::WriteInt(*_row.RowSeq(), _row.Index(), col, value);
  return *this;
}

c4_LongRef::operator t4_i64() const {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, false);
  return col < 0 ? 0 : mk::ReadInt(*_row.RowSeq(), _row.Index(), col);
}

c4_LongRef& c4_LongRef::operator=(t4_i64 value) {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, true);
  if (col >= 0) mk::WriteInt(*_row.RowSeq(), _row.Index(), col, value);
  return *this;
}

c4_FloatRef::operator double() const {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, false);
  return col < 0 ? 0.0 : mk::ReadReal(*_row.RowSeq(), _row.Index(), col);
}

c4_FloatRef& c4_FloatRef::operator=(double value) {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, true);
  if (col >= 0) mk::WriteReal(*_row.RowSeq(), _row.Index(), col, value);
  return *this;
}

c4_DoubleRef::operator double() const {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, false);
  return col < 0 ? 0.0 : mk::ReadReal(*_row.RowSeq(), _row.Index(), col);
}

c4_DoubleRef& c4_DoubleRef::operator=(double value) {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, true);
  if (col >= 0) mk::WriteReal(*_row.RowSeq(), _row.Index(), col, value);
  return *this;
}

namespace mk {

// A cell's text by any route. Not local to this file, so that it stays out
// of the common read below, which then saves no registers.
const char* AnyText(c4_Sequence* seq, int row, const c4_Property& prop) {
  // S cells return the stored text directly. Other types are converted into a scratch buffer, so
  // the pointer lasts only as long as Scratch describes.
  int col = CellColumn(seq, row, prop, false);
  if (col < 0) return "";
  char type = seq->Prop(col).Type();
  if (type == 'S') return seq->GetBytes(row, col).data;
  std::string& scratch = Scratch();
  Bytes b = ReadBytes(*seq, row, col, scratch);
  // B data may not lie in scratch and has no terminator, so it is copied into scratch, which c_str
  // then terminates.
  if (type == 'B') scratch.assign(b.data, b.size);  // raw bytes carry no terminator
  return scratch.c_str();
}

}  // namespace mk

c4_StringRef::operator const char*() const {
  const mk::Table* table = _row.RowSeq()->AsTable();
  if (const char* text = table ? table->FastText(_row.Index(), _prop.GetId()) : nullptr) return text;
  return mk::AnyText(_row.RowSeq(), _row.Index(), _prop);
}

c4_StringRef& c4_StringRef::operator=(const char* value) {
  c4_Sequence* seq = _row.RowSeq();
  int row = _row.Index();
  if (!value) value = "";
  // Cells are short: counted here rather than in a call.
  size_t size = 0;
  while (value[size])
    ++size;
  // A C string holds no NUL before its end: an S cell takes it as it is.
  // The common write, a text cell of a table, goes straight to its column.
  mk::Table* table = seq ? seq->AsTable() : nullptr;
  // When the fast path declines, the general path below adds the column if needed and writes the
  // value.
  if (table && table->FastSetText(row, _prop.GetId(), value, size)) return *this;
  int col = CellColumn(seq, row, _prop, true);
  if (col < 0) return *this;
  // S cells take the bytes as they are; other types convert the text through WriteBytes.
  if (seq->Prop(col).Type() == 'S')
    seq->SetBytes(row, col, value, size);
  else
    mk::WriteBytes(*seq, row, col, value, size);
  return *this;
}

c4_BytesRef::operator c4_Bytes() const {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, false);
  if (col < 0) return c4_Bytes();
  // The scratch is local, and its contents are copied into the returned c4_Bytes before it goes
  // out of scope.
  std::string scratch;
  mk::Bytes b = mk::ReadBytes(*_row.RowSeq(), _row.Index(), col, scratch);
  return c4_Bytes(b.data, static_cast<int>(b.size));
}

c4_BytesRef& c4_BytesRef::operator=(const c4_Bytes& value) {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, true);
  if (col >= 0)
    mk::WriteBytes(*_row.RowSeq(), _row.Index(), col, reinterpret_cast<const char*>(value.Contents()),
                   static_cast<size_t>(value.Size()));
  return *this;
}

c4_ViewRef::operator c4_View() const {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, false);
  c4_Sequence* s = _row.RowSeq();
  // A column that is not of type V reads as an empty view.
  if (col < 0 || s->Prop(col).Type() != 'V') return c4_View();
  return s->GetView(_row.Index(), col);
}

c4_ViewRef& c4_ViewRef::operator=(const c4_View& value) {
  int col = CellColumn(_row.RowSeq(), _row.Index(), _prop, true);
  c4_Sequence* s = _row.RowSeq();
  // A write to a column that is not of type V is ignored.
  if (col >= 0 && s->Prop(col).Type() == 'V') s->SetView(_row.Index(), col, value);
  return *this;
}

// ---- rows made from values ----

c4_Row c4_IntProp::operator[](t4_i32 value) const {
  // Builds a free row with a single cell holding value under this property.
  c4_Row r;
  (*this)(r) = value;
  return r;
}

c4_Row c4_LongProp::operator[](t4_i64 value) const {
  c4_Row r;
  (*this)(r) = value;
  return r;
}

c4_Row c4_FloatProp::operator[](double value) const {
  c4_Row r;
  (*this)(r) = value;
  return r;
}

c4_Row c4_DoubleProp::operator[](double value) const {
  c4_Row r;
  (*this)(r) = value;
  return r;
}

c4_Row c4_StringProp::operator[](const char* value) const {
  c4_Row r;
  (*this)(r) = value;
  return r;
}

c4_Row c4_BytesProp::operator[](const c4_Bytes& value) const {
  c4_Row r;
  (*this)(r) = value;
  return r;
}

c4_Row c4_ViewProp::operator[](const c4_View& value) const {
  c4_Row r;
  (*this)(r) = value;
  return r;
}
