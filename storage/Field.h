// Structure descriptions: "name:S,age:I,items[sku:S,qty:I]".
#ifndef KORVANE_STORAGE_FIELD_H
#define KORVANE_STORAGE_FIELD_H

#include <string>
#include <vector>

#include "Text.h"

namespace mk {

struct Field {
  std::string name;
  char type = 'S';          // S I L F D B V
  bool recursive = false;   // "name[^]": same fields as the enclosing view
  std::vector<Field> subs;  // fields of a V property
};

// Parses a comma-separated field list; false when it does not parse.
// Later duplicates of a name (case-insensitive) are dropped.
bool ParseFields(const std::string& text, std::vector<Field>& out);

// Canonical form: "a:S,b:I,c[d:S]".
std::string FormatFields(const std::vector<Field>& fields);

bool SameFieldsNoCase(const std::vector<Field>& a, const std::vector<Field>& b);

}  // namespace mk

#endif
