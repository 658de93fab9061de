/*
 * Checks that FixedText formats each sample value exactly as printf's "%*.*f" does for every width
 * and precision pair listed.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "data_management/FixedText.h"

TEST(FixedText, MatchesPrintfForTheImportFormats)
{
    // The samples cover signed zero, values at or near a rounding midpoint, a value rounded
    // through float, and magnitudes far wider than the field.
    const double values[] = {0.0,      -0.0,  12.35, static_cast<float>(12.35),
                             9.96,     12.25, 0.05,  2.5,
                             3.5,      -1.0,  -0.04, 99999.94,
                             123456.7, 1e15,  1e300, 0.45,
                             7.0 / 3.0};
    const int formats[][2] = {{5, 0}, {5, 1}, {6, 1}};
    for (double value : values) {
        for (const auto& f : formats) {
            char expected[512];
            std::snprintf(expected, sizeof expected, "%*.*f", f[0], f[1], value);
            EXPECT_STREQ(FixedText(value, f[0], f[1]), expected) << value << " as %" << f[0] << "." << f[1] << "f";
        }
    }
}
