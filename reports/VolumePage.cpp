// The volume page: predicted volumes and log counts summed by species and
// estimated product, primary and secondary, with column totals. Negative
// predicted values are listed for the warning page and summed as 0.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "reports/NumberText.h"
#include "reports/PageText.h"
#include "reports/ReportDlg.h"
#include "reports/StumpGroups.h"

namespace {

// The volume columns of StumpPredict, in the order of m_ColumnFlags and
// m_ColumnTotals: positions 0 to 6 are the primary set, 7 to 11 the
// secondary (topwood) set. Header words and values are 11 characters wide.
struct VolumeColumn {
    // The name is both the StumpPredict column read for values and the text BuildVolumeHeaders
    // looks for in the view's description to decide whether the column is shown.
    const char* pszName;
    // The three words are stacked into three header rows above one 11-character value column: two
    // spaces and a 9-wide number.
    const char* pszWord1;
    const char* pszWord2;
    const char* pszWord3;
    // The label names the variable on a negative-value warning line.
    const char* pszLabel;
};

const VolumeColumn kVolumeTable[CReportDlg::kVolumeColumns] = {
    {"TotCuft", "       Sum ", "      Total", "      Cubic", "Total Cubic Volume"},
    {"GrsCuft", "       Sum ", "      Gross", "      Cubic", "Merch Cubic Volume Gross"},
    {"NetCuft", "       Sum ", "       Net ", "      Cubic", "Merch Cubic Volume Net"},
    {"GrsBdft", "       Sum ", "      Gross", "      Bdft ", "Board Foot Volume Gross"},
    {"NetBdft", "       Sum ", "       Net ", "      Bdft ", "Board Foot Volume Net"},
    {"Cords", "           ", "       Sum ", "      Cords", "Cords"},
    {"NlogsP", "       Est ", "       Num ", "       Logs", "Number of Logs"},
    {"GrsTwdCuft", "       Sum ", "      Gross", "      Cubic", "Merch Cubic Volume Gross Secondary"},
    {"NetTwdCuft", "       Sum ", "       Net ", "      Cubic", "Merch Cubic Volume Net Secondary"},
    {"GrsTwdBdft", "       Sum ", "      Gross", "      Bdft ", "Board Foot Volume Gross Secondary"},
    {"NetTwdBdft", "       Sum ", "       Net ", "      Bdft ", "Board Foot Volume Net Secondary"},
    {"NlogsS", "       Est ", "       Num ", "       Logs", "Number of Logs Secondary"},
};

// The index of NetTwdCuft's predecessor boundary: every c below 7 goes to the primary block, every
// c from 7 up to the secondary block.
const int kFirstSecondary = 7;

// Printed at the top of both the primary and the secondary block.
const char kVolumeTitle[] = "\n\n                    SUMMARY REPORT - VOLUME ATTRIBUTES";

// The flagged volume columns as numbers, read once in the view's order
// (the groups visit the rows in another order); absent columns stay empty.
struct CVolumeCells {
    // Indexed [column][view row]; a column's vector has nRows entries only when its flag is set,
    // so every reader must check m_ColumnFlags first.
    std::vector<float> values[CReportDlg::kVolumeColumns];
};

// m_ColumnFlags must already be set by BuildVolumeHeaders, or no column is read.
CVolumeCells ReadVolumeCells(const CReportDlg& dlg, const c4_View& view, int nRows)
{
    CVolumeCells cells;
    for (int c = 0; c < CReportDlg::kVolumeColumns; ++c) {
        if (!dlg.m_ColumnFlags[c])
            continue;
        const c4_StringProp pColumn(kVolumeTable[c].pszName);
        std::vector<float>& values = cells.values[c];
        values.resize(nRows);
        for (int r = 0; r < nRows; ++r)
            values[r] = ReadPageNumber(pColumn(view[r]));
    }
    return cells;
}

// One warning line of a negative value: plot, stump, diameter, the value
// in seven characters and the variable.
void AppendNegativeLine(std::string& out, const c4_RowRef& row, float value, const char* pszLabel)
{
    // Static: the three properties are made once and reused for every warning line.
    static const c4_StringProp pPlot("Plot"), pStumpNum("StumpNum"), pStumpDiam("StumpDiam");
    out += pPlot(row);
    out += "\t\t";
    out += pStumpNum(row);
    out += "\t\t";
    out += pStumpDiam(row);
    out += "\t\t";
    char text[64];  // the cells read as finite numbers
    // The value is right-aligned in seven characters with one decimal, for example -2.5 as "
    // -2.5".
    FormatTenths(text, sizeof text, 7, value);
    out += text;
    out += "  ";
    out += pszLabel;
    out += '\n';
}

// SumVolumeColumns over the rows at the given indexes; the warning lines of
// negative values go to `negatives`, a stump's lines together.
int SumRows(CReportDlg& dlg, const c4_View& view, const CVolumeCells& cells, const std::vector<int>& rows,
            bool bSawtimber, std::string& negatives, CString& strPrimary, CString& strSecondary)
{
    // Zeroed per call, so each group or row set gets its own sums while m_ColumnTotals keeps the
    // running page totals.
    float sums[CReportDlg::kVolumeColumns] = {};
    for (int r : rows) {
        for (int c = 0; c < CReportDlg::kVolumeColumns; ++c) {
            if (!dlg.m_ColumnFlags[c])
                continue;
            float x = cells.values[c][r];
            // A negative value is reported with its stump and then counted as 0, so a row of -3
            // and a row of 5 sum to 5.
            if (x < 0) {
                AppendNegativeLine(negatives, view[r], x, kVolumeTable[c].pszLabel);
                x = 0;
            }
            sums[c] += x;
        }
    }

    std::string primary, secondary;
    for (int c = 0; c < CReportDlg::kVolumeColumns; ++c) {
        if (!dlg.m_ColumnFlags[c])
            continue;
        // Only flagged columns add text, so both lines have exactly as many 11-character fields as
        // their header rows.
        if (c < kFirstSecondary) {
            primary += "  ";
            AppendFixed(primary, sums[c], 9, 1);
        } else {
            // Topwood is a sawtimber product; other groups show none.
            secondary += "  ";
            AppendFixed(secondary, bSawtimber ? sums[c] : 0.0f, 9, 1);
        }
        // The totals grow over every call until BuildVolumeHeaders zeroes them again.
        dlg.m_ColumnTotals[c] += sums[c];
    }
    primary += "\n";
    secondary += "\n";
    strPrimary = CString(primary);
    strSecondary = CString(secondary);
    // Always 0.
    return 0;
}

}  // namespace

