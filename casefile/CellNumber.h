#pragma once
// The numbers of a case file's text cells, read and written the one way
// every subsystem uses. A text that is not a number reads as 0, as the
// run-time library's atof gives it; so do "nan", "inf" and values beyond the
// range of a float, which no cell of ours ever holds and which would
// otherwise spread through every fit and every sum of a report.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

// The cell's number in single precision; 0 for a null text.
float ReadCellNumber(const char* pszText);
// The same number in double precision, for sums of many cells: 0 wherever
// ReadCellNumber gives 0 for want of a number.
double ReadCellDouble(const char* pszText);
// ReadCellDouble, inline and with few steps for the texts FormatFixed writes
// and for empty cells: blanks, an optional '-', digits with at most one
// point, and at most 15 digits in all (whose integer divided by a power of
// ten is what ReadDecimal computes, and finite in single precision). Any
// other text is read by ReadCellDouble.
inline double ReadFixedCell(const char* pszText)
{
    static const double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = pszText;
    if (p == nullptr || *p == '\0')
        return 0.0;
    while (*p == ' ')
        ++p;
    const bool bNegative = *p == '-';
    p += bNegative ? 1 : 0;
    unsigned long long digits = 0;  // wraps past 20 digits: such texts are not taken
    const char* const pWhole = p;
    for (; static_cast<unsigned char>(*p - '0') < 10; ++p)
        digits = digits * 10 + static_cast<unsigned>(*p - '0');
    const long nWhole = p - pWhole;
    long nDecimals = 0;
    if (*p == '.') {
        const char* const pDecimals = ++p;
        for (; static_cast<unsigned char>(*p - '0') < 10; ++p)
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
        nDecimals = p - pDecimals;
    }
    if (*p != '\0' || nWhole == 0 || nWhole + nDecimals > 15)
        return ReadCellDouble(pszText);
    const double value = static_cast<double>(digits) / kPowersOfTen[nDecimals];
    return bNegative ? -value : value;
}

// The cell's number when the whole text is one (blanks around it aside) and
// finite in single precision; false otherwise. For settings that fall back
// to their default rather than read "abc" or "1e308" as a number.
bool ReadWholeCellNumber(const char* pszText, float& value);

// snprintf(text, size, "%<width>.<decimals>f", value) of a float, for 1 to
// 6 decimals: the cell formats of the predicted values. A float times a
// power of ten up to a million is an exact double, so rounding it to a
// whole number, halves to even, rounds the float's exact value as printf
// does. Values beyond 2^53 units of the last decimal and values that are
// not finite are left to snprintf. Returns the length, as snprintf does.
inline int FormatFixed(char* text, size_t size, int width, int decimals, float value)
{
    static const double kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const bool bFast = decimals >= 1 && decimals <= 6 && size >= 40 && width <= 24;
    const double units = bFast ? std::fabs(static_cast<double>(value) * kScale[decimals]) : 0;
    if (!bFast || !(units < 9007199254740992.0))
        return snprintf(text, size, "%*.*f", width, decimals, static_cast<double>(value));
    // Truncation is the floor of a value that is not negative and exact below 2^53.
    unsigned long long n = static_cast<unsigned long long>(units);
    const double rest = units - static_cast<double>(n);
    if (rest > 0.5 || (rest == 0.5 && (n & 1) != 0))
        ++n;

    // The digits from the last one back, ending a scratch of blanks: the
    // text is then its last max(width, length) characters, taken with
    // copies of a fixed size, which the compiler writes inline. Digits go in
    // 32 bits when they fit, as most cells do, which divides faster.
    char scratch[64];
    std::memset(scratch, ' ', sizeof scratch);
    char* const end = scratch + 32;
    char* p = end;
    auto write = [&p, decimals](auto left) {
        for (int d = 0; d < decimals; ++d) {
            *--p = static_cast<char>('0' + left % 10);
            left /= 10;
        }
        *--p = '.';
        do {
            *--p = static_cast<char>('0' + left % 10);
            left /= 10;
        } while (left != 0);
    };
    if (n <= 0xffffffffu)
        write(static_cast<unsigned>(n));
    else
        write(n);
    if (std::signbit(value))
        *--p = '-';

    // At most 24 characters (the width is at most 24; 2^53 has 16 digits),
    // and the text has room for 40.
    const int length = static_cast<int>(end - p);
    const int total = length < width ? width : length;
    std::memcpy(text, end - total, 24);
    text[total] = '\0';
    return total;
}

// snprintf(text, size, "%<width>.1f", value) of a float.
inline int FormatTenths(char* text, size_t size, int width, float value)
{
    return FormatFixed(text, size, width, 1, value);
}
