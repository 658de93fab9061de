/*
 * Builds the text inputs for the fitting tests. Format renders one number through a printf format,
 * and WorkView puts paired diameter and value texts into a two-column string view.
 */
#include "tests/regression/FitSamples.h"

#include <cstdio>

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

c4_View WorkView(const std::vector<std::string>& diameters, const std::vector<std::string>& values)
{
    const c4_StringProp pStumpDiam("StumpDiam"), pValue("GrsCuft");
    c4_View work = (pStumpDiam, pValue);
    // There is one row per diameter, and values must hold at least as many entries.
    work.SetSize(static_cast<int>(diameters.size()));
    for (size_t i = 0; i < diameters.size(); ++i) {
        pStumpDiam(work[static_cast<int>(i)]) = diameters[i].c_str();
        pValue(work[static_cast<int>(i)]) = values[i].c_str();
    }
    return work;
}