bool CReportDlg::BuildVolumeHeaders(CString& strPrimary1, CString& strPrimary2, CString& strPrimary3,
                                    CString& strPrimaryRule, CString& strSecondary1, CString& strSecondary2,
                                    CString& strSecondary3, CString& strSecondaryRule)
{
    // A null description is read as empty, which flags no column.
    const char* pszDescription = m_StumpPredict.Description();
    if (pszDescription == nullptr)
        pszDescription = "";
    bool bSecondary = false;
    for (int c = 0; c < kVolumeColumns; ++c) {
        m_ColumnTotals[c] = 0;
        // Flags and totals are reset together here, so this has to run before any SumRows call of
        // the page.
        m_ColumnFlags[c] = std::strstr(pszDescription, kVolumeTable[c].pszName) != nullptr ? 1 : 0;
        if (!m_ColumnFlags[c])
            continue;
        // Columns 0 to 6 extend the primary header strings, columns 7 to 11 the secondary ones.
        const bool bInSecondary = c >= kFirstSecondary;
        (bInSecondary ? strSecondary1 : strPrimary1) += kVolumeTable[c].pszWord1;
        (bInSecondary ? strSecondary2 : strPrimary2) += kVolumeTable[c].pszWord2;
        (bInSecondary ? strSecondary3 : strPrimary3) += kVolumeTable[c].pszWord3;
        (bInSecondary ? strSecondaryRule : strPrimaryRule) += "-----------";
        bSecondary = bSecondary || bInSecondary;
    }
    // True when any secondary column is flagged; the secondary block then gets headers instead of
    // a notice.
    return bSecondary;
}

