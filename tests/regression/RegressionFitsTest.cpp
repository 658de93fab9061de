// The sample checks and the four fits, without the page: coefficients
// against a long-double normal-equation solve, texts exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/regression/FitReference.h"
#include "regression/RegressionFits.h"
#include "tests/regression/FitSamples.h"

namespace {

using Fits = CRegressionFits;

// Stops this helper, not the whole test, when the form was not fitted. Each coefficient must match
// the long-double reference to a relative error of 1e-9. The MSE and R-squared texts must match
// character for character.
void ExpectForm(const Fits::FormFit& fit, const Expected& e, const char* name)
{
    ASSERT_TRUE(fit.bAvailable) << name;
    const double got[3] = {fit.b0, fit.b1, fit.b2};
    for (int j = 0; j < 3; ++j) {
        // A zero reference coefficient falls back to a scale of 1, so that coefficient is held to
        // an absolute error of 1e-9 instead. A reference of -250 allows a difference of up to
        // 2.5e-7.
        const long double scale = std::fabs(e.b[j]) > 0 ? std::fabs(e.b[j]) : 1.0L;
        EXPECT_LE(std::fabs(got[j] - e.b[j]) / scale, 1e-9) << name << " b" << j;
    }
    EXPECT_STREQ(fit.strMse.c_str(), e.mse.c_str()) << name;
    EXPECT_STREQ(fit.strR2.c_str(), e.r2.c_str()) << name;
}

// Diameters 8 to 36 with a curved, scattered response.
void Cruise(int n, std::vector<std::string>& diameters, std::vector<std::string>& values)
{
    // Since 7 shares no factor with the sizes used here (60, 12, 10), i*7 % n visits each of
    // 0..n-1 exactly once. The diameters therefore run from 8 up to 8+(n-1)*28/n in shuffled
    // order. For n=60, i=1 this gives 8+7*28/60, printed as "11.3".
    for (int i = 0; i < n; ++i) {
        const double x = 8.0 + (i * 7 % n) * 28.0 / n;
        char d[32], v[32];
        // Both numbers go through text, so Gather reads them as it reads cells, at one and two
        // decimals.
        std::snprintf(d, sizeof d, "%.1f", x);
        std::snprintf(v, sizeof v, "%.2f", 0.02 * x * x + 0.5 * x + 3.0 * std::sin(i * 2.1) + 4.0);
        diameters.push_back(d);
        values.push_back(v);
    }
}

// Any MSE or R-squared text holding an 'n' or 'N' other than exactly "n/a" counts as trouble. This
// catches "nan", "-nan" and "inf".
bool HasNoNumberTrouble(const Fits& fits)
{
    for (const Fits::FormFit& fit : fits.m_forms)
        for (const char* text : {fit.strMse.c_str(), fit.strR2.c_str()})
            if (std::string(text).find_first_of("nN") != std::string::npos && std::string(text) != "n/a")
                return false;
    return true;
}

}  // namespace

// Sixty trees whose values stay above zero: at x=8 the value is at least 1.28+4-3+4 = 6.28. So no
// value becomes 0.01, and the fourth slot holds the power form, not the fixed cube.
TEST(RegressionFits, FourFormsMatchAnIndependentSolve)
{
    std::vector<std::string> diameters, values;
    Cruise(60, diameters, values);
    Fits fits;
    ASSERT_EQ(fits.Gather(WorkView(diameters, values), "GrsCuft"), Fits::kSampleOk);
    fits.Fit();
    EXPECT_FALSE(fits.m_bFixedCube);
    const Expected linear = Reference(fits.m_x, fits.m_y, Design::Linear, false, false);
    const Expected quadratic = Reference(fits.m_x, fits.m_y, Design::Quadratic, false, false);
    const Expected logForm = Reference(fits.m_x, fits.m_y, Design::Log, false, true);
    // The power reference differs from the log reference only in its first flag.
    const Expected power = Reference(fits.m_x, fits.m_y, Design::Log, true, true);
    ExpectForm(fits.m_forms[Fits::kLinear], linear, "linear");
    ExpectForm(fits.m_forms[Fits::kQuadratic], quadratic, "quadratic");
    ExpectForm(fits.m_forms[Fits::kLog], logForm, "log");
    ExpectForm(fits.m_forms[Fits::kPower], power, "power");

    // The smallest MSE in single precision, earlier form first on a tie.
    int best = Fits::kLinear;
    // Only a strictly smaller single-precision MSE replaces the best. The check order Log, Power,
    // Quadratic therefore settles ties as linear, then log, then power, then quadratic.
    const Expected* all[4] = {&linear, &quadratic, &logForm, &power};
    for (int form : {Fits::kLog, Fits::kPower, Fits::kQuadratic})
        if (static_cast<float>(all[form]->fMse) < static_cast<float>(all[best]->fMse))
            best = form;
    EXPECT_EQ(fits.m_nBest, best);
}

