// The fits as the page makes them against the plain route through the
// explicit matrices: the sample read with atof, every form fitted by olsSvd
// on its own design. Every number must agree to the last bit, so every text the
// dialog shows and the page stores does too; the samples are seeded and of
// every kind: realistic cruises, near-collinear and constant diameters,
// zeros, diameters at or below 0, huge, tiny and all-distinct values, texts
// in many formats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/olsq/matrix.h"
#include "platform/olsq/olsSvd.h"
#include "regression/RegressionFits.h"
#include "tests/support/SeededSamples.h"
#include "tests/regression/FitSamples.h"

namespace {

using Fits = CRegressionFits;

// Compares raw bit patterns, so 0.0 and -0.0 differ and equal values must match bit for bit.
std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool Same(double a, double b)
{
    // Any two NaNs count as the same whatever their payload; every other value must match exactly.
    return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b));
}

// The sample and the four forms the plain way.
struct Plain {
    // x and y hold the sample as converted. bAllPositive turns false for any value not above 0,
    // and bFixedCube is its negation.
    std::vector<float> x, y;
    bool bAllPositive = true;
    bool bFixedCube = false;
    Fits::FormFit forms[Fits::kForms];
};

bool Finite(double b0, double b1, double b2)
{
    return std::isfinite(b0) && std::isfinite(b1) && std::isfinite(b2);
}

// Fits Y on X and reads the coefficients for one form code. b2 is kept only for 'Q', and other
// forms leave fit.b2 as it was. The form counts as available when all three coefficients are
// finite.
void Run(olsSvd& ols, matrix& Y, matrix& X, char form, Fits::FormFit& fit)
{
    double b2 = 0.0;
    ols.assign(Y, X);
    CRegressionFits::ReadOls(ols, form, fit.b0, fit.b1, b2, fit.fMse, fit.fRsq);
    if (form == 'Q')
        fit.b2 = b2;
    fit.bAvailable = Finite(fit.b0, fit.b1, fit.b2);
}

Plain PlainFits(const std::vector<std::string>& diameters, const std::vector<std::string>& values)
{
    Plain p;
    const int n = static_cast<int>(diameters.size());
    for (int i = 0; i < n; ++i) {
        // A non-finite value becomes 0, and a 0 is then fitted as 0.01 after counting against
        // bAllPositive.
        float y = static_cast<float>(std::atof(values[i].c_str()));
        if (!std::isfinite(y))
            y = 0.0f;
        double x = std::atof(diameters[i].c_str());
        // A diameter is kept as a double but checked as a float, so one that is finite in double
        // yet overflows a float, such as 1e39, becomes 0.
        if (!std::isfinite(static_cast<float>(x)))
            x = 0.0;
        if (!(y > 0.0f))
            p.bAllPositive = false;
        if (y == 0.0f)
            y = 0.01f;
        p.x.push_back(static_cast<float>(x));
        p.y.push_back(y);
    }
    olsSvd ols;
    matrix X(n, 2), Y(n, 1);
    for (int i = 1; i <= n; ++i) {
        X(i, 1) = 1.0;
        X(i, 2) = p.x[i - 1];
        Y(i, 1) = p.y[i - 1];
    }
    // The linear form uses every row.
    Run(ols, Y, X, 'L', p.forms[Fits::kLinear]);

    std::vector<int> positive;
    for (int i = 0; i < n; ++i)
        if (p.x[i] > 0.0f)
            positive.push_back(i);
    const int nPositive = static_cast<int>(positive.size());
    p.bFixedCube = !p.bAllPositive;
    // The log and power forms use only rows with a positive diameter, and only when there are at
    // least three of them.
    if (nPositive >= 3) {
        X.reset(nPositive, 2);
        Y.reset(nPositive, 1);
        for (int r = 1; r <= nPositive; ++r) {
            X(r, 1) = 1.0;
            X(r, 2) = std::log(static_cast<double>(p.x[positive[r - 1]]));
            Y(r, 1) = p.y[positive[r - 1]];
        }
        Run(ols, Y, X, 'G', p.forms[Fits::kLog]);
        // Power fits ln y on ln x, then recomputes the MSE on the original scale as the sum of (y
        // - b0*exp(b1*ln x)) squared over nPositive - 2.
        if (!p.bFixedCube) {
            Fits::FormFit& power = p.forms[Fits::kPower];
            for (int r = 1; r <= nPositive; ++r)
                Y(r, 1) = std::log(static_cast<double>(p.y[positive[r - 1]]));
            Run(ols, Y, X, 'P', power);
            double sum = 0.0;
            for (int r = 1; r <= nPositive; ++r) {
                const double e = p.y[positive[r - 1]] - power.b0 * std::exp(power.b1 * X(r, 2));
                sum += e * e;
            }
            power.fMse = static_cast<float>(sum / (nPositive - 2));
        }
    }
    // When some value is not positive, the power slot instead holds y fitted on x cubed with no
    // intercept, over every row, as form '3'.
    if (p.bFixedCube) {
        X.reset(n, 1);
        Y.reset(n, 1);
        for (int i = 1; i <= n; ++i) {
            const double x = p.x[i - 1];
            X(i, 1) = x * x * x;
            Y(i, 1) = p.y[i - 1];
        }
        Run(ols, Y, X, '3', p.forms[Fits::kPower]);
    }
    // The quadratic form uses every row, with columns 1, x and x squared.
    X.reset(n, 3);
    Y.reset(n, 1);
    for (int i = 1; i <= n; ++i) {
        const double x = p.x[i - 1];
        X(i, 1) = 1.0;
        X(i, 2) = x;
        X(i, 3) = x * x;
        Y(i, 1) = p.y[i - 1];
    }
    Run(ols, Y, X, 'Q', p.forms[Fits::kQuadratic]);
    return p;
}