int CReportDlg::SumVolumeColumns(c4_View rows, int nRows, bool bSawtimber, CString& strPrimary, CString& strSecondary)
{
    // Clamps the count to the view: nRows 50 on a 30-row view sums 30 rows, a negative nRows sums
    // none.
    const int n = std::max(0, std::min(nRows, rows.GetSize()));
    std::vector<int> indexes(n);
    std::iota(indexes.begin(), indexes.end(), 0);
    std::string negatives;
    // The rows here are read in the view's own order, 0 to n-1.
    SumRows(*this, rows, ReadVolumeCells(*this, rows, n), indexes, bSawtimber, negatives, strPrimary, strSecondary);
    m_strNegativeVolumes += negatives.c_str();
    return 0;
}

CString CReportDlg::WriteVolumeSummary()
{
    // The 15-character lead matches the row prefix "   %6s    %2s" (3 + 6 + 4 + 2) and the "
    // Total        " label, so the value columns line up.
    CString strPrimary1 = "\n               ", strPrimary2 = "\n   Stump   Est ", strPrimary3 = "\n  Species  Prod",
            strPrimaryRule = "  -------------";
    CString strSecondary1 = strPrimary1, strSecondary2 = strPrimary2, strSecondary3 = strPrimary3,
            strSecondaryRule = strPrimaryRule;
    // Fills all eight header strings and sets m_ColumnFlags and zeroes m_ColumnTotals before any
    // summing.
    const bool bSecondary = BuildVolumeHeaders(strPrimary1, strPrimary2, strPrimary3, strPrimaryRule, strSecondary1,
                                               strSecondary2, strSecondary3, strSecondaryRule);

    std::string page = kVolumeTitle;
    page += "\n                           PRIMARY PRODUCT REPORT\n";
    page += strPrimary1.str() + strPrimary2.str() + strPrimary3.str() + "\n" + strPrimaryRule.str() + "\n";
    std::string secondaryBody;

    // Read once for the whole view; the groups then index it by their row numbers.
    const CVolumeCells cells = ReadVolumeCells(*this, m_StumpPredict, m_StumpPredict.GetSize());
    std::string negatives;
    // GroupStumps yields the groups ordered by species and then product, so the lines come out in
    // that order.
    for (const CStumpGroup& group : GroupStumps(m_StumpPredict)) {
        // A group without a species gets no line, and its rows add nothing to the totals.
        if (group.strSpecies.IsEmpty())
            continue;
        // Only product "01" or "1" shows its secondary sums; every other product shows 0.0 in
        // those columns.
        const bool bSawtimber = group.strProduct == "01" || group.strProduct == "1";
        CString strPrimary, strSecondary;
        SumRows(*this, m_StumpPredict, cells, group.rows, bSawtimber, negatives, strPrimary, strSecondary);
        CString strPrefix;
        // Species is right-aligned in six characters and product in two, for example "DF" and "1"
        // give "       DF     1".
        strPrefix.Format("   %6s    %2s", static_cast<const char*>(group.strSpecies),
                         static_cast<const char*>(group.strProduct));
        page += strPrefix.str() + strPrimary.str();
        secondaryBody += strPrefix.str() + strSecondary.str();
    }
    m_strNegativeVolumes += negatives.c_str();

    // The primary totals line lists only columns 0 to 6 that are flagged, in table order.
    page += strPrimaryRule.str() + "\n  Total        ";
    for (int c = 0; c < kFirstSecondary; ++c) {
        if (m_ColumnFlags[c]) {
            page += "  ";
            AppendFixed(page, m_ColumnTotals[c], 9, 1);
        }
    }
    page += "\n\n\n";
    page += kVolumeTitle;
    page += "\n                           SECONDARY PRODUCT REPORT\n";
    // Without a flagged secondary column the rows gathered in secondaryBody are not printed.
    if (!bSecondary) {
        page += "\n No Secondary Product Regression Equations Were Developed.\n\n\n";
    } else {
        page += strSecondary1.str() + strSecondary2.str() + strSecondary3.str() + "\n" + strSecondaryRule.str() + "\n";
        page += secondaryBody;
        page += strSecondaryRule.str() + "\n  Total        ";
        // Secondary totals come from columns 7 to 11, in the same order as the header words.
        for (int c = kFirstSecondary; c < kVolumeColumns; ++c) {
            if (m_ColumnFlags[c]) {
                page += "  ";
                AppendFixed(page, m_ColumnTotals[c], 9, 1);
            }
        }
    }
    page += "\n\n\n";
    return CString(page);
}
