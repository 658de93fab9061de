#include "regression/RegressionFits.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "casefile/CellNumber.h"
#include "platform/olsq/matrix.h"
#include "platform/olsq/olsRows.h"
#include "platform/olsq/olsSvd.h"

const char* const CRegressionFits::kNotAvailable = "n/a";

namespace {

// The sample as the rows of the three designs, each column computed as the
// explicit matrices held it.
struct SampleRows {
    const float* x;
    const float* y;
    int n;
    int size() const { return n; }
};

struct QuadraticRows : SampleRows {  // 1, x, x^2, y over every tree
    bool take(int) const { return true; }
    void values(int i, int nCols, double* v) const
    {
        const double xi = x[i];
        v[0] = 1.0;
        v[1] = xi;
        if (nCols > 2)
            v[2] = xi * xi;
        if (nCols > 3)
            v[3] = y[i];
    }
};

// Values of a function of single-precision numbers, each computed once while
// it stays in the table: a cruise repeats its diameters and values, and the
// logarithm costs far more than a look-up. The results are the function's
// own, so the fits do not depend on what the table holds.
class CFloatMemo {
public:
    CFloatMemo() : m_entries(kSize) {}
    template <class F>
    double Get(float key, F compute)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &key, sizeof bits);
        Entry& entry = m_entries[(bits * 2654435761u) >> (32 - kBits)];
        if (!entry.bUsed || entry.bits != bits) {
            entry = {bits, true, compute(key)};
            ++m_nMisses;
        }
        return entry.value;
    }
    int Misses() const { return m_nMisses; }

private:
    static const int kBits = 12;
    static const int kSize = 1 << kBits;
    struct Entry {
        std::uint32_t bits;
        bool bUsed;
        double value;
    };
    std::vector<Entry> m_entries;
    int m_nMisses = 0;
};

double Ln(float value)
{
    return std::log(static_cast<double>(value));
}

// ln x and ln y of the trees with x above 0: from the tables when they hold
// most values, else computed once into n-long arrays. A scan through the
// tables decides, and gives up early when the values hardly repeat.
class CLogs {
public:
    CLogs(const float* x, const float* y, int n, bool bLnY) : m_x(x), m_y(y)
    {
        const int kSlack = 4096;
        int nSeen = 0, i = 0;
        for (; i < n; ++i) {
            if (!(x[i] > 0.0f))
                continue;
            ++nSeen;
            m_lnX.Get(x[i], Ln);
            if (bLnY)
                m_lnY.Get(y[i], Ln);
            if (Misses() > nSeen / 4 + kSlack)
                break;
        }
        if (i == n && Misses() <= nSeen / 4)
            return;
        m_xs.assign(n, 0.0);
        if (bLnY)
            m_ys.assign(n, 0.0);
        for (int j = 0; j < n; ++j) {
            if (!(x[j] > 0.0f))
                continue;
            m_xs[j] = m_lnX.Get(x[j], Ln);
            if (bLnY)
                m_ys[j] = m_lnY.Get(y[j], Ln);
        }
    }
    double LnX(int i) { return m_xs.empty() ? m_lnX.Get(m_x[i], Ln) : m_xs[i]; }
    double LnY(int i) { return m_ys.empty() ? m_lnY.Get(m_y[i], Ln) : m_ys[i]; }
    bool InTables() const { return m_xs.empty(); }

private:
    int Misses() const { return m_lnX.Misses() + m_lnY.Misses(); }

    const float* m_x;
    const float* m_y;
    CFloatMemo m_lnX, m_lnY;
    std::vector<double> m_xs, m_ys;
};

struct LogRows : SampleRows {  // 1, ln x, y, ln y over the trees with x above 0
    CLogs* logs;
    bool take(int i) const { return x[i] > 0.0f; }
    void values(int i, int nCols, double* v) const
    {
        v[0] = 1.0;
        v[1] = logs->LnX(i);
        if (nCols > 2)
            v[2] = y[i];
        if (nCols > 3)
            v[3] = logs->LnY(i);
    }
};

struct CubeRows : SampleRows {  // x^3, y over every tree
    bool take(int) const { return true; }
    void values(int i, int nCols, double* v) const
    {
        const double xi = x[i];
        v[0] = xi * xi * xi;
        if (nCols > 1)
            v[1] = y[i];
    }
};

const auto kNoVisit = [](int, const double*) {};

bool Finite(double b0, double b1, double b2)
{
    return std::isfinite(b0) && std::isfinite(b1) && std::isfinite(b2);
}

