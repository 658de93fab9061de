/*
 * Turns cell text into numbers through ReadDecimal. ReadCellNumber narrows ReadCellDouble, and
 * ReadWholeCellNumber accepts only text that is one number followed by nothing but blanks.
 */
#include "casefile/CellNumber.h"

#include <cmath>
#include <cstdlib>

#include "casefile/DecimalText.h"

double ReadCellDouble(const char* pszText)
{
    if (pszText == nullptr)
        return 0.0;
    const double value = ReadDecimal(pszText);
    // The test is done on the float: 1e39 is a finite double but not a finite float, so it reads
    // as 0.
    return std::isfinite(static_cast<float>(value)) ? value : 0.0;
}

float ReadCellNumber(const char* pszText)
{
    return static_cast<float>(ReadCellDouble(pszText));
}

bool ReadWholeCellNumber(const char* pszText, float& value)
{
    if (pszText == nullptr)
        return false;
    char* end = nullptr;
    const float number = static_cast<float>(std::strtod(pszText, &end));
    const bool bAny = end != pszText;
    while (bAny && (*end == ' ' || *end == '\t'))
        ++end;
    if (!bAny || *end != '\0' || !std::isfinite(number))
        return false;
    value = number;
    return true;
}
