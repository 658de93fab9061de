#pragma once
// olsRows: the fits of olsSvd for designs whose columns are functions of one
// sample row (1, x, x^2, ln x, y, ln y ...), without forming the n-long
// matrices. Every pass over the rows recomputes the row's columns and the
// reflections applied to them so far; the arithmetic is olsSvd's own,
// operation for operation, and its sums group their terms as Eigen's
// reductions do, so each fit is bit for bit what olsSvd::assign gives on the
// explicit matrices. Work grows with n linearly and memory not at all: fresh
// pages for n-long columns cost more than the arithmetic on them.
//
// One reduction of [X | Y] serves several fits: response column c on the
// first k' columns of X is the reduction's first k' steps, as each column
// only ever sees the reflections of the columns before it.
//
// Rows is any type with
//   int size() const;                                  rows of the sample
//   bool take(int i) const;                            row i enters the fits
//   void values(int i, int nCols, double* v) const;    its first nCols columns:
//                                                      X, then Y
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/olsq/olsSvd.h"

// The sum of `size` terms given in order, grouped as an Eigen 3.4 reduction
// of a size-long expression with two-double packets groups them: four
// running sums of every fourth term, paired, a last pair, the two lanes
// added, and an odd last term.
class olsPacketSum {
public:
    explicit olsPacketSum(long size = 0) { start(size); }
    void start(long size)
    {
        m_size = size;
        m_t = 0;
        m_bulk = size >= 4 ? size / 4 * 4 : size;
        m_aligned = size / 2 * 2;
    }
    void add(double term)
    {
        if (m_t < 4)
            m_lane[m_t] = term;
        else if (m_t < m_bulk)
            m_lane[m_t & 3] += term;
        else if (m_t < m_aligned)
            m_extra[m_t - m_bulk] = term;
        else
            m_last = term;
        ++m_t;
    }
    double sum() const;

private:
    long m_size = 0, m_t = 0, m_bulk = 0, m_aligned = 0;
    double m_lane[4] = {0, 0, 0, 0};
    double m_extra[2] = {0, 0};
    double m_last = 0;
};

class olsRows {
public:
    static const int kMaxX = 3;     // columns of X
    static const int kMaxCols = 5;  // columns of X and Y together

    // Reduces [X | Y] over the rows taken: k columns of X, the first of them
    // the constant 1 when bOnesFirst, then m response columns. Returns 0, or
    // -1 when no row is taken or the shape is out of range.
    template <class Rows>
    int reduce(const Rows& rows, int k, int m, bool bOnesFirst);

    // Response column c (0-based) on the first k columns of X into ols: all
    // but the residual and total sums of squares, which residuals() adds.
    // Returns -1 (ols then holds no fit) when k or c is out of range.
    int solve(int k, int c, olsSvd& ols) const;

    struct Fit {
        int k;
        int c;
        olsSvd* ols;
    };
    // One more pass: the residual and total sums of squares of the solved
    // fits; visit(i, v) sees every taken row i with its original columns,
    // for sums of the caller's own.
    template <class Rows, class Visit>
    void residuals(const Rows& rows, const Fit* fits, int nFits, Visit visit) const;

private:
    // Calls body(r, v) for taken rows r >= from, with their first nCols
    // columns (all columns on row `from`) reflected by the first `steps`
    // steps.
    template <class Rows, class Body>
    void forRows(const Rows& rows, int from, int nCols, int steps, Body body) const;

    int m_n = 0, m_k = 0, m_m = 0, m_steps = 0;
    bool m_bOnesFirst = false;
    // Step j: skipped (a zero column below row j), alpha, the reflection's
    // first element, its factors on the later columns, and row j of every
    // column before the step.
    bool m_bSkipped[kMaxX] = {};
    double m_alpha[kMaxX] = {};
    double m_first[kMaxX] = {};
    double m_factor[kMaxX][kMaxCols] = {};
    double m_row[kMaxX][kMaxCols] = {};
    double m_mean[kMaxCols] = {};
    bool m_bConstant[kMaxX] = {};
};

template <class Rows, class Body>
void olsRows::forRows(const Rows& rows, int from, int nCols, int steps, Body body) const
{
    const int size = rows.size();
    const int all = m_k + m_m;
    int r = 0;
    for (int i = 0; i < size; ++i) {
        if (!rows.take(i))
            continue;
        if (r >= from) {
            double v[kMaxCols];
            const int cols = r == from ? all : nCols;
            rows.values(i, cols, v);
            for (int j = 0; j < steps; ++j) {
                if (m_bSkipped[j])
                    continue;
                const double t = v[j];  // r > j: the reflection's element is the column's
                for (int c = j + 1; c < cols; ++c)
                    v[c] -= m_factor[j][c] * t;
            }
            body(r, v);
        }
        ++r;
    }
}

