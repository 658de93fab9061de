#pragma once
// Writing and reading whole storage files in the tests, every cell as text.
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

// One view: its layout, as "TreeTable[TreeNum:I,Species:S]", and its rows.
struct TableData {
    std::string layout;
    Rows rows;
};

// Writes the views into a new file in one commit; cells are converted from
// text to their column's type.
void WriteStorage(const std::string& path, const std::vector<TableData>& tables);
// The view's layout and rows as text (I and L as %d, F as %.9g, D as %.15g);
// an empty layout when the file lacks the view.
TableData ReadTable(const std::string& path, const std::string& name);
// The structure description of the whole file.
std::string ReadStructure(const std::string& path);
// The whole file as bytes.
std::string ReadBytes(const std::string& path);

// DataDictionary rows as lines of the 25 cells joined by "|", the twelve
// orders last, joined by ",":
// "TreeTable|S|Species code|Species|Y|6|||||||Upper||2,0,0,0,0,0,0,0,0,0,0,0".
extern const char* const kDictionaryLayout;
TableData DictionaryTable(const std::vector<std::string>& lines);
std::vector<std::string> ReadDictionary(const std::string& path);
