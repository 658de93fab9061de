#include "appraisal/PredictedCells.h"

#include <algorithm>
#include <cstring>

#include "casefile/CellNumber.h"

namespace {

// Hands `store` each of the first nRows cells of a column, in row order,
// with the row's place in the arrays. Only this column's text is in memory
// while it is read; rows the scan does not reach (a file that no longer
// holds the column) are empty cells.
template <typename Store>
void ScanColumn(const c4_View& view, const char* pszName, int nRows, const std::vector<int>& places, Store store)
{
    const int* place = places.empty() ? nullptr : places.data();
    int nVisited = 0;
    view.ScanText(c4_StringProp(pszName), [&](int row, const char* pszText) {
        if (row < nRows) {
            store(place ? place[row] : row, pszText);
            nVisited = row + 1;
        }
    });
    for (int row = nVisited; row < nRows; ++row)
        store(place ? place[row] : row, "");
}

float ReadFixedCellNumber(const char* pszText)
{
    return static_cast<float>(ReadFixedCell(pszText));  // ReadCellNumber's rounding of ReadCellDouble
}

}  // namespace

void CPredictedCells::Clear(int nRows)
{
    m_view = c4_View();
    m_nRows = nRows;
    for (int c = 0; c < kColumns; ++c) {
        m_present[c] = false;
        ReleaseColumn(c);
    }
    m_bGrouped = false;
    m_groups = CStumpGroups();
    m_places.clear();
}

void CPredictedCells::Release(std::initializer_list<Column> columns)
{
    for (Column column : columns)
        ReleaseColumn(column);
}

void CPredictedCells::ReleaseColumn(int column)
{
    m_values[column].reset();
    m_volumes[column].reset();
    if (column == Dbhob)
        m_hasDbh.reset();
}

void CPredictedCells::Read(const c4_View& view, int nRows)
{
    Clear(nRows);
    for (int c = 0; c < kColumns; ++c)
        m_present[c] = view.FindPropIndexByName(kPredictColumnNames[c]) >= 0;
    m_view = view;
}

float CPredictedCells::Unread(Column column, int row) const
{
    if (!m_present[column])
        return 0.0f;
    ReadColumn(column);
    return m_values[column][Place(row)];
}

double CPredictedCells::UnreadVolume(Column column, int row) const
{
    if (!m_present[column])
        return 0.0;
    ReadColumn(column);
    return m_volumes[column][Place(row)];
}

void CPredictedCells::ReadColumn(Column column) const
{
    const int nRows = m_nRows;
    const char* pszName = kPredictColumnNames[column];
    if (IsVolume(column)) {
        m_volumes[column].reset(new double[nRows]);
        double* volumes = m_volumes[column].get();
        ScanColumn(m_view, pszName, nRows, m_places,
                   [volumes](int at, const char* pszText) { volumes[at] = ReadFixedCell(pszText); });
        return;
    }
    m_values[column].reset(new float[nRows]);
    float* values = m_values[column].get();
    if (column == Dbhob) {
        // Whether a stump has a DBH comes with it, from the same text.
        m_hasDbh.reset(new uint8_t[nRows]);
        uint8_t* hasDbh = m_hasDbh.get();
        ScanColumn(m_view, pszName, nRows, m_places, [values, hasDbh](int at, const char* pszText) {
            values[at] = ReadFixedCellNumber(pszText);
            hasDbh[at] = *pszText != '\0';
        });
    } else {
        ScanColumn(m_view, pszName, nRows, m_places,
                   [values](int at, const char* pszText) { values[at] = ReadFixedCellNumber(pszText); });
    }
}

const uint8_t* CPredictedCells::ReadDbh() const
{
    if (m_present[Dbhob]) {
        ReadColumn(Dbhob);
    } else {
        m_hasDbh.reset(new uint8_t[m_nRows]());
    }
    return m_hasDbh.get();
}

bool CPredictedCells::Describes(const c4_View& view) const
{
    return m_view.IsSameAs(view) && m_nRows == view.GetSize();
}

const CStumpGroups& CPredictedCells::Groups()
{
    if (m_bGrouped)
        return m_groups;
    m_groups = GroupStumpsAndSpecies(m_view);
    m_bGrouped = true;
    // Before any column is read, the cells can still take the groups' order.
    bool bAnyRead = m_hasDbh != nullptr;
    for (int c = 0; c < kColumns; ++c)
        bAnyRead = bAnyRead || m_values[c] || m_volumes[c];
    size_t nGrouped = 0;
    for (const CStumpGroup& group : m_groups.products)
        nGrouped += group.rows.size();
    if (!bAnyRead && nGrouped == static_cast<size_t>(m_nRows)) {  // the groups hold every row once
        m_places.assign(nGrouped, 0);
        int place = 0;
        for (const CStumpGroup& group : m_groups.products)
            for (int row : group.rows)
                m_places[static_cast<size_t>(row)] = place++;
    }
    return m_groups;
}
