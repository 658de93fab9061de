#pragma once
// Reading and printing the numbers of the report pages. Every value in the
// case file is text; a page never shows "nan" or "inf": a value that is not
// a finite number is printed as "----" in its field, the mark the pages also
// use for a column the case does not have.
#include <string>

#include "platform/framework/String.h"

// printf's "%<width>.<precision>f" of the value, or "----" right-aligned in
// the width when the value is not finite.
void AppendFixed(std::string& out, double value, int width, int precision);

// printf's "%<width>s" (right-aligned, never cut).
void AppendRight(std::string& out, const char* pszText, int width);

// A stored number as it is printed: the text unchanged, or "----" when it
// stands for a value that is not finite ("nan", "inf", "-1.#IND00", ...).
CString StoredNumberText(const char* pszText);
