// CCruiseDatabase: tables rebuilt from the data dictionary, column renames,
// cell rewrites and layout texts.
#include "updater/CruiseDatabase.h"
#include "updater/UpdaterCodes.h"

namespace {

// Any other field type is written into the layout as S.
bool IsColumnType(const CString& type)
{
    return type == "S" || type == "I" || type == "L" || type == "F" || type == "D";
}

// The typed property copies each value in its own type, so no conversion through text happens.
template <typename Prop>
void CopyCells(c4_View& view, const char* fromName, const char* toName)
{
    const Prop from(fromName);
    const Prop to(toName);
    for (int row = 0; row < view.GetSize(); ++row)
        to(view[row]) = from(view[row]);
}

}  // namespace

// Gives the stored table a layout built from its DataDictionary rows, using "Name:Type" for each
// used column, then commits. Returns 0, kDatabaseClosed, or kDatabaseFailed when the table has no
// dictionary rows or no used columns.
int CCruiseDatabase::RebuildFromDictionary(const char* table, const char* orderColumn)
{
    if (IsClosed())
        return kDatabaseClosed;
    int held = -1;
    // Any slot holding the table is closed, so callers must reopen it after the rebuild.
    if (FindView(table, &held))
        CloseViewByName(table);

    const c4_StringProp tableName(m_strTableNameColumn);
    const c4_StringProp columnName(m_strColumnNameColumn);
    const c4_StringProp fieldType(m_strFieldTypeColumn);
    const c4_StringProp isUsed(m_strIsUsedColumn);
    const c4_IntProp order(orderColumn);

    c4_View dictionary = m_pStorage->View(m_strDictionaryView);
    c4_View rows = dictionary.Select(tableName[table]).SortOn(order);
    if (rows.GetSize() == 0)
        return kDatabaseFailed;

    // Columns with a position first, in that order, then those without one.
    CString layout = CString(table) + "[";
    int columns = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < rows.GetSize(); ++i) {
            const int position = order(rows[i]);
            // Pass 0 takes positive positions in their sorted order, and pass 1 takes position 0.
            // Negative positions are left out of both passes. For example, positions 2, 0 and 1
            // give the columns in the order 1, 2, 0.
            if ((pass == 0 && position <= 0) || (pass == 1 && position != 0))
                continue;
            const CString used = (const char*)isUsed(rows[i]);
            // Only rows whose IsUsed is Y or M become columns. Any others are absent from the new
            // layout.
            if (used != "Y" && used != "M")
                continue;
            CString name = (const char*)columnName(rows[i]);
            // Spaces are removed from names, so "Tree Count" becomes "TreeCount".
            name.Remove(' ');
            const CString type = (const char*)fieldType(rows[i]);
            // A comma goes before every column except the first.
            if (columns++ > 0)
                layout += ",";
            layout += name + ":" + (IsColumnType(type) ? type : CString("S"));
        }
    }
    // A layout without columns would drop the whole table with its data.
    if (columns == 0)
        return kDatabaseFailed;
    layout += "]";

    m_pStorage->GetAs(layout);
    m_pStorage->Commit(false);
    BuildViewList();
    return 0;
}

// Renaming works in four steps. It adds newName with the old column's type, copies the values
// across, and points the column's dictionary row at newName. It then rebuilds the table from the
// dictionary in Order1 order, and the old name no longer has a row there. The names are compared
// without case.
int CCruiseDatabase::RenameColumn(CString table, CString oldName, CString newName)
{
    if (oldName.CompareNoCase(newName) == 0)
        return kRenameSameName;

    bool dictionaryOpenedHere = false;
    int dictionarySlot = FindViewIndex(m_strDictionaryView);
    if (dictionarySlot < 0) {
        dictionarySlot = OpenAView(m_strDictionaryView, s_nOpenMode);
        if (dictionarySlot < 0)
            return kRenameNoDictionary;
        dictionaryOpenedHere = true;
    }

    int result = 0;
    int querySlot = -1;
    int tableSlot = FindViewIndex(table);
    // A slot with a parent, made by SelectView, is refused.
    if (tableSlot >= 0 && m_nParentSlot[tableSlot] >= 0)
        result = kRenameDerivedSlot;
    else if (tableSlot < 0 && (tableSlot = OpenAView(table, s_nOpenMode)) < 0)
        result = kRenameNoTable;
    else if (FindColumn(tableSlot, newName) >= 0)
        result = kRenameColumnExists;

    int oldCol = -1;
    // The new column's absence was checked above, so oldCol is looked for only once the table slot
    // is known.
    if (result == 0 && (oldCol = FindColumn(tableSlot, oldName)) < 0)
        result = kRenameNoOldColumn;

    int newCol = -1;
    if (result == 0) {
        newCol = AddStoredColumn(tableSlot, newName, PropertyOf(tableSlot, oldCol).Type());
        if (newCol < 0)
            result = kRenameAddedColumnLost;
    }

    if (result == 0) {
        CopyColumn(tableSlot, oldCol, newCol);
        CString projection;
        projection.Format("%s,%s", (const char*)m_strColumnNameColumn, (const char*)m_strFieldTypeColumn);
        CString criteria;
        criteria.Format("TableName=%s,ColumnName=%s", (const char*)table, (const char*)oldName);
        // For example, renaming DBH in Tree queries "TableName=Tree,ColumnName=DBH". Exactly one
        // matching row with the two projected columns is required.
        querySlot = SelectView(m_strDictionaryView, projection, criteria, "", "");
        if (querySlot < 0)
            result = kRenameQueryFailed;
        else if (m_Views[querySlot].GetSize() != 1 || m_Views[querySlot].NumProperties() != 2)
            result = kRenameNotOneDictionaryRow;
    }

    if (result == 0) {
        // Column 0 of the query is the column-name column, and it gets the new name before the
        // rebuild.
        SetString(querySlot, 0, 0, newName);
        // Setting tableSlot to -1 keeps the cleanup below from closing this slot a second time.
        CloseView(tableSlot);
        tableSlot = -1;
        RebuildFromDictionary(table, "Order1");
        Commit();
    }

    // This cleanup runs on every path: the query first, then a dictionary opened here, then a
    // table slot still held.
    if (querySlot >= 0)
        CloseView(querySlot);
    if (dictionaryOpenedHere)
        CloseView(dictionarySlot);
    if (tableSlot >= 0)
        CloseView(tableSlot);
    return result;
}

