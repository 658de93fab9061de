/*
 * Moves whole MetaKit storage files to and from plain text, so tests can build fixtures and
 * compare results as strings. WriteStorage creates each view from its layout string and turns
 * every text cell into the column's type through SetCell. ReadTable goes the other way through
 * CellText, so a table written and read back gives the same layout and, for numbers the type holds
 * exactly, the same cells. DictionaryTable and ReadDictionary add a line format on top: they split
 * each line into the 25 cells that kDictionaryLayout declares and join them back the same way.
 */
#include "tests/updater/StorageFiles.h"

#include "mk4.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

const char* const kDictionaryLayout =
    "DataDictionary[TableName:S,FieldType:S,Description:S,ColumnName:S,IsUsed:S,Length:I,Min:S,Max:S,"
    "Validate:S,Callbacks:S,DefaultValue:S,FieldEdit:S,CompoundSelection:S,Order1:I,Order2:I,Order3:I,"
    "Order4:I,Order5:I,Order6:I,Order7:I,Order8:I,Order9:I,Order10:I,Order11:I,Order12:I]";

namespace {

// Splits at every separator and keeps empty pieces between separators, so "a||b" gives three
// parts. getline drops a trailing empty piece: "2,0," would give two parts without the push below,
// and gives three with it. An empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

// Formats one cell by the column's type letter, and reads any letter other than I, L, F or D as a
// string. F keeps nine significant digits and D fifteen, enough to print the value that SetCell
// stored.
std::string CellText(const c4_View& view, int row, int col) {
    const c4_Property& prop = view.NthProperty(col);
    char buffer[64];
    switch (prop.Type()) {
    case 'I':
        std::snprintf(buffer, sizeof buffer, "%d", (int)c4_IntProp(prop.Name())(view[row]));
        return buffer;
    case 'L':
        std::snprintf(buffer, sizeof buffer, "%lld", (long long)c4_LongProp(prop.Name())(view[row]));
        return buffer;
    case 'F':
        std::snprintf(buffer, sizeof buffer, "%.9g", (double)c4_FloatProp(prop.Name())(view[row]));
        return buffer;
    case 'D':
        std::snprintf(buffer, sizeof buffer, "%.15g", (double)c4_DoubleProp(prop.Name())(view[row]));
        return buffer;
    default:
        return (const char*)c4_StringProp(prop.Name())(view[row]);
    }
}

// The inverse of CellText. Text that is not a number becomes 0 through atoi, atoll or strtod.
void SetCell(const c4_View& view, int row, int col, const std::string& text) {
    const c4_Property& prop = view.NthProperty(col);
    switch (prop.Type()) {
    case 'I': c4_IntProp(prop.Name())(view[row]) = std::atoi(text.c_str()); break;
    case 'L': c4_LongProp(prop.Name())(view[row]) = std::atoll(text.c_str()); break;
    case 'F': c4_FloatProp(prop.Name())(view[row]) = std::strtod(text.c_str(), nullptr); break;
    case 'D': c4_DoubleProp(prop.Name())(view[row]) = std::strtod(text.c_str(), nullptr); break;
    default: c4_StringProp(prop.Name())(view[row]) = text.c_str(); break;
    }
}

}  // namespace

void WriteStorage(const std::string& path, const std::vector<TableData>& tables) {
    // Removing the file first makes the storage start empty, so no view or row of an earlier file
    // survives.
    std::remove(path.c_str());
    c4_Storage storage(path.c_str(), 1);
    for (const TableData& table : tables) {
        // GetAs gives the view with exactly the columns the layout names, as
        // "TreeTable[TreeNum:I,Species:S]".
        c4_View view = storage.GetAs(table.layout.c_str());
        for (const auto& cells : table.rows) {
            const int row = view.Add(c4_Row());
            // Cells beyond the layout's columns are dropped, and columns without a cell keep the
            // new row's default value.
            for (int col = 0; col < (int)cells.size() && col < view.NumProperties(); ++col)
                SetCell(view, row, col, cells[col]);
        }
    }
    // Nothing reaches the file before this single commit at the end.
    storage.Commit();
}

TableData ReadTable(const std::string& path, const std::string& name) {
    // Mode 0 opens the storage read-only, so reading never changes the file.
    c4_Storage storage(path.c_str(), 0);
    TableData table;
    const char* description = storage.Description(name.c_str());
    // A view the file lacks has no description, and the result then has an empty layout and no
    // rows.
    if (description == nullptr || *description == '\0')
        return table;
    // Rebuilds the layout in the form WriteStorage takes, so a table that was read can be written
    // again.
    table.layout = name + "[" + description + "]";
    c4_View view = storage.View(name.c_str());
    for (int row = 0; row < view.GetSize(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < view.NumProperties(); ++col)
            cells.push_back(CellText(view, row, col));
        table.rows.push_back(cells);
    }
    return table;
}

std::string ReadStructure(const std::string& path) {
    c4_Storage storage(path.c_str(), 0);
    const char* description = storage.Description();
    // A file without a description gives an empty string.
    return description ? description : "";
}

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TableData DictionaryTable(const std::vector<std::string>& lines) {
    TableData table{kDictionaryLayout, {}};
    for (const std::string& line : lines) {
        std::vector<std::string> cells = Split(line, '|');
        // The last piece holds the twelve orders joined by commas, and they replace it as separate
        // cells. A sample line's 14 pieces become 13 + 12 = 25 cells.
        const std::vector<std::string> orders = Split(cells.back(), ',');
        cells.pop_back();
        cells.insert(cells.end(), orders.begin(), orders.end());
        table.rows.push_back(cells);
    }
    return table;
}

std::vector<std::string> ReadDictionary(const std::string& path) {
    const TableData table = ReadTable(path, "DataDictionary");
    std::vector<std::string> lines;
    for (const auto& cells : table.rows) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                line += i >= 14 ? "," : "|";
            line += cells[i];
        }
        lines.push_back(line);
    }
    return lines;
}
