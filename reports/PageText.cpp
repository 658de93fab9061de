#include "reports/PageText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
