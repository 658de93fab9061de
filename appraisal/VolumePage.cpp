// The volume page: predicted volumes and log counts summed by species and
// estimated product, primary and secondary, with column totals. Negative
// predicted values are listed for the warning page and summed as 0.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "casefile/CellNumber.h"
#include "casefile/DependentVariables.h"
#include "casefile/PredictColumns.h"
#include "appraisal/PageText.h"
#include "appraisal/ReportEngine.h"
#include "appraisal/StumpGroups.h"

namespace {

// The headings of the volume columns of StumpPredict (from TotCuft to
// NlogsS), in the order of m_ColumnFlags and m_ColumnTotals: the primary
// set, then the secondary (topwood) set from kFirstSecondary. Header words
// and values are 11 characters wide.
struct VolumeHeading {
    const char* pszWord1;
    const char* pszWord2;
    const char* pszWord3;
};

const VolumeHeading kVolumeTable[CReportEngine::kVolumeColumns] = {
    {"       Sum ", "      Total", "      Cubic"},  // TotCuft
    {"       Sum ", "      Gross", "      Cubic"},  // GrsCuft
    {"       Sum ", "       Net ", "      Cubic"},  // NetCuft
    {"       Sum ", "      Gross", "      Bdft "},  // GrsBdft
    {"       Sum ", "       Net ", "      Bdft "},  // NetBdft
    {"           ", "       Sum ", "      Cords"},  // Cords
    {"       Est ", "       Num ", "       Logs"},  // NlogsP
    {"       Sum ", "      Gross", "      Cubic"},  // GrsTwdCuft
    {"       Sum ", "       Net ", "      Cubic"},  // NetTwdCuft
    {"       Sum ", "      Gross", "      Bdft "},  // GrsTwdBdft
    {"       Sum ", "       Net ", "      Bdft "},  // NetTwdBdft
    {"       Est ", "       Num ", "       Logs"},  // NlogsS
};

const int kFirstSecondary = PredictColumns::kFirstSecondaryVolume;

// The StumpPredict column of a volume position.
const char* VolumeColumnName(int c)
{
    return kPredictColumnNames[PredictColumns::kFirstVolume + c];
}

// The label of each column's model, as the negative-value lines name it.
const std::vector<std::string>& VolumeLabels()
{
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all;
        for (int c = 0; c < CReportEngine::kVolumeColumns; ++c)
            all.push_back(LabelOfColumn(VolumeColumnName(c)));
        return all;
    }();
    return labels;
}

const char kVolumeTitle[] = "\n\n                    SUMMARY REPORT - VOLUME ATTRIBUTES";

// The warning lines of negative values: plot, stump, diameter, the value in
// seven characters and the variable. The lines are written when the page
// is done, the stumps' cells read for them by one scan of each column,
// which keeps none of its texts, instead of at rows all over the columns;
// the lines go straight into the warning text, which is the largest text
// of a report with many of them.
class CNegativeLines {
public:
    CNegativeLines(const c4_View& view, CString& out) : m_view(view), m_out(out) {}

    void Add(int row, double value, const char* pszLabel) { m_lines.push_back({row, value, pszLabel}); }

    // Appends the lines added so far, in their order.
    void Write()
    {
        if (m_lines.empty())
            return;
        // The rows of the lines, ascending, and each one's place among them.
        std::vector<int> placeOfRow(static_cast<size_t>(m_view.GetSize()), -1);  // -1: no line
        for (const Line& line : m_lines)
            placeOfRow[static_cast<size_t>(line.row)] = 0;
        std::vector<int> rows;
        for (size_t r = 0; r < placeOfRow.size(); ++r) {
            if (placeOfRow[r] >= 0) {
                placeOfRow[r] = static_cast<int>(rows.size());
                rows.push_back(static_cast<int>(r));
            }
        }
        const std::vector<std::string> plots = CellsOf(c4_StringProp("Plot"), rows),
                                       stumps = CellsOf(c4_StringProp("StumpNum"), rows),
                                       diams = CellsOf(c4_StringProp("StumpDiam"), rows);
        for (const Line& line : m_lines) {
            const size_t i = static_cast<size_t>(placeOfRow[static_cast<size_t>(line.row)]);
            m_line = plots[i];
            m_line += "\t\t";
            m_line += stumps[i];
            m_line += "\t\t";
            m_line += diams[i];
            m_line += "\t\t";
            // A value that one decimal shows as "-0.0" (cords have four) is
            // shown with four, so that the line says what it warns of.
            char text[64];  // the cells read as finite numbers
            FormatFixed(text, sizeof text, 7, std::fabs(line.value) < 0.05 ? 4 : 1, static_cast<float>(line.value));
            m_line += text;
            m_line += "  ";
            m_line += line.pszLabel;
            m_line += '\n';
            m_out += m_line.c_str();
        }
        m_lines.clear();
    }

private:
    struct Line {
        int row;
        double value;
        const char* pszLabel;
    };

