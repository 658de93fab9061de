#pragma once
// The numbers of the StumpPredict cells that the pages sum and average, and
// the stump groups the pages visit, made once a report run for every page.
// The prediction fills the numbers from the very texts it stores, read with
// ReadCellNumber as a page reads a cell; a page that runs on a view the
// prediction did not fill reads them from the view's text. Each column is
// one float array, so the pages need not read the column texts at all.
#include <cstdint>
#include <vector>

#include "mk4.h"
#include "reports/StumpGroups.h"

class CPredictedCells {
public:
    // The numeric columns. The volume columns follow one another in the
    // order of the pages' volume columns, from TotCuft.
    enum Column {
        StumpDiam,
        Count,
        Dbhob,
        Totht,
        MerchHt,
        TotCuft,
        GrsCuft,
        NetCuft,
        GrsBdft,
        NetBdft,
        Cords,
        NlogsP,
        GrsTwdCuft,
        NetTwdCuft,
        GrsTwdBdft,
        NetTwdBdft,
        NlogsS,
        MinDbh,
        kColumns
    };
    // The column of that StumpPredict name; -1 for none of these.
    static int ColumnNamed(const char* pszName);

    // For the prediction: nRows rows whose cells are empty until set, in
    // the columns marked in `present` (indexed by Column).
    void Start(int nRows, const bool* present);
    // The number of a cell's stored text.
    void Set(Column column, int row, const char* pszText);
    // The number of a cell the prediction wrote (never empty).
    void SetValue(Column column, int row, float value)
    {
        m_columns[column][row] = value;
        if (column == Dbhob)
            m_hasDbh[row] = 1;
    }
    // The prediction is stored: these are now the cells of `view`.
    void Finish(const c4_View& view);

    // The cells of the first nRows rows of a view, read from its text.
    void Read(const c4_View& view, int nRows);
    // Whether these are the cells of the view as it is now sized.
    bool Describes(const c4_View& view) const;

    int Rows() const { return m_nRows; }
    // 0 for an empty cell or a column the view lacks, as a page reads them.
    float Value(Column column, int row) const { return m_columns[column] ? m_columns[column][row] : 0.0f; }
    float Volume(int nVolume, int row) const { return Value(static_cast<Column>(TotCuft + nVolume), row); }
    bool HasDbh(int row) const { return m_hasDbh[row] != 0; }

    // The groups of GroupStumps and of GroupRowsBy on Species, made on
    // first use from the view these cells are of.
    const std::vector<CStumpGroup>& SpeciesProductGroups();
    const std::vector<std::vector<int>>& SpeciesGroups();

private:
    void Clear(int nRows);

    c4_View m_view;  // held, so that Describes never mistakes another view for it
    int m_nRows = 0;
    std::vector<float> m_values;      // the present columns one after another
    float* m_columns[kColumns] = {};  // each column's place in them; nullptr for a column the view lacks
    std::vector<uint8_t> m_hasDbh;
    bool m_bProductGroups = false, m_bSpeciesGroups = false;
    std::vector<CStumpGroup> m_productGroups;
    std::vector<std::vector<int>> m_speciesGroups;
};
