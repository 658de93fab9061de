#pragma once
// olsSvd: ordinary least squares of Y = X b by a thin singular value
// decomposition of X (n by k, n >= k or not). Singular values below 2^-26
// times the largest count as zero and their terms are dropped, which gives
// the minimum-norm solution when X is rank-deficient. One object serves any
// number of fits: each assign replaces the previous one.
//
// Statistics of response column j (1-based):
//   se(j)  = sqrt(RSS / (n - k)); NaN when n <= k (no residual freedom).
//   rsq(j) = 1 - RSS / TSS           when some column of X is constant,
//            1 - RSS / (TSS + ybar^2) otherwise,
//   with TSS = sum (y - ybar)^2. A zero denominator gives what IEEE
//   arithmetic gives (NaN or -inf); callers that show it must check.
#include <vector>

#include "platform/olsq/matrix.h"

class olsSvd {
public:
    // Fits every column of y on x. Returns 0, or -1 when the shapes do not
    // fit (no rows, no columns, or y and x with different row counts); the
    // object then holds no fit.
    int assign(const matrix& y, const matrix& x);

    // The k by m coefficients (m = columns of y); 0 by 0 without a fit.
    void coeff(matrix& b) const;
    double se(int j) const;
    double rsq(int j) const;
    int rank() const { return m_nRank; }  // singular values kept

private:
    friend class olsRows;  // fills a fit it reduced row by row

    int m_n = 0;
    int m_k = 0;
    int m_nRank = 0;
    matrix m_b;
    std::vector<double> m_rss;
    std::vector<double> m_tss;
    std::vector<double> m_mean;
    bool m_bConstantColumn = false;
    std::vector<double> m_work;  // [X | Y] while it is reduced
};
