#pragma once
// Numbers of the case file's text cells. Text that is not a number reads
// as 0, as the run-time library's atof gives it; so do "nan", "inf" and
// values beyond the range of a float, which no cell of ours ever holds and
// which would otherwise spread through every sum of a report.
#include <cmath>
#include <cstdlib>

inline float ReadFloat(const char* text)
{
    const float value = static_cast<float>(atof(text));
    return std::isfinite(value) ? value : 0.0f;
}