// A seeded sample as work-view texts.
void Sample(unsigned seed, std::vector<std::string>& diameters, std::vector<std::string>& values, std::string& kind)
{
    std::mt19937 random(seed);
    int variant = static_cast<int>(random() % kSampleKinds);
    // n runs from 3 to 52, and every 11th seed draws 1500 to 5499 instead.
    int n = 3 + static_cast<int>(random() % 50);
    if (seed % 11 == 0)
        n = 1500 + static_cast<int>(random() % 4000);
    const char* formats[] = {"%5.1f", "%.2f", "%g", "%.9g", "%-7.3f", "%.17g", "%9.1f", "%e"};
    // Diameters and values each take one of eight formats, drawn independently.
    const char* dFormat = formats[random() % 8];
    const char* vFormat = formats[random() % 8];
    // Every 7th seed overrides the kind, size and formats. Seeds divisible by both 7 and 11 (77,
    // 154, 231) take this branch too and draw n again.
    if (seed % 7 == 0) {
        // A large cruise in one-decimal texts: few distinct values, many
        // trees each.
        variant = seed % 2 ? kCruise : kZeroValues;
        n = 1500 + static_cast<int>(random() % 4000);
        dFormat = vFormat = "%5.1f";
    }
    // kind describes the sample in failure messages.
    kind = std::string(SampleKindName(variant)) + " " + dFormat + " " + vFormat + " n " + std::to_string(n);
    diameters.clear();
    values.clear();
    for (int i = 0; i < n; ++i) {
        double x, y;
        SampleTree(variant, i, random, x, y);
        diameters.push_back(Format(dFormat, x));
        values.push_back(Format(vFormat, y));
    }
}

}  // namespace

TEST(RegressionFitsExact, EveryNumberAndTextAsThePlainRoute)
{
    int checked = 0;
    for (unsigned seed = 1; seed <= 250; ++seed) {
        std::vector<std::string> diameters, values;
        std::string kind;
        Sample(seed, diameters, values, kind);
        const std::string what = "seed " + std::to_string(seed) + ": " + kind;
        Fits fits;
        // Samples that Gather rejects are skipped, and at least 151 of the 250 must get through.
        if (fits.Gather(WorkView(diameters, values), "GrsCuft") != Fits::kSampleOk)
            continue;
        fits.Fit();
        const Plain plain = PlainFits(diameters, values);
        ++checked;
        // The converted samples must match bit for bit first, so that any later mismatch lies in
        // the fitting.
        ASSERT_EQ(fits.m_x.size(), plain.x.size()) << what;
        for (size_t i = 0; i < plain.x.size(); ++i) {
            ASSERT_TRUE(Same(fits.m_x[i], plain.x[i])) << what << " x " << i;
            ASSERT_TRUE(Same(fits.m_y[i], plain.y[i])) << what << " y " << i;
        }
        EXPECT_EQ(fits.m_bFixedCube, plain.bFixedCube) << what;
        int best = -1;
        for (int form : {Fits::kLinear, Fits::kLog, Fits::kPower, Fits::kQuadratic}) {
            const Fits::FormFit& got = fits.m_forms[form];
            const Fits::FormFit& want = plain.forms[form];
            const std::string where = what + " form " + std::to_string(form);
            // Availability must agree, and unavailable forms are not compared further.
            ASSERT_EQ(got.bAvailable, want.bAvailable) << where;
            if (!want.bAvailable)
                continue;
            EXPECT_TRUE(Same(got.b0, want.b0)) << where << " b0";
            EXPECT_TRUE(Same(got.b1, want.b1)) << where << " b1";
            EXPECT_TRUE(Same(got.b2, want.b2)) << where << " b2";
            EXPECT_TRUE(Same(got.fMse, want.fMse)) << where << " mse";
            EXPECT_TRUE(Same(got.fRsq, want.fRsq)) << where << " rsq";
            // The texts that are shown and stored.
            const char* mseFormat = form == Fits::kQuadratic ? "%5.4f" : "%5.5f";
            if (std::isfinite(want.fMse)) {
                EXPECT_EQ(std::string(got.strMse), Format(mseFormat, want.fMse)) << where;
            }
            if (std::isfinite(want.fRsq)) {
                EXPECT_EQ(std::string(got.strR2), Format("%5.4f", want.fRsq)) << where;
            }
            const double gotB[] = {got.b0, got.b1, got.b2}, wantB[] = {want.b0, want.b1, want.b2};
            // Coefficients are also compared as their "%-5.6f" texts.
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(Format("%-5.6f", gotB[j]), Format("%-5.6f", wantB[j])) << where << " b" << j;
            // The best form has the smallest finite MSE. The strict less-than keeps the earlier
            // form on a tie, in the order linear, log, power, quadratic, and kNone is expected
            // when no form has one.
            if (std::isfinite(want.fMse) && (best < 0 || want.fMse < plain.forms[best].fMse))
                best = form;
        }
        EXPECT_EQ(fits.m_nBest, best < 0 ? Fits::kNone : best) << what;
    }
    EXPECT_GT(checked, 150);
}
