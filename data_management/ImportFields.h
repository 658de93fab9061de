#pragma once
// Where the imports put what they read: every value of a stump or tree with
// the heading of the Data Editor column it belongs to, in the imports'
// number formats ("%5.0f" counts, "%5.1f" diameters and heights, "%6.1f"
// volumes and logs). No window is involved; the Data Editor writes the
// cells into the columns whose headings match.
#include <vector>

#include "data_management/Csv10Reader.h"
#include "platform/framework/String.h"
#include "mk4.h"

struct CImportCell {
    const char* heading;
    CString text;
};
using CImportCells = std::vector<CImportCell>;

CImportCells StumpCells(const CString& plot, const CString& stumpNum, const CString& species, float count,
                        float stumpDiam);
CImportCells TreeCells(const CString& treeNum, const CString& species, const CString& prod, float dbh, float stumpDiam,
                       float totalHeight, float merchHeight, double totalCubic, double grossBoardFoot,
                       double netBoardFoot, double grossCubic, double netCubic, double topwoodBoardFoot,
                       double topwoodCubic, double cords, double topwoodCords, double logs, double topwoodLogs);

// A CSV10 record: fields 1 to 3 as text, the others through atof.
CImportCells TreeCellsFromCsv(const CCsv10Reader::Record& record);

// The stump rows of a cruise object by the case's sampling design: the
// tally design reads CountTable, the others TreeTable.
class CCruiseStumps {
public:
    explicit CCruiseStumps(const CString& design);

    const char* ViewName() const { return m_bTally ? "CountTable" : "TreeTable"; }
    // False for a row without a positive stump diameter: it is not imported.
    bool Read(const c4_RowRef& row, CImportCells& cells) const;

private:
    bool m_bTally;
    bool m_bHundred;
    c4_StringProp pTree, pSp, pPlot, pSG, pStratum;
    c4_FloatProp pTreeCnt, pDRCOB;
    c4_LongProp pCount;
};

// The trees of a cruise object's TreeTable.
class CCruiseTrees {
public:
    CCruiseTrees();

    // Every tree is imported; false when it has no stump diameter.
    bool Read(const c4_RowRef& row, CImportCells& cells) const;

private:
    c4_StringProp pTree, pSp, pProdP;
    c4_FloatProp pDBH, pDRCOB, pTotHt, pMrchHtP;
    c4_DoubleProp pTotCubic, pGBDFT, pNBDFT, pGCUFT, pNCUFT, pNBDFTSP, pNCUFTSP, pCordPP, pCordSP, pLogs, pTopLogs;
};
