#include "reports/PageText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// atof of the plain decimals the pages read ("  123.4", "-3.2", "12"), fast:
// with at most 15 digits, both the digits and the power of ten are exact
// doubles and their quotient is correctly rounded, as atof's result is.
// Anything else (an exponent, more digits, letters after the number) is
// left to atof itself.
bool ReadPlainDecimal(const char* psz, double& value)
{
    while (*psz == ' ' || (*psz >= '\t' && *psz <= '\r'))
        ++psz;
    const bool bNegative = *psz == '-';
    if (*psz == '-' || *psz == '+')
        ++psz;
    long long digits = 0;
    int nDigits = 0, nDecimals = 0;
    for (; *psz >= '0' && *psz <= '9'; ++psz, ++nDigits)
        digits = digits * 10 + (*psz - '0');
    if (*psz == '.') {
        for (++psz; *psz >= '0' && *psz <= '9'; ++psz, ++nDigits, ++nDecimals)
            digits = digits * 10 + (*psz - '0');
    }
    if (nDigits == 0 || nDigits > 15 || (*psz >= 'A' && *psz <= 'Z') || (*psz >= 'a' && *psz <= 'z'))
        return false;
    value = static_cast<double>(digits) / kPowersOfTen[nDecimals];
    if (bNegative)
        value = -value;
    return true;
}

}  // namespace

float ReadPageNumber(const char* pszText)
{
    if (pszText == nullptr)
        return 0.0f;
    double number = 0;
    if (!ReadPlainDecimal(pszText, number))
        number = std::atof(pszText);
    const float value = static_cast<float>(number);
    return std::isfinite(value) ? value : 0.0f;
}

void AppendFixed(std::string& out, double value, int width, int precision)
{
    if (!std::isfinite(value)) {
        AppendRight(out, "----", width);
        return;
    }
    char buffer[512];  // "%.1f" of the largest double needs 311
    const int n = std::snprintf(buffer, sizeof buffer, "%*.*f", width, precision, value);
    if (n > 0)
        out.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

void AppendRight(std::string& out, const char* pszText, int width)
{
    const size_t length = std::strlen(pszText);
    if (length < static_cast<size_t>(width))
        out.append(static_cast<size_t>(width) - length, ' ');
    out.append(pszText, length);
}

CString StoredNumberText(const char* pszText)
{
    // Non-finite values as printf writes them ("nan", "-inf") and as the
    // run-time library of older programs wrote them ("1.#INF00",
    // "-1.#IND00"); atof reads most of these as 0, 1 or -1.
    const char* psz = pszText;
    while (*psz == ' ' || *psz == '\t')
        ++psz;
    if (*psz == '+' || *psz == '-')
        ++psz;
    if (_strnicmp(psz, "nan", 3) == 0 || _strnicmp(psz, "inf", 3) == 0 || std::strstr(psz, ".#") != nullptr ||
        !std::isfinite(std::atof(pszText)))
        return "----";
    return pszText;
}
