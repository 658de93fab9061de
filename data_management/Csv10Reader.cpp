#include "data_management/Csv10Reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// Longest line a well-formed record can have: 18 fields, each quoted with
// every quote doubled, 17 commas and a carriage return. Anything longer is
// not read into memory.
const size_t kMaxLineLength = CCsv10Reader::kFieldCount * (2 * CCsv10Reader::kMaxFieldLength + 2) + 18;

bool IsBlank(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

bool IsControl(unsigned char ch)
{
    return (ch < 0x20 && ch != '\t') || ch == 0x7f;
}

// Fields 4 to 18 (StumpDiam to NlogsS) are read as numbers.
const int kFirstNumberField = 3;

// The number atof reads (0 when the text holds none) fits a cell: a
// single-precision value, not one that would be stored as "inf" or "nan".
bool FitsACell(const std::string& text)
{
    const double value = std::atof(text.c_str());
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// The last line of our own CSV export: the grid's blank row, "0" and empty
// cells. It holds no tree, so it is passed over without complaint.
bool IsExportedBlankRow(const std::string& line)
{
    return line.size() > 1 && line[0] == '0' && line.find_first_not_of(",\r", 1) == std::string::npos;
}

}  // namespace

bool CCsv10Reader::Next(Record& record)
{
    std::string line;
    bool bTooLong = false;
    while (ReadLine(line, bTooLong)) {
        if (!m_bHeadingRead) {
            m_bHeadingRead = true;  // the heading is dropped, whatever it holds
            continue;
        }
        if (!bTooLong && Parse(line, record))
            return true;
        if (!IsExportedBlankRow(line))
            ++m_nUnreadable;
    }
    return false;
}

bool CCsv10Reader::Parse(const std::string& line, Record& record)
{
    std::string text = line;
    if (!text.empty() && text.back() == '\r')  // a CR LF line end
        text.pop_back();
    size_t at = 0;
    for (int field = 0; field < kFieldCount; ++field) {
        if (field > 0) {
            if (at >= text.size() || text[at] != ',')
                return false;  // fewer than 18 fields
            ++at;
        }
        std::string& value = record.fields[field];
        value.clear();
        if (at < text.size() && text[at] == '"') {
            // A quoted field may hold commas; a doubled quote stands for one.
            for (++at;; ++at) {
                if (at >= text.size())
                    return false;  // the closing quote is missing
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"')
                        ++at;
                    else
                        break;
                }
                value += text[at];
            }
            ++at;  // past the closing quote: a comma or the end must follow
        } else {
            const size_t end = std::min(text.find(',', at), text.size());
            value.assign(text, at, end - at);
            at = end;
        }
        if (value.empty() || value.size() > static_cast<size_t>(kMaxFieldLength))
            return false;
        for (char ch : value)
            if (IsControl(static_cast<unsigned char>(ch)))
                return false;
    }
    if (at != text.size())
        return false;  // a 19th field or stray text
    for (int field = kFirstNumberField; field < kFieldCount; ++field)
        if (!FitsACell(record.fields[field]))
            return false;
    return true;
}

bool CCsv10Reader::ReadLine(std::string& line, bool& bTooLong)
{
    for (;;) {
        line.clear();
        bTooLong = false;
        int ch = std::getc(m_pFile);
        while (ch != EOF && IsBlank(ch))  // white space before a record is skipped
            ch = std::getc(m_pFile);
        if (ch == EOF)
            return false;
        while (ch != EOF && ch != '\n') {
            if (line.size() < kMaxLineLength)
                line += static_cast<char>(ch);
            else
                bTooLong = true;
            ch = std::getc(m_pFile);
        }
        if (!line.empty())
            return true;
    }
}
