/*
 * Turns a storage into text that tests can compare, and gives the tests their file helpers.
 * DumpStorage writes the structure line, then a header and the rows of each top-level view through
 * DumpView, which goes down into subviews under their parent row. SubviewShapes walks the same
 * tree but lists only each subview's properties. The remaining functions read and write raw files
 * and build paths under FIXTURE_DIR and TEST_TMP_DIR.
 */
#include "Dump.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Quote, backslash, newline, tab and CR get named escapes. Every other byte below 0x20 or from
// 0x7f up becomes \xNN, so a byte 0x01 prints as "\x01" and each row stays on one line.
std::string Quote(const unsigned char* p, size_t n) {
  std::string out = "\"";
  char buf[8];
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = p[i];
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        // c is unsigned, so bytes from 0x80 up fall into this branch and are not read as negative.
        if (c < 0x20 || c >= 0x7f) {
          std::snprintf(buf, sizeof buf, "\\x%02x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void DumpView(const c4_View& view, int indent, std::string& out) {
  std::string pad(indent, ' ');
  char buf[64];
  for (int r = 0; r < view.GetSize(); ++r) {
    c4_RowRef row = view[r];
    out += pad + "[" + std::to_string(r) + "]";
    // Subview rows are gathered here and appended after the row's own line. A row "[0] items={2
    // rows}" is followed by "  items:" and then its two rows, indented four spaces more.
    std::string nested;
    for (int c = 0; c < view.NumProperties(); ++c) {
      const c4_Property& p = view.NthProperty(c);
      out += std::string(" ") + p.Name() + "=";
      // A property type not listed prints its name and "=" with nothing after it.
      switch (p.Type()) {
        case 'I': out += std::to_string((t4_i32)((const c4_IntProp&)p)(row)); break;
        case 'L': out += std::to_string((t4_i64)((const c4_LongProp&)p)(row)); break;
        case 'F':
          // Nine significant digits for float and seventeen for double tell apart any two distinct
          // values, so a changed value always shows in the dump.
          std::snprintf(buf, sizeof buf, "%.9g", (double)((const c4_FloatProp&)p)(row));
          out += buf;
          break;
        case 'D':
          std::snprintf(buf, sizeof buf, "%.17g", (double)((const c4_DoubleProp&)p)(row));
          out += buf;
          break;
        case 'S': {
          const char* s = ((const c4_StringProp&)p)(row);
          out += Quote(reinterpret_cast<const unsigned char*>(s), std::strlen(s));
          break;
        }
        case 'B': {
          c4_Bytes b = ((const c4_BytesProp&)p)(row);
          out += "x\"";
          for (int i = 0; i < b.Size(); ++i) {
            // Each byte is written as two lowercase hex digits, so the value {0x0a, 0xff} prints
            // as x"0aff".
            std::snprintf(buf, sizeof buf, "%02x", b.Contents()[i]);
            out += buf;
          }
          out += "\"";
          break;
        }
        case 'V': {
          c4_View sub = ((const c4_ViewProp&)p)(row);
          out += "{" + std::to_string(sub.GetSize()) + " rows}";
          if (sub.GetSize() > 0) {
            nested += pad + "  " + p.Name() + ":\n";
            DumpView(sub, indent + 4, nested);
          }
          break;
        }
      }
    }
    out += "\n" + nested;
  }
}

std::string PropertyList(const c4_View& v) {
  std::string out;
  for (int c = 0; c < v.NumProperties(); ++c) {
    if (c) out += ",";
    out += std::string(v.NthProperty(c).Name()) + ":" + v.NthProperty(c).Type();
  }
  return out;
}

void Shapes(const c4_View& view, const std::string& path, std::string& out) {
  for (int c = 0; c < view.NumProperties(); ++c) {
    const c4_Property& p = view.NthProperty(c);
    if (p.Type() != 'V') continue;
    std::string first;
    for (int r = 0; r < view.GetSize(); ++r) {
      c4_View sub = ((const c4_ViewProp&)p)(view[r]);
      std::string list = PropertyList(sub);
      if (r == 0) first = list;
      // Every row's list is compared with row 0's. A mismatch adds a "subviews disagree" line
      // before that row's own line.
      if (list != first) out += path + "." + p.Name() + ": subviews disagree\n";
      std::string at = path + "[" + std::to_string(r) + "]." + p.Name();
      out += at + ": " + list + "\n";
      Shapes(sub, at, out);
    }
  }
}

}  // namespace

std::string SubviewShapes(c4_Storage& storage) {
  std::string out;
  for (int i = 0; i < storage.NumProperties(); ++i) {
    const char* name = storage.NthProperty(i).Name();
    Shapes(storage.View(name), name, out);
  }
  return out;
}

std::string DumpRows(const c4_View& view, int indent) {
  std::string out;
  DumpView(view, indent, out);
  return out;
}

std::string DumpStorage(c4_Storage& storage) {
  std::string out = std::string("structure: ") + storage.Description() + "\n";
  for (int i = 0; i < storage.NumProperties(); ++i) {
    const char* name = storage.NthProperty(i).Name();
    c4_View v = storage.View(name);
    const char* d = v.Description();
    // A null description prints as empty brackets.
    out += std::string("view ") + name + ": " + std::to_string(v.GetSize()) + " rows [" + (d ? d : "") + "]\n";
    DumpView(v, 2, out);
  }
  return out;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // True only if the file opened and the whole write succeeded.
  return static_cast<bool>(out);
}

std::string FixturePath(const std::string& name) { return std::string(FIXTURE_DIR) + "/" + name; }

std::string TempPath(const std::string& name) {
  // Tests run in parallel processes: each gets its own names.
  std::string path = std::string(TEST_TMP_DIR) + "/" + std::to_string(getpid()) + "-" + name;
  // Deletes any file left at this path by an earlier run, so each call starts with no file.
  std::remove(path.c_str());
  return path;
}
