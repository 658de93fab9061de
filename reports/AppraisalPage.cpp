// Appraisal by diameter class: per species, one line per one-inch DBH class
// with the stump diameters that the species' DBH model maps into it, the
// number of stumps of that range and the sums of their volumes.
//
// Every stump is counted in exactly one class, so that a species' totals
// are the sum of its stumps: the first class whose range holds its
// diameter, or, where rounding or a model that gives DBHs above the stump
// diameter leaves it outside every range, the class whose range is
// nearest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "reports/NumberText.h"
#include "reports/ReportDlg.h"
#include "reports/StumpGroups.h"

namespace {

const c4_StringProp pSpecies("Species"), pStumpDiam("StumpDiam"), pCount("Count"), pDbhob("Dbhob"), pDepend("Depend"),
    pModel("Model"), pB0("b0"), pB1("b1"), pB2("b2");
const c4_IntProp pDClass("DClass");
const c4_FloatProp pDMin("DMin"), pDMax("DMax");

const char* const kVolumeColumnNames[CReportDlg::kVolumeColumns] = {
    "TotCuft", "GrsCuft",    "NetCuft",    "GrsBdft",    "NetBdft",    "Cords",
    "NlogsP",  "GrsTwdCuft", "NetTwdCuft", "GrsTwdBdft", "NetTwdBdft", "NlogsS",
};
const int kFirstSecondary = 7;

// A diameter at the 0.1-inch resolution of the class ranges, in tenths.
double Tenths(float value)
{
    return std::trunc(static_cast<double>(value) * 10 + 0.01);
}

// The stump diameter at which the model gives the DBH d; not a number
// where the model cannot be inverted there (an unknown form, b1 of 0, a
// root of a negative number).
float InvertModel(const CString& strModel, float b0, float b1, float b2, float d, bool& bNoRoot)
{
    bNoRoot = false;
    if (strModel == "Linear")
        return (d - b0) / b1;
    if (strModel == "Quadratic") {
        const float discriminant = b1 * b1 - 4 * b2 * (b0 - d);
        bNoRoot = discriminant < 0;
        return (-b1 + std::sqrt(discriminant)) / (2 * b2);
    }
    if (strModel == "Log")
        return std::exp((d - b0) / b1);
    if (strModel == "Power")
        return std::pow(d / b0, 1 / b1);
    return NAN;
}

// A bound rounded to tenths; the class's own DBH bound where the inverted
// model gives less, or nothing usable.
float RoundedBound(float value, float fallback)
{
    if (!std::isfinite(value) || value < fallback)
        value = fallback;
    return static_cast<float>(std::trunc(value * 10.0f + 0.5f) * 0.1);
}

struct ClassSums {
    float stumps = 0;
    float sums[CReportDlg::kVolumeColumns] = {};
};

CString Line(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

}  // namespace

void CReportDlg::ReadModelRow(c4_View rows, int nRow, float& fB0, float& fB1, float& fB2, CString& strModel)
{
    const c4_RowRef row = rows[nRow];
    fB0 = ReadFloat(pB0(row));
    fB1 = ReadFloat(pB1(row));
    fB2 = ReadFloat(pB2(row));
    strModel = (const char*)pModel(row);
}

namespace {

// The smallest and largest DBH of a species' stumps; stumps without a DBH
// (it was not a number) do not widen the classes.
struct DbhRange {
    float fMin = 99, fMax = 0;

