// CCruiseDatabase: typed cell access by slot, row and column, and new rows.
#include "updater/CruiseDatabase.h"
#include "updater/UpdaterCodes.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The five column types the cell methods read and write. Any other type makes them fail.
bool IsKnownType(char type)
{
    return type == 'D' || type == 'F' || type == 'I' || type == 'L' || type == 'S';
}

// Rounds half up, then truncates toward zero: 2.5 gives 3, -2.5 gives -2.
int RoundedInt(double value)
{
    return static_cast<int>(value + 0.5);
}

}  // namespace

c4_Property CCruiseDatabase::PropertyOf(int slot, int col) const
{
    return m_Views[slot].NthProperty(col);
}

// Only the output that matches the column type is written, and the other outputs keep their
// values. For an unknown type, *type is still set before the method returns kCellFailed.
int CCruiseDatabase::GetValue(int slot, int row, int col, char* type, CString* text, long* whole, double* real)
{
    const c4_Property prop = PropertyOf(slot, col);
    const c4_RowRef cell = m_Views[slot][row];
    *type = prop.Type();
    switch (prop.Type()) {
    case 'D':
        *real = c4_DoubleProp(prop.Name())(cell);
        return 0;
    case 'F':
        *real = c4_FloatProp(prop.Name())(cell);
        return 0;
    case 'I':
        *whole = c4_IntProp(prop.Name())(cell);
        return 0;
    case 'L':
        *whole = static_cast<long>(static_cast<t4_i64>(c4_LongProp(prop.Name())(cell)));
        return 0;
    case 'S':
        *text = (const char*)c4_StringProp(prop.Name())(cell);
        return 0;
    default:
        return kCellFailed;
    }
}

// The result goes through GetLong's conversions, then is narrowed to int.
int CCruiseDatabase::GetInt(int slot, int row, int col, int* value)
{
    long whole = 0;
    if (GetLong(slot, row, col, &whole) != kCellOk) {
        *value = 0;
        return kCellFailed;
    }
    *value = static_cast<int>(whole);
    return 0;
}

int CCruiseDatabase::GetLong(int slot, int row, int col, long* value)
{
    char type = 0;
    CString text;
    long whole = 0;
    double real = 0;
    if (GetValue(slot, row, col, &type, &text, &whole, &real) != kCellOk) {
        *value = 0;
        return kCellFailed;
    }
    if (type == 'D' || type == 'F')
        *value = RoundedInt(real);
    else if (type == 'S')
        *value = std::atol(text);
    else
        *value = whole;
    return 0;
}

int CCruiseDatabase::GetString(int slot, int row, int col, CString* text)
{
    char type = 0;
    CString value;
    long whole = 0;
    double real = 0;
    if (GetValue(slot, row, col, &type, &value, &whole, &real) != kCellOk)
        return kCellFailed;
    switch (type) {
    case 'D':
        text->Format("%.15g", real);
        break;
    case 'F':
        text->Format("%g", real);
        break;
    case 'S':
        *text = value;
        break;
    default:
        text->Format("%ld", whole);
        break;
    }
    return 0;
}

int CCruiseDatabase::SetTypedValue(int slot, int row, int col, char sourceType, CString text, int i, long l, float f,
                                   double d)
{
    const int parent = m_nParentSlot[slot];
    if (parent < 0)
        return StoreValue(slot, row, col, sourceType, text, i, l, f, d);
    // A derived view does not take writes itself: store into the row of the
    // view it was derived from, in the column of the same name.
    const int parentRow = m_Views[parent].GetIndexOf(m_Views[slot][row]);
    const int parentCol = m_Views[parent].FindPropIndexByName(PropertyOf(slot, col).Name());
    if (parentRow < 0 || parentCol < 0)
        return kCellFailed;
    return StoreValue(parent, parentRow, parentCol, sourceType, text, i, l, f, d);
}

int CCruiseDatabase::SetString(int slot, int row, int col, CString text)
{
    return SetTypedValue(slot, row, col, 'S', text, 0, 0, 0, 0);
}

int CCruiseDatabase::SetLong(int slot, int row, int col, long value)
{
    return SetTypedValue(slot, row, col, 'L', "", 0, value, 0, 0);
}

