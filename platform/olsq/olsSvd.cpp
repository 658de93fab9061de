#include "platform/olsq/olsSvd.h"

#include "platform/olsq/olsSolve.h"

#include <Eigen/SVD>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Singular values below this fraction of the largest are dropped: the square
// root of the double-precision machine epsilon.
const double kCutoff = 1.0 / 67108864.0;  // 2^-26
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

int olsq::SolveReduced(const Eigen::MatrixXd& R, const Eigen::MatrixXd& qty, Eigen::MatrixXd& b)
{
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(R, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& s = svd.singularValues();
    const double tolerance = s.size() > 0 ? kCutoff * s(0) : 0.0;
    Eigen::VectorXd inverse = Eigen::VectorXd::Zero(s.size());
    int rank = 0;
    for (Eigen::Index i = 0; i < s.size(); ++i) {
        if (s(i) > 0.0 && s(i) >= tolerance) {
            inverse(i) = 1.0 / s(i);
            ++rank;
        }
    }
    b = svd.matrixV() * inverse.asDiagonal() * (svd.matrixU().transpose() * qty);
    return rank;
}

int olsSvd::assign(const matrix& y, const matrix& x)
{
    m_n = m_k = m_nRank = 0;
    m_b.reset(0, 0);
    m_rss.clear();
    m_tss.clear();
    m_mean.clear();
    m_bConstantColumn = false;
    const int n = x.nRows(), k = x.nCols(), m = y.nCols();
    if (n == 0 || k == 0 || m == 0 || y.nRows() != n)
        return -1;

    const Eigen::Map<const Eigen::MatrixXd> X(x.data(), n, k);
    const Eigen::Map<const Eigen::MatrixXd> Y(y.data(), n, m);
    // Thin SVD in two steps, so that work and memory grow with n only
    // linearly: Householder reflections reduce [X | Y] to the k by k upper
    // triangle R of X = Q R and the k rows of Q'Y, then R = U S V' is
    // decomposed; X = (Q U) S V'. The reflections are applied column by
    // column, which suits a few columns and many rows.
    // The work space is kept between fits: fresh pages for every fit of a
    // large sample cost more than the reflections themselves.
    m_work.resize(static_cast<size_t>(n) * static_cast<size_t>(k + m));
    Eigen::Map<Eigen::MatrixXd> work(m_work.data(), n, k + m);
    work.leftCols(k) = X;
    work.rightCols(m) = Y;
    const int steps = std::min(n, k);
    for (int j = 0; j < steps; ++j) {
        auto tail = work.col(j).tail(n - j);
        const double norm = tail.norm();
        if (norm == 0.0)
            continue;
        const double alpha = tail(0) > 0.0 ? -norm : norm;
        // v = tail - alpha e1, kept in place of the column; H = I - 2 v v' / v'v.
        tail(0) -= alpha;
        const double vv = tail.squaredNorm();
        for (int c = j + 1; c < k + m; ++c) {
            auto target = work.col(c).tail(n - j);
            target -= (2.0 * tail.dot(target) / vv) * tail;
        }
        tail.setZero();
        tail(0) = alpha;
    }
    const Eigen::MatrixXd R = work.topLeftCorner(steps, k).triangularView<Eigen::Upper>();
    const Eigen::MatrixXd qty = work.topRightCorner(steps, m);

    Eigen::MatrixXd b;
    m_nRank = olsq::SolveReduced(R, qty, b);

    m_n = n;
    m_k = k;
    m_b.reset(k, m);
    Eigen::Map<Eigen::MatrixXd>(m_b.data(), k, m) = b;
    for (int j = 0; j < k && !m_bConstantColumn; ++j)
        m_bConstantColumn = X.col(j).maxCoeff() == X.col(j).minCoeff();
    for (int c = 0; c < m; ++c) {
        const double mean = Y.col(c).mean();
        m_mean.push_back(mean);
        m_tss.push_back((Y.col(c).array() - mean).square().sum());
        // Residuals row by row, without an n-long temporary.
        double rss = 0.0;
        for (int i = 0; i < n; ++i) {
            double fit = 0.0;
            for (int j = 0; j < k; ++j)
                fit += X(i, j) * b(j, c);
            const double e = Y(i, c) - fit;
            rss += e * e;
        }
        m_rss.push_back(rss);
    }
    return 0;
}

void olsSvd::coeff(matrix& b) const
{
    b = m_b;
}

double olsSvd::se(int j) const
{
    if (j < 1 || j > static_cast<int>(m_rss.size()) || m_n <= m_k)
        return kNaN;
    return std::sqrt(m_rss[j - 1] / (m_n - m_k));
}

double olsSvd::rsq(int j) const
{
    if (j < 1 || j > static_cast<int>(m_rss.size()))
        return kNaN;
    const double ybar = m_mean[j - 1];
    const double total = m_bConstantColumn ? m_tss[j - 1] : m_tss[j - 1] + ybar * ybar;
    return 1.0 - m_rss[j - 1] / total;
}