    void Add(const c4_RowRef& stump)
    {
        const char* dbh = pDbhob(stump);
        if (*dbh == '\0')
            return;
        const float value = ReadFloat(dbh);
        fMin = value < fMin ? value : fMin;
        fMax = value > fMax ? value : fMax;
    }
};

}  // namespace

c4_View CReportDlg::BuildDiameterClasses(c4_View speciesRows, const CString& strSpecies)
{
    DbhRange range;
    for (int i = 0; i < speciesRows.GetSize(); ++i)
        range.Add(speciesRows[i]);
    return BuildDiameterClasses(range.fMin, range.fMax, strSpecies);
}

c4_View CReportDlg::BuildDiameterClasses(float fMin, float fMax, const CString& strSpecies)
{
    c4_View classes = (pDClass, pDMin, pDMax);
    const c4_View models = m_pStorage->View("RegrTable").Select(pDepend["DBH"] + pSpecies[(const char*)strSpecies]);
    const int nModels = models.GetSize();
    if (nModels == 0)
        return classes;

    // Absurd models can predict any DBH; a thousand one-inch classes hold
    // every real tree, and stumps beyond them count in the last class.
    const int first = static_cast<int>(std::max(std::trunc(static_cast<double>(fMin) - 1), -1000.0));
    const int last = static_cast<int>(std::min(std::trunc(static_cast<double>(fMax) + 0.5), first + 999.0));
    float fPrev = 0;  // DMax of the class before
    for (int i = first; i <= last; ++i) {
        const float lower = static_cast<float>(i) - 0.4f;
        const float upper = static_cast<float>(i) + 0.5f;

        // The DBH groups are ranges of stump diameters: a class is served
        // by the row that the prediction itself uses at the stump diameter
        // where that row gives the class's DBH.
        int nRow = 0;
        if (nModels > 1) {
            nRow = -1;
            for (int r = 0; r < nModels && nRow < 0; ++r) {
                float b0, b1, b2;
                CString strModel;
                ReadModelRow(models, r, b0, b1, b2, strModel);
                bool bNoRoot;
                const float x = InvertModel(strModel, b0, b1, b2, static_cast<float>(i), bNoRoot);
                if (std::isfinite(x) && ChooseDiameterGroup(models, x, nModels) == r)
                    nRow = r;
            }
            if (nRow < 0)
                nRow = ChooseDiameterGroup(models, static_cast<float>(i), nModels);
        }
        float b0, b1, b2;
        CString strModel;
        ReadModelRow(models, nRow, b0, b1, b2, strModel);

        bool bNoRoot;
        const float low = fPrev != 0 ? fPrev + 0.1f : InvertModel(strModel, b0, b1, b2, lower, bNoRoot);
        float high = InvertModel(strModel, b0, b1, b2, upper, bNoRoot);
        if (strModel == "Quadratic" && bNoRoot)
            high = fMax;
        const float fDMin = RoundedBound(low, lower);
        const float fDMax = RoundedBound(high, upper);
        fPrev = fDMax;
        classes.Add(pDClass[i] + pDMin[fDMin] + pDMax[fDMax]);
    }
    return classes;
}

CString CReportDlg::WriteAppraisalReport()
{
    for (int c = 0; c < kVolumeColumns; ++c)
        m_ColumnFlags[c] = 0;
    CString strPrimary1 = "\n                                ", strPrimary2 = "\n   DBH   Stump Diameters  Number",
            strPrimary3 = "\n  Class    Min     Max    Stumps", strPrimaryRule = "  --------------------------------";
    CString strSecondary1 = strPrimary1, strSecondary2 = strPrimary2, strSecondary3 = strPrimary3,
            strSecondaryRule = strPrimaryRule;
    const bool bSecondary = BuildVolumeHeaders(strPrimary1, strPrimary2, strPrimary3, strPrimaryRule, strSecondary1,
                                               strSecondary2, strSecondary3, strSecondaryRule);

    std::vector<c4_StringProp> columns;
    for (const char* name : kVolumeColumnNames)
        columns.emplace_back(name);

    // The species groups of GroupBy on Species, as row indexes: the rows
    // are summed in GroupBy's order, without copying them into subviews.
    const std::vector<std::vector<int>> groups = GroupRowsBy(m_StumpPredict, pSpecies);
    std::string report;
    for (const std::vector<int>& rows : groups) {
        const CString strSpecies = (const char*)pSpecies(m_StumpPredict[rows[0]]);
        if (strSpecies.IsEmpty())
            continue;

        std::string page = "\n\n              APPRAISAL REPORT - VOLUME ATTRIBUTES BY DIAMETER CLASS\n";
        page += "\n\nSpecies = " + strSpecies.str() + "\n                                      Primary Product";
        page += strPrimary2.str() + strPrimary3.str() + "\n" + strPrimaryRule.str() + "\n";

        DbhRange range;
        for (int row : rows)
            range.Add(m_StumpPredict[row]);
        const c4_View classes = BuildDiameterClasses(range.fMin, range.fMax, strSpecies);
        const int nClasses = classes.GetSize();
        if (nClasses == 0) {
            page += "  No Regression Equation Available for DBH Prediction\n\n";
        } else {
            std::vector<double> lo(nClasses), hi(nClasses);
            for (int k = 0; k < nClasses; ++k) {
                lo[k] = Tenths(static_cast<float>(pDMin(classes[k])));
                hi[k] = Tenths(static_cast<float>(pDMax(classes[k])));
            }
            std::vector<ClassSums> sums(nClasses);
            for (int row : rows) {
                const c4_RowRef stump = m_StumpPredict[row];
                const double x = Tenths(ReadFloat(pStumpDiam(stump)));
                int best = -1;
                double bestDistance = 0;
                for (int k = 0; k < nClasses; ++k) {
                    const double distance = x < lo[k] ? lo[k] - x : (x > hi[k] ? x - hi[k] : 0);
                    if (best < 0 || distance < bestDistance) {
                        best = k;
                        bestDistance = distance;
                    }
                    if (distance == 0)
                        break;
                }
                ClassSums& sum = sums[best];
                sum.stumps += ReadFloat(pCount(stump));
                for (int c = 0; c < kVolumeColumns; ++c) {
                    if (!m_ColumnFlags[c])
                        continue;
                    const float value = ReadFloat(columns[c](stump));
                    if (value >= 0)
                        sum.sums[c] += value;
                }
            }

            ClassSums total;
            std::string secondaryLines;
            for (int k = 0; k < nClasses; ++k) {
                char prefix[128];
                snprintf(prefix, sizeof prefix, "  %3d    %5.1f   %5.1f   %7.1f", static_cast<int>(pDClass(classes[k])),
                         static_cast<double>(pDMin(classes[k])), static_cast<double>(pDMax(classes[k])),
                         static_cast<double>(sums[k].stumps));
                std::string primary = prefix, secondary = prefix;
                for (int c = 0; c < kVolumeColumns; ++c) {
                    if (!m_ColumnFlags[c])
                        continue;
                    (c < kFirstSecondary ? primary
                                         : secondary) += Line("  %9.1f", static_cast<double>(sums[k].sums[c])).str();
                    total.sums[c] += sums[k].sums[c];
                }
                total.stumps += sums[k].stumps;
                page += primary + "\n";
                if (bSecondary)
                    secondaryLines += secondary + "\n";
            }

            const std::string totalCount = Line("\n  Total                  %7.1f", total.stumps).str();
            std::string primaryTotals, secondaryTotals;
            for (int c = 0; c < kVolumeColumns; ++c) {
                if (m_ColumnFlags[c])
                    (c < kFirstSecondary
                         ? primaryTotals
                         : secondaryTotals) += Line("  %9.1f", static_cast<double>(total.sums[c])).str();
            }
            page += strPrimaryRule.str() + totalCount + primaryTotals;
            if (bSecondary) {
                page += "\n\n\n                                      Secondary Product";
                page += strSecondary2.str() + strSecondary3.str() + "\n" + strSecondaryRule.str() + "\n";
                page += secondaryLines + strSecondaryRule.str() + totalCount + secondaryTotals;
            }
        }
        page += "\n";
        const c4_StringProp pPages("Pages");
        m_ReportPages.Add(pPages[page.c_str()]);
        report += page + "\n\n\f";
    }
    return report.c_str();
}
