#include "appraisal/PageText.h"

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

void CColumnLine::Fixed(int gap, double value, int width, int precision)
{
    std::string text;
    AppendFixed(text, value, 0, precision);
    Place(gap, width, text.c_str(), text.size());
}

void CColumnLine::Right(int gap, const char* pszText, int width)
{
    Place(gap, width, pszText, std::strlen(pszText));
}

void CColumnLine::Place(int gap, int width, const char* pszText, size_t length)
{
    m_end += static_cast<size_t>(gap + width);
    const size_t used = m_line.size() + length;
    const size_t least = gap > 0 ? 1 : 0;
    m_line.append(used + least <= m_end ? m_end - used : least, ' ');
    m_line.append(pszText, length);
}

namespace {

// Whether the text starts with the lower-case word, ASCII letters folded.
bool StartsNoCase(const char* pszText, const char* pszWord)
{
    for (; *pszWord != '\0'; ++pszText, ++pszWord) {
        if ((*pszText >= 'A' && *pszText <= 'Z' ? *pszText + 32 : *pszText) != *pszWord)
            return false;
    }
    return true;
}

}  // namespace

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
    if (StartsNoCase(psz, "nan") || StartsNoCase(psz, "inf") || std::strstr(psz, ".#") != nullptr ||
        !std::isfinite(std::atof(pszText)))
        return "----";
    return pszText;
}
