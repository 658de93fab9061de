/*
 * Turns what an import reads into the heading-and-text cells that the Data Editor writes into its
 * matching columns. Each number passes through FixedText with a width and a number of decimals
 * chosen by its kind. TreeCellsFromCsv and CCruiseTrees::Read both end in TreeCells, and
 * CCruiseStumps::Read ends in StumpCells, so every source yields the same headings. The cruise
 * readers build their property objects once, by column name, and each Read call applies them to
 * one row.
 */
#include "data_management/ImportFields.h"

#include <cstdlib>

#include "data_management/FixedText.h"

namespace {

CString CountText(double value)
{
    return FixedText(value, 5, 0);
}

CString SizeText(double value)
{
    return FixedText(value, 5, 1);
}

// Used for cubic and board-foot volumes, cords and log counts alike.
CString VolumeText(double value)
{
    return FixedText(value, 6, 1);
}

}  // namespace

CImportCells StumpCells(const CString& plot, const CString& stumpNum, const CString& species, float count,
                        float stumpDiam)
{
    // Plot and StumpNum may come in as empty strings, as the tally and 100% designs pass them;
    // those cells are still returned, empty.
    return {
        {"Plot", plot},
        {"StumpNum", stumpNum},
        {"Species", species},
        {"Count", CountText(count)},
        {"StumpDiam", SizeText(stumpDiam)},
    };
}

CImportCells TreeCells(const CString& treeNum, const CString& species, const CString& prod, float dbh, float stumpDiam,
                       float totalHeight, float merchHeight, double totalCubic, double grossBoardFoot,
                       double netBoardFoot, double grossCubic, double netCubic, double topwoodBoardFoot,
                       double topwoodCubic, double cords, double topwoodCords, double logs, double topwoodLogs)
{
    // The cells are paired with their headings by name, not by parameter order: gross and net
    // board feet are passed before gross and net cubic feet, and topwood board feet before topwood
    // cubic feet.
    return {
        {"TreeNum", treeNum},
        {"Species", species},
        {"Prod", prod},
        {"StumpDiam", SizeText(stumpDiam)},
        {"Dbhob", SizeText(dbh)},
        {"Tht", SizeText(totalHeight)},
        {"MerchHt", SizeText(merchHeight)},
        {"TotCuft", VolumeText(totalCubic)},
        {"GrsCuft", VolumeText(grossCubic)},
        {"NetCuft", VolumeText(netCubic)},
        {"GrsBdft", VolumeText(grossBoardFoot)},
        {"NetBdft", VolumeText(netBoardFoot)},
        {"TwdCubic", VolumeText(topwoodCubic)},
        {"TwdBdft", VolumeText(topwoodBoardFoot)},
        {"Cords", VolumeText(cords)},
        {"TwdCords", VolumeText(topwoodCords)},
        {"NlogsP", VolumeText(logs)},
        {"NlogsS", VolumeText(topwoodLogs)},
    };
}

CImportCells TreeCellsFromCsv(const CCsv10Reader::Record& record)
{
    // Fields in the column order of the comparison cruise.
    const std::string* f = record.fields;
    // atof gives 0 for a field that does not start with a number, so such a value arrives as 0.
    auto number = [f](int i) { return std::atof(f[i].c_str()); };
    // Field 3 is the stump diameter and field 4 the DBH, the reverse of TreeCells' parameter
    // order. After them come 5 and 6 for the heights, 7 total cubic, 10 and 11 gross and net board
    // feet, 8 and 9 gross and net cubic, 13 topwood board feet, 12 topwood cubic, and 14 to 17 for
    // cords, topwood cords, logs and topwood logs.
    return TreeCells(f[0].c_str(), f[1].c_str(), f[2].c_str(), static_cast<float>(number(4)),
                     static_cast<float>(number(3)), static_cast<float>(number(5)), static_cast<float>(number(6)),
                     number(7), number(10), number(11), number(8), number(9), number(13), number(12), number(14),
                     number(15), number(16), number(17));
}

// The comparisons are exact. Any design other than "Tally" or "100", "FIX" among them, reads both
// the plot and the tree number.
CCruiseStumps::CCruiseStumps(const CString& design)
    : m_bTally(design == "Tally"),
      m_bHundred(design == "100"),
      pTree("Tree"),
      pSp("Sp"),
      pPlot("Plot"),
      pSG("SG"),
      pStratum("Stratum"),
      pTreeCnt("TreeCnt"),
      pDRCOB("DRCOB"),
      pCount("Count")
{
}

bool CCruiseStumps::Read(const c4_RowRef& row, CImportCells& cells) const
{
    CString plot, stumpNum;
    float count = 0.0f;
    float stumpDiam = 0.0f;
    if (m_bTally) {
        count = static_cast<float>(static_cast<int32_t>(pCount(row)));
        // When SG is empty, the stratum text is used instead. atof reads only the leading number:
        // "12-14" gives 12, and text with no leading number gives 0, so the row is then refused
        // below.
        const CString sg(pSG(row));
        // The stump diameter is the number the size group begins with.
        stumpDiam = static_cast<float>(std::atof(sg.IsEmpty() ? CString(pStratum(row)) : sg));
    } else {
        // The 100% design has no plots, so its Plot cell stays empty.
        if (!m_bHundred)
            plot = pPlot(row);
        stumpNum = pTree(row);
        count = static_cast<float>(pTreeCnt(row));
        stumpDiam = static_cast<float>(pDRCOB(row));
    }
    // A zero or negative diameter is refused before any cells are built, so the caller's cells
    // keep what they held.
    if (stumpDiam <= 0.0f)
        return false;
    cells = StumpCells(plot, stumpNum, CString(pSp(row)), count, stumpDiam);
    return true;
}

CCruiseTrees::CCruiseTrees()
    : pTree("Tree"),
      pSp("Sp"),
      pProdP("ProdP"),
      pDBH("DBH"),
      pDRCOB("DRCOB"),
      pTotHt("TotHt"),
      pMrchHtP("MrchHtP"),
      pTotCubic("TotCubicVol"),
      pGBDFT("GBDFTVolPP"),
      pNBDFT("NBDFTVolPP"),
      pGCUFT("GCUFTVolPP"),
      pNCUFT("NCUFTVolPP"),
      pNBDFTSP("NBDFTVolSP"),
      pNCUFTSP("NCUFTVolSP"),
      pCordPP("CordVolPP"),
      pCordSP("CordVolSP"),
      pLogs("NLogMS"),
      pTopLogs("NLogTop")
{
}

bool CCruiseTrees::Read(const c4_RowRef& row, CImportCells& cells) const
{
    // Unlike the stump reader, the cells are always filled; the return value only reports whether
    // the stump diameter is positive.
    const float stumpDiam = static_cast<float>(pDRCOB(row));
    cells = TreeCells(CString(pTree(row)), CString(pSp(row)), CString(pProdP(row)), static_cast<float>(pDBH(row)),
                      stumpDiam, static_cast<float>(pTotHt(row)), static_cast<float>(pMrchHtP(row)), pTotCubic(row),
                      pGBDFT(row), pNBDFT(row), pGCUFT(row), pNCUFT(row), pNBDFTSP(row), pNCUFTSP(row), pCordPP(row),
                      pCordSP(row), pLogs(row), pTopLogs(row));
    return stumpDiam > 0.0f;
}
