#include "appraisal/PredictedCells.h"

#include <cstring>

#include "casefile/CellNumber.h"

void CPredictedCells::Clear(int nRows)
{
    m_view = c4_View();
    m_nRows = nRows;
    for (bool& present : m_present)
        present = false;
    ReleaseNumbers();
    m_bProductGroups = m_bSpeciesGroups = false;
    m_productGroups = std::vector<CStumpGroup>();
    m_speciesGroups = std::vector<std::vector<int>>();
}

void CPredictedCells::ReleaseNumbers()
{
    for (int c = 0; c < kColumns; ++c) {
        m_values[c] = std::vector<float>();
        m_columns[c] = nullptr;
        m_volumes[c] = std::vector<double>();
        m_volumeColumns[c] = nullptr;
    }
    m_hasDbh = std::vector<uint8_t>();
    m_pHasDbh = nullptr;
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
    // Only this column's text is in memory while it is read.
    const c4_StringProp prop(kPredictColumnNames[column]);
    if (IsVolume(column)) {
        std::vector<double>& values = m_volumes[column];
        values.assign(m_nRows, 0.0);
        double* at = values.data();
        m_view.ScanText(prop, [at, nRows](int row, const char* pszText) {
            if (row < nRows)
                at[row] = ReadCellDouble(pszText);
        });
        m_volumeColumns[column] = at;
        return;
    }
    std::vector<float>& values = m_values[column];
    values.assign(m_nRows, 0.0f);
    float* at = values.data();
    if (column == Dbhob) {
        // Whether a stump has a DBH comes with it, from the same text.
        m_hasDbh.assign(m_nRows, 0);
        uint8_t* hasDbh = m_hasDbh.data();
        m_view.ScanText(prop, [at, hasDbh, nRows](int row, const char* pszText) {
            if (row < nRows) {
                at[row] = ReadCellNumber(pszText);
                hasDbh[row] = *pszText != '\0';
            }
        });
        m_pHasDbh = hasDbh;
    } else {
        m_view.ScanText(prop, [at, nRows](int row, const char* pszText) {
            if (row < nRows)
                at[row] = ReadCellNumber(pszText);
        });
    }
    m_columns[column] = at;
}

const uint8_t* CPredictedCells::ReadDbh() const
{
    if (m_present[Dbhob]) {
        ReadColumn(Dbhob);
    } else {
        m_hasDbh.assign(m_nRows, 0);
        m_pHasDbh = m_hasDbh.data();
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
