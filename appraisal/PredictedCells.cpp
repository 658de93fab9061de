#include "appraisal/PredictedCells.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "casefile/CellNumber.h"

namespace {

// Reads a column's cells into `at`, one every `stride` (and, with
// kHasText, whether each cell holds text into `hasText`). Only this
// column's text is in memory while it is read. The scan visits the rows in
// order; those it does not reach (a file that no longer holds the column)
// are 0, as an empty cell.
template <typename T, T (*Read)(const char*), bool kHasText = false>
void ScanColumn(const c4_View& view, const char* pszName, int nRows, T* at, size_t stride, uint8_t* hasText)
{
    int nVisited = 0;
    view.ScanText(c4_StringProp(pszName), [=, &nVisited](int row, const char* pszText) {
        if (row < nRows) {
            at[static_cast<size_t>(row) * stride] = Read(pszText);
            if constexpr (kHasText)
                hasText[row] = *pszText != '\0';
            nVisited = row + 1;
        }
    });
    for (int row = nVisited; row < nRows; ++row)
        at[static_cast<size_t>(row) * stride] = T(0);
    if constexpr (kHasText)
        std::fill(hasText + nVisited, hasText + nRows, uint8_t{0});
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
            m_volumes.reset(new double[static_cast<size_t>(nRows) * kVolumes]);
        const int nVolume = column - kFirstVolume;
        ScanColumn<double, ReadFixedCell>(m_view, pszName, nRows, m_volumes.get() + nVolume, kVolumes, nullptr);
        m_volumeRead[nVolume] = true;
    } else if (column == Dbhob) {
        // Whether a stump has a DBH comes with it, from the same text.
        m_values[column].reset(new float[nRows]);
        m_hasDbh.reset(new uint8_t[nRows]);
        ScanColumn<float, ReadFixedCellNumber, true>(m_view, pszName, nRows, m_values[column].get(), 1,
                                                     m_hasDbh.get());
    } else {
        m_values[column].reset(new float[nRows]);
        ScanColumn<float, ReadFixedCellNumber>(m_view, pszName, nRows, m_values[column].get(), 1, nullptr);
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
