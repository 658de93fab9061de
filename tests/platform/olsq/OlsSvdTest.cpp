// The least-squares kit against exact fits, a rank-deficient design, the
// singular-value cut-off and a normal-equation solve in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/support/NormalEquations.h"
#include "platform/olsq/matrix.h"
#include "platform/olsq/olsSvd.h"

namespace {

using Basis = std::function<std::vector<double>(double)>;

// X takes its width from the basis of xs[0], so xs must not be empty. Rows and columns are
// 1-based.
void Fill(const std::vector<double>& xs, const std::vector<double>& ys, const Basis& basis, matrix& Y, matrix& X)
{
    const int n = static_cast<int>(xs.size());
    const int k = static_cast<int>(basis(xs[0]).size());
    X.reset(n, k);
    Y.reset(n, 1);
    for (int i = 1; i <= n; ++i) {
        const std::vector<double> row = basis(xs[i - 1]);
        for (int j = 1; j <= k; ++j)
            X(i, j) = row[j - 1];
        Y(i, 1) = ys[i - 1];
    }
}

void ExpectRelative(double actual, long double expected, double tolerance, const char* what)
{
    // The error is relative to the expected value, or absolute when that value is below 1e-300 in
    // magnitude, so an expected 0 does not divide by zero.
    const long double scale = std::fabs(expected) > 1e-300L ? std::fabs(expected) : 1.0L;
    EXPECT_LE(std::fabs(actual - expected) / scale, tolerance)
        << what << ": " << actual << " vs " << static_cast<double>(expected);
}

// These are the same four designs as the row-by-row fits: linear, log, quadratic, and the cube
// without a constant.
const Basis kLinear = [](double x) { return std::vector<double>{1.0, x}; };
const Basis kLog = [](double x) { return std::vector<double>{1.0, std::log(x)}; };
const Basis kQuadratic = [](double x) { return std::vector<double>{1.0, x, x * x}; };
const Basis kCube = [](double x) { return std::vector<double>{x * x * x}; };

}  // namespace