std::string Formatted(const char* format, double value)
{
    char text[512];  // "%5.5f" of the largest float needs 45
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The texts of one form, from its numbers; "n/a" where a number is missing.
void SetTexts(CRegressionFits::FormFit& fit, const char* mseFormat)
{
    if (!fit.bAvailable) {
        fit.b0 = fit.b1 = fit.b2 = 0.0;
        fit.bMseDefined = false;
        fit.strMse = fit.strR2 = CRegressionFits::kNotAvailable;
        return;
    }
    fit.bMseDefined = std::isfinite(fit.fMse);
    if (fit.bMseDefined)
        fit.strMse = Formatted(mseFormat, static_cast<double>(fit.fMse));
    else
        fit.strMse = CRegressionFits::kNotAvailable;
    if (std::isfinite(fit.fRsq))
        fit.strR2 = Formatted("%5.4f", static_cast<double>(fit.fRsq));
    else
        fit.strR2 = CRegressionFits::kNotAvailable;
}

void SetSample(CRegressionFits::FormFit& fit, int n, float fMinX, float fMaxX)
{
    fit.nSample = n;
    fit.fMinX = fMinX;
    fit.fMaxX = fMaxX;
}

}  // namespace

double CRegressionFits::ReadSampleCell(const char* pszText)
{
    // The case file's reading of a cell, which already reads a value beyond
    // single precision as 0, and then the square's bound.
    const double value = ReadCellDouble(pszText);
    const double single = static_cast<float>(value);
    return single * single <= FLT_MAX ? value : 0.0;
}

CRegressionFits::Check CRegressionFits::Gather(const c4_View& work, const char* field)
{
    const c4_StringProp pStumpDiam("StumpDiam"), pField(field);
    const int n = work.GetSize();
    m_x.clear();
    m_y.clear();
    m_x.reserve(n);
    m_y.reserve(n);
    m_fMinDiam = 100.0f;
    m_fMaxDiam = 0.0f;
    m_fMinValue = 5000.0f;
    m_fMaxValue = 0.0f;
    m_bAllPositive = 1;
    m_nNegative = 0;
    m_nZero = 0;
    for (int j = 0; j < n; ++j) {
        const c4_RowRef row = work[j];
        float y = static_cast<float>(ReadSampleCell(pField(row)));
        const float x = static_cast<float>(ReadSampleCell(pStumpDiam(row)));
        if (!(y > 0.0f)) {
            m_bAllPositive = 0;
            ++m_nZero;
        }
        if (y < 0.0f)
            ++m_nNegative;
        else if (y == 0.0f)
            y = 0.01f;
        if (y < m_fMinValue)
            m_fMinValue = y;
        if (y > m_fMaxValue)
            m_fMaxValue = y;
        if (x < m_fMinDiam)
            m_fMinDiam = x;
        if (x > m_fMaxDiam)
            m_fMaxDiam = x;
        m_x.push_back(x);
        m_y.push_back(y);
    }
    if (m_nNegative > 0)
        return kNegativeValues;
    if (m_nZero > static_cast<int>(n * 0.5))
        return kTooManyZeros;
    if (n < 3)
        return kTooFewTrees;
    return kSampleOk;
}