// Ten trees whose first value is "0".
TEST(RegressionFits, AZeroValueEntersAs001AndTheCubeTakesThePowerSlot)
{
    const std::vector<std::string> diameters = {"10", "12", "14", "16", "18", "20", "22", "24", "26", "28"};
    const std::vector<std::string> values = {"0", "9.5", "14", "21", "30.5", "41", "55", "70.5", "89", "110"};
    Fits fits;
    ASSERT_EQ(fits.Gather(WorkView(diameters, values), "GrsCuft"), Fits::kSampleOk);
    // The zero is stored as exactly 0.01f, clears m_bAllPositive and becomes the minimum value.
    EXPECT_EQ(fits.m_y[0], 0.01f);
    EXPECT_EQ(fits.m_bAllPositive, 0);
    EXPECT_EQ(fits.m_fMinValue, 0.01f);
    fits.Fit();
    EXPECT_TRUE(fits.m_bFixedCube);
    ExpectForm(fits.m_forms[Fits::kPower], Reference(fits.m_x, fits.m_y, Design::Cube, false, false), "cube");
    // The cube's exponent is exactly 3, not a fitted estimate.
    EXPECT_EQ(fits.m_forms[Fits::kPower].b1, 3.0);
}

// Each row gives the values of one sample and the check Gather must return.
TEST(RegressionFits, SampleChecksInOrder)
{
    const struct {
        std::vector<std::string> values;
        Fits::Check check;
    } cases[] = {
        {{"1", "2", "3", "4", "5", "0", "0", "0", "0", "0"}, Fits::kSampleOk},      // 5 zeros of 10
        {{"1", "2", "3", "4", "0", "0", "0", "0", "0", "0"}, Fits::kTooManyZeros},  // 6 of 10
        {{"1", "2", "3", "0", "0"}, Fits::kSampleOk},                               // 2 of 5
        {{"1", "2", "0", "0", "0"}, Fits::kTooManyZeros},                           // 3 of 5
        {{"1", "2"}, Fits::kTooFewTrees},
        {{"0", "0", "-1"}, Fits::kNegativeValues},                       // before the zeros
        {{"-4"}, Fits::kNegativeValues},                                 // before the count
        {{"abc", "nan", "inf", "1e39", "5", "6"}, Fits::kTooManyZeros},  // not numbers read as 0
        {{"abc", "7", "-nan", "5", "6", "8"}, Fits::kSampleOk},
    };
    // All diameters are "12", so only the values decide the check.
    for (const auto& c : cases) {
        const std::vector<std::string> diameters(c.values.size(), "12");
        Fits fits;
        // Whatever the cell text ("nan", "inf", "1e39"), every gathered value must be finite.
        EXPECT_EQ(fits.Gather(WorkView(diameters, c.values), "GrsCuft"), c.check) << c.values.size();
        for (float y : fits.m_y)
            EXPECT_TRUE(std::isfinite(y));
    }
}

// A cell whose square is beyond single precision reads as a text that is
// no number does: a stump diameter of 1e30 would otherwise be fitted, and
// stored as the range of the model.
TEST(RegressionFits, ACellWhoseSquareIsBeyondSinglePrecisionReadsAsNoNumber)
{
    // 1.8e19 squared is about 3.24e38, inside the single-precision maximum of about 3.40e38, so it
    // is kept. 1.85e19 squared is about 3.42e38, beyond that maximum, so it reads as 0. Sign does
    // not matter because the square is the same.
    const struct {
        const char* text;
        double value;
    } cells[] = {{"1.8e19", 1.8e19}, {"-1.8e19", -1.8e19}, {"12.5", 12.5}, {"1.85e19", 0}, {"-1e30", 0},
                 {"1e30", 0},        {"1e39", 0},          {"nan", 0},     {"abc", 0}};
    for (const auto& cell : cells)
        EXPECT_EQ(Fits::ReadSampleCell(cell.text), cell.value) << cell.text;

    // The same twelve trees are gathered twice, once with diameter 5 as "1e30" and once as "abc".
    // Both must give identical fits.
    std::vector<std::string> diameters, values;
    Cruise(12, diameters, values);
    std::vector<std::string> absurd = diameters, text = diameters;
    absurd[5] = "1e30";
    text[5] = "abc";
    Fits fits, expected;
    ASSERT_EQ(fits.Gather(WorkView(absurd, values), "GrsCuft"), Fits::kSampleOk);
    ASSERT_EQ(expected.Gather(WorkView(text, values), "GrsCuft"), Fits::kSampleOk);
    fits.Fit();
    expected.Fit();
    // Cruise never reaches 36, so a maximum below 40 shows the 1e30 cell never entered the range.
    EXPECT_LT(fits.m_fMaxDiam, 40.0f);
    EXPECT_EQ(fits.m_nBest, expected.m_nBest);
    for (int form = 0; form < Fits::kForms; ++form) {
        EXPECT_EQ(fits.m_forms[form].strR2, expected.m_forms[form].strR2) << form;
        EXPECT_EQ(fits.m_forms[form].fMaxX, expected.m_forms[form].fMaxX) << form;
    }
}

