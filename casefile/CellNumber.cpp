#include "casefile/CellNumber.h"

#include <cmath>

#include "casefile/DecimalText.h"

float ReadCellNumber(const char* pszText)
{
    if (pszText == nullptr)
        return 0.0f;
    const float value = static_cast<float>(ReadDecimal(pszText));
    return std::isfinite(value) ? value : 0.0f;
}
