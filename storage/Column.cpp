/*
 * Keeps one column's values either in memory or, for numbers just opened, as packed bits read from
 * the file image on first use. In memory, numbers live in typed vectors and text in a
 * StringColumn. Reads go to whichever store is current. The first change to a file-backed number
 * column copies its values into vectors through Materialize and drops the image. Each set compares
 * with the stored value first and leaves the column clean when nothing changes. Rows past Filled
 * read as defaults, so storing a default there is skipped. ReadBackFromFile lets a clean text
 * column go back to reading the file.
 */
#include "Column.h"
#include "Format.h"
#include "Sequence.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mk {

namespace {

// The low 32 bits are the float's bit pattern, widened to double.
double BitsToFloat(int64_t bits) {
  uint32_t u = static_cast<uint32_t>(bits);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// All 64 bits are the double's bit pattern.
double BitsToDouble(int64_t bits) {
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

bool IsTextType(char t) { return t == 'S' || t == 'B'; }

// Reals are the same value when they store the same bits: -0.0 is not 0.0,
// and a NaN is the NaN it was.
bool SameStored(char type, double a, double b) {
  // F values are compared after narrowing to float, the width the column keeps.
  if (type == 'F') {
    float fa = static_cast<float>(a), fb = static_cast<float>(b);
    return std::memcmp(&fa, &fb, sizeof fa) == 0;
  }
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

Column::Column(const Field& field, c4_Property prop) : _field(field), _prop(prop), _strings(field.type == 'S') {}

void Column::Rename(const Field& field, c4_Property prop) {
  _field.name = field.name;
  _prop = prop;
}

size_t Column::Filled() const {
  if (IsText()) return _strings.Filled();
  if (Backed()) return _packedRows;
  switch (Type()) {
    case 'I':
    case 'L': return _ints.size();
    case 'F':
    case 'D': return _reals.size();
    default: return _views.size();
  }
}

int64_t Column::GetInt(size_t row) const {
  // Rows past the filled ones read as 0 from either store.
  if (Backed()) return row < _packedRows ? Packed().Get(row) : 0;
  return row < _ints.size() ? _ints[row] : 0;
}

double Column::GetReal(size_t row) const {
  if (Backed()) {
    if (row >= _packedRows) return 0.0;
    int64_t bits = Packed().Get(row);
    return Type() == 'F' ? BitsToFloat(bits) : BitsToDouble(bits);
  }
  return row < _reals.size() ? _reals[row] : 0.0;
}

Bytes Column::GetBytes(size_t row) const {
  if (IsText()) return _strings.Get(row);
  return {kEmpty, 0};
}

const c4_View* Column::GetView(size_t row) const { return row < _views.size() ? _views[row].get() : nullptr; }

// Copies the packed values into _ints or _reals while Backed() still holds, since GetInt and
// GetReal read the file only then. Dropping the image afterwards makes the vectors the current
// store.
void Column::Materialize() {
  if (!Backed()) return;
  size_t n = Filled();
  if (Type() == 'F' || Type() == 'D') {
    _reals.resize(n);
    for (size_t i = 0; i < n; ++i)
      _reals[i] = GetReal(i);
  } else {
    _ints.resize(n);
    for (size_t i = 0; i < n; ++i)
      _ints[i] = GetInt(i);
  }
  _image.reset();
  _packedBytes.reset();
  _packedRows = 0;
}

// A set that stores the value already there changes nothing: the column
// stays as it is and the commit leaves it where it is.
void Column::SetInt(size_t row, int64_t v) {
  if (row < Filled() && GetInt(row) == v) return;
  Materialize();
  // Past the vector the row already reads 0, so storing 0 there is skipped. Any other value grows
  // the vector and zero-fills the gap: with 3 values stored, SetInt(10, 5) leaves rows 3 to 9 at
  // 0.
  if (row >= _ints.size()) {
    if (v == 0) return;
    _ints.resize(row + 1);
  }
  _ints[row] = v;
  dirty = true;
}

void Column::SetReal(size_t row, double v) {
  // Narrowed first, so the comparison and the store both see the value an F column keeps.
  if (Type() == 'F') v = static_cast<float>(v);
  if (row < Filled() && SameStored(Type(), GetReal(row), v)) return;
  Materialize();
  if (row >= _reals.size()) {
    // -0.0 differs from the default by its sign bit, so it is stored.
    if (v == 0.0 && !std::signbit(v)) return;
    _reals.resize(row + 1);
  }
  _reals[row] = v;
  dirty = true;
}

void Column::SetBytes(size_t row, const char* data, size_t size) {
  if (!IsText()) return;
  // An empty text past the filled rows already equals the default.
  if (row >= _strings.Filled()) {
    if (size == 0) return;
  } else {
    Bytes old = _strings.Get(row);
    if (old.size == size && (size == 0 || std::memcmp(old.data, data, size) == 0)) return;
  }
  _strings.Set(row, data, size);
  dirty = true;
}

void Column::SetTexts(size_t row, size_t rows, const char* items, const uint32_t* lengths, size_t count) {
  if (Type() != 'S') return;
  if (row < _strings.Filled()) {
    // Over filled rows: each cell as SetBytes sets it, unchanged ones left alone.
    for (size_t i = 0; i < count && row + i < rows; ++i) {
      SetBytes(row + i, items, lengths[i]);
      // Each non-empty item is followed by one byte before the next item; an empty item takes no
      // space.
      items += lengths[i] ? lengths[i] + 1 : 0;
    }
    return;
  }
  // At or past the filled rows, the whole run goes to StringColumn at once.
  _strings.SetTexts(row, rows, items, lengths, count);
  dirty = true;
}

// Every call stores a new shared copy and marks the column changed, with no comparison.
void Column::SetView(size_t row, const c4_View& v) {
  if (row >= _views.size()) _views.resize(row + 1);
  _views[row] = std::make_shared<c4_View>(v);
  dirty = true;
}

template <typename T>
static void InsertDefaults(std::vector<T>& vec, size_t at, size_t count) {
  // Inserts only inside the vector, because rows past its end already read as defaults.
  if (at < vec.size()) vec.insert(vec.begin() + static_cast<std::ptrdiff_t>(at), count, T());
}

template <typename T>
static void EraseRange(std::vector<T>& vec, size_t at, size_t count) {
  if (at >= vec.size()) return;
  size_t end = std::min(vec.size(), at + count);
  vec.erase(vec.begin() + static_cast<std::ptrdiff_t>(at), vec.begin() + static_cast<std::ptrdiff_t>(end));
}

void Column::InsertRows(size_t at, size_t count) {
  // The column is marked changed even when no stored value moves.
  dirty = true;
  if (at >= Filled()) return;
  if (IsText()) {
    _strings.Insert(at, count);
    return;
  }
  // Packed file values cannot shift, so they become vectors first. All three vectors are shifted,
  // whichever one holds the values.
  Materialize();
  InsertDefaults(_ints, at, count);
  InsertDefaults(_reals, at, count);
  InsertDefaults(_views, at, count);
}

void Column::RemoveRows(size_t at, size_t count) {
  dirty = true;
  if (at >= Filled()) return;
  if (IsText()) {
    _strings.Remove(at, count);
    return;
  }
  Materialize();
  EraseRange(_ints, at, count);
  EraseRange(_reals, at, count);
  EraseRange(_views, at, count);
}

void Column::Clear() {
  _image.reset();
  _packedBytes.reset();
  _packedRows = 0;
  _ints = {};
  _reals = {};
  _strings.Clear();
  _views = {};
  dirty = true;
}

const PackedInts& Column::Packed() const {
  if (!_packedRead) {
    _packedRead = true;
    // At least one byte is allocated, so the pointer is set even for an empty span. A failed read
    // leaves width 0, marks the image damaged, and is not tried again.
    _packedBytes.reset(new uint8_t[_span.size ? _span.size : 1]);
    _packed.data = _packedBytes.get();
    if (!_image->Read(_span.pos, _span.size, _packedBytes.get())) {
      _packed.width = 0;
      _image->MarkDamaged();
    }
  }
  return _packed;
}

void Column::AttachNumbers(const Image& image, FileSpan span, int width, bool bigEndian, size_t rows) {
  Clear();
  _image = image;
  _span = span;
  _packed = PackedInts{nullptr, width, bigEndian};
  _packedRead = false;
  // Width 0 stores no values, so every row reads the default.
  _packedRows = width == 0 ? 0 : rows;
  dirty = false;
}

void Column::AttachStrings(const Image& image, const StringsInFile& file, size_t rows, LoadedStrings* loaded) {
  Clear();
  _strings.Attach(image, file, rows, loaded);
  dirty = false;
}

std::vector<FileSpan> Column::Owned() const {
  // A column that has nothing placed owns no file range. Sizes are listed only when items exist,
  // in the order ColumnSpans gives.
  if (!refs.placed) return {};
  if (!IsText()) return {refs.data};
  std::vector<FileSpan> spans = {refs.data};
  if (refs.data.size) spans.push_back(refs.sizes);
  spans.push_back(refs.memo);
  spans.insert(spans.end(), refs.memos.begin(), refs.memos.end());
  return spans;
}

void Column::ReadBackFromFile(const Image& image, size_t rows) {
  // Only a clean, placed text column with rows, whose StringColumn reports Unread, is reattached.
  if (!IsText() || dirty || rows == 0 || !_strings.Unread() || !refs.placed) return;
  StringsInFile file;
  uint64_t base = image->Base();
  // refs are relative to the header; adding the image base turns them into file offsets. limit
  // stops before the image's last kTailsSize bytes.
  auto inFile = [base](const FileSpan& s) { return FileSpan{static_cast<uint32_t>(base + s.pos), s.size}; };
  file.data = inFile(refs.data);
  if (refs.data.size) file.sizes = inFile(refs.sizes);
  file.memo = inFile(refs.memo);
  // The width of the item sizes follows from the sizes span and the row count; with no items there
  // is no width.
  file.width = file.data.size ? WidthFromSize(file.sizes.size, rows) : 0;
  file.bigEndian = image->BigEndian();
  file.base = base;
  file.limit = static_cast<uint32_t>(image->Size() - base - kTailsSize);
  // A column the file backs already keeps what it read, and one based on
  // what the open kept would free little: read again, it would cost more.
  if (_strings.IsFileAt(file) || _strings.BasedOnOpen()) return;
  if (file.data.size == 0 && file.memo.size == 0) {
    _strings.Clear();  // every row is empty
    return;
  }
  _strings.Attach(image, file, rows, nullptr);
}

void Column::AttachViews(std::vector<std::shared_ptr<c4_View>> views) {
  Clear();
  _views = std::move(views);
  dirty = false;
}

void Column::ConvertTo(char type, size_t rows) {
  char from = Type();
  if (from == type) return;
  // Only rows that hold values and fall within rows are converted; the rest stay defaults. All
  // values are read into new stores before Clear, which would drop the source.
  size_t n = std::min(Filled(), rows);
  bool fromInt = from == 'I' || from == 'L', fromReal = from == 'F' || from == 'D';
  std::vector<int64_t> ints;
  std::vector<double> reals;
  StringColumn strs(type == 'S');
  for (size_t i = 0; i < n; ++i) {
    Bytes b = IsTextType(from) ? GetBytes(i) : Bytes{kEmpty, 0};
    if (type == 'I' || type == 'L') {
      int64_t v = fromInt ? GetInt(i) : fromReal ? RealToInt(GetReal(i)) : TextToInt(b.data, b.size);
      ints.push_back(type == 'I' ? ToInt32(v) : v);
    } else if (type == 'F' || type == 'D') {
      double v = fromInt ? static_cast<double>(GetInt(i)) : fromReal ? GetReal(i) : TextToReal(b.data, b.size);
      reals.push_back(type == 'F' ? static_cast<float>(v) : v);
    } else if (IsTextType(type)) {
      std::string s = fromInt ? IntToText(GetInt(i)) : fromReal ? RealToText(GetReal(i)) : std::string(b.data, b.size);
      strs.Set(i, s.data(), s.size());
    }
  }
  Clear();
  _field.type = type;
  // The property is rebuilt with the same name for the new type, and any subview structure is
  // dropped.
  _prop = c4_Property(type, _field.name.c_str());
  _field.subs.clear();
  _field.recursive = false;
  _ints.swap(ints);
  _reals.swap(reals);
  _strings = std::move(strs);
}

}  // namespace mk
