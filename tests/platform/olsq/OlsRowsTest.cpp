// The row-by-row fits against olsSvd on the explicit matrices, bit for bit,
// over seeded samples of every kind the fitting meets: realistic cruises,
// near-collinear and constant diameters, zeros and negatives, huge and tiny
// values, one row to thousands.
#include <gtest/gtest.h>

#include <Eigen/Core>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/olsq/matrix.h"
#include "platform/olsq/olsRows.h"
#include "platform/olsq/olsSvd.h"
#include "tests/support/SeededSamples.h"

namespace {

// memcpy reads the representation without breaking aliasing rules, so a comparison sees every bit,
// including the sign of zero.
std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Equal to the last bit; NaN matches NaN.
::testing::AssertionResult Same(double a, double b)
{
    // NaNs with different bit patterns still count as the same.
    if (Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

struct Sample {
    std::vector<float> x, y;
    std::string kind;
};

Sample MakeSample(unsigned seed)
{
    std::mt19937 random(seed);
    // The first draw chooses the kind; a sample holds 3 to 42 rows by default.
    const int kind = static_cast<int>(random() % kSampleKinds);
    int n = 3 + static_cast<int>(random() % 40);
    // Every 13th seed gives 1 to 6 rows and every 17th gives 900 to 3899. Seed 221 is 13 × 17, and
    // the later test wins, so it is long.
    if (seed % 13 == 0)
        n = 1 + static_cast<int>(random() % 6);
    if (seed % 17 == 0)
        n = 900 + static_cast<int>(random() % 3000);
    Sample s;
    s.kind = SampleKindName(kind);
    for (int i = 0; i < n; ++i) {
        double x, y;
        SampleTree(kind, i, random, x, y);
        if (y == 0.0)
            y = 0.01;  // as the sample enters the fits
        // Both the row fits and Explicit read these same floats, which makes a bit-for-bit
        // comparison fair.
        s.x.push_back(static_cast<float>(x));
        s.y.push_back(static_cast<float>(y));
    }
    return s;
}

// The three designs of the fitting, as rows and as explicit matrices.
enum class Design { Quadratic, Log, Cube };

// Rows is the row source that reduce and residuals read: size gives the count, take says whether a
// row enters, and values writes its regressor columns followed by its responses.
struct Rows {
    const Sample* s;
    Design design;
    bool bLogY;
    int size() const { return static_cast<int>(s->x.size()); }
    // The log design leaves out rows with x at or below 0, where ln x is undefined.
    bool take(int i) const { return design != Design::Log || s->x[i] > 0.0f; }
    void values(int i, int nCols, double* v) const
    {
        const double x = s->x[i], y = s->y[i];
        double all[4] = {0.0, 0.0, 0.0, 0.0};
        switch (design) {
        case Design::Quadratic:
            all[0] = 1.0, all[1] = x, all[2] = x * x, all[3] = y;
            break;
        case Design::Log:
            // Columns are 1, ln x, then the responses y and ln y. ln y is filled only with bLogY,
            // which is set when every y is positive; otherwise only one response is fitted.
            all[0] = 1.0, all[1] = std::log(x), all[2] = y, all[3] = bLogY ? std::log(y) : 0.0;
            break;
        case Design::Cube:
            // The cube design has one regressor, x³, with no constant, then y.
            all[0] = x * x * x, all[1] = y;
            break;
        }
        for (int c = 0; c < nCols; ++c)
            v[c] = all[c];
    }
};

// olsSvd on the explicit matrices of columns [0, k) of X and response c.
void Explicit(const Rows& rows, int kAll, int k, int c, olsSvd& ols)
{
    // Explicit skips the same rows that take refuses, then copies columns [0, k) into X and column
    // kAll + c into Y, 1-based. For the linear fit, kAll 3 and k 2 give X = (1, x) and Y = y from
    // column 3.
    std::vector<std::vector<double>> taken;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows.take(i))
            continue;
        // The vector is value-initialised, so any entry that values does not write stays 0.
        std::vector<double> v(olsRows::kMaxCols);
        rows.values(i, olsRows::kMaxCols - 1, v.data());
        taken.push_back(v);
    }
    const int n = static_cast<int>(taken.size());
    matrix X(n, k), Y(n, 1);
    for (int r = 1; r <= n; ++r) {
        for (int j = 1; j <= k; ++j)
            X(r, j) = taken[r - 1][j - 1];
        Y(r, 1) = taken[r - 1][kAll + c];
    }
    ols.assign(Y, X);
}

// The coefficient counts must agree before each coefficient is compared bit for bit. The standard
// error and R-squared of the first response, and the rank, are compared too.
void ExpectSameFit(const olsSvd& expected, const olsSvd& actual, const std::string& what)
{
    matrix be, ba;
    expected.coeff(be);
    actual.coeff(ba);
    ASSERT_EQ(ba.nRows(), be.nRows()) << what;
    ASSERT_EQ(ba.nCols(), be.nCols()) << what;
    for (int j = 1; j <= be.nRows(); ++j)
        EXPECT_TRUE(Same(ba(j, 1), be(j, 1))) << what << " b" << j - 1;
    EXPECT_TRUE(Same(actual.se(1), expected.se(1))) << what << " se";
    EXPECT_TRUE(Same(actual.rsq(1), expected.rsq(1))) << what << " rsq";
    EXPECT_EQ(actual.rank(), expected.rank()) << what;
}

}  // namespace