    // The column's cells of the rows (ascending), as prop(row) reads them.
    std::vector<std::string> CellsOf(const c4_StringProp& prop, const std::vector<int>& rows) const
    {
        std::vector<std::string> cells(rows.size());
        size_t next = 0;
        const bool bScanned = m_view.ScanText(prop, [&](int row, const char* pszText) {
            if (next < rows.size() && rows[next] == row)
                cells[next++] = pszText;
        });
        if (!bScanned) {  // the file changed: read as a cell is read
            for (size_t i = 0; i < rows.size(); ++i)
                cells[i] = static_cast<const char*>(prop(m_view[rows[i]]));
        }
        return cells;
    }

    const c4_View& m_view;
    CString& m_out;
    std::vector<Line> m_lines;
    std::string m_line;
};

// SumVolumeColumns over the rows at the given indexes; the warning lines of
// negative values go to m_strNegativeVolumes, a stump's lines together.
int SumRows(CReportEngine& engine, const CPredictedCells& cells, CNegativeLines& negatives, const std::vector<int>& rows,
            bool bSawtimber, CString& strPrimary, CString& strSecondary)
{
    // A line of many stumps: float would drop whole units of a large sum.
    double sums[CReportEngine::kVolumeColumns] = {};
    for (int r : rows) {
        for (int c = 0; c < CReportEngine::kVolumeColumns; ++c) {
            if (!engine.m_ColumnFlags[c])
                continue;
            double x = cells.Volume(c, r);
            if (x < 0) {
                negatives.Add(r, x, VolumeLabels()[c].c_str());
                x = 0;
            }
            sums[c] += x;
        }
    }

    // A sum beyond what a cell can hold prints as dashes, as a float's would.
    for (double& sum : sums) {
        if (std::fabs(sum) > std::numeric_limits<float>::max())
            sum = std::numeric_limits<double>::infinity();
    }
    std::string primary, secondary;
    CColumnLine primaryFields(primary), secondaryFields(secondary);
    for (int c = 0; c < CReportEngine::kVolumeColumns; ++c) {
        if (!engine.m_ColumnFlags[c])
            continue;
        if (c < kFirstSecondary)
            primaryFields.Fixed(2, sums[c], 9, 1);
        else  // topwood is a sawtimber product; other groups show none
            secondaryFields.Fixed(2, bSawtimber ? sums[c] : 0.0, 9, 1);
        engine.m_ColumnTotals[c] += sums[c];
    }
    primary += "\n";
    secondary += "\n";
    strPrimary = CString(primary);
    strSecondary = CString(secondary);
    return 0;
}

}  // namespace

bool CReportEngine::BuildVolumeHeaders(CString& strPrimary1, CString& strPrimary2, CString& strPrimary3,
                                    CString& strPrimaryRule, CString& strSecondary1, CString& strSecondary2,
                                    CString& strSecondary3, CString& strSecondaryRule)
{
    const char* pszDescription = m_StumpPredict.Description();
    if (pszDescription == nullptr)
        pszDescription = "";
    bool bSecondary = false;
    for (int c = 0; c < kVolumeColumns; ++c) {
        m_ColumnTotals[c] = 0;
        m_ColumnFlags[c] = std::strstr(pszDescription, VolumeColumnName(c)) != nullptr ? 1 : 0;
        if (!m_ColumnFlags[c])
            continue;
        const bool bInSecondary = c >= kFirstSecondary;
        (bInSecondary ? strSecondary1 : strPrimary1) += kVolumeTable[c].pszWord1;
        (bInSecondary ? strSecondary2 : strPrimary2) += kVolumeTable[c].pszWord2;
        (bInSecondary ? strSecondary3 : strPrimary3) += kVolumeTable[c].pszWord3;
        (bInSecondary ? strSecondaryRule : strPrimaryRule) += "-----------";
        bSecondary = bSecondary || bInSecondary;
    }
    return bSecondary;
}

