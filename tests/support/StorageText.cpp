/*
 * Moves storage files to and from text. WriteViews creates the file anew, defines each view from
 * its layout string and converts each text cell to its column's type. ReadView, ReadRows and
 * ReadColumns open the file read-only and render cells back as text, with Numbers choosing how
 * many digits floating values keep. ReadFileBytes and WriteFileBytes copy whole files as raw
 * bytes.
 */
#include "tests/support/StorageText.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "mk4.h"

namespace {

void SetCell(const c4_RowRef& row, const c4_Property& prop, const std::string& text)
{
    // Any type letter other than I, L, F and D, S included, is stored as a string. Text that does
    // not start with a number stores 0, and trailing text after a number is ignored, so "12abc"
    // stores 12.
    switch (prop.Type()) {
    case 'I':
        c4_IntProp(prop.Name())(row) = std::atoi(text.c_str());
        break;
    case 'L':
        c4_LongProp(prop.Name())(row) = std::atoll(text.c_str());
        break;
    case 'F':
        // F columns hold float, so the parsed double is narrowed; "0.1" is stored as the nearest
        // float.
        c4_FloatProp(prop.Name())(row) = std::strtod(text.c_str(), nullptr);
        break;
    case 'D':
        c4_DoubleProp(prop.Name())(row) = std::strtod(text.c_str(), nullptr);
        break;
    default:
        c4_StringProp(prop.Name())(row) = text.c_str();
        break;
    }
}

std::string CellText(const c4_RowRef& row, const c4_Property& prop, Numbers numbers)
{
    const bool exact = numbers == Numbers::Exact;
    char text[64];
    switch (prop.Type()) {
    case 'I':
        std::snprintf(text, sizeof text, "%d", static_cast<int>(c4_IntProp(prop.Name())(row)));
        return text;
    case 'L':
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(c4_LongProp(prop.Name())(row)));
        return text;
    case 'F':
        // %g keeps six significant digits, so 123.4567 reads as "123.457". %.9g and %.15g keep
        // nine and fifteen.
        std::snprintf(text, sizeof text, exact ? "%.9g" : "%g", static_cast<double>(c4_FloatProp(prop.Name())(row)));
        return text;
    case 'D':
        std::snprintf(text, sizeof text, exact ? "%.15g" : "%g", static_cast<double>(c4_DoubleProp(prop.Name())(row)));
        return text;
    default:
        return static_cast<const char*>(c4_StringProp(prop.Name())(row));
    }
}

}  // namespace

void WriteViews(const std::string& path, const std::vector<ViewData>& views)
{
    // Deleting first makes the storage start empty instead of adding to an existing file; a failed
    // remove, as when no file exists, is ignored.
    std::remove(path.c_str());
    c4_Storage storage(path.c_str(), 1);
    for (const ViewData& data : views) {
        // GetAs defines the view from a layout such as "CountTable[Sp:S,Count:L]".
        c4_View view = storage.GetAs(data.layout.c_str());
        for (const auto& cells : data.rows) {
            const int index = view.Add(c4_Row());
            // Cells beyond the view's column count are dropped, and missing trailing cells leave
            // the new row's defaults.
            for (int col = 0; col < view.NumProperties() && col < static_cast<int>(cells.size()); ++col)
                SetCell(view[index], view.NthProperty(col), cells[static_cast<size_t>(col)]);
        }
    }
    storage.Commit();
}

ViewData ReadView(const std::string& path, const std::string& name, Numbers numbers)
{
    c4_Storage storage(path.c_str(), 0);
    ViewData data;
    const char* description = storage.Description(name.c_str());
    // A view the file does not describe yields an empty layout, which lets callers tell a missing
    // view from one with no rows.
    if (description == nullptr || *description == '\0')
        return data;
    // The layout is rebuilt in the form WriteViews accepts, so a read view can be written back
    // unchanged.
    data.layout = name + "[" + description + "]";
    c4_View view = storage.View(name.c_str());
    for (int row = 0; row < view.GetSize(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < view.NumProperties(); ++col)
            cells.push_back(CellText(view[row], view.NthProperty(col), numbers));
        data.rows.push_back(cells);
    }
    return data;
}

Rows ReadRows(const std::string& path, const std::string& name, Numbers numbers)
{
    return ReadView(path, name, numbers).rows;
}

std::vector<std::string> ReadColumns(const std::string& path, const std::string& name)
{
    c4_Storage storage(path.c_str(), 0);
    c4_View view = storage.View(name.c_str());
    std::vector<std::string> columns;
    for (int col = 0; col < view.NumProperties(); ++col)
        columns.push_back(view.NthProperty(col).Name());
    return columns;
}

std::string ReadStructure(const std::string& path)
{
    c4_Storage storage(path.c_str(), 0);
    const char* description = storage.Description();
    // A null description becomes an empty string.
    return description != nullptr ? description : "";
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty stream and so "".
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Any failure to open or write is kept in the stream state through flush, so it comes back as
    // false.
    return static_cast<bool>(out.flush());
}
