// The decimal reader against atof itself: to the last bit, on plain decimals
// of every length, their near misses and texts of other forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

#include "casefile/DecimalText.h"

namespace {

// Compares bit patterns, so -0.0 and 0.0 differ. Any two NaNs count as equal whatever their sign
// or payload bits, since a NaN never compares equal to itself.
bool Same(double a, double b)
{
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y || (std::isnan(a) && std::isnan(b));
}

}  // namespace

TEST(ReadDecimal, GivesWhatAtofGives)
{
    // The texts cover leading white space of every kind, signs alone, a bare point, exponents,
    // hex, inf and nan, and trailing junk. They also include digit strings longer than a double
    // holds exactly: 9007199254740993 is 2^53 + 1 and must round the way atof rounds it.
    const char* const table[] = {"12.3",
                                 "  12.3",
                                 "\t7",
                                 "-0",
                                 "-0.0",
                                 "+0",
                                 "0",
                                 ".5",
                                 "5.",
                                 "-.25",
                                 "007.50",
                                 "12.3 ",
                                 "12.3x",
                                 "1.2.3",
                                 "",
                                 " ",
                                 "-",
                                 ".",
                                 "+.",
                                 "abc",
                                 "1e5",
                                 "1E-3",
                                 "2d3",
                                 "0x1A",
                                 "inf",
                                 "nan",
                                 "-nan",
                                 "1e39",
                                 "123456789012345",
                                 "1234567890123456",
                                 "0.0000000000000000000001",
                                 "0.00000000000000000000001",
                                 "99999999999999.9",
                                 "4.35",
                                 "0.1",
                                 "  -17.25  ",
                                 "3.14159265358979",
                                 "9007199254740993",
                                 "- 5",
                                 "1,5",
                                 "\v\f\r\n8.5"};
    for (const char* text : table)
        EXPECT_TRUE(Same(ReadDecimal(text), std::atof(text))) << "'" << text << "'";

    // Random plain decimals of every length, and near misses.
    std::mt19937 random(99);
    // The fixed seed makes every run test the same 200000 texts.
    const char alphabet[] = "0123456789.- +eE";
    for (int i = 0; i < 200000; ++i) {
        char text[40];
        int length = 0;
        if (random() % 4 == 0)
            text[length++] = ' ';
        if (random() % 3 == 0)
            text[length++] = '-';
        const int digits = 1 + static_cast<int>(random() % 19);
        // The point index runs from 0 to digits + 1. At 0 the text starts with ".", and at digits
        // or beyond no point is written. For example, 3 digits with point 3 gives "123".
        const int point = static_cast<int>(random() % (digits + 2));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text[length++] = '.';
            text[length++] = static_cast<char>('0' + random() % 10);
        }
        // One text in 16 gets a trailing character; the size minus 1 keeps the closing NUL out of
        // the draw. The longest text is 23 characters, well inside the 40-byte buffer.
        if (random() % 16 == 0)
            text[length++] = alphabet[random() % (sizeof alphabet - 1)];
        text[length] = '\0';
        // ASSERT stops at the first mismatch so that one fault does not produce thousands of
        // failures.
        ASSERT_TRUE(Same(ReadDecimal(text), std::atof(text))) << "'" << text << "'";
    }
}