template <class Rows>
int olsRows::reduce(const Rows& rows, int k, int m, bool bOnesFirst)
{
    m_n = m_k = m_m = m_steps = 0;
    if (k < 1 || k > kMaxX || m < 1 || k + m > kMaxCols)
        return -1;
    int n = 0;
    for (int i = 0; i < rows.size(); ++i)
        n += rows.take(i) ? 1 : 0;
    if (n == 0)
        return -1;
    m_n = n;
    m_k = k;
    m_m = m;
    m_bOnesFirst = bOnesFirst;
    m_steps = std::min(n, k);
    const int all = k + m;

    // Whether each column of X is constant, and the means of Y: the first
    // pass over all rows.
    bool bFirstPassDone = false;
    auto firstPass = [&](olsPacketSum* means, double* lo, double* hi, int r, const double* v) {
        for (int c = 0; c < m; ++c)
            means[c].add(v[k + c]);
        for (int j = 0; j < k; ++j) {
            if (r == 0 || v[j] < lo[j])
                lo[j] = v[j];
            if (r == 0 || v[j] > hi[j])
                hi[j] = v[j];
        }
    };
    olsPacketSum means[kMaxCols];
    double lo[kMaxX] = {}, hi[kMaxX] = {};
    for (int c = 0; c < m; ++c)
        means[c].start(n);

    for (int j = 0; j < m_steps; ++j) {
        m_bSkipped[j] = false;
        // The column's norm below row j, and row j of every column.
        double norm = 0.0;
        if (j == 0 && bOnesFirst) {
            // A sum of ones is exact in any grouping.
            norm = std::sqrt(static_cast<double>(n));
            m_row[0][0] = 1.0;
        } else {
            olsPacketSum squares(n - j);
            forRows(rows, j, bFirstPassDone ? j + 1 : all, j, [&](int r, const double* v) {
                squares.add(v[j] * v[j]);
                if (r == j)
                    std::copy(v, v + all, m_row[j]);
                if (!bFirstPassDone)
                    firstPass(means, lo, hi, r, v);
            });
            bFirstPassDone = true;
            norm = std::sqrt(squares.sum());
        }
        if (norm == 0.0) {
            m_bSkipped[j] = true;
            continue;
        }
        const double head = m_row[j][j];
        m_alpha[j] = head > 0.0 ? -norm : norm;
        m_first[j] = head - m_alpha[j];

        // The reflection's squared norm and its products with the later
        // columns.
        olsPacketSum vv(n - j), dots[kMaxCols];
        for (int c = j + 1; c < all; ++c)
            dots[c].start(n - j);
        forRows(rows, j, all, j, [&](int r, const double* v) {
            const double t = r == j ? m_first[j] : v[j];
            vv.add(t * t);
            for (int c = j + 1; c < all; ++c)
                dots[c].add(t * v[c]);
            if (r == j)
                std::copy(v, v + all, m_row[j]);
            if (!bFirstPassDone)
                firstPass(means, lo, hi, r, v);
        });
        bFirstPassDone = true;
        const double squared = vv.sum();
        for (int c = j + 1; c < all; ++c)
            m_factor[j][c] = 2.0 * dots[c].sum() / squared;
    }
    if (!bFirstPassDone)
        forRows(rows, 0, all, 0, [&](int r, const double* v) { firstPass(means, lo, hi, r, v); });
    for (int c = 0; c < m; ++c)
        m_mean[k + c] = means[c].sum() / static_cast<double>(n);
    for (int j = 0; j < k; ++j)
        m_bConstant[j] = hi[j] == lo[j];
    return 0;
}

template <class Rows, class Visit>
void olsRows::residuals(const Rows& rows, const Fit* fits, int nFits, Visit visit) const
{
    const int all = m_k + m_m;
    double b[8][kMaxX] = {};
    double rss[8] = {};
    olsPacketSum tss[8];
    nFits = std::min(nFits, 8);
    for (int f = 0; f < nFits; ++f) {
        matrix coefficients;
        fits[f].ols->coeff(coefficients);
        for (int j = 0; j < fits[f].k && j < coefficients.nRows(); ++j)
            b[f][j] = coefficients(j + 1, 1);
        tss[f].start(m_n);
    }
    const int size = rows.size();
    for (int i = 0; i < size; ++i) {
        if (!rows.take(i))
            continue;
        double v[kMaxCols] = {};
        rows.values(i, all, v);
        for (int f = 0; f < nFits; ++f) {
            const double y = v[m_k + fits[f].c];
            double fit = 0.0;
            for (int j = 0; j < fits[f].k; ++j)
                fit += v[j] * b[f][j];
            const double e = y - fit;
            rss[f] += e * e;
            const double d = y - m_mean[m_k + fits[f].c];
            tss[f].add(d * d);
        }
        visit(i, static_cast<const double*>(v));
    }
    for (int f = 0; f < nFits; ++f) {
        if (fits[f].ols->m_n == 0)
            continue;
        fits[f].ols->m_rss.assign(1, rss[f]);
        fits[f].ols->m_tss.assign(1, tss[f].sum());
    }
}
