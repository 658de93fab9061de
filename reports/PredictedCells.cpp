/*
 * Holds the numeric cells of the StumpPredict view as one float array per present column, filled
 * either by the prediction through Start, Set or SetValue and then Finish, or from a view's text
 * through Read. Start calls Clear, which drops the previous run's numbers, column pointers and
 * cached groups. The species-product and species groups are built from the held view on first
 * request and kept until the next Clear.
 */
#include "reports/PredictedCells.h"

#include <algorithm>
#include <cstring>

#include "casefile/CellNumber.h"

namespace {

// Indexed by Column, so this order must match the enum; ColumnNamed and Read map names to columns
// by position.
const char* const kColumnNames[CPredictedCells::kColumns] = {
    "StumpDiam", "Count", "Dbhob",  "Totht",      "MerchHt",    "TotCuft",    "GrsCuft",    "NetCuft", "GrsBdft",
    "NetBdft",   "Cords", "NlogsP", "GrsTwdCuft", "NetTwdCuft", "GrsTwdBdft", "NetTwdBdft", "NlogsS",  "MinDbh",
};

}  // namespace

int CPredictedCells::ColumnNamed(const char* pszName)
{
    for (int c = 0; c < kColumns; ++c) {
        if (std::strcmp(kColumnNames[c], pszName) == 0)
            return c;
    }
    return -1;
}

void CPredictedCells::Clear(int nRows)
{
    // Assigning fresh containers releases the previous run's storage, not just its contents.
    m_view = c4_View();
    m_nRows = nRows;
    m_values = std::vector<float>();
    for (float*& column : m_columns)
        column = nullptr;
    m_hasDbh.assign(nRows, 0);
    m_bProductGroups = m_bSpeciesGroups = false;
    m_productGroups = std::vector<CStumpGroup>();
    m_speciesGroups = std::vector<std::vector<int>>();
}

void CPredictedCells::Start(int nRows, const bool* present)
{
    Clear(nRows);
    const int nPresent = static_cast<int>(std::count(present, present + kColumns, true));
    // One block holds every present column: with 3 present columns and 100 rows, the slices start
    // at 0, 100 and 200, and absent columns stay nullptr so Value reads them as 0.
    m_values.assign(static_cast<size_t>(nPresent) * nRows, 0.0f);
    float* at = m_values.data();
    for (int c = 0; c < kColumns; ++c) {
        if (present[c]) {
            m_columns[c] = at;
            at += nRows;
        }
    }
}

void CPredictedCells::Set(Column column, int row, const char* pszText)
{
    // The column must have been marked present in Start, or its pointer is null.
    m_columns[column][row] = ReadCellNumber(pszText);
    // An empty Dbhob text stores its number but marks the row as having no DBH.
    if (column == Dbhob)
        m_hasDbh[row] = *pszText != '\0';
}

void CPredictedCells::Finish(const c4_View& view)
{
    m_view = view;
}

void CPredictedCells::Read(const c4_View& view, int nRows)
{
    bool present[kColumns];
    for (int c = 0; c < kColumns; ++c)
        present[c] = view.FindPropIndexByName(kColumnNames[c]) >= 0;
    Start(nRows, present);
    // Column by column, each read in the view's order, as the storage reads fastest.
    for (int c = 0; c < kColumns; ++c) {
        if (!present[c])
            continue;
        const c4_StringProp prop(kColumnNames[c]);
        for (int r = 0; r < nRows; ++r)
            Set(static_cast<Column>(c), r, prop(view[r]));
    }
    m_view = view;
}

bool CPredictedCells::Describes(const c4_View& view) const
{
    // A view that has grown or shrunk since these cells were made no longer matches.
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
        // Built from the product groups, so asking for species groups also builds and keeps those.
        m_speciesGroups = SpeciesGroupsOf(m_view, SpeciesProductGroups());
        m_bSpeciesGroups = true;
    }
    return m_speciesGroups;
}
