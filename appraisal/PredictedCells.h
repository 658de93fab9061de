#pragma once
// The numbers of the StumpPredict cells that the pages sum and average, and
// the stump groups the pages visit, made once a report run for every page.
// A column's numbers are read from the view's text on first use, with
// ReadCellNumber as a page reads a cell, by a scan that leaves the text
// where the storage keeps it (after the prediction's commit: in the file).
// Each column is one array (float), so the pages need not read the column
// texts at all, and only the columns a page uses are in memory for it; the
// volumes, which pages sum, are doubles in one block of tiles (see
// VolumeSlot), so that both the scan of one column and the pages' visits
// of a row's volumes find them near one another.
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
        return values ? values[row] : Unread(column, row);
    }
    // A volume cell in double precision: a page's sums of many cells then
    // keep every digit of the cells' decimals, and a total is the sum of
    // its printed lines.
    double Volume(int nVolume, int row) const
    {
        if (!m_volumeRead[nVolume])
            return UnreadVolume(static_cast<Column>(kFirstVolume + nVolume), row);
        return m_volumes[VolumeSlot(nVolume, row)];
    }
    bool HasDbh(int row) const { return (m_hasDbh ? m_hasDbh.get() : ReadDbh())[row] != 0; }

    // The groups of GroupStumps and of GroupRowsBy on Species, made
    // together on first use from the view these cells are of.
    const std::vector<CStumpGroup>& SpeciesProductGroups() { return Groups().products; }
    const std::vector<std::vector<int>>& SpeciesGroups() { return Groups().species; }

private:
    void Clear(int nRows);
    void ReleaseColumn(int column);
    static bool IsVolume(Column column) { return column >= kFirstVolume && column < kFirstVolume + kVolumes; }
    // The volumes of kTileRows rows are one tile, column after column:
    // a column's cells lie in runs of kTileRows, and the rows of a group,
    // which come in runs of nearby rows, find their volumes in a few tiles.
    static constexpr size_t kTileRows = 256;
    static size_t VolumeSlot(int nVolume, int row)
    {
        const size_t r = static_cast<size_t>(row);
        return (r / kTileRows * kVolumes + static_cast<size_t>(nVolume)) * kTileRows + r % kTileRows;
    }
    static size_t VolumeSlots(int nRows)
    {
        return (static_cast<size_t>(nRows) + kTileRows - 1) / kTileRows * kTileRows * kVolumes;
    }
    // Value of a column not read yet: reads it, if the view has it.
    float Unread(Column column, int row) const;
    double UnreadVolume(Column column, int row) const;
    // Reads the column's text into its array (volumes: into m_volumes).
    void ReadColumn(Column column) const;
    const uint8_t* ReadDbh() const;

    c4_View m_view;  // held, so that Describes never mistakes another view for it
    int m_nRows = 0;
    bool m_present[kColumns] = {};  // whether the view has the column
    // The columns read so far (null: not read). Arrays without a first
    // fill: the scan sets every row.
    mutable std::unique_ptr<float[]> m_values[kColumns];
    // Tiles of kVolumes columns of doubles, of which those of the volumes read so far are set.
    mutable std::unique_ptr<double[]> m_volumes;
    mutable bool m_volumeRead[kVolumes] = {};
    mutable std::unique_ptr<uint8_t[]> m_hasDbh;  // whether the Dbhob cell holds text
    const CStumpGroups& Groups();
    bool m_bGrouped = false;
    CStumpGroups m_groups;
};