// Adds the column to the stored table itself, so that the next commit keeps
// it with its values; a column added to a stored view alone would be dropped
// by the commit.
int CCruiseDatabase::AddStoredColumn(int slot, const CString& name, char type)
{
    // A working copy has no stored layout, so the property is added to the view directly.
    if (m_bWorkingCopy[slot]) {
        m_Views[slot].AddProperty(c4_Property(type, (const char*)name));
    } else {
        CString layout;
        GetViewStructure(&layout, slot, 0);
        CString column;
        column.Format("%s:%c", (const char*)name, type);
        // The column goes before the closing bracket. For example, "Tree[A:S,B:I]" becomes
        // "Tree[A:S,B:I,C:F]", and "Tree[]" becomes "Tree[C:F]" with no comma.
        layout.Insert(layout.GetLength() - 1, (m_Views[slot].NumProperties() > 0 ? "," : "") + column);
        m_Views[slot] = m_pStorage->GetAs(layout);
    }
    // Returns the new column's index, or the negative result of FindColumn when it did not appear.
    return FindColumn(slot, name);
}

// Copies a column in its own type, so that numbers keep every digit; the
// properties are made once, not for every row.
void CCruiseDatabase::CopyColumn(int slot, int fromCol, int toCol)
{
    c4_View& view = m_Views[slot];
    const char* from = PropertyOf(slot, fromCol).Name();
    const char* to = PropertyOf(slot, toCol).Name();
    switch (PropertyOf(slot, fromCol).Type()) {
    case 'I':
        CopyCells<c4_IntProp>(view, from, to);
        break;
    case 'L':
        CopyCells<c4_LongProp>(view, from, to);
        break;
    case 'F':
        CopyCells<c4_FloatProp>(view, from, to);
        break;
    case 'D':
        CopyCells<c4_DoubleProp>(view, from, to);
        break;
    case 'S':
        CopyCells<c4_StringProp>(view, from, to);
        break;
    // Any other type is copied through its text form, cell by cell.
    default: {
        CString text;
        for (int row = 0; row < view.GetSize(); ++row) {
            GetString(slot, row, fromCol, &text);
            SetString(slot, row, toCol, text);
        }
    }
    }
}

// Reads each cell as text and writes it back, one column at a time over every row. A slot opened
// here is closed again. Returns the slot, or the negative result of opening it.
int CCruiseDatabase::RewriteAllCells(CString viewName)
{
    int slot = -1;
    bool openedHere = false;
    if (!FindView(viewName, &slot)) {
        slot = OpenAView(viewName, s_nOpenMode);
        openedHere = true;
    }
    if (slot >= 0) {
        CString text;
        for (int col = 0; col < m_Views[slot].NumProperties(); ++col) {
            for (int row = 0; row < m_Views[slot].GetSize(); ++row) {
                GetString(slot, row, col, &text);
                SetString(slot, row, col, text);
            }
        }
    }
    if (openedHere)
        CloseViewByName(viewName);
    return slot;
}

// With namesOnly set, the result is "A,B,C". Otherwise it is the slot's name with typed columns,
// as in "Tree[A:S,B:I]", which is the form AddStoredColumn extends and GetAs takes. Always returns
// 0.
int CCruiseDatabase::GetViewStructure(CString* layout, int slot, char namesOnly)
{
    const c4_View& view = m_Views[slot];
    CString text = namesOnly ? "" : CString(m_pszSlotName[slot]) + "[";
    for (int i = 0; i < view.NumProperties(); ++i) {
        if (i > 0)
            text += ",";
        text += view.NthProperty(i).Name();
        if (!namesOnly) {
            text += ":";
            text += view.NthProperty(i).Type();
        }
    }
    if (!namesOnly)
        text += "]";
    *layout = text;
    return 0;
}
