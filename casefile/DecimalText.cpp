/*
 * Converts a plain decimal text to a double as the integer of its significant digits divided by a
 * power of ten, and hands anything else to atof. One pass skips leading whitespace, reads a sign,
 * then reads whole digits and decimals, counting each against its limit.
 */
#include "casefile/DecimalText.h"

#include <cstdint>
#include <cstdlib>

namespace {

const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Fifteen significant digits keep the integer below 10^15, which a double holds exactly. 10^22 is
// the largest power of ten a double holds exactly.
const int kMaxDigits = 15;
const int kMaxDecimals = 22;

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

double ReadDecimal(const char* text)
{
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    bool bNegative = false;
    if (*p == '-' || *p == '+')
        bNegative = *p++ == '-';
    // The whole part, then the decimals, each in a loop of its own: a cell
    // is mostly blanks and a few digits, read once per page.
    std::uint64_t digits = 0;
    int significant = 0, decimals = 0;
    const char* const pDigits = p;
    for (; IsDigit(*p); ++p) {
        if (digits == 0 && *p == '0')
            continue;  // a leading zero
        if (++significant > kMaxDigits)
            return std::atof(text);
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    bool bAnyDigit = p != pDigits;
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p) {
            bAnyDigit = true;
            if (++decimals > kMaxDecimals)
                return std::atof(text);
            // A zero before the first nonzero decimal counts as a decimal only: "0.0050" gives 50
            // / 1e4.
            if (digits == 0 && *p == '0')
                continue;
            if (++significant > kMaxDigits)
                return std::atof(text);
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    // A text with no digit, such as "-" or ".", goes to atof. So does one with other characters
    // after the number, such as "12kg".
    if (!bAnyDigit || (*p != '\0' && !IsSpace(*p)))
        return std::atof(text);
    const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return bNegative ? -value : value;
}