int CReportEngine::SumVolumeColumns(c4_View rows, int nRows, bool bSawtimber, CString& strPrimary, CString& strSecondary)
{
    const int n = std::max(0, std::min(nRows, rows.GetSize()));
    std::vector<int> indexes(n);
    std::iota(indexes.begin(), indexes.end(), 0);
    CPredictedCells cells;
    cells.Read(rows, n);
    CNegativeLines negatives(rows, m_strNegativeVolumes);
    SumRows(*this, cells, negatives, indexes, bSawtimber, strPrimary, strSecondary);
    negatives.Write();
    return 0;
}

CString CReportEngine::WriteVolumeSummary()
{
    CString strPrimary1 = "\n               ", strPrimary2 = "\n   Stump   Est ", strPrimary3 = "\n  Species  Prod",
            strPrimaryRule = "  -------------";
    CString strSecondary1 = strPrimary1, strSecondary2 = strPrimary2, strSecondary3 = strPrimary3,
            strSecondaryRule = strPrimaryRule;
    const bool bSecondary = BuildVolumeHeaders(strPrimary1, strPrimary2, strPrimary3, strPrimaryRule, strSecondary1,
                                               strSecondary2, strSecondary3, strSecondaryRule);

    std::string page = kVolumeTitle;
    page += "\n                           PRIMARY PRODUCT REPORT\n";
    page += strPrimary1.str() + strPrimary2.str() + strPrimary3.str() + "\n" + strPrimaryRule.str() + "\n";
    std::string secondaryBody;

    CPredictedCells& cells = PredictedCells();
    CNegativeLines negatives(m_StumpPredict, m_strNegativeVolumes);
    for (const CStumpGroup& group : cells.SpeciesProductGroups()) {
        if (group.strSpecies.IsEmpty())
            continue;
        const bool bSawtimber = group.strProduct == "01" || group.strProduct == "1";
        CString strPrimary, strSecondary;
        SumRows(*this, cells, negatives, group.rows, bSawtimber, strPrimary, strSecondary);
        CString strPrefix;
        strPrefix.Format("   %6s    %2s", static_cast<const char*>(group.strSpecies),
                         static_cast<const char*>(group.strProduct));
        page += strPrefix.str() + strPrimary.str();
        secondaryBody += strPrefix.str() + strSecondary.str();
    }
    negatives.Write();

    page += strPrimaryRule.str() + "\n  Total        ";
    CColumnLine primaryTotals(page);
    for (int c = 0; c < kFirstSecondary; ++c) {
        if (m_ColumnFlags[c])
            primaryTotals.Fixed(2, m_ColumnTotals[c], 9, 1);
    }
    page += "\n\n\n";
    page += kVolumeTitle;
    page += "\n                           SECONDARY PRODUCT REPORT\n";
    if (!bSecondary) {
        page += "\n No Secondary Product Regression Equations Were Developed.\n\n\n";
    } else {
        page += strSecondary1.str() + strSecondary2.str() + strSecondary3.str() + "\n" + strSecondaryRule.str() + "\n";
        page += secondaryBody;
        page += strSecondaryRule.str() + "\n  Total        ";
        CColumnLine secondaryTotals(page);
        for (int c = kFirstSecondary; c < kVolumeColumns; ++c) {
            if (m_ColumnFlags[c])
                secondaryTotals.Fixed(2, m_ColumnTotals[c], 9, 1);
        }
    }
    page += "\n\n\n";
    return CString(page);
}
