#pragma once
// Numbers of the case file's text cells. Text that is not a number reads
// as 0, as the run-time library's atof gives it; so do "nan", "inf" and
// values beyond the range of a float, which no cell of ours ever holds and
// which would otherwise spread through every sum of a report.
#include <cmath>
#include <cstdio>

#include "reports/PageText.h"

inline float ReadFloat(const char* text)
{
    return ReadPageNumber(text);
}

// snprintf(text, size, "%<width>.1f", value) of a float: the cell format of
// every predicted value. A float times ten is an exact double, so rounding
// it to a whole number, halves to even, rounds the float's exact value as
// printf does. Values beyond 2^53 tenths and values that are not finite
// are left to snprintf. Returns the length, as snprintf does.
inline int FormatTenths(char* text, size_t size, int width, float value)
{
    const double tenths = std::fabs(static_cast<double>(value) * 10);
    if (!(tenths < 9007199254740992.0) || size < 32 || width > 24)
        return snprintf(text, size, "%*.1f", width, static_cast<double>(value));
    double whole = std::floor(tenths);
    const double rest = tenths - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2) != 0))
        whole += 1;
    unsigned long long n = static_cast<unsigned long long>(whole);

    char digits[32];
    int length = 0;
    digits[length++] = static_cast<char>('0' + n % 10);
    digits[length++] = '.';
    n /= 10;
    do {
        digits[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (std::signbit(value))
        digits[length++] = '-';

    int at = 0;
    while (at + length < width)
        text[at++] = ' ';
    while (length > 0)
        text[at++] = digits[--length];
    text[at] = '\0';
    return at;
}