// The reader keeps such values out of the sample; the fits refuse a form
// without a finite error whatever sample they are given.
TEST(RegressionFits, NoFormIsBestWithoutAFiniteError)
{
    std::vector<std::string> diameters, values;
    Cruise(10, diameters, values);
    Fits fits;
    ASSERT_EQ(fits.Gather(WorkView(diameters, values), "GrsCuft"), Fits::kSampleOk);
    // A value of 1e30 squares to about 1e60, past single precision. No form can then have a finite
    // error.
    fits.m_y[4] = fits.m_fMaxValue = 1e30f;
    fits.Fit();
    for (const Fits::FormFit& fit : fits.m_forms)
        EXPECT_EQ(fit.strMse, "n/a");
    // A negative m_nBest means no form was chosen.
    EXPECT_LT(fits.m_nBest, 0);
}

// The minima must stay at 100 and 5000 even though every diameter is at least 120 and every value
// at least 6000. The maxima follow the data.
TEST(RegressionFits, RangesStartAt100And5000)
{
    Fits fits;
    ASSERT_EQ(fits.Gather(WorkView({"120", "140", "160"}, {"6000", "7000", "9000"}), "GrsCuft"), Fits::kSampleOk);
    EXPECT_EQ(fits.m_fMinDiam, 100.0f);
    EXPECT_EQ(fits.m_fMaxDiam, 160.0f);
    EXPECT_EQ(fits.m_fMinValue, 5000.0f);
    EXPECT_EQ(fits.m_fMaxValue, 9000.0f);
}

TEST(RegressionFits, ThreeTreesLeaveTheQuadraticMseUndefinedAndNeverBest)
{
    Fits fits;
    // Three trees and three quadratic coefficients: the curve fits exactly, leaving nothing to
    // estimate an error from.
    ASSERT_EQ(fits.Gather(WorkView({"10", "15", "25"}, {"12", "20", "31"}), "GrsCuft"), Fits::kSampleOk);
    fits.Fit();
    const Fits::FormFit& quadratic = fits.m_forms[Fits::kQuadratic];
    EXPECT_TRUE(quadratic.bAvailable);  // it passes through the three points
    EXPECT_FALSE(quadratic.bMseDefined);
    EXPECT_STREQ(quadratic.strMse.c_str(), "n/a");
    // R-squared is still shown because the fit is exact.
    EXPECT_STREQ(quadratic.strR2.c_str(), "1.0000");
    EXPECT_NE(fits.m_nBest, Fits::kQuadratic);
    EXPECT_TRUE(HasNoNumberTrouble(fits));
}

// A cell that is no number reads as 0. Diameter 9 therefore joins diameter 3 at 0, while diameter
// 7 is -2.5.
TEST(RegressionFits, DiametersAtOrBelowZeroStayOutOfTheLogAndPowerForms)
{
    std::vector<std::string> diameters, values;
    Cruise(12, diameters, values);
    diameters[3] = "0";
    diameters[7] = "-2.5";
    diameters[9] = "not a number";
    Fits fits;
    ASSERT_EQ(fits.Gather(WorkView(diameters, values), "GrsCuft"), Fits::kSampleOk);
    fits.Fit();
    // The negative diameter stays in the sample, so the linear form is fitted on it.
    EXPECT_EQ(fits.m_fMinDiam, -2.5f);
    ExpectForm(fits.m_forms[Fits::kLinear], Reference(fits.m_x, fits.m_y, Design::Linear, false, false), "linear");
    ExpectForm(fits.m_forms[Fits::kLog], Reference(fits.m_x, fits.m_y, Design::Log, false, true), "log");
    ExpectForm(fits.m_forms[Fits::kPower], Reference(fits.m_x, fits.m_y, Design::Log, true, true), "power");
    EXPECT_TRUE(HasNoNumberTrouble(fits));

    // Two trees above 0: the two forms are not available at all.
    Fits few;
    // Of these diameters only 12 and 14 are above 0.
    ASSERT_EQ(few.Gather(WorkView({"0", "-1", "0", "12", "14"}, {"3", "4", "5", "6", "7"}), "GrsCuft"),
              Fits::kSampleOk);
    few.Fit();
    for (int form : {Fits::kLog, Fits::kPower}) {
        EXPECT_FALSE(few.m_forms[form].bAvailable);
        EXPECT_STREQ(few.m_forms[form].strMse.c_str(), "n/a");
        EXPECT_STREQ(few.m_forms[form].strR2.c_str(), "n/a");
        // An unavailable form keeps its coefficients at 0 and can never be the best.
        EXPECT_EQ(few.m_forms[form].b0, 0.0);
        EXPECT_NE(few.m_nBest, form);
    }
    // The linear form still uses all five trees.
    EXPECT_TRUE(few.m_forms[Fits::kLinear].bAvailable);
}
