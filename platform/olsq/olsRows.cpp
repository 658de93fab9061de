/*
 * sum adds up the lanes that add filled, in the grouping olsPacketSum stands for. solve builds R
 * and Q'y from the step data that reduce stored, so it needs a reduce first, and hands them to
 * olsq::SolveReduced.
 */
#include "platform/olsq/olsRows.h"

#include "platform/olsq/olsSolve.h"

double olsPacketSum::sum() const
{
    if (m_size <= 0)
        return 0.0;
    // Fewer than four terms are added left to right; for example, size 3 gives l0+l1+l2.
    if (m_size < 4) {
        double sum = m_lane[0];
        for (long t = 1; t < m_size; ++t)
            sum += m_lane[t];
        return sum;
    }
    double lane0 = m_lane[0] + m_lane[2];
    double lane1 = m_lane[1] + m_lane[3];
    // For example, size 7 gives bulk 4 and aligned 6, so two extra terms are added here and one
    // last term below.
    if (m_aligned > m_bulk) {
        lane0 += m_extra[0];
        lane1 += m_extra[1];
    }
    double sum = lane0 + lane1;
    if (m_size > m_aligned)
        sum += m_last;
    return sum;
}

int olsRows::solve(int k, int c, olsSvd& ols) const
{
    // ols is cleared first so that a -1 return leaves no earlier fit in it.
    ols.m_n = ols.m_k = ols.m_nRank = 0;
    ols.m_b.reset(0, 0);
    ols.m_rss.clear();
    ols.m_tss.clear();
    ols.m_mean.clear();
    ols.m_bConstantColumn = false;
    if (m_n == 0 || k < 1 || k > m_k || c < 0 || c >= m_m)
        return -1;

    // Row i of a column after step i, which leaves it as it is.
    const auto settled = [this](int i, int col) {
        return m_bSkipped[i] ? m_row[i][col] : m_row[i][col] - m_factor[i][col] * m_first[i];
    };
    // With fewer taken rows than columns, R has only n rows.
    const int steps = std::min(m_n, k);
    Eigen::MatrixXd R = Eigen::MatrixXd::Zero(steps, k);
    Eigen::MatrixXd qty(steps, 1);
    for (int i = 0; i < steps; ++i) {
        // A skipped step leaves the diagonal as the column's own row-i value.
        R(i, i) = m_bSkipped[i] ? m_row[i][i] : m_alpha[i];
        for (int j = i + 1; j < k; ++j)
            R(i, j) = settled(i, j);
        qty(i, 0) = settled(i, m_k + c);
    }
    Eigen::MatrixXd b;
    ols.m_nRank = olsq::SolveReduced(R, qty, b);
    ols.m_n = m_n;
    ols.m_k = k;
    ols.m_b.reset(k, 1);
    Eigen::Map<Eigen::MatrixXd>(ols.m_b.data(), k, 1) = b;
    for (int j = 0; j < k && !ols.m_bConstantColumn; ++j)
        ols.m_bConstantColumn = m_bConstant[j];
    ols.m_mean.push_back(m_mean[m_k + c]);
    return 0;
}
