/*
 * Builds test input for the Regression Results dialog: Make generates a repeatable noisy quadratic
 * sample, and FillResults fits four forms to it and writes every value the dialog reads. Solve
 * sets up and solves the normal equations, and FitColumns adds MSE and R² to the coefficients.
 * FillResults calls FitColumns once per form; the power form is fitted in log space and its MSE is
 * then recomputed on the original scale. The dialog is left holding pointers into the sample's
 * arrays, so the sample must outlive the dialog's use of them and must not be resized.
 */
#include "tests/regression/ResultsData.h"

#include <cmath>
#include <cstdio>

#include "regression/RegressionResultsDlg.h"

namespace {

// Least squares of y on the columns of X (k at most 3) by the normal
// equations, solved by Gaussian elimination.
std::vector<long double> Solve(const std::vector<std::vector<long double>>& X, const std::vector<long double>& y)
{
    // Each row of X is one observation and k is the number of coefficients. a is the augmented
    // k×(k+1) matrix [XᵀX | Xᵀy]; for the linear form, a[0][0] = n, a[0][1] = Σx, a[1][1] = Σx²,
    // a[0][2] = Σy and a[1][2] = Σxy.
    const size_t k = X[0].size();
    std::vector<std::vector<long double>> a(k, std::vector<long double>(k + 1, 0.0L));
    for (size_t r = 0; r < X.size(); ++r)
        for (size_t i = 0; i < k; ++i) {
            for (size_t j = 0; j < k; ++j)
                a[i][j] += X[r][i] * X[r][j];
            a[i][k] += X[r][i] * y[r];
        }
    // Forward elimination in row order, with no row exchanges, leaves a upper triangular.
    for (size_t p = 0; p < k; ++p)
        for (size_t i = p + 1; i < k; ++i) {
            const long double f = a[i][p] / a[p][p];
            for (size_t j = p; j <= k; ++j)
                a[i][j] -= f * a[p][j];
        }
    std::vector<long double> b(k);
    // Back substitution runs from the last row up; the i-- > 0 test lets the unsigned index stop
    // after row 0.
    for (size_t i = k; i-- > 0;) {
        long double s = a[i][k];
        for (size_t j = i + 1; j < k; ++j)
            s -= a[i][j] * b[j];
        b[i] = s / a[i][i];
    }
    return b;
}

// Holds one fitted form: its coefficients in column order, with MSE and R² as floats.
struct Fit {
    std::vector<long double> b;
    float mse;
    float r2;
};

// Solves for the coefficients, then sums squared residuals against X·b and squared deviations of y
// from its mean.
Fit FitColumns(const std::vector<std::vector<long double>>& X, const std::vector<long double>& y)
{
    Fit fit;
    fit.b = Solve(X, y);
    long double mean = 0, rss = 0, tss = 0;
    for (long double v : y)
        mean += v;
    mean /= y.size();
    for (size_t r = 0; r < y.size(); ++r) {
        long double e = y[r];
        for (size_t j = 0; j < fit.b.size(); ++j)
            e -= X[r][j] * fit.b[j];
        rss += e * e;
        tss += (y[r] - mean) * (y[r] - mean);
    }
    // MSE divides by the residual degrees of freedom: with 40 points, that is 38 for two
    // coefficients and 37 for three.
    fit.mse = static_cast<float>(rss / (y.size() - fit.b.size()));
    // R² is 1 − RSS/TSS, taken about the mean of y.
    fit.r2 = static_cast<float>(1 - rss / tss);
    return fit;
}

CString Format(const char* szFormat, float f)
{
    CString s;
    s.Format(szFormat, f);
    return s;
}

}  // namespace

CSample CSample::Make(int n, float xmin, float xmax, double a, double b, double c, double scatter)
{
    CSample s;
    // The seed is fixed, so every call with the same arguments yields the same sample.
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        // Diameters in a shuffled order, as a cruise lists them.
        const int j = (i * 7) % n;
        // When n shares no factor with 7 (as 40, 60 and 30 do not), j visits each index 0..n−1
        // once. For n = 40, i = 1 gives j = 7 and x = 8.2 + 16.7·7/39 ≈ 11.20; j = 0 and j = n−1
        // give xmin and xmax.
        const float x = xmin + (xmax - xmin) * j / (n - 1);
        // Linear congruential step; unsigned arithmetic wraps modulo 2^32.
        state = state * 1103515245u + 12345u;
        // (state >> 8) % 2001 lies in 0..2000, so the factor runs from −1 to 1 in steps of 0.001
        // and the noise stays within ±scatter.
        const double noise = ((state >> 8) % 2001 / 1000.0 - 1.0) * scatter;
        s.x.push_back(x);
        s.y.push_back(static_cast<float>(a + b * x + c * x * x + noise));
    }
    return s;
}

