/*
 * These helpers write Metakit storage files for tests from rows of text and read them back as
 * text. WriteViews starts a fresh file, gives each ViewData's layout a view and appends its rows,
 * converting each cell by its property's type. ReadRows and ReadColumns open a file read-only and
 * give back the cells or the column names. WriteCase and WriteCruiseObject put a leading
 * CruiseTable or GlobalConfigurationTable row before the caller's views. The raw byte and fixture
 * helpers let tests corrupt files or start from stored ones.
 */
#include "tests/data/DataFiles.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CaseViews.h"
#include "mk4.h"

// Exported from the case-view layout macros, so that tests build views in the same layouts the
// case code uses.
const char* const kGlobalConfigLayout = GLOBAL_CONFIG_VIEW;
const char* const kStumpTableLayout = STUMP_TABLE_VIEW;
const char* const kTreeTableLayout = TREE_TABLE_VIEW;

namespace {

void SetCell(const c4_RowRef& row, const c4_Property& prop, const std::string& text)
{
    switch (prop.Type()) {
    case 'I': c4_IntProp(prop.Name())(row) = std::atoi(text.c_str()); break;
    case 'L': c4_LongProp(prop.Name())(row) = std::atoll(text.c_str()); break;
    case 'F': c4_FloatProp(prop.Name())(row) = std::atof(text.c_str()); break;
    case 'D': c4_DoubleProp(prop.Name())(row) = std::atof(text.c_str()); break;
    default: c4_StringProp(prop.Name())(row) = text.c_str(); break;
    }
}

std::string CellText(const c4_RowRef& row, const c4_Property& prop)
{
    char text[64];
    switch (prop.Type()) {
    case 'I': std::snprintf(text, sizeof text, "%d", static_cast<int>(c4_IntProp(prop.Name())(row))); return text;
    case 'L': std::snprintf(text, sizeof text, "%lld", static_cast<long long>(c4_LongProp(prop.Name())(row))); return text;
    // %g keeps six significant digits, so 12.35 reads back as "12.35" but 1234567 as
    // "1.23457e+06".
    case 'F': std::snprintf(text, sizeof text, "%g", static_cast<double>(c4_FloatProp(prop.Name())(row))); return text;
    case 'D': std::snprintf(text, sizeof text, "%g", static_cast<double>(c4_DoubleProp(prop.Name())(row))); return text;
    default: return static_cast<const char*>(c4_StringProp(prop.Name())(row));
    }
}

}  // namespace

void WriteViews(const std::string& path, const std::vector<ViewData>& views)
{
    ::DeleteFileA(path.c_str());
    c4_Storage storage(path.c_str(), 1);
    for (const ViewData& data : views) {
        // GetAs gives the view in the given layout, creating it when the file lacks it.
        c4_View view = storage.GetAs(data.layout.c_str());
        for (const auto& cells : data.rows) {
            const int index = view.GetSize();
            view.SetSize(index + 1);
            // Cells past the view's columns are ignored, and columns without a cell keep their
            // empty or zero default.
            for (int col = 0; col < view.NumProperties() && col < static_cast<int>(cells.size()); ++col)
                SetCell(view[index], view.NthProperty(col), cells[col]);
        }
    }
    // Nothing reaches the file until Commit.
    storage.Commit();
}

Rows ReadRows(const std::string& path, const char* name)
{
    // Mode 0 opens the file read-only, so reading never changes it.
    c4_Storage storage(path.c_str(), 0);
    c4_View view = storage.View(name);
    Rows rows;
    for (int i = 0; i < view.GetSize(); ++i) {
        std::vector<std::string> cells;
        for (int col = 0; col < view.NumProperties(); ++col)
            cells.push_back(CellText(view[i], view.NthProperty(col)));
        rows.push_back(cells);
    }
    return rows;
}

std::vector<std::string> ReadColumns(const std::string& path, const char* name)
{
    c4_Storage storage(path.c_str(), 0);
    c4_View view = storage.View(name);
    std::vector<std::string> columns;
    for (int col = 0; col < view.NumProperties(); ++col)
        columns.push_back(view.NthProperty(col).Name());
    return columns;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string CopyFixture(const char* name, const std::string& folder)
{
    // The fixture folder is reached through drive Z:. CopyFileA with FALSE overwrites a target
    // left by an earlier run.
    const std::string source = std::string("Z:") + DATA_FIXTURE_DIR + "/" + name;
    const std::string target = folder + "\\" + name;
    ::CopyFileA(source.c_str(), target.c_str(), FALSE);
    ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);  // the fixtures are read-only
    return target;
}

void WriteCase(const std::string& path, const std::vector<ViewData>& views)
{
    // A case file gets one CruiseTable row first, ahead of the caller's views.
    std::vector<ViewData> all = {
        {CRUISE_TABLE_VIEW, {{"Test Sale", "03", "12", "05", "2010", "test case"}}}};
    all.insert(all.end(), views.begin(), views.end());
    WriteViews(path, all);
}

// The tree columns in the order and types the import reads them: strings, then floats to MrchHtP,
// then doubles.
const char* const kCruiseTreeLayout =
    "TreeTable[Tree:S,Sp:S,ProdP:S,Plot:S,TreeCnt:F,DRCOB:F,DBH:F,TotHt:F,MrchHtP:F,TotCubicVol:D,GCUFTVolPP:D,"
    "NCUFTVolPP:D,GBDFTVolPP:D,NBDFTVolPP:D,NCUFTVolSP:D,NBDFTVolSP:D,CordVolPP:D,CordVolSP:D,NLogMS:D,NLogTop:D]";
const char* const kCruiseCountLayout = "CountTable[Sp:S,Count:L,SG:S,Stratum:S]";

void WriteCruiseObject(const std::string& path, const std::vector<ViewData>& views)
{
    // The leading config row carries the structure version, so the file counts as a cruise object
    // of the current structure.
    std::vector<ViewData> all = {
        {"GlobalConfigurationTable[Block:S,Key:S,Value:S]", {{"General", "StructureVersion", "2010.03.18"}}}};
    all.insert(all.end(), views.begin(), views.end());
    WriteViews(path, all);
}
