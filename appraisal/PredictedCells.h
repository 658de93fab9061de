#pragma once
// The numbers of the StumpPredict cells that the pages sum and average, and
// the stump groups the pages visit, made once a report run for every page.
// A column's numbers are read from the view's text on first use, as
// ReadCellNumber reads a cell (by ReadFixedCell), by a scan that leaves the text
// where the storage keeps it (after the prediction's commit: in the file).
// Each column is one array (float; double for the volumes, which pages sum),
// so the pages need not read the column texts at all, and only the columns
// a page uses are in memory for it. The arrays hold the cells in the order
// of the stump groups when these were made before any column was read (the
// pages' case): a page that visits a group's rows then reads its cells one
// after another instead of all over every array.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "casefile/PredictColumns.h"
#include "mk4.h"
#include "appraisal/StumpGroups.h"

// The columns (Column, from StumpDiam to MinDbh) are the case file's
// numeric StumpPredict columns.
class CPredictedCells : public PredictColumns {
public:
    // The cells of the first nRows rows of a view, read from its text as
    // they are used.
    void Read(const c4_View& view, int nRows);
    // Whether these are the cells of the view as it is now sized.
    bool Describes(const c4_View& view) const;
    // Lets go of these columns' numbers (not the groups): a column is read
    // again when next used.
    void Release(std::initializer_list<Column> columns);

    int Rows() const { return m_nRows; }
    // 0 for an empty cell or a column the view lacks, as a page reads them.
    float Value(Column column, int row) const
    {
        if (IsVolume(column))
            return static_cast<float>(Volume(column - kFirstVolume, row));
        const float* values = m_values[column].get();
        return values ? values[Place(row)] : Unread(column, row);
    }
    // A volume cell in double precision: a page's sums of many cells then
    // keep every digit of the cells' decimals, and a total is the sum of
    // its printed lines.
    double Volume(int nVolume, int row) const
    {
        const Column column = static_cast<Column>(kFirstVolume + nVolume);
        const double* values = m_volumes[column].get();
        return values ? values[Place(row)] : UnreadVolume(column, row);
    }
    bool HasDbh(int row) const { return (m_hasDbh ? m_hasDbh.get() : ReadDbh())[Place(row)] != 0; }

    // The product and species groups of GroupStumpsAndSpecies, made
    // together on first use from the view these cells are of.
    const std::vector<CStumpGroup>& SpeciesProductGroups() { return Groups().products; }
    const std::vector<std::vector<int>>& SpeciesGroups() { return Groups().species; }

private:
    void Clear(int nRows);
    void ReleaseColumn(int column);
    static bool IsVolume(Column column) { return column >= kFirstVolume && column < kFirstVolume + kVolumes; }
    // Where a row's cells are in the arrays.
    int Place(int row) const { return m_places.empty() ? row : m_places[static_cast<size_t>(row)]; }
    // Value of a column not read yet: reads it, if the view has it.
    float Unread(Column column, int row) const;
    double UnreadVolume(Column column, int row) const;
    // Reads the column's text into its array (volumes: m_volumes).
    void ReadColumn(Column column) const;
    const uint8_t* ReadDbh() const;

    c4_View m_view;  // held, so that Describes never mistakes another view for it
    int m_nRows = 0;
    bool m_present[kColumns] = {};  // whether the view has the column
    // The columns read so far (null: not read), the volumes in double.
    // Arrays without a first fill: the scan sets every row.
    mutable std::unique_ptr<float[]> m_values[kColumns];
    mutable std::unique_ptr<double[]> m_volumes[kColumns];
    mutable std::unique_ptr<uint8_t[]> m_hasDbh;  // whether the Dbhob cell holds text
    std::vector<int> m_places;                    // per row, its place in the arrays; none: the row's own
    const CStumpGroups& Groups();
    bool m_bGrouped = false;
    CStumpGroups m_groups;
};
