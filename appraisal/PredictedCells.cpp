#include "appraisal/PredictedCells.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "casefile/CellNumber.h"

namespace {

// Hands `store` each of the first nRows cells of a column, in row order.
// Only this column's text is in memory while it is read; rows the scan
// does not reach (a file that no longer holds the column) are empty cells.
template <typename Store>
void ScanColumn(const c4_View& view, const char* pszName, int nRows, Store store)
{
    int nVisited = 0;
    view.ScanText(c4_StringProp(pszName), [&](int row, const char* pszText) {
        if (row < nRows) {
            store(row, pszText);
            nVisited = row + 1;
        }
    });
    for (int row = nVisited; row < nRows; ++row)
        store(row, "");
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
}

void CPredictedCells::Release(std::initializer_list<Column> columns)
{
    for (Column column : columns)
        ReleaseColumn(column);
}

void CPredictedCells::ReleaseColumn(int column)
{
    m_values[column].reset();
    if (IsVolume(static_cast<Column>(column))) {
        m_volumeRead[column - kFirstVolume] = false;
        if (std::find(std::begin(m_volumeRead), std::end(m_volumeRead), true) == std::end(m_volumeRead))
            m_volumes.reset();
    }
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
    return m_values[column][row];
}

double CPredictedCells::UnreadVolume(Column column, int row) const
{
    if (!m_present[column])
        return 0.0;
    ReadColumn(column);
    return Volume(column - kFirstVolume, row);
}

void CPredictedCells::ReadColumn(Column column) const
{
    const int nRows = m_nRows;
    const char* pszName = kPredictColumnNames[column];
    if (IsVolume(column)) {
        if (!m_volumes)
            m_volumes.reset(new double[VolumeSlots(nRows)]);
        const int nVolume = column - kFirstVolume;
        double* volumes = m_volumes.get();
        ScanColumn(m_view, pszName, nRows, [volumes, nVolume](int row, const char* pszText) {
            volumes[VolumeSlot(nVolume, row)] = ReadFixedCell(pszText);
        });
        m_volumeRead[nVolume] = true;
        return;
    }
    m_values[column].reset(new float[nRows]);
    float* values = m_values[column].get();
    if (column == Dbhob) {
        // Whether a stump has a DBH comes with it, from the same text.
        m_hasDbh.reset(new uint8_t[nRows]);
        uint8_t* hasDbh = m_hasDbh.get();
        ScanColumn(m_view, pszName, nRows, [values, hasDbh](int row, const char* pszText) {
            values[row] = ReadFixedCellNumber(pszText);
            hasDbh[row] = *pszText != '\0';
        });
    } else {
        ScanColumn(m_view, pszName, nRows,
                   [values](int row, const char* pszText) { values[row] = ReadFixedCellNumber(pszText); });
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
    if (!m_bGrouped) {
        m_groups = GroupStumpsAndSpecies(m_view);
        m_bGrouped = true;
    }
    return m_groups;
}
