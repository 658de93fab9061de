/*
 * Test helpers that write a case file holding either one row of the cruise table or only that
 * table's structure with no rows, and that read every row back as text in a fixed column order.
 */
#include "tests/app/CaseFiles.h"

#include "casefile/CaseViews.h"
#include "mk4.h"

namespace {
const char* const kColumns[] = {"SaleName", "Region", "Forest", "District", "CalYear", "Description"};
}

void WriteCase(const std::string& path, const std::vector<std::string>& cells)
{
    c4_Storage storage(path.c_str(), 1);
    c4_View cruise = storage.GetAs(CRUISE_TABLE_VIEW);
    cruise.SetSize(1);
    // Cells beyond six are ignored; columns given no cell keep the value the new row started with.
    for (size_t i = 0; i < 6 && i < cells.size(); ++i) {
        const c4_StringProp column(kColumns[i]);
        column(cruise[0]) = cells[i].c_str();
    }
    storage.Commit();
}

void WriteCaseWithoutDescription(const std::string& path)
{
    c4_Storage storage(path.c_str(), 1);
    storage.GetAs(CRUISE_TABLE_VIEW);
    storage.Commit();
}

std::vector<std::vector<std::string>> ReadCruiseTable(const std::string& path)
{
    c4_Storage storage(path.c_str(), 0);
    c4_View cruise = storage.View("CruiseTable");
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < cruise.GetSize(); ++r) {
        std::vector<std::string> row;
        for (const char* name : kColumns) {
            const c4_StringProp column(name);
            row.push_back(static_cast<const char*>(column(cruise[r])));
        }
        rows.push_back(row);
    }
    return rows;
}
