#pragma once
// The cruise object's DataDictionary in the tests, one line per row.
#include <string>
#include <vector>

#include "tests/support/StorageText.h"

// DataDictionary rows as lines of the 25 cells joined by "|", the twelve
// orders last, joined by ",":
// "TreeTable|S|Species code|Species|Y|6|||||||Upper||2,0,0,0,0,0,0,0,0,0,0,0".
extern const char* const kDictionaryLayout;
ViewData DictionaryTable(const std::vector<std::string>& lines);
std::vector<std::string> ReadDictionary(const std::string& path);
