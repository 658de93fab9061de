/*
 * Computes a reference least-squares fit to check the matrix-based fitter against. It builds X'X b
 * = X'y as a k by k+1 augmented array and reduces it by Gaussian elimination, taking the largest
 * pivot in each column. It then back-substitutes for b and derives the standard error and
 * R-squared from the residuals. The matrix is indexed from 1 and the array from 0.
 */
#pragma once
// An independent least-squares solve for the tests: the normal equations in
// long double, without any decomposition.
#include <cmath>
#include <utility>
#include <vector>

#include "platform/olsq/matrix.h"

// Solves X'X b = X'y in long double by Gaussian elimination with partial
// pivoting, and the two statistics from their definitions.
struct NormalEquations {
    std::vector<long double> b;
    long double se = 0, rsq = 0;
};

inline NormalEquations SolveNormalEquations(const matrix& Y, const matrix& X)
{
    const int n = X.nRows(), k = X.nCols();
    // Column k of each row holds X'y, so row swaps and eliminations carry the right-hand side
    // along; casting the first factor makes every product accumulate in long double.
    std::vector<std::vector<long double>> a(k, std::vector<long double>(k + 1, 0.0L));
    for (int r = 0; r < k; ++r) {
        for (int c = 0; c < k; ++c)
            for (int i = 1; i <= n; ++i)
                a[r][c] += static_cast<long double>(X(i, r + 1)) * X(i, c + 1);
        for (int i = 1; i <= n; ++i)
            a[r][k] += static_cast<long double>(X(i, r + 1)) * Y(i, 1);
    }
    // When X'X is singular, for example with two identical columns, a pivot is zero and the
    // divisions produce inf or NaN values in b.
    for (int p = 0; p < k; ++p) {
        int best = p;
        for (int r = p + 1; r < k; ++r)
            if (std::fabs(a[r][p]) > std::fabs(a[best][p]))
                best = r;
        std::swap(a[p], a[best]);
        for (int r = p + 1; r < k; ++r) {
            const long double f = a[r][p] / a[p][p];
            for (int c = p; c <= k; ++c)
                a[r][c] -= f * a[p][c];
        }
    }
    NormalEquations ref;
    ref.b.assign(k, 0.0L);
    for (int r = k - 1; r >= 0; --r) {
        long double v = a[r][k];
        for (int c = r + 1; c < k; ++c)
            v -= a[r][c] * ref.b[c];
        ref.b[r] = v / a[r][r];
    }
    long double mean = 0, rss = 0, tss = 0;
    for (int i = 1; i <= n; ++i)
        mean += Y(i, 1);
    mean /= n;
    // constant becomes true when any column of X has one value in every row, as an intercept
    // column of ones does. It selects the R-squared denominator: tss when true, tss + mean*mean
    // otherwise.
    bool constant = false;
    for (int j = 1; j <= k; ++j) {
        bool same = true;
        for (int i = 2; i <= n; ++i)
            same = same && X(i, j) == X(1, j);
        constant = constant || same;
    }
    for (int i = 1; i <= n; ++i) {
        long double fit = 0;
        for (int j = 1; j <= k; ++j)
            fit += ref.b[j - 1] * X(i, j);
        rss += (Y(i, 1) - fit) * (Y(i, 1) - fit);
        tss += (Y(i, 1) - mean) * (Y(i, 1) - mean);
    }
    // Divides by n - k degrees of freedom; for example n = 12 and k = 3 gives sqrt(rss / 9).
    ref.se = std::sqrt(rss / (n - k));
    ref.rsq = 1.0L - rss / (constant ? tss : tss + mean * mean);
    return ref;
}
