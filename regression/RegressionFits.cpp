#include "regression/RegressionFits.h"

#include <cmath>
#include <cstdlib>

#include "olsq/matrix.h"
#include "olsq/olsSvd.h"
#include "regression/RegressionMainDlg.h"

const char* const CRegressionFits::kNotAvailable = "n/a";

namespace {

float ReadNumber(const char* text)
{
    const float value = static_cast<float>(std::atof(text));
    return std::isfinite(value) ? value : 0.0f;
}

bool Finite(double b0, double b1, double b2)
{
    return std::isfinite(b0) && std::isfinite(b1) && std::isfinite(b2);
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
        fit.strMse.Format(mseFormat, static_cast<double>(fit.fMse));
    else
        fit.strMse = CRegressionFits::kNotAvailable;
    if (std::isfinite(fit.fRsq))
        fit.strR2.Format("%5.4f", static_cast<double>(fit.fRsq));
    else
        fit.strR2 = CRegressionFits::kNotAvailable;
}

}  // namespace

CRegressionFits::Check CRegressionFits::Gather(const c4_View& work, const char* field)
{
    const c4_StringProp pStumpDiam("StumpDiam"), pField(field);
    const int n = work.GetSize();
    m_x.assign(n, 0.0f);
    m_y.assign(n, 0.0f);
    m_fMinDiam = 100.0f;
    m_fMaxDiam = 0.0f;
    m_fMinValue = 5000.0f;
    m_fMaxValue = 0.0f;
    m_bAllPositive = 1;
    m_nNegative = 0;
    m_nZero = 0;
    for (int j = 0; j < n; ++j) {
        const c4_RowRef row = work[j];
        float y = ReadNumber(pField(row));
        double x = std::atof(pStumpDiam(row));
        if (!std::isfinite(static_cast<float>(x)))
            x = 0.0;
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
            m_fMinDiam = static_cast<float>(x);
        if (x > m_fMaxDiam)
            m_fMaxDiam = static_cast<float>(x);
        m_x[j] = static_cast<float>(x);
        m_y[j] = y;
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
    olsSvd ols;
    matrix X(n, 2), Y(n, 1);
    double unused = 0.0;

    // Linear: every tree.
    FormFit& linear = m_forms[kLinear];
    for (int i = 1; i <= n; ++i) {
        X(i, 1) = 1.0;
        X(i, 2) = m_x[i - 1];
        Y(i, 1) = m_y[i - 1];
    }
    CRegressionMainDlg::RunOls(ols, Y, X, 'L', linear.b0, linear.b1, unused, linear.fMse, linear.fRsq);
    linear.bAvailable = Finite(linear.b0, linear.b1, 0.0);
    SetTexts(linear, "%5.5f");

    // Logarithmic and power need ln x: they are fitted on the trees whose
    // stump diameter is above 0, and need three of them like any fit.
    std::vector<int> positive;
    positive.reserve(n);
    for (int i = 0; i < n; ++i)
        if (m_x[i] > 0.0f)
            positive.push_back(i);
    const int nPositive = static_cast<int>(positive.size());
    const bool bLogPossible = nPositive >= 3;

    FormFit& logForm = m_forms[kLog];
    logForm = FormFit();
    if (bLogPossible) {
        X.reset(nPositive, 2);
        Y.reset(nPositive, 1);
        for (int r = 1; r <= nPositive; ++r) {
            const int i = positive[r - 1];
            X(r, 1) = 1.0;
            X(r, 2) = std::log(static_cast<double>(m_x[i]));
            Y(r, 1) = m_y[i];
        }
        CRegressionMainDlg::RunOls(ols, Y, X, 'G', logForm.b0, logForm.b1, unused, logForm.fMse, logForm.fRsq);
        logForm.bAvailable = Finite(logForm.b0, logForm.b1, 0.0);
    }
    SetTexts(logForm, "%5.5f");

    FormFit& power = m_forms[kPower];
    power = FormFit();
    m_bFixedCube = m_bAllPositive == 0;
    if (!m_bFixedCube && bLogPossible) {
        // ln y on ln x; X still holds (1, ln x) of the same trees.
        for (int r = 1; r <= nPositive; ++r)
            Y(r, 1) = std::log(static_cast<double>(m_y[positive[r - 1]]));
        CRegressionMainDlg::RunOls(ols, Y, X, 'P', power.b0, power.b1, unused, power.fMse, power.fRsq);
        power.bAvailable = Finite(power.b0, power.b1, 0.0);
        // The error on the scale of y itself; x^b1 as e^(b1 ln x), with
        // ln x still in X.
        double sum = 0.0;
        for (int r = 1; r <= nPositive; ++r) {
            const double e = m_y[positive[r - 1]] - power.b0 * std::exp(power.b1 * X(r, 2));
            sum += e * e;
        }
        power.fMse = static_cast<float>(sum / (nPositive - 2));
    } else if (m_bFixedCube) {
        X.reset(n, 1);
        Y.reset(n, 1);
        for (int i = 1; i <= n; ++i) {
            const double x = m_x[i - 1];
            X(i, 1) = x * x * x;
            Y(i, 1) = m_y[i - 1];
        }
        CRegressionMainDlg::RunOls(ols, Y, X, '3', power.b0, power.b1, unused, power.fMse, power.fRsq);
        power.bAvailable = Finite(power.b0, power.b1, 0.0);
    }
    SetTexts(power, "%5.5f");

    FormFit& quadratic = m_forms[kQuadratic];
    X.reset(n, 3);
    Y.reset(n, 1);
    for (int i = 1; i <= n; ++i) {
        const double x = m_x[i - 1];
        X(i, 1) = 1.0;
        X(i, 2) = x;
        X(i, 3) = x * x;
        Y(i, 1) = m_y[i - 1];
    }
    CRegressionMainDlg::RunOls(ols, Y, X, 'Q', quadratic.b0, quadratic.b1, quadratic.b2, quadratic.fMse,
                               quadratic.fRsq);
    quadratic.bAvailable = Finite(quadratic.b0, quadratic.b1, quadratic.b2);
    SetTexts(quadratic, "%5.4f");

    // Smallest MSE, strictly, in this order: on a tie the earlier form stays.
    m_nBest = -1;
    for (int form : {kLinear, kLog, kPower, kQuadratic}) {
        const FormFit& fit = m_forms[form];
        if (fit.bAvailable && fit.bMseDefined && (m_nBest < 0 || fit.fMse < m_forms[m_nBest].fMse))
            m_nBest = form;
    }
    if (m_nBest < 0)
        m_nBest = kLinear;
}