// olsPacketSum must match Eigen's sum and squaredNorm bit for bit. The sizes 0 to 41 cover empty
// input and every leftover after whole packets. The values take both signs, with powers of ten
// from -15 to 14.
TEST(OlsPacketSum, GroupsAsEigenSums)
{
    // A direct sum of an aligned vector and a sum of an expression: both
    // start their packets at the first term.
    std::mt19937 random(7);
    for (int size = 0; size <= 41; ++size) {
        Eigen::VectorXd v(size);
        for (int i = 0; i < size; ++i)
            v(i) = (SampleUnit(random) - 0.3) * std::pow(10.0, static_cast<int>(random() % 30) - 15);
        olsPacketSum direct(size), squares(size);
        for (int i = 0; i < size; ++i) {
            direct.add(v(i));
            squares.add(v(i) * v(i));
        }
        EXPECT_TRUE(Same(direct.sum(), v.sum())) << size;
        EXPECT_TRUE(Same(squares.sum(), v.squaredNorm())) << size;
    }
}

TEST(OlsRows, EveryFitBitForBitAsOlsSvdOnTheMatrices)
{
    // 400 seeds cover every kind, with short, usual and long samples.
    for (unsigned seed = 1; seed <= 400; ++seed) {
        const Sample s = MakeSample(seed);
        const std::string what = "seed " + std::to_string(seed) + " (" + s.kind + ", n " + std::to_string(s.x.size()) +
                                 ")";
        bool bAllPositive = true;
        for (float y : s.y)
            bAllPositive = bAllPositive && y > 0.0f;

        // Linear and quadratic from one reduction of [1, x, x^2, y].
        {
            const Rows rows{&s, Design::Quadratic, false};
            olsRows reduction;
            // Three regressors and one response; the last argument is true for every design except
            // the cube, which has no constant column.
            ASSERT_EQ(reduction.reduce(rows, 3, 1, true), 0) << what;
            olsSvd linear, quadratic, expected;
            // The linear fit uses the first two reduced columns and the quadratic fit all three,
            // both from the one reduction.
            ASSERT_EQ(reduction.solve(2, 0, linear), 0);
            ASSERT_EQ(reduction.solve(3, 0, quadratic), 0);
            const olsRows::Fit fits[] = {{2, 0, &linear}, {3, 0, &quadratic}};
            // The residual pass comes before the comparison, which also checks the standard error
            // and R-squared; its per-row callback is left empty.
            reduction.residuals(rows, fits, 2, [](int, const double*) {});
            Explicit(rows, 3, 2, 0, expected);
            ExpectSameFit(expected, linear, what + " linear");
            Explicit(rows, 3, 3, 0, expected);
            ExpectSameFit(expected, quadratic, what + " quadratic");
        }
        // Log and power share X = (1, ln x) over the trees with x above 0.
        {
            const Rows rows{&s, Design::Log, bAllPositive};
            olsRows reduction;
            // Two responses, y and ln y, are fitted only when every y is positive.
            const int m = bAllPositive ? 2 : 1;
            int taken = 0;
            for (float x : s.x)
                taken += x > 0.0f ? 1 : 0;
            if (taken == 0) {
                // With no row where x is above 0, reduce refuses the sample.
                EXPECT_EQ(reduction.reduce(rows, 2, m, true), -1) << what;
            } else {
                ASSERT_EQ(reduction.reduce(rows, 2, m, true), 0) << what;
                for (int c = 0; c < m; ++c) {
                    olsSvd fit, expected;
                    ASSERT_EQ(reduction.solve(2, c, fit), 0);
                    const olsRows::Fit fits[] = {{2, c, &fit}};
                    reduction.residuals(rows, fits, 1, [](int, const double*) {});
                    Explicit(rows, 2, 2, c, expected);
                    ExpectSameFit(expected, fit, what + (c == 0 ? " log" : " power"));
                }
            }
        }
        // The cube: one column without a constant.
        {
            const Rows rows{&s, Design::Cube, false};
            olsRows reduction;
            // A single regressor column and false for the last argument.
            ASSERT_EQ(reduction.reduce(rows, 1, 1, false), 0) << what;
            olsSvd cube, expected;
            ASSERT_EQ(reduction.solve(1, 0, cube), 0);
            const olsRows::Fit fits[] = {{1, 0, &cube}};
            reduction.residuals(rows, fits, 1, [](int, const double*) {});
            Explicit(rows, 1, 1, 0, expected);
            ExpectSameFit(expected, cube, what + " cube");
        }
    }
}

TEST(OlsRows, VisitsEveryTakenRowAndRefusesBadShapes)
{
    Sample s;
    s.x = {-1.0f, 2.0f, 0.0f, 4.0f, 8.0f};
    s.y = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    // Only the rows with x above 0 enter: indices 1, 3 and 4, whose y is 2, 4 and 5.
    const Rows rows{&s, Design::Log, true};
    olsRows reduction;
    ASSERT_EQ(reduction.reduce(rows, 2, 2, true), 0);
    olsSvd fit;
    ASSERT_EQ(reduction.solve(2, 1, fit), 0);
    std::vector<std::pair<int, double>> seen;
    const olsRows::Fit fits[] = {{2, 1, &fit}};
    // The callback receives each taken row's index and its values; v[2] is y, the first response
    // column.
    reduction.residuals(rows, fits, 1, [&seen](int i, const double* v) { seen.emplace_back(i, v[2]); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, double>>{{1, 2.0}, {3, 4.0}, {4, 5.0}}));

    EXPECT_EQ(reduction.solve(3, 0, fit), -1);  // more columns than reduced
    EXPECT_EQ(reduction.solve(2, 2, fit), -1);  // no such response
    matrix b;
    // The fit held a solution before; after the refused solve it has no coefficients.
    fit.coeff(b);
    EXPECT_EQ(b.nRows(), 0);
    // Four regressor columns, or three with three responses, are refused on the same rows.
    EXPECT_EQ(reduction.reduce(rows, 4, 1, true), -1);
    EXPECT_EQ(reduction.reduce(rows, 3, 3, true), -1);
}
