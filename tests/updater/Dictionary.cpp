/*
 * Converts between dictionary lines and the stored DataDictionary table. DictionaryTable splits
 * each line on "|" and then splits the last of those cells on "," into the twelve orders, which
 * gives the row's cells under kDictionaryLayout. ReadDictionary reads the table back from the file
 * and joins the cells the same way, so a dictionary that is written and read again compares equal
 * as lines.
 */
#include "tests/updater/Dictionary.h"

#include <sstream>

const char* const kDictionaryLayout =
    "DataDictionary[TableName:S,FieldType:S,Description:S,ColumnName:S,IsUsed:S,Length:I,Min:S,Max:S,"
    "Validate:S,Callbacks:S,DefaultValue:S,FieldEdit:S,CompoundSelection:S,Order1:I,Order2:I,Order3:I,"
    "Order4:I,Order5:I,Order6:I,Order7:I,Order8:I,Order9:I,Order10:I,Order11:I,Order12:I]";

namespace {

// std::getline drops an empty last field, so a text that ends in the separator gets a final ""
// here: "a||" gives "a", "", "". Empty fields inside the text are kept, and an empty text gives no
// parts.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

}  // namespace

ViewData DictionaryTable(const std::vector<std::string>& lines)
{
    ViewData table{kDictionaryLayout, {}};
    for (const std::string& line : lines) {
        std::vector<std::string> cells = Split(line, '|');
        // The last "|" cell holds the orders. It is replaced by the twelve order cells at the end
        // of the row.
        const std::vector<std::string> orders = Split(cells.back(), ',');
        cells.pop_back();
        cells.insert(cells.end(), orders.begin(), orders.end());
        table.rows.push_back(cells);
    }
    return table;
}

std::vector<std::string> ReadDictionary(const std::string& path)
{
    const ViewData table = ReadView(path, "DataDictionary", Numbers::Exact);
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
