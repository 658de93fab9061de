#include "appraisal/DiameterClasses.h"

#include <algorithm>
#include <cmath>

namespace {

// Stump diameters in tenths of an inch, from 0 to 100,000 inches.
const long long kMaxTenths = 1000000;

float DiameterOf(long long tenths)
{
    return static_cast<float>(static_cast<double>(tenths) / 10);
}

// A diameter in tenths, within the tenths searched (from 0) or, for the
// range that must hold a stump, within as many below 0.
long long ClampedTenths(float value, double lowest = 0)
{
    const double tenths = DiameterTenths(value);
    return static_cast<long long>(std::min(std::max(tenths, lowest), static_cast<double>(kMaxTenths)));
}

// The DBH class of an unrounded DBH: class i holds DBHs above i - 0.5 up
// to i + 0.5.
double DbhClassOf(float dbh)
{
    return std::ceil(static_cast<double>(dbh) - 0.5);
}

// The stump diameter at which the model gives the DBH d; not a number
// where the model cannot be inverted there (an unknown form, b1 of 0, a
// root of a negative number).
float InvertModel(const ModelRow& m, float d, bool& bNoRoot)
{
    bNoRoot = false;
    switch (m.form) {
    case ModelForm::Linear:
        return (d - m.b0) / m.b1;
    case ModelForm::Quadratic: {
        const float discriminant = m.b1 * m.b1 - 4 * m.b2 * (m.b0 - d);
        bNoRoot = discriminant < 0;
        return (-m.b1 + std::sqrt(discriminant)) / (2 * m.b2);
    }
    case ModelForm::Log:
        return std::exp((d - m.b0) / m.b1);
    case ModelForm::Power:
        return std::pow(d / m.b0, 1 / m.b1);
    case ModelForm::Other:
        break;
    }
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

// Whether the row's DBH rises from stump diameter x0 to x1.
bool Increasing(const ModelRow& m, float x0, float x1)
{
    switch (m.form) {
    case ModelForm::Linear:
    case ModelForm::Log:
        return m.b1 > 0;
    case ModelForm::Power:
        return m.b0 > 0 && m.b1 > 0;
    case ModelForm::Quadratic:
        return m.b1 + 2.0 * m.b2 * x0 > 0 && m.b1 + 2.0 * m.b2 * x1 > 0;
    case ModelForm::Other:
        break;
    }
    return false;
}

// The smallest and largest stump diameter (tenths) that have a DBH, over
// all stumps and within each piece; lo > hi where there is none.
struct TenthsRange {
    long long lo = kMaxTenths + 1, hi = -1;

    void Add(long long k)
    {
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    bool Empty() const { return lo > hi; }
};

// Whether the DBH rises with the stump diameter over the stumps' own
// diameters: every row increasing from its smallest to its largest stump,
// and neighbouring rows' lines meeting (within half a tenth of DBH) where
// the prediction changes rows among the stumps.
bool RisesOverStumps(const std::vector<ModelRow>& rows, const std::vector<Piece>& pieces, const TenthsRange& span,
                     const std::vector<TenthsRange>& pieceSpans)
{
    for (size_t p = 0; p < pieces.size(); ++p) {
        const TenthsRange& own = pieceSpans[p];
        if (!own.Empty() && !Increasing(rows[pieces[p].row], DiameterOf(own.lo), DiameterOf(own.hi)))
            return false;
        if (p > 0 && span.lo < pieces[p].k0 && pieces[p].k0 <= span.hi) {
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
// first to last that the pieces map into it.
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

// The ranges inverted from the classes' DBH bounds, each starting a tenth
// above the one before.
std::vector<DiameterClass> ChainedClasses(const std::vector<ModelRow>& rows, const std::vector<int>& order, int first,
                                          int last, float fMaxDbh)
{
    std::vector<DiameterClass> classes;
    float fPrev = 0;  // DMax of the class before
    for (int i = first; i <= last; ++i) {
        const float lower = static_cast<float>(i) - 0.4f;
        const float upper = static_cast<float>(i) + 0.5f;

        // The DBH groups are ranges of stump diameters: a class is served
        // by the row that the prediction itself uses at the stump diameter
        // where that row gives the class's DBH.
        int nRow = 0;
        if (rows.size() > 1) {
            nRow = -1;
            for (int r = 0; r < static_cast<int>(rows.size()) && nRow < 0; ++r) {
                bool bNoRoot;
                const float x = InvertModel(rows[r], static_cast<float>(i), bNoRoot);
                if (std::isfinite(x) && PickDiameterGroup(rows, order, x) == r)
                    nRow = r;
            }
            if (nRow < 0)
                nRow = PickDiameterGroup(rows, order, static_cast<float>(i));
        }
        const ModelRow& m = rows[nRow];

        bool bNoRoot;
        const float low = fPrev != 0 ? fPrev + 0.1f : InvertModel(m, lower, bNoRoot);
        float high = InvertModel(m, upper, bNoRoot);
        if (m.form == ModelForm::Quadratic && bNoRoot)
            high = fMaxDbh;
        const DiameterClass c = {i, RoundedBound(low, lower), RoundedBound(high, upper)};
        fPrev = c.fMax;
        classes.push_back(c);
    }
    return classes;
}

// The first class whose range holds the stump diameter; -1 for none.
int ClassHolding(const std::vector<DiameterClass>& classes, float fDiam)
{
    const double x = DiameterTenths(fDiam);
    for (size_t k = 0; k < classes.size(); ++k) {
        if (DiameterTenths(classes[k].fMin) <= x && x <= DiameterTenths(classes[k].fMax))
            return static_cast<int>(k);
    }
    return -1;
}

// The same for ranges that follow one another upwards.
int ChainedClassHolding(const std::vector<double>& lowTenths, const std::vector<DiameterClass>& classes, float fDiam)
{
    const double x = DiameterTenths(fDiam);
    const auto above = std::upper_bound(lowTenths.begin(), lowTenths.end(), x);
    if (above == lowTenths.begin())
        return -1;
    const size_t k = static_cast<size_t>(above - lowTenths.begin()) - 1;
    return x <= DiameterTenths(classes[k].fMax) ? static_cast<int>(k) : -1;
}

// Chained ranges serve only when they follow one another without a gap or
// an overlap and hold every stump that has a DBH; then each stump's
// diameter lies in exactly one of them.
bool ChainHoldsStumps(const std::vector<DiameterClass>& classes, const TenthsRange& span)
{
    double previous = -1;
    for (const DiameterClass& c : classes) {
        const double lo = DiameterTenths(c.fMin), hi = DiameterTenths(c.fMax);
        if (!(lo <= hi) || (previous >= 0 && lo != previous + 1))
            return false;
        previous = hi;
    }
    return span.Empty() ||
           (DiameterTenths(classes.front().fMin) <= span.lo && span.hi <= DiameterTenths(classes.back().fMax));
}

}  // namespace

double DiameterTenths(float value)
{
    return std::trunc(static_cast<double>(value) * 10 + 0.01);
}

void SpeciesStumps::Add(float fDiam, bool bHasDbh, float fStoredDbh)
{
    diams.push_back(fDiam);
    hasDbh.push_back(bHasDbh);
    if (bHasDbh) {
        fMinDbh = fStoredDbh < fMinDbh ? fStoredDbh : fMinDbh;
        fMaxDbh = fStoredDbh > fMaxDbh ? fStoredDbh : fMaxDbh;
    }
}

DiameterClassing ClassifyStumps(const std::vector<ModelRow>& rows, const SpeciesStumps& stumps)
{
    DiameterClassing result;
    const size_t nStumps = stumps.diams.size();
    result.classOfStump.assign(nStumps, -1);
    if (rows.empty())
        return result;

    // Absurd models can predict any DBH; a thousand one-inch classes hold
    // every real tree, and stumps beyond them count in the last class.
    const int first = static_cast<int>(std::max(std::trunc(static_cast<double>(stumps.fMinDbh) - 1), -1000.0));
    const int last = static_cast<int>(std::min(std::trunc(static_cast<double>(stumps.fMaxDbh) + 0.5), first + 999.0));
    if (first > last)
        return result;

    const std::vector<int> order = DiameterGroupOrder(rows);
    const std::vector<Piece> pieces = DbhPieces(rows, order);
    // The diameters of the stumps that have a DBH, in all and per piece.
    TenthsRange span;
    std::vector<TenthsRange> pieceSpans(pieces.size());
    for (size_t s = 0; s < nStumps; ++s) {
        if (!stumps.hasDbh[s])
            continue;
        const long long k = ClampedTenths(stumps.diams[s]);
        span.Add(k);
        const auto piece = std::upper_bound(pieces.begin(), pieces.end(), k,
                                            [](long long value, const Piece& p) { return value < p.k0; });
        if (piece != pieces.begin())
            pieceSpans[static_cast<size_t>(piece - pieces.begin()) - 1].Add(k);
    }

    if (RisesOverStumps(rows, pieces, span, pieceSpans)) {
        result.classes = ChainedClasses(rows, order, first, last, stumps.fMaxDbh);
        if (ChainHoldsStumps(result.classes, span)) {
            result.bChained = true;
            std::vector<double> lowTenths;
            for (const DiameterClass& c : result.classes)
                lowTenths.push_back(DiameterTenths(c.fMin));
            for (size_t s = 0; s < nStumps; ++s)
                result.classOfStump[s] = ChainedClassHolding(lowTenths, result.classes, stumps.diams[s]);
            return result;
        }
    }

    // Searched ranges, over the stumps' own diameters only.
    std::vector<Piece> own;
    for (Piece piece : pieces) {
        piece.k0 = std::max(piece.k0, span.lo);
        piece.k1 = std::min(piece.k1, span.hi);
        if (piece.k0 <= piece.k1)
            own.push_back(piece);
    }
    std::vector<TenthsRange> ranges = SearchClassRanges(rows, own, first, last);
    auto toClasses = [&] {
        result.classes.clear();
        for (int i = first; i <= last; ++i) {
            const TenthsRange& range = ranges[static_cast<size_t>(i - first)];
            const float fMin = range.Empty() ? NAN : static_cast<float>(range.lo * 0.1);
            const float fMax = range.Empty() ? NAN : static_cast<float>(range.hi * 0.1);
            result.classes.push_back({i, fMin, fMax});
        }
    };
    toClasses();
    const int nClasses = last - first + 1;
    for (size_t s = 0; s < nStumps; ++s) {
        const float fDiam = stumps.diams[s];
        double c = NAN;
        if (stumps.hasDbh[s]) {
            const int row = PickDbhRow(rows, order, fDiam);
            if (row >= 0)
                c = DbhClassOf(EvaluateModelRow(rows[row], fDiam));
        }
        const int k = std::isnan(c) ? ClassHolding(result.classes, fDiam)
                                    : static_cast<int>(std::min(std::max(c - first, 0.0), nClasses - 1.0));
        result.classOfStump[s] = k;
        // A diameter off the tenths, or a DBH beyond the classes: the range
        // is widened so that the stump lies in it.
        if (k >= 0)
            ranges[static_cast<size_t>(k)].Add(ClampedTenths(fDiam, -kMaxTenths));
    }
    toClasses();
    return result;
}
