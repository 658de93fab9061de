#pragma once
// The number in a text cell of a case file, as the run-time's atof reads it.
// Plain decimals such as "  12.3", "-0.50" or "7" with at most 15
// significant digits and 22 decimals are converted here, as the digits'
// integer divided by a power of ten: both exact doubles, so the one rounding
// gives the correctly rounded value that atof gives too. Anything else
// (exponents, more digits, other characters after the number) goes to atof.
double ReadDecimal(const char* text);