// The source value is first turned into a real, a whole number and text, and then the form that
// matches the column type is stored. For example, a 'D' source of 2.5 stores 3 in an 'I' column
// and "2.5" in an 'S' column.
int CCruiseDatabase::StoreValue(int slot, int row, int col, char sourceType, CString text, int i, long l, float f,
                                double d)
{
    const c4_Property prop = PropertyOf(slot, col);
    const char columnType = prop.Type();
    if (!IsKnownType(columnType))
        return kCellFailed;
    // An unknown column type and an unknown source type return different codes.
    if (!IsKnownType(sourceType))
        return kCellBadSourceType;

    // The value in the forms the columns take.
    double real = 0;
    long whole = 0;
    char buffer[21];
    CString asText;
    switch (sourceType) {
    case 'D':
        real = d;
        whole = RoundedInt(d);
        std::snprintf(buffer, sizeof buffer, "%g", d);
        asText = buffer;
        break;
    case 'F':
        real = f;
        whole = RoundedInt(f);
        std::snprintf(buffer, sizeof buffer, "%g", f);
        asText = buffer;
        break;
    case 'I':
        real = i;
        whole = i;
        std::snprintf(buffer, sizeof buffer, "%d", i);
        asText = buffer;
        break;
    case 'L':
        real = l;
        whole = l;
        std::snprintf(buffer, sizeof buffer, "%ld", l);
        asText = buffer;
        break;
    default:
        real = std::strtod(text, nullptr);
        // Text going into an 'I' column is parsed with atoi, and text for any other column with
        // atol.
        whole = columnType == 'I' ? std::atoi(text) : std::atol(text);
        asText = text;
        break;
    }

    const c4_RowRef cell = m_Views[slot][row];
    switch (columnType) {
    case 'D':
        c4_DoubleProp(prop.Name())(cell) = real;
        break;
    case 'F':
        c4_FloatProp(prop.Name())(cell) = static_cast<float>(real);
        break;
    case 'I':
        c4_IntProp(prop.Name())(cell) = static_cast<t4_i32>(whole);
        break;
    case 'L':
        c4_LongProp(prop.Name())(cell) = static_cast<t4_i64>(whole);
        break;
    default:
        c4_StringProp(prop.Name())(cell) = (const char*)asText;
        break;
    }
    return 0;
}

// The source row is afterRow, or the last row when afterRow is negative. On an empty view the
// source row is -1, so the copy and increment rules are skipped. For a derived view, the source
// row is mapped to the parent and the new row is added to the parent.
int CCruiseDatabase::AddRow(int slot, int afterRow)
{
    int sourceRow = afterRow >= 0 ? afterRow : m_Views[slot].GetSize() - 1;
    int target = slot;
    const int parent = m_nParentSlot[slot];
    if (parent >= 0) {
        target = parent;
        if (sourceRow >= 0)
            sourceRow = m_Views[parent].GetIndexOf(m_Views[slot][sourceRow]);
    }
    // Only a non-derived view inserts after afterRow, for example afterRow 2 inserts at 3. A
    // derived view, or a negative afterRow, appends at the end.
    const int position = (afterRow >= 0 && parent < 0) ? afterRow + 1 : m_Views[target].GetSize();
    m_Views[target].InsertAt(position, c4_Row(), 1);

    if (!m_bHasRules[target] || m_pRules[target] == nullptr)
        return position;
    // Rules are indexed by column. 'C' copies the source row's value, and 'V' stores the rule's
    // text. 'I' adds the rule's number, or 1 when the text is empty, so a source value of 7 with
    // rule "5" gives 12.
    for (int col = 0; col < m_nRuleCount[target]; ++col) {
        const DefaultRule& rule = m_pRules[target][col];
        if (rule.kind == 'C' && sourceRow >= 0) {
            CString value;
            GetString(target, sourceRow, col, &value);
            SetString(target, position, col, value);
        } else if (rule.kind == 'I' && sourceRow >= 0) {
            long value = 0;
            GetLong(target, sourceRow, col, &value);
            const long step = (rule.text == nullptr || rule.text[0] == '\0') ? 1 : std::atol(rule.text);
            SetLong(target, position, col, value + step);
        } else if (rule.kind == 'V' && rule.text != nullptr) {
            SetString(target, position, col, rule.text);
        }
    }
    return position;
}

int CCruiseDatabase::FindColumn(int slot, CString name)
{
    // Returns -1 when the view has no column of that name.
    return m_Views[slot].FindPropIndexByName(name);
}
