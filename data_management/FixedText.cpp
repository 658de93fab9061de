/*
 * Formats a double as fixed-point text with std::to_chars, padded with leading spaces to the
 * width. It falls back to Format only when to_chars fails.
 */
#include "data_management/FixedText.h"

#include <charconv>
#include <cstdio>

CString FixedText(double value, int width, int precision)
{
    char digits[400];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                                                      precision);
    if (result.ec != std::errc()) {
        CString text;  // only for values far beyond any cruise data
        text.Format("%*.*f", width, precision, value);
        return text;
    }
    // Width is a minimum: longer text is kept whole, as printf keeps it.
    const int length = static_cast<int>(result.ptr - digits);
    CString text;
    if (length < width)
        text = CString(' ', width - length);  // right-aligned, as printf pads
    text += CString(digits, length);
    return text;
}
