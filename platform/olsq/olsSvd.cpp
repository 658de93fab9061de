#include "olsq/olsSvd.h"

#include <Eigen/SVD>
#include <cmath>
#include <limits>

namespace {
// Singular values below this fraction of the largest are dropped: the square
// root of the double-precision machine epsilon.
const double kCutoff = 1.0 / 67108864.0;  // 2^-26
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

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
    // Thin U (n by k) and V (k by k): the work and the memory grow with n
    // only linearly; a tall X is reduced by QR first.
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(X, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& s = svd.singularValues();
    const double tolerance = s.size() > 0 ? kCutoff * s(0) : 0.0;
    Eigen::VectorXd inverse = Eigen::VectorXd::Zero(s.size());
    for (Eigen::Index i = 0; i < s.size(); ++i) {
        if (s(i) > 0.0 && s(i) >= tolerance) {
            inverse(i) = 1.0 / s(i);
            ++m_nRank;
        }
    }
    const Eigen::MatrixXd b = svd.matrixV() * inverse.asDiagonal() * (svd.matrixU().transpose() * Y);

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
        m_rss.push_back((Y.col(c) - X * b.col(c)).squaredNorm());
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
