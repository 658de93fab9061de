/*
 * Parses and formats the text form of a structure description. FieldParser moves one cursor
 * through the text. ParseList reads fields separated by commas. ParseField reads a name, then a
 * bracketed list of subfields, a colon and a type letter, or nothing, which makes a string field.
 * Bracketed lists recurse with a depth limit. FormatInto writes the fields back in canonical form,
 * always with an explicit type.
 */
#include "Field.h"

namespace mk {

namespace {

class FieldParser {
 public:
  explicit FieldParser(const std::string& text) : _text(text) {}

  bool ParseList(std::vector<Field>& out, int depth) {
    if (depth > 64) return false;  // absurd nesting is damage, not data
    for (;;) {
      Field f;
      if (!ParseField(f, depth)) return false;
      bool duplicate = false;
      for (const Field& g : out)
        duplicate = duplicate || SameNameNoCase(g.name, f.name);
      if (!duplicate) out.push_back(std::move(f));
      if (_pos < _text.size() && _text[_pos] == ',') {
        ++_pos;
        continue;
      }
      // Stops at anything other than a comma, such as ']' or the end of the text. The caller
      // checks which one it is.
      return true;
    }
  }

  bool AtEnd() const { return _pos == _text.size(); }
  bool Peek(char c) const { return _pos < _text.size() && _text[_pos] == c; }

 private:
  static bool IsDelimiter(char c) { return c == ',' || c == '[' || c == ']'; }

  bool ParseField(Field& f, int depth) {
    size_t start = _pos;
    // A name runs up to a delimiter or a colon, so spaces and other characters stay part of it.
    while (_pos < _text.size() && !IsDelimiter(_text[_pos]) && _text[_pos] != ':')
      ++_pos;
    f.name = _text.substr(start, _pos - start);
    if (f.name.empty()) return false;
    if (Peek('[')) {
      ++_pos;
      f.type = 'V';
      if (Peek('^')) {
        ++_pos;
        f.recursive = true;
      } else if (!Peek(']')) {
        if (!ParseList(f.subs, depth + 1)) return false;
      }
      // After '^' only ']' is accepted.
      if (!Peek(']')) return false;
      ++_pos;
      return true;
    }
    if (Peek(':')) {
      ++_pos;
      if (_pos >= _text.size()) return false;
      // Only this one character after the colon selects the type.
      char t = static_cast<char>(FoldCase(static_cast<unsigned char>(_text[_pos])) - 32);
      if (t == 'M') t = 'B';  // old memo type reads as bytes
      if (t != 'S' && t != 'I' && t != 'L' && t != 'F' && t != 'D' && t != 'B') return false;
      f.type = t;
      while (_pos < _text.size() && !IsDelimiter(_text[_pos]))
        ++_pos;  // rest is ignored
      return true;
    }
    // A bare name, such as "a", is a string field and formats as "a:S".
    f.type = 'S';
    return true;
  }

  const std::string& _text;
  size_t _pos = 0;
};

void FormatInto(const std::vector<Field>& fields, std::string& out) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    const Field& f = fields[i];
    out += f.name;
    if (f.type == 'V') {
      out += '[';
      if (f.recursive)
        out += '^';
      else
        FormatInto(f.subs, out);
      out += ']';
    } else {
      out += ':';
      out += f.type;
    }
  }
}

}  // namespace

bool ParseFields(const std::string& text, std::vector<Field>& out) {
  out.clear();
  if (text.empty()) return true;
  FieldParser p(text);
  // All of the text must be consumed. For "a,b]" ParseList succeeds at the ']', but AtEnd fails.
  return p.ParseList(out, 0) && p.AtEnd();
}

std::string FormatFields(const std::vector<Field>& fields) {
  std::string out;
  FormatInto(fields, out);
  return out;
}

bool SameFieldsNoCase(const std::vector<Field>& a, const std::vector<Field>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Fields are compared in order. Names match without regard to case, while types must match
    // exactly.
    if (!SameNameNoCase(a[i].name, b[i].name) || a[i].type != b[i].type || a[i].recursive != b[i].recursive ||
        !SameFieldsNoCase(a[i].subs, b[i].subs))
      return false;
  }
  return true;
}

}  // namespace mk
