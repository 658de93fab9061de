// CStructureUpdater: reading and editing DataDictionary rows, and the update log.
#include "updater/StructureUpdater.h"

#include "updater/CruiseDatabase.h"
#include "updater/DictionaryRow.h"

#include <windows.h>
#include <cstring>
#include <vector>

namespace {

// The dictionary keeps the blocks of the tables in this order.
const char* const kTableOrder[] = {
    "CruiseTable",         "CuttingUnitTable", "StratumTable", "SubPopulationTable",  "CountTable",
    "PlotTable",           "TreeTable",        "LogTable",     "VolumeEquationTable", "ValueEquationTable",
    "WeightEquationTable", "QAEquationTable",  "MessageLog",
};

// Returns the table after the given one in kTableOrder, e.g. PlotTable gives TreeTable; the loop
// stops one short of the end, so MessageLog and any name not in the list give nullptr.
const char* NextTableInOrder(const CString& table)
{
    const int count = sizeof kTableOrder / sizeof kTableOrder[0];
    for (int i = 0; i + 1 < count; ++i)
        if (table == kTableOrder[i])
            return kTableOrder[i + 1];
    return nullptr;
}

// Builds one key row holding both names, so a Select on it matches only rows equal in TableName
// and in ColumnName.
c4_Row TableAndColumn(const CString& table, const CString& column)
{
    return c4_StringProp("TableName")[table] + c4_StringProp("ColumnName")[column];
}

// The same pair in the text form SelectView takes, e.g. TreeTable and DBH give
// "TableName=TreeTable,ColumnName=DBH".
CString Criteria(const CString& table, const CString& column)
{
    return "TableName=" + table + ",ColumnName=" + column;
}

// The name from a query of the system, or the stand-in when it fails.
template <typename Query>
CString SystemName(Query query, const char* standIn)
{
    DWORD size = 32767;
    std::vector<char> buffer(size + 1, '\0');
    if (!query(buffer.data(), &size))
        return standIn;
    return buffer.data();
}

}  // namespace

bool CStructureUpdater::IsColumnUsed(CString table, CString column)
{
    c4_View rows = m_pDatabase->m_pStorage->View("DataDictionary").Select(TableAndColumn(table, column));
    // A column the dictionary does not list is not used.
    if (rows.GetSize() == 0)
        return false;
    // Only the first matching row is read, and only an upper or lower N counts as unused, so an
    // empty or any other value is taken as used.
    const CString used = (const char*)c4_StringProp("IsUsed")(rows[0]);
    return used != "N" && used != "n";
}

void CStructureUpdater::SetColumnUsed(CString table, CString column, CString value)
{
    // IsUsed is third in the projection, which is why the write goes to column 2 of row 0; only
    // the first matching row changes, and the commit and close happen even when no row matched.
    const int slot = m_pDatabase->SelectView("DataDictionary", "TableName,ColumnName,IsUsed", Criteria(table, column),
                                             "", "");
    if (slot < 0)
        return;
    if (m_pDatabase->m_Views[slot].GetSize() > 0)
        m_pDatabase->SetString(slot, 0, 2, value);
    m_pDatabase->m_pStorage->Commit(false);
    m_pDatabase->CloseView(slot);
}

bool CStructureUpdater::HasDictionaryEntry(CString table, CString column)
{
    // With no open dictionary slot the entry counts as absent.
    if (m_nDictionarySlot < 0)
        return false;
    return m_pDatabase->m_Views[m_nDictionarySlot].Select(TableAndColumn(table, column)).GetSize() > 0;
}

bool CStructureUpdater::AddDictionaryEntry(CString tableName, CString fieldType, CString description,
                                           CString columnName, CString isUsed, int length, CString min, CString max,
                                           CString validate, CString callbacks, CString defaultValue, CString fieldEdit,
                                           CString compoundSelection)
{
    c4_View& dictionary = m_pDatabase->m_Views[m_nDictionarySlot];
    // At the end of the table's own block: just before the next table's first row.
    int position = -1;
    // For MessageLog or a table not in kTableOrder there is no next table and position stays -1.
    if (const char* next = NextTableInOrder(tableName))
        position = dictionary.Find(c4_StringProp("TableName")[next]) - 1;
    const int row = m_pDatabase->AddRow(m_nDictionarySlot, position);

    const c4_RowRef cell = dictionary[row];
    c4_StringProp("TableName")(cell) = tableName;
    c4_StringProp("FieldType")(cell) = fieldType;
    c4_StringProp("Description")(cell) = description;
    c4_StringProp("ColumnName")(cell) = columnName;
    c4_StringProp("IsUsed")(cell) = isUsed;
    c4_IntProp("Length")(cell) = length;
    c4_StringProp("Min")(cell) = min;
    c4_StringProp("Max")(cell) = max;
    c4_StringProp("Validate")(cell) = validate;
    c4_StringProp("Callbacks")(cell) = callbacks;
    c4_StringProp("DefaultValue")(cell) = defaultValue;
    c4_StringProp("FieldEdit")(cell) = fieldEdit;
    c4_StringProp("CompoundSelection")(cell) = compoundSelection;
    // Every Order column from Order1 to Order12 starts at 0 on the new row; nothing is committed
    // here.
    for (int i = 1; i <= 12; ++i) {
        CString order;
        order.Format("Order%d", i);
        c4_IntProp{order}(cell) = 0;
    }
    return true;
}