TEST(Matrix, ZeroFilledOnNewShapeKeptOnSameShape)
{
    matrix m(2, 3);
    EXPECT_EQ(m.nRows(), 2);
    EXPECT_EQ(m.nCols(), 3);
    EXPECT_EQ(m(2, 3), 0.0);
    m(2, 3) = 5.0;
    m(1, 1) = 1.0;
    // Resetting to the same shape keeps the contents; a new shape starts from zeros.
    m.reset(2, 3);
    EXPECT_EQ(m(2, 3), 5.0);
    m.reset(3, 2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            EXPECT_EQ(m(i, j), 0.0);
}

TEST(OlsSvd, ExactFitsGiveTheirCoefficientsAndNoError)
{
    struct Case {
        const char* name;
        Basis basis;
        std::vector<double> truth;
    };
    const std::vector<Case> cases = {
        {"linear", kLinear, {2.0, 3.0}},
        {"quadratic", kQuadratic, {1.5, -0.25, 0.125}},
        {"log", kLog, {-4.0, 7.5}},
        {"cube", kCube, {0.002}},
    };
    const std::vector<double> xs = {6.0, 8.5, 11.0, 14.0, 19.5, 23.0, 30.0};
    for (const Case& c : cases) {
        std::vector<double> ys;
        // The responses are built exactly from the true coefficients: the linear fit at x = 6
        // gives 2 + 3 × 6 = 20.
        for (double x : xs) {
            double y = 0;
            const std::vector<double> row = c.basis(x);
            for (size_t j = 0; j < row.size(); ++j)
                y += c.truth[j] * row[j];
            ys.push_back(y);
        }
        matrix Y, X, b;
        Fill(xs, ys, c.basis, Y, X);
        olsSvd ols;
        ASSERT_EQ(ols.assign(Y, X), 0) << c.name;
        ols.coeff(b);
        ASSERT_EQ(b.nRows(), static_cast<int>(c.truth.size())) << c.name;
        ASSERT_EQ(b.nCols(), 1) << c.name;
        for (size_t j = 0; j < c.truth.size(); ++j)
            ExpectRelative(b(static_cast<int>(j) + 1, 1), c.truth[j], 1e-12, c.name);
        // With no scatter, the standard error is near 0 and R-squared near 1.
        EXPECT_LT(ols.se(1), 1e-10) << c.name;
        EXPECT_NEAR(ols.rsq(1), 1.0, 1e-12) << c.name;
    }
}

TEST(OlsSvd, AllDiametersEqualGiveTheMinimumNormSolution)
{
    // X = (1, c) in every row has rank 1: of all b with b1 + c b2 = mean(y),
    // the shortest is mean(y) / (1 + c^2) * (1, c).
    const double c = 12.0;
    const std::vector<double> xs(5, c);
    // The mean is 55 / 5 = 11, and the squared deviations 1, 1, 4, 0 and 4 sum to 10.
    const std::vector<double> ys = {10.0, 12.0, 9.0, 11.0, 13.0};
    const double mean = 11.0;
    matrix Y, X, b;
    Fill(xs, ys, kLinear, Y, X);
    olsSvd ols;
    ASSERT_EQ(ols.assign(Y, X), 0);
    EXPECT_EQ(ols.rank(), 1);
    ols.coeff(b);
    // With c = 12, b0 = 11 / 145 and b1 = 132 / 145.
    ExpectRelative(b(1, 1), mean / (1 + c * c), 1e-12, "b0");
    ExpectRelative(b(2, 1), mean * c / (1 + c * c), 1e-12, "b1");
    // RSS = TSS = 10; both columns are constant, so R-squared is 1 - RSS/TSS.
    ExpectRelative(ols.se(1), std::sqrt(10.0 / 3.0), 1e-12, "se");
    EXPECT_NEAR(ols.rsq(1), 0.0, 1e-12);

    // The same for the quadratic design (1, c, c^2).
    Fill(xs, ys, kQuadratic, Y, X);
    ASSERT_EQ(ols.assign(Y, X), 0);
    EXPECT_EQ(ols.rank(), 1);
    ols.coeff(b);
    // 1 + 144 + 20736 = 20881.
    const double norm = 1 + c * c + c * c * c * c;
    ExpectRelative(b(1, 1), mean / norm, 1e-12, "b0");
    ExpectRelative(b(2, 1), mean * c / norm, 1e-12, "b1");
    ExpectRelative(b(3, 1), mean * c * c / norm, 1e-12, "b2");

    // One column of x^3 alone: constant too, so 1 - RSS/TSS.
    Fill(xs, ys, kCube, Y, X);
    ASSERT_EQ(ols.assign(Y, X), 0);
    ols.coeff(b);
    // 11 / 1728.
    ExpectRelative(b(1, 1), mean / (c * c * c), 1e-12, "cube");
    EXPECT_NEAR(ols.rsq(1), 0.0, 1e-12);
}

TEST(OlsSvd, SingularValuesBelowTheCutoffAreDropped)
{
    // Orthogonal columns: the singular values are 1 and t.
    const double cutoff = std::ldexp(1.0, -26);
    for (double factor : {0.5, 2.0}) {
        const double t = cutoff * factor;
        matrix X(2, 2), Y(2, 1), b;
        X(1, 1) = 1.0;
        X(2, 2) = t;
        Y(1, 1) = 3.0;
        Y(2, 1) = 4.0;
        olsSvd ols;
        ASSERT_EQ(ols.assign(Y, X), 0);
        ols.coeff(b);
        EXPECT_DOUBLE_EQ(b(1, 1), 3.0);
        if (factor < 1.0) {
            EXPECT_EQ(ols.rank(), 1);
            // A dropped term gets exactly 0, as the minimum-norm solution gives.
            EXPECT_EQ(b(2, 1), 0.0);
        } else {
            EXPECT_EQ(ols.rank(), 2);
            // A kept term gives 4 / t, which is 4 × 2²⁵.
            ExpectRelative(b(2, 1), 4.0 / t, 1e-12, "kept term");
        }
    }
}

TEST(OlsSvd, MatchesLongDoubleNormalEquations)
{
    // Well-conditioned data with scatter: diameters 8 to 40, a curved
    // response with a deterministic wobble.
    std::vector<double> xs, ys;
    for (int i = 0; i < 200; ++i) {
        // 37 and 200 share no factor, so (i × 37) mod 200 visits 0 to 199 once each; x covers 8 to
        // 40 in scattered order.
        const double x = 8.0 + 32.0 * ((i * 37) % 200) / 199.0;
        xs.push_back(x);
        ys.push_back(2.0 + 0.9 * x + 0.004 * x * x + 1.7 * std::sin(i * 1.3));
    }
    const struct {
        const char* name;
        Basis basis;
    } forms[] = {{"linear", kLinear}, {"log", kLog}, {"quadratic", kQuadratic}, {"cube", kCube}};
    for (const auto& form : forms) {
        matrix Y, X, b;
        Fill(xs, ys, form.basis, Y, X);
        olsSvd ols;
        ASSERT_EQ(ols.assign(Y, X), 0);
        ols.coeff(b);
        // The long double normal-equation solve is the reference, within a relative 1e-9.
        const NormalEquations ref = SolveNormalEquations(Y, X);
        for (int j = 1; j <= X.nCols(); ++j)
            ExpectRelative(b(j, 1), ref.b[j - 1], 1e-9, form.name);
        ExpectRelative(ols.se(1), ref.se, 1e-9, form.name);
        ExpectRelative(ols.rsq(1), ref.rsq, 1e-9, form.name);
    }
}

TEST(OlsSvd, NoResidualFreedomAndBadShapes)
{
    // Three points, three coefficients: an exact fit whose standard error
    // is undefined.
    matrix Y, X, b;
    // Three points and three coefficients leave no residual degrees of freedom.
    Fill({5.0, 10.0, 20.0}, {1.0, 4.0, 2.0}, kQuadratic, Y, X);
    olsSvd ols;
    ASSERT_EQ(ols.assign(Y, X), 0);
    EXPECT_TRUE(std::isnan(ols.se(1)));
    EXPECT_NEAR(ols.rsq(1), 1.0, 1e-12);
    // Asking for a response column that does not exist also gives NaN.
    EXPECT_TRUE(std::isnan(ols.se(2)));  // no such response column

    const matrix none;
    // An empty X is refused, and the failure leaves no coefficients and a NaN standard error.
    EXPECT_EQ(ols.assign(Y, none), -1);
    ols.coeff(b);
    EXPECT_EQ(b.nRows(), 0);
    EXPECT_TRUE(std::isnan(ols.se(1)));
    matrix shortY(2, 1);
    // Y with two rows against X with three rows is refused.
    EXPECT_EQ(ols.assign(shortY, X), -1);
}
