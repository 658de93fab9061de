// Appraisal by diameter class: per species, one line per one-inch DBH class
// with the stump diameters that the species' DBH model maps into it, the
// number of stumps of that range and the sums of their volumes.
//
// Every stump is counted in exactly one class, the class of its own
// predicted DBH, so that a species' totals are the sum of its stumps (a
// stump without a DBH: the class whose diameter range is nearest). A class
// prints the smallest and largest stump diameter the model maps into it:
// for a model that is continuous and increasing these ranges follow one
// another, each inverted from the class's DBH bounds; for diameter groups
// whose lines do not join, or a model that turns, each group's own
// diameters are searched.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "casefile/CaseViews.h"
#include "casefile/CellNumber.h"
#include "appraisal/ModelRows.h"
#include "appraisal/PageText.h"
#include "appraisal/ReportEngine.h"
#include "appraisal/StumpGroups.h"

namespace {

const c4_StringProp pSpecies("Species"), pStumpDiam("StumpDiam"), pCount("Count"), pDbhob("Dbhob"), pDepend("Depend"),
    pModel("Model"), pB0("b0"), pB1("b1"), pB2("b2");
const c4_IntProp pDClass("DClass");
const c4_FloatProp pDMin("DMin"), pDMax("DMax");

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

// The DBH class of a DBH as the prediction stores it ("%5.1f", halves to
// even): class i holds i - 0.4 to i + 0.5.
double DbhClassOf(float dbh)
{
    const double tenths = std::nearbyint(static_cast<double>(dbh) * 10);
    return std::floor((tenths + 4) / 10);
}

// Stump diameters in tenths of an inch, searched from 0 to 100,000 inches.
const long long kMaxTenths = 1000000;

float DiameterOf(long long tenths)
{
    return static_cast<float>(static_cast<double>(tenths) / 10);
}

// Stump diameters served by one DBH row: tenths k0 to k1.
struct Piece {
    long long k0, k1;
    int row;
};

// The stump diameters cut where the prediction changes its DBH row.
std::vector<Piece> DbhPieces(const std::vector<ModelRow>& rows, const std::vector<int>& order)
{
    std::vector<long long> cuts = {0, kMaxTenths};
    for (size_t g = 1; g < order.size(); ++g) {
        const double lower = rows[order[g - 1]].maxx, upper = rows[order[g]].minx;
        const double boundary = std::floor((lower + (upper - lower) * 0.5) * 10);
        for (double k = boundary - 1; k <= boundary + 1; ++k) {
            if (k > 0 && k < kMaxTenths)
                cuts.push_back(static_cast<long long>(k));
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // The row changes only between a cut and the tenth after it.
    std::vector<Piece> pieces;
    for (size_t j = 0; j + 1 < cuts.size(); ++j) {
        const long long k0 = cuts[j], k1 = j + 2 == cuts.size() ? cuts[j + 1] : cuts[j + 1] - 1;
        const int row = PickDbhRow(rows, order, DiameterOf(k0));
        if (!pieces.empty() && pieces.back().row == row)
            pieces.back().k1 = k1;
        else
            pieces.push_back({k0, k1, row});
    }
    return pieces;
}

bool Increasing(const ModelRow& m, const Piece& piece)
{
    switch (m.form) {
    case ModelForm::Linear:
    case ModelForm::Log:
        return m.b1 > 0;
    case ModelForm::Power:
        return m.b0 > 0 && m.b1 > 0;
    case ModelForm::Quadratic: {
        const double x0 = DiameterOf(piece.k0), x1 = DiameterOf(piece.k1);
        return m.b1 + 2.0 * m.b2 * x0 > 0 && m.b1 + 2.0 * m.b2 * x1 > 0;
    }
    case ModelForm::Other:
        break;
    }
    return false;
}

// Whether the DBH rises with the stump diameter without a jump: every
// row increasing on its diameters, and neighbouring groups' lines meeting
// (within half a tenth of DBH) where the prediction changes rows.
bool ContinuousAndIncreasing(const std::vector<ModelRow>& rows, const std::vector<Piece>& pieces)
{
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (!Increasing(rows[pieces[p].row], pieces[p]))
            return false;
        if (p > 0) {
            const float x = static_cast<float>((static_cast<double>(pieces[p].k0) - 0.5) / 10);
            const double below = EvaluateModelRow(rows[pieces[p - 1].row], x);
            const double above = EvaluateModelRow(rows[pieces[p].row], x);
            if (!(std::fabs(above - below) <= 0.05))
                return false;
        }
    }
    return true;
}

// The pieces cut again where a row's DBH turns (a quadratic's vertex), so
// that the DBH class is monotone on each; Log and Power start above 0.
std::vector<Piece> MonotonePieces(const std::vector<ModelRow>& rows, const std::vector<Piece>& pieces)
{
    std::vector<Piece> result;
    for (Piece piece : pieces) {
        const ModelRow& m = rows[piece.row];
        if ((m.form == ModelForm::Log || m.form == ModelForm::Power) && piece.k0 < 1)
            piece.k0 = 1;
        if (piece.k0 > piece.k1)
            continue;
        if (m.form == ModelForm::Quadratic && m.b2 != 0) {
            const double vertex = std::floor(-static_cast<double>(m.b1) / (2.0 * m.b2) * 10);
            if (vertex >= piece.k0 && vertex < piece.k1) {
                result.push_back({piece.k0, static_cast<long long>(vertex), piece.row});
                piece.k0 = static_cast<long long>(vertex) + 1;
            }
        }
        result.push_back(piece);
    }
    return result;
}

// The smallest and largest stump diameter (tenths) of each class from
// first to last that the rows map into it; lo > hi where none does.
struct TenthsRange {
    long long lo = kMaxTenths + 1, hi = -1;
};

std::vector<TenthsRange> SearchClassRanges(const std::vector<ModelRow>& rows, const std::vector<Piece>& pieces,
                                           int first, int last)
{
    std::vector<TenthsRange> ranges(static_cast<size_t>(last - first + 1));
    for (const Piece& piece : MonotonePieces(rows, pieces)) {
        const ModelRow& m = rows[piece.row];
        auto classAt = [&](long long k) { return DbhClassOf(EvaluateModelRow(m, DiameterOf(k))); };
        const double c0 = classAt(piece.k0), c1 = classAt(piece.k1);
        if (std::isnan(c0) || std::isnan(c1))
            continue;
        const bool bRising = c0 <= c1;
        // The first tenth of the piece for which `test` holds (k1 + 1: none);
        // `test` holds from some tenth on.
        auto firstWhere = [&](auto test) {
            long long lo = piece.k0, hi = piece.k1 + 1;
            while (lo < hi) {
                const long long mid = lo + (hi - lo) / 2;
                if (test(classAt(mid)))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        for (int i = first; i <= last; ++i) {
            const double c = i;
            const long long lo = bRising ? firstWhere([&](double v) { return v >= c; })
                                         : firstWhere([&](double v) { return v <= c; });
            const long long hi = (bRising ? firstWhere([&](double v) { return v > c; })
                                          : firstWhere([&](double v) { return v < c; })) -
                                 1;
            if (lo > hi)
                continue;
            TenthsRange& range = ranges[static_cast<size_t>(i - first)];
            range.lo = std::min(range.lo, lo);
            range.hi = std::max(range.hi, hi);
        }
    }
    return ranges;
}

// A class of many stumps: float would drop whole units of a large sum.
struct ClassSums {
    double stumps = 0;
    double sums[CReportEngine::kVolumeColumns] = {};
    int nCounted = 0;                  // stumps counted here
    float fMinDiam = 0, fMaxDiam = 0;  // their stump diameters
};

// Totals of many lines: float would drop whole units of large sums.
struct TotalSums {
    double stumps = 0;
    double sums[CReportEngine::kVolumeColumns] = {};
};

}  // namespace

void CReportEngine::ReadModelRow(c4_View rows, int nRow, float& fB0, float& fB1, float& fB2, CString& strModel)
{
    const c4_RowRef row = rows[nRow];
    fB0 = ReadCellNumber(pB0(row));
    fB1 = ReadCellNumber(pB1(row));
    fB2 = ReadCellNumber(pB2(row));
    strModel = (const char*)pModel(row);
}

namespace {

// The smallest and largest DBH of a species' stumps; stumps without a DBH
// (it was not a number) do not widen the classes.
struct DbhRange {
    float fMin = 99, fMax = 0;

    void Add(const char* dbh)
    {
        if (*dbh == '\0')
            return;
        const float value = ReadCellNumber(dbh);
        fMin = value < fMin ? value : fMin;
        fMax = value > fMax ? value : fMax;
    }
};

}  // namespace

c4_View CReportEngine::BuildDiameterClasses(c4_View speciesRows, const CString& strSpecies)
{
    DbhRange range;
    for (int i = 0; i < speciesRows.GetSize(); ++i)
        range.Add(pDbhob(speciesRows[i]));
    return BuildDiameterClasses(range.fMin, range.fMax, strSpecies);
}

c4_View CReportEngine::BuildDiameterClasses(float fMin, float fMax, const CString& strSpecies)
{
    c4_View classes = (pDClass, pDMin, pDMax);
    const c4_View models = m_pStorage->View(REGR_TABLE).Select(pDepend["DBH"] + pSpecies[(const char*)strSpecies]);
    const int nModels = models.GetSize();
    if (nModels == 0)
        return classes;

    // Absurd models can predict any DBH; a thousand one-inch classes hold
    // every real tree, and stumps beyond them count in the last class.
    const int first = static_cast<int>(std::max(std::trunc(static_cast<double>(fMin) - 1), -1000.0));
    const int last = static_cast<int>(std::min(std::trunc(static_cast<double>(fMax) + 0.5), first + 999.0));

    // A class no stump diameter maps into gets no range (not a number).
    auto addClass = [&](int i, float fDMin, float fDMax) {
        if (!(fDMin <= fDMax))
            fDMin = fDMax = NAN;
        classes.Add(pDClass[i] + pDMin[fDMin] + pDMax[fDMax]);
    };
    const std::vector<ModelRow> rows = ReadModelRows(models, nModels);
    const std::vector<Piece> pieces = DbhPieces(rows, DiameterGroupOrder(rows));
    if (!ContinuousAndIncreasing(rows, pieces)) {
        const std::vector<TenthsRange> ranges = SearchClassRanges(rows, pieces, first, last);
        for (int i = first; i <= last; ++i) {
            const TenthsRange& range = ranges[static_cast<size_t>(i - first)];
            addClass(i, static_cast<float>(range.lo * 0.1), static_cast<float>(range.hi * 0.1));
        }
        return classes;
    }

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
        addClass(i, fDMin, fDMax);
    }
    return classes;
}

CString CReportEngine::WriteAppraisalReport()
{
    for (int c = 0; c < kVolumeColumns; ++c)
        m_ColumnFlags[c] = 0;
    CString strPrimary1 = "\n                                ", strPrimary2 = "\n   DBH   Stump Diameters  Number",
            strPrimary3 = "\n  Class    Min     Max    Stumps", strPrimaryRule = "  --------------------------------";
    CString strSecondary1 = strPrimary1, strSecondary2 = strPrimary2, strSecondary3 = strPrimary3,
            strSecondaryRule = strPrimaryRule;
    const bool bSecondary = BuildVolumeHeaders(strPrimary1, strPrimary2, strPrimary3, strPrimaryRule, strSecondary1,
                                               strSecondary2, strSecondary3, strSecondaryRule);

    using C = CPredictedCells;
    CPredictedCells& cells = PredictedCells();

    // The species groups of GroupBy on Species, as row indexes: the rows
    // are summed in GroupBy's order, without copying them into subviews.
    const std::vector<std::vector<int>>& groups = cells.SpeciesGroups();
    std::string report;
    for (const std::vector<int>& rows : groups) {
        const CString strSpecies = (const char*)pSpecies(m_StumpPredict[rows[0]]);
        if (strSpecies.IsEmpty())
            continue;

        std::string page = "\n\n              APPRAISAL REPORT - VOLUME ATTRIBUTES BY DIAMETER CLASS\n";
        page += "\n\nSpecies = " + strSpecies.str() + "\n                                      Primary Product";
        page += strPrimary2.str() + strPrimary3.str() + "\n" + strPrimaryRule.str() + "\n";

        DbhRange range;
        for (int row : rows) {
            if (cells.HasDbh(row)) {
                const float dbh = cells.Value(C::Dbhob, row);
                range.fMin = dbh < range.fMin ? dbh : range.fMin;
                range.fMax = dbh > range.fMax ? dbh : range.fMax;
            }
        }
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
            const int first = pDClass(classes[0]);
            std::vector<ClassSums> sums(nClasses);
            for (int row : rows) {
                const float fDiam = cells.Value(C::StumpDiam, row);
                int best = 0;
                if (cells.HasDbh(row)) {
                    const double k = DbhClassOf(cells.Value(C::Dbhob, row)) - first;
                    best = static_cast<int>(std::min(std::max(k, 0.0), nClasses - 1.0));
                } else {
                    // No DBH: the class whose diameter range is nearest.
                    const double x = Tenths(fDiam);
                    double bestDistance = -1;
                    for (int k = 0; k < nClasses && bestDistance != 0; ++k) {
                        if (std::isnan(lo[k]))
                            continue;  // no range
                        const double distance = x < lo[k] ? lo[k] - x : (x > hi[k] ? x - hi[k] : 0);
                        if (bestDistance < 0 || distance < bestDistance) {
                            best = k;
                            bestDistance = distance;
                        }
                    }
                }
                ClassSums& sum = sums[best];
                sum.fMinDiam = sum.nCounted == 0 ? fDiam : std::min(sum.fMinDiam, fDiam);
                sum.fMaxDiam = sum.nCounted == 0 ? fDiam : std::max(sum.fMaxDiam, fDiam);
                ++sum.nCounted;
                sum.stumps += cells.Value(C::Count, row);
                for (int c = 0; c < kVolumeColumns; ++c) {
                    if (!m_ColumnFlags[c])
                        continue;
                    const float value = cells.Volume(c, row);
                    if (value >= 0)
                        sum.sums[c] += value;
                }
            }

            TotalSums total;
            std::string secondaryLines;
            for (int k = 0; k < nClasses; ++k) {
                double fDMin = pDMin(classes[k]), fDMax = pDMax(classes[k]);
                if (std::isnan(fDMin)) {
                    // No diameter maps into the class at the 0.1-inch
                    // resolution: a line only for stumps counted here.
                    if (sums[k].nCounted == 0)
                        continue;
                    fDMin = sums[k].fMinDiam;
                    fDMax = sums[k].fMaxDiam;
                }
                std::string primary, secondary;
                CColumnLine primaryFields(primary), secondaryFields(secondary);
                const std::string classText = std::to_string(static_cast<int>(pDClass(classes[k])));
                for (CColumnLine* fields : {&primaryFields, &secondaryFields}) {
                    fields->Right(2, classText.c_str(), 3);
                    fields->Fixed(4, fDMin, 5, 1);
                    fields->Fixed(3, fDMax, 5, 1);
                    fields->Fixed(3, sums[k].stumps, 7, 1);
                }
                for (int c = 0; c < kVolumeColumns; ++c) {
                    if (!m_ColumnFlags[c])
                        continue;
                    (c < kFirstSecondary ? primaryFields : secondaryFields).Fixed(2, sums[k].sums[c], 9, 1);
                    total.sums[c] += sums[k].sums[c];
                }
                total.stumps += sums[k].stumps;
                page += primary + "\n";
                if (bSecondary)
                    secondaryLines += secondary + "\n";
            }

            std::string primaryTotals = "\n  Total", secondaryTotals = primaryTotals;
            CColumnLine primaryTotalFields(primaryTotals), secondaryTotalFields(secondaryTotals);
            primaryTotalFields.Fixed(18, total.stumps, 7, 1);
            secondaryTotalFields.Fixed(18, total.stumps, 7, 1);
            for (int c = 0; c < kVolumeColumns; ++c) {
                if (m_ColumnFlags[c])
                    (c < kFirstSecondary ? primaryTotalFields : secondaryTotalFields).Fixed(2, total.sums[c], 9, 1);
            }
            page += strPrimaryRule.str() + primaryTotals;
            if (bSecondary) {
                page += "\n\n\n                                      Secondary Product";
                page += strSecondary2.str() + strSecondary3.str() + "\n" + strSecondaryRule.str() + "\n";
                page += secondaryLines + strSecondaryRule.str() + secondaryTotals;
            }
        }
        page += "\n";
        const c4_StringProp pPages("Pages");
        m_ReportPages.Add(pPages[page.c_str()]);
        report += page + "\n\n\f";
    }
    return report.c_str();
}
