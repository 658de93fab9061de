/*
 * Gives each property name an id from one process-wide registry, in which names differing only in
 * case share an id while each exact spelling keeps its own lasting string. Sequences find a
 * property's column by id, remembering the last column found per id.
 */
#include <deque>
#include <string>
#include <unordered_map>

#include "Sequence.h"
#include "Text.h"
#include "mk4.h"

namespace {

// Property names are global: one id per name without regard to case.
// Like the rest of the library it is meant for one thread.
class PropertyRegistry {
 public:
  static PropertyRegistry& Get() {
    // The registry is never destroyed, so the name pointers it hands out stay valid until exit.
    static PropertyRegistry* registry = new PropertyRegistry();
    return *registry;
  }

  // The id of a name, and a lasting copy of this spelling of it.
  int IdOf(const char* name, const char** spelling) {
    std::string exact = name ? name : "";
    std::string key = exact;
    for (char& c : key)
      c = static_cast<char>(mk::FoldCase(static_cast<unsigned char>(c)));
    // Keyed by exact text; deque storage keeps earlier c_str pointers valid as more spellings are
    // added.
    auto sp = _spellings.find(exact);
    if (sp == _spellings.end()) {
      _spellingStore.push_back(exact);
      sp = _spellings.emplace(exact, _spellingStore.back().c_str()).first;
    }
    *spelling = sp->second;
    // Keyed by folded text, so "Name" and "NAME" get one id, and NameOf returns whichever spelling
    // arrived first.
    auto it = _ids.find(key);
    if (it != _ids.end()) return it->second;
    int id = static_cast<int>(_names.size());
    _names.push_back(exact);
    _ids.emplace(std::move(key), id);
    return id;
  }

  // Unknown ids give an empty name.
  const char* NameOf(int id) { return id >= 0 && id < static_cast<int>(_names.size()) ? _names[id].c_str() : ""; }

 private:
  std::unordered_map<std::string, int> _ids;
  std::deque<std::string> _names;  // first spelling of each name
  std::unordered_map<std::string, const char*> _spellings;
  std::deque<std::string> _spellingStore;
};

}  // namespace

c4_Property::c4_Property(char type, const char* name) : _type(type), _id(0), _name("") {
  _id = PropertyRegistry::Get().IdOf(name, &_name);
}

c4_Property::c4_Property(char type, int id) : _type(type), _id(id), _name(PropertyRegistry::Get().NameOf(id)) {}

c4_View c4_Property::operator,(const c4_Property&other) const {
  c4_View v(*this);
  v.AddProperty(other);
  return v;
}

int c4_Sequence::ColumnOf(int propId) const {
  int n = NumProps();
  if (propId >= 0 && propId < static_cast<int>(_columnHint.size())) {
    int hint = _columnHint[propId];
    if (hint >= 0 && hint < n && Prop(hint).GetId() == propId) return hint;
  }
  for (int i = 0; i < n; ++i) {
    if (Prop(i).GetId() != propId) continue;
    // Hints are kept only for ids below 2^20, bounding the hint vector's size.
    if (propId >= 0 && propId < 1 << 20) {
      if (propId >= static_cast<int>(_columnHint.size())) _columnHint.resize(propId + 1, -1);
      _columnHint[propId] = i;
    }
    return i;
  }
  return -1;
}

// The type given here does not affect the id, which depends only on the name.
int c4_Sequence::ColumnOfName(const char* name) const { return ColumnOf(c4_Property('S', name).GetId()); }