bool CStructureUpdater::RenameDictionaryEntry(CString table, CString column, CString newColumn)
{
    CString projection;
    // ColumnName is first in the projection, so column 0 of row 0 is the cell renamed below.
    projection.Format("%s,%s", "ColumnName", "FieldType");
    const int slot = m_pDatabase->SelectView("DataDictionary", projection, Criteria(table, column), "", "");
    if (slot < 0)
        return false;
    const c4_View& rows = m_pDatabase->m_Views[slot];
    // Renames only when exactly one row matches and both projected properties came back; zero or
    // several matches change nothing and give false.
    const bool single = rows.GetSize() == 1 && rows.NumProperties() == 2;
    if (single)
        m_pDatabase->SetString(slot, 0, 0, newColumn);
    m_pDatabase->CloseView(slot);
    if (single)
        m_pDatabase->Commit();
    return single;
}

void CStructureUpdater::WriteUpdateLog(CCruiseDatabase* database, CString message, CString level)
{
    const CString computer = SystemName(GetComputerNameA, "unknown PC");
    const CString user = SystemName(GetUserNameA, "unknown user");
    database->WriteMessageLog(message, level, user + " on " + computer, "Dervell");
}

bool CStructureUpdater::AddRow(const DictionaryRow& row)
{
    // Validate, Callbacks, DefaultValue and CompoundSelection are left empty.
    return AddDictionaryEntry(row.tableName, row.fieldType, row.description, row.columnName, row.isUsed, row.length,
                              row.min, row.max, "", "", "", row.fieldEdit, "");
}

bool CStructureUpdater::AddMissingRow(const DictionaryRow& row)
{
    // An existing entry counts as success and is left untouched, so a rerun on an upgraded file
    // adds no second row.
    if (HasDictionaryEntry(row.tableName, row.columnName))
        return true;
    return AddRow(row);
}

// A stored column renamed with its values, or else its dictionary row alone.
bool CStructureUpdater::RenameColumnOrEntry(CString table, CString oldName, CString newName)
{
    // Any negative code from RenameColumn, such as a missing table or old column, sends the rename
    // to the dictionary row alone.
    if (m_pDatabase->RenameColumn(table, oldName, newName) >= 0)
        return true;
    return RenameDictionaryEntry(table, oldName, newName);
}

// Order2 to Order12 of the first matching row become 0.
void CStructureUpdater::ClearOrderColumns(CString criteria)
{
    // Order1 is not in the projection, so it keeps its value; nothing is committed here.
    const int slot = m_pDatabase->SelectView(
        "DataDictionary", "Order2,Order3,Order4,Order5,Order6,Order7,Order8,Order9,Order10,Order11,Order12", criteria,
        "", "");
    if (slot < 0)
        return;
    if (m_pDatabase->m_Views[slot].GetSize() > 0)
        for (int col = 0; col < m_pDatabase->m_Views[slot].NumProperties(); ++col)
            m_pDatabase->SetString(slot, 0, col, "0");
    m_pDatabase->CloseView(slot);
}

// Changes the cell only when exactly one row matches.
void CStructureUpdater::SetCellIfSingleRow(CString criteria, CString column, CString value)
{
    const int slot = m_pDatabase->SelectView("DataDictionary", column, criteria, "", "");
    if (slot < 0)
        return;
    const c4_View& rows = m_pDatabase->m_Views[slot];
    // A property count of 1 confirms the projected column exists; with zero or several matching
    // rows nothing changes.
    if (rows.GetSize() == 1 && rows.NumProperties() == 1)
        m_pDatabase->SetString(slot, 0, 0, value);
    m_pDatabase->CloseView(slot);
}

// Changes the cell of the first matching row; false when no selection can be
// made. A missing row is left out: no other row is touched in its place.
bool CStructureUpdater::EditFirstRow(CString criteria, CString column, CString value, bool onlyWhenZero)
{
    const int slot = m_pDatabase->SelectView("DataDictionary", column, criteria, "", "");
    if (slot < 0)
        return false;
    if (m_pDatabase->m_Views[slot].GetSize() > 0) {
        int current = 0;
        // With onlyWhenZero the cell is read first: an Order8 of 2 stays 2 while one of 0 takes
        // the new value; without it current stays 0 and the write always happens.
        if (onlyWhenZero)
            m_pDatabase->GetInt(slot, 0, 0, &current);
        if (current == 0)
            m_pDatabase->SetString(slot, 0, 0, value);
    }
    m_pDatabase->CloseView(slot);
    // True even when no row matched, so a missing dictionary row never fails a step.
    return true;
}