void CRegressionFits::Fit()
{
    const int n = static_cast<int>(m_x.size());
    const float* const x = m_x.data();
    const float* const y = m_y.data();
    double unused = 0.0;

    // Linear and quadratic: one reduction of [1, x, x^2, y] over every tree;
    // the linear fit is its first two steps.
    FormFit& linear = m_forms[kLinear];
    FormFit& quadratic = m_forms[kQuadratic];
    {
        const QuadraticRows rows{{x, y, n}};
        olsRows reduction;
        olsSvd linearOls, quadraticOls;
        reduction.reduce(rows, 3, 1, true);
        reduction.solve(2, 0, linearOls);
        reduction.solve(3, 0, quadraticOls);
        const olsRows::Fit fits[] = {{2, 0, &linearOls}, {3, 0, &quadraticOls}};
        reduction.residuals(rows, fits, 2, kNoVisit);
        ReadOls(linearOls, 'L', linear.b0, linear.b1, unused, linear.fMse, linear.fRsq);
        ReadOls(quadraticOls, 'Q', quadratic.b0, quadratic.b1, quadratic.b2, quadratic.fMse, quadratic.fRsq);
    }
    linear.bAvailable = Finite(linear.b0, linear.b1, 0.0);
    SetTexts(linear, "%5.5f");
    SetSample(linear, n, m_fMinDiam, m_fMaxDiam);

    // Logarithmic and power need ln x: they are fitted on the trees whose
    // stump diameter is above 0, and need three of them like any fit. Both
    // have X = (1, ln x), so one reduction serves y and ln y.
    int nPositive = 0;
    float fMinPositive = 100.0f, fMaxPositive = 0.0f;
    for (int i = 0; i < n; ++i) {
        if (!(x[i] > 0.0f))
            continue;
        ++nPositive;
        if (x[i] < fMinPositive)
            fMinPositive = x[i];
        if (x[i] > fMaxPositive)
            fMaxPositive = x[i];
    }
    const bool bLogPossible = nPositive >= 3;
    m_bFixedCube = m_bAllPositive == 0;
    const bool bPower = !m_bFixedCube && bLogPossible;

    FormFit& logForm = m_forms[kLog];
    FormFit& power = m_forms[kPower];
    logForm = FormFit();
    power = FormFit();
    if (bLogPossible) {
        CLogs logs(x, y, n, bPower);
        const LogRows rows{{x, y, n}, &logs};
        olsRows reduction;
        olsSvd logOls, powerOls;
        reduction.reduce(rows, 2, bPower ? 2 : 1, true);
        reduction.solve(2, 0, logOls);
        double sum = 0.0;
        if (bPower) {
            reduction.solve(2, 1, powerOls);
            // b0 and b1 first, for the error on the scale of y itself in the
            // same pass; x^b1 as e^(b1 ln x).
            ReadOls(powerOls, 'P', power.b0, power.b1, unused, power.fMse, power.fRsq);
            const double b0 = power.b0, b1 = power.b1;
            CFloatMemo powers;
            const bool bInTables = logs.InTables();
            const olsRows::Fit fits[] = {{2, 0, &logOls}, {2, 1, &powerOls}};
            reduction.residuals(rows, fits, 2, [&](int i, const double* v) {
                const auto toB1 = [b1, v](float) { return std::exp(b1 * v[1]); };
                const double xb1 = bInTables ? powers.Get(x[i], toB1) : toB1(x[i]);
                const double e = v[2] - b0 * xb1;
                sum += e * e;
            });
        } else {
            const olsRows::Fit fits[] = {{2, 0, &logOls}};
            reduction.residuals(rows, fits, 1, kNoVisit);
        }
        ReadOls(logOls, 'G', logForm.b0, logForm.b1, unused, logForm.fMse, logForm.fRsq);
        logForm.bAvailable = Finite(logForm.b0, logForm.b1, 0.0);
        if (bPower) {
            ReadOls(powerOls, 'P', power.b0, power.b1, unused, power.fMse, power.fRsq);
            power.bAvailable = Finite(power.b0, power.b1, 0.0);
            power.fMse = static_cast<float>(sum / (nPositive - 2));
        }
    }
    SetTexts(logForm, "%5.5f");
    SetSample(logForm, nPositive, fMinPositive, fMaxPositive);

    if (m_bFixedCube) {
        const CubeRows rows{{x, y, n}};
        olsRows reduction;
        olsSvd cubeOls;
        reduction.reduce(rows, 1, 1, false);
        reduction.solve(1, 0, cubeOls);
        const olsRows::Fit fits[] = {{1, 0, &cubeOls}};
        reduction.residuals(rows, fits, 1, kNoVisit);
        ReadOls(cubeOls, '3', power.b0, power.b1, unused, power.fMse, power.fRsq);
        power.bAvailable = Finite(power.b0, power.b1, 0.0);
    }
    SetTexts(power, "%5.5f");
    if (m_bFixedCube)
        SetSample(power, n, m_fMinDiam, m_fMaxDiam);
    else
        SetSample(power, nPositive, fMinPositive, fMaxPositive);

    quadratic.bAvailable = Finite(quadratic.b0, quadratic.b1, quadratic.b2);
    SetTexts(quadratic, "%5.4f");
    SetSample(quadratic, n, m_fMinDiam, m_fMaxDiam);

    // Smallest MSE, strictly, in this order: on a tie the earlier form stays.
    // Without a finite MSE no form is offered as the best.
    m_nBest = kNone;
    for (int form : {kLinear, kLog, kPower, kQuadratic}) {
        const FormFit& fit = m_forms[form];
        if (fit.bAvailable && fit.bMseDefined && (m_nBest == kNone || fit.fMse < m_forms[m_nBest].fMse))
            m_nBest = form;
    }
}

void CRegressionFits::ReadOls(const olsSvd& ols, char cForm, double& b0, double& b1, double& b2, float& fMse,
                              float& fRsq)
{
    const double nan = std::nan("");
    matrix b;
    ols.coeff(b);
    auto coefficient = [&b, nan](int i) { return i <= b.nRows() && b.nCols() >= 1 ? b(i, 1) : nan; };
    const double s = ols.se(1);
    b2 = 0.0;
    switch (cForm) {
    case 'P':
        b0 = std::exp(coefficient(1));
        b1 = coefficient(2);
        break;
    case '3':
        b0 = coefficient(1);
        b1 = 3.0;
        break;
    case 'Q':
        b0 = coefficient(1);
        b1 = coefficient(2);
        b2 = coefficient(3);
        break;
    default:  // 'L', 'G'
        b0 = coefficient(1);
        b1 = coefficient(2);
        break;
    }
    fMse = static_cast<float>(s * s);
    fRsq = static_cast<float>(ols.rsq(1));
}
