// CCruiseDatabase: derived views made by query, and working copies.
#include "updater/CruiseDatabase.h"
#include "updater/UpdaterCodes.h"

// Opens the base table if no slot holds it. It then derives a view of the rows that match every
// "Name=value" pair of criteria, sorted on sortColumns and reduced to projectColumns. Returns the
// derived slot, or the negative code from opening or reserving a slot.
int CCruiseDatabase::SelectView(CString table, CString projectColumns, CString criteria, CString sortColumns,
                                CString resultName)
{
    int base = FindViewIndex(table);
    if (base < 0)
        base = OpenAView(table, s_nOpenMode);
    if (base < 0)
        return base;

    c4_View projection;
    if (!projectColumns.IsEmpty())
        BuildPropertyList(&projection, &m_Views[base], &projectColumns);

    // The criteria become one row of a view of their own, each value
    // converted to its column's type.
    int criteriaSlot = -1;
    if (!criteria.IsEmpty()) {
        criteriaSlot = ReserveSlot("SelCrit");
        if (criteriaSlot < 0)
            return kDatabaseFailed;
        CString rest = criteria;
        CString name;
        CString value;
        bool first = true;
        while (!rest.IsEmpty()) {
            // For example, "TableName=Tree,ColumnName=DBH" yields the pairs TableName/Tree and
            // then ColumnName/DBH.
            NextToken(rest, name, "=");
            const int baseCol = m_Views[base].FindPropIndexByName(name);
            // A column the base view lacks matches like an empty text, as the
            // storage compares missing properties with their default.
            const c4_Property prop = baseCol >= 0 ? m_Views[base].NthProperty(baseCol)
                                                  : c4_Property('S', (const char*)name);
            int col = 0;
            if (first) {
                // The first pair creates the view and its single row. Each later pair adds a
                // column, and col is the index that AddProperty gives it.
                m_Views[criteriaSlot] = c4_View(prop);
                AddRow(criteriaSlot, -1);
                first = false;
            } else {
                col = m_Views[criteriaSlot].AddProperty(prop);
            }
            NextToken(rest, value, ",");
            SetString(criteriaSlot, 0, col, value);
        }
    }

    c4_View sortOrder;
    if (!sortColumns.IsEmpty())
        BuildPropertyList(&sortOrder, &m_Views[base], &sortColumns);

    // Without a result name, a table named Tree gives "DTree".
    const CString name = resultName.IsEmpty() ? "D" + table : resultName;
    const int derived = AddDerivedSlot(name, table);
    if (derived >= 0) {
        c4_View view = m_Views[base];
        // Selection and sorting use the base view's columns, and projection comes last. This means
        // sort columns need not be among the projected ones.
        if (criteriaSlot >= 0)
            view = view.Select(m_Views[criteriaSlot][0]);
        if (!sortColumns.IsEmpty())
            view = view.SortOn(sortOrder);
        if (!projectColumns.IsEmpty())
            view = view.Project(projection);
        m_Views[derived] = view;
    }
    // The criteria slot is closed whether or not the derived slot could be made.
    if (criteriaSlot >= 0)
        CloseView(criteriaSlot);
    return derived;
}

// Records the slot of the parent view, or a negative index when the parent is not open. A parent
// of 0 or more marks the slot as derived: RenameColumn refuses such a slot, and FreeRules frees no
// rule arrays for it.
int CCruiseDatabase::AddDerivedSlot(const char* name, const char* parentName)
{
    const int slot = ReserveSlot(name);
    if (slot >= 0)
        m_nParentSlot[slot] = FindViewIndex(parentName);
    return slot;
}

int CCruiseDatabase::FreeRules(int slot)
{
    if (slot < 0)
        return kDatabaseFailed;
    // Only slots without a parent free their rule texts and arrays. For a derived slot, only the
    // flag is cleared. A parentless slot with no rules returns kDatabaseFailed.
    if (m_nParentSlot[slot] < 0) {
        if (m_pRules[slot] == nullptr)
            return kDatabaseFailed;
        for (int i = 0; i < m_nRuleCount[slot]; ++i)
            delete[] m_pRules[slot][i].text;
        delete[] m_pRules[slot];
        m_pRules[slot] = nullptr;
        m_nRuleCount[slot] = 0;
    }
    m_bHasRules[slot] = 0;
    return 0;
}

int CCruiseDatabase::MakeWorkingCopy(CString name, int slot)
{
    const int temp = ReserveSlot("Temp");
    if (temp < 0)
        return kDatabaseFailed;
    m_Views[temp] = m_pStorage->View(name);
    // Clone gives an empty view of the same structure that is not attached to the storage.
    // InsertAt then copies every stored row into it.
    m_Views[slot] = m_Views[temp].Clone();
    m_Views[slot].InsertAt(0, m_Views[temp]);
    CloseView(temp);
    return slot;
}

// Replaces every row of the named stored view with the slot's rows. When no storage was open, one
// is created, committed and deleted again. Otherwise the caller must commit.
int CCruiseDatabase::WriteBackWorkingCopy(CString name, int slot)
{
    bool createdHere = false;
    if (m_pStorage == nullptr) {
        CreateStorage();
        createdHere = true;
    }
    int result = -1;
    const int temp = ReserveSlot("Temp");
    if (temp >= 0) {
        m_Views[temp] = m_pStorage->View(name);
        m_Views[temp].SetSize(0);
        m_Views[temp].InsertAt(0, m_Views[slot]);
        CloseView(temp);
        result = slot;
    }
    if (createdHere) {
        m_pStorage->Commit(false);
        delete m_pStorage;
        m_pStorage = nullptr;
    }
    return result;
}

// Adds the properties of the names that the source view has. The count also includes unknown
// names, so "A,Zz" with only A present adds one property and returns 2.
int CCruiseDatabase::BuildPropertyList(c4_View* properties, c4_View* source, CString* names)
{
    CString rest = *names;
    CString name;
    int count = 0;
    while (!rest.IsEmpty()) {
        NextToken(rest, name, ",");
        ++count;
        const int col = source->FindPropIndexByName(name);
        if (col >= 0)
            properties->AddProperty(source->NthProperty(col));
    }
    return count;
}
