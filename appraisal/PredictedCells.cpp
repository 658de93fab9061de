#include "appraisal/PredictedCells.h"

#include <algorithm>
#include <cstring>

#include "casefile/CellNumber.h"

namespace {

// Reads a column's cells into `at` (and, with kHasText, whether each cell
// holds text into `hasText`). Only this column's text is in memory while it is read. The
// scan visits the rows in order; those it does not reach (a file that no
// longer holds the column) are 0, as an empty cell.
template <typename T, T (*Read)(const char*), bool kHasText = false>
void ScanColumn(const c4_View& view, const char* pszName, int nRows, T* at, uint8_t* hasText)
{
    int nVisited = 0;
    view.ScanText(c4_StringProp(pszName), [=, &nVisited](int row, const char* pszText) {
        if (row < nRows) {
            at[row] = Read(pszText);
            if constexpr (kHasText)
                hasText[row] = *pszText != '\0';
            nVisited = row + 1;
        }
    });
    std::fill(at + nVisited, at + nRows, T(0));
    if constexpr (kHasText)
        std::fill(hasText + nVisited, hasText + nRows, uint8_t{0});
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
    m_bProductGroups = m_bSpeciesGroups = false;
    m_productGroups = std::vector<CStumpGroup>();
    m_speciesGroups = std::vector<std::vector<int>>();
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
    return m_values[column][row];
}

double CPredictedCells::UnreadVolume(Column column, int row) const
{
    if (!m_present[column])
        return 0.0;
    ReadColumn(column);
    return m_volumes[column][row];
}

void CPredictedCells::ReadColumn(Column column) const
{
    const int nRows = m_nRows;
    const char* pszName = kPredictColumnNames[column];
    if (IsVolume(column)) {
        m_volumes[column].reset(new double[nRows]);
        ScanColumn<double, ReadCellDouble>(m_view, pszName, nRows, m_volumes[column].get(), nullptr);
    } else if (column == Dbhob) {
        // Whether a stump has a DBH comes with it, from the same text.
        m_values[column].reset(new float[nRows]);
        m_hasDbh.reset(new uint8_t[nRows]);
        ScanColumn<float, ReadCellNumber, true>(m_view, pszName, nRows, m_values[column].get(), m_hasDbh.get());
    } else {
        m_values[column].reset(new float[nRows]);
        ScanColumn<float, ReadCellNumber>(m_view, pszName, nRows, m_values[column].get(), nullptr);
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

const std::vector<CStumpGroup>& CPredictedCells::SpeciesProductGroups()
{
    if (!m_bProductGroups) {
        m_productGroups = GroupStumps(m_view);
        m_bProductGroups = true;
    }
    return m_productGroups;
}

const std::vector<std::vector<int>>& CPredictedCells::SpeciesGroups()
{
    if (!m_bSpeciesGroups) {
        m_speciesGroups = SpeciesGroupsOf(m_view, SpeciesProductGroups());
        m_bSpeciesGroups = true;
    }
    return m_speciesGroups;
}