void FillResults(CRegressionResultsDlg& dlg, const CSample& sample, const char* szTitle)
{
    const size_t n = sample.x.size();
    std::vector<std::vector<long double>> lin, lg, quad;
    std::vector<long double> y, lny;
    // The bounds start from fixed values, so the stored minimum x is never above 100 and the
    // maximum never below 0; y is treated the same way against 5000 and 0.
    dlg.m_fMinX = 100.0f;
    dlg.m_fMaxX = 0.0f;
    dlg.m_fMinY = 5000.0f;
    dlg.m_fMaxY = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const long double x = sample.x[i];
        lin.push_back({1.0L, x});
        // The log and power columns take ln x, so every diameter must be positive; lny needs every
        // y positive too.
        lg.push_back({1.0L, std::log(x)});
        quad.push_back({1.0L, x, x * x});
        y.push_back(sample.y[i]);
        lny.push_back(std::log(static_cast<long double>(sample.y[i])));
        dlg.m_fMinX = std::fmin(dlg.m_fMinX, sample.x[i]);
        dlg.m_fMaxX = std::fmax(dlg.m_fMaxX, sample.x[i]);
        dlg.m_fMinY = std::fmin(dlg.m_fMinY, sample.y[i]);
        dlg.m_fMaxY = std::fmax(dlg.m_fMaxY, sample.y[i]);
    }
    const Fit fLin = FitColumns(lin, y);
    const Fit fLog = FitColumns(lg, y);
    const Fit fQuad = FitColumns(quad, y);
    // The power form y = a·x^b is fitted as ln y = ln a + b·ln x, so a = exp(b0).
    Fit fPow = FitColumns(lg, lny);
    const double a = std::exp(static_cast<double>(fPow.b[0]));
    const double b = static_cast<double>(fPow.b[1]);
    // The power MSE is recomputed from residuals in y itself with n − 2 degrees of freedom, while
    // its R² stays the one from the log-space fit.
    long double rss = 0;
    for (size_t i = 0; i < n; ++i) {
        const long double e = sample.y[i] - a * std::pow(static_cast<double>(sample.x[i]), b);
        rss += e * e;
    }
    fPow.mse = static_cast<float>(rss / (n - 2));

    dlg.m_dLinearB0 = static_cast<double>(fLin.b[0]);
    dlg.m_dLinearB1 = static_cast<double>(fLin.b[1]);
    dlg.m_dLogB0 = static_cast<double>(fLog.b[0]);
    dlg.m_dLogB1 = static_cast<double>(fLog.b[1]);
    dlg.m_dQuadB0 = static_cast<double>(fQuad.b[0]);
    dlg.m_dQuadB1 = static_cast<double>(fQuad.b[1]);
    dlg.m_dQuadB2 = static_cast<double>(fQuad.b[2]);
    dlg.m_dPowerA = a;
    dlg.m_dPowerB = b;
    // MSE texts get five decimals, except the quadratic's, which gets four like every R².
    dlg.m_strLinearMse = Format("%5.5f", fLin.mse);
    dlg.m_strLogMse = Format("%5.5f", fLog.mse);
    dlg.m_strPowerMse = Format("%5.5f", fPow.mse);
    dlg.m_strQuadMse = Format("%5.4f", fQuad.mse);
    dlg.m_strLinearR2 = Format("%5.4f", fLin.r2);
    dlg.m_strLogR2 = Format("%5.4f", fLog.r2);
    dlg.m_strPowerR2 = Format("%5.4f", fPow.r2);
    dlg.m_strQuadR2 = Format("%5.4f", fQuad.r2);
    // The comparisons are strict, so on a tie the earlier form in the order linear, log, power,
    // quadratic stays best.
    int best = CRegressionResultsDlg::BestLinear;
    float bestMse = fLin.mse;
    if (fLog.mse < bestMse) {
        best = CRegressionResultsDlg::BestLog;
        bestMse = fLog.mse;
    }
    if (fPow.mse < bestMse) {
        best = CRegressionResultsDlg::BestPower;
        bestMse = fPow.mse;
    }
    if (fQuad.mse < bestMse)
        best = CRegressionResultsDlg::BestQuadratic;
    dlg.m_nBestForm = best;
    dlg.m_nPoints = static_cast<int>(n);
    // These point into the sample's own vectors; they are not copies.
    dlg.m_pStumpDiams = sample.x.data();
    dlg.m_pValues = sample.y.data();
    dlg.m_strYLabel = szTitle;
    // A title of "DBH" gives "DBH over Stump Diam".
    dlg.m_strTitle = CString(szTitle) + " over Stump Diam";
}
