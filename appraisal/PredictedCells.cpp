#include "appraisal/PredictedCells.h"

#include <algorithm>
#include <cstring>

#include "casefile/CellNumber.h"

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
    m_columns[column] = nullptr;
    m_volumes[column].reset();
    m_volumeColumns[column] = nullptr;
    if (column == Dbhob) {
        m_hasDbh.reset();
        m_pHasDbh = nullptr;
    }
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
    return m_columns[column][row];
}

double CPredictedCells::UnreadVolume(Column column, int row) const
{
    if (!m_present[column])
        return 0.0;
    ReadColumn(column);
    return m_volumeColumns[column][row];
}

void CPredictedCells::ReadColumn(Column column) const
{
    const int nRows = m_nRows;
    // Only this column's text is in memory while it is read. The scan
    // visits the rows in order; those it does not reach (a file that no
    // longer holds the column) are 0, as an empty cell.
    const c4_StringProp prop(kPredictColumnNames[column]);
    int nVisited = 0;
    if (IsVolume(column)) {
        m_volumes[column].reset(new double[nRows]);
        double* at = m_volumes[column].get();
        m_view.ScanText(prop, [at, nRows, &nVisited](int row, const char* pszText) {
            if (row < nRows) {
                at[row] = ReadCellDouble(pszText);
                nVisited = row + 1;
            }
        });
        std::fill(at + nVisited, at + nRows, 0.0);
        m_volumeColumns[column] = at;
        return;
    }
    m_values[column].reset(new float[nRows]);
    float* at = m_values[column].get();
    if (column == Dbhob) {
        // Whether a stump has a DBH comes with it, from the same text.
        m_hasDbh.reset(new uint8_t[nRows]);
        uint8_t* hasDbh = m_hasDbh.get();
        m_view.ScanText(prop, [at, hasDbh, nRows, &nVisited](int row, const char* pszText) {
            if (row < nRows) {
                at[row] = ReadCellNumber(pszText);
                hasDbh[row] = *pszText != '\0';
                nVisited = row + 1;
            }
        });
        std::fill(hasDbh + nVisited, hasDbh + nRows, uint8_t{0});
        m_pHasDbh = hasDbh;
    } else {
        m_view.ScanText(prop, [at, nRows, &nVisited](int row, const char* pszText) {
            if (row < nRows) {
                at[row] = ReadCellNumber(pszText);
                nVisited = row + 1;
            }
        });
    }
    std::fill(at + nVisited, at + nRows, 0.0f);
    m_columns[column] = at;
}

const uint8_t* CPredictedCells::ReadDbh() const
{
    if (m_present[Dbhob]) {
        ReadColumn(Dbhob);
    } else {
        m_hasDbh.reset(new uint8_t[m_nRows]());
        m_pHasDbh = m_hasDbh.get();
    }
    return m_pHasDbh;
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
