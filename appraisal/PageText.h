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

// The fields of a page's table line, laid out as its printf format lays
// them out ("<gap spaces>%<width>..."), each ending in the column its
// format puts it in. A value wider than its field (a sale's total of ten
// million board feet in "%9.1f") takes the spaces it needs from its gap,
// keeping one, so that the fields after it still stand under their
// headings; values that fit give the format's own text.
class CColumnLine {
public:
    // Fields are appended to `line`, from its end.
    explicit CColumnLine(std::string& line) : m_line(line), m_end(line.size()) {}

    void Fixed(int gap, double value, int width, int precision);  // "%<width>.<precision>f" or "----"
    void Right(int gap, const char* pszText, int width);          // "%<width>s"

private:
    void Place(int gap, int width, const char* pszText, size_t length);

    std::string& m_line;
    size_t m_end;  // where the format ends the fields so far
};

// A stored number as it is printed: the text unchanged, or "----" when it
// stands for a value that is not finite ("nan", "inf", "-1.#IND00", ...).
CString StoredNumberText(const char* pszText);
