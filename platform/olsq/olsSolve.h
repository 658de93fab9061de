#pragma once
// The last step of every olsSvd fit, shared by olsSvd and olsRows: the
// singular value decomposition of the small triangle R (steps by k) left by
// the Householder reduction, the cut-off, and the minimum-norm coefficients
// from the reduced responses qty (steps by m).
#include <Eigen/Core>

namespace olsq {
// b gets k by m; returns the number of singular values kept.
int SolveReduced(const Eigen::MatrixXd& R, const Eigen::MatrixXd& qty, Eigen::MatrixXd& b);
}  // namespace olsq
