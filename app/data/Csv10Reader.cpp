#include "data/Csv10Reader.h"

namespace {

// Longest line a well-formed record can have: 18 fields, 17 commas and a
// carriage return. Anything longer is not read into memory.
const size_t kMaxLineLength = CCsv10Reader::kFieldCount * CCsv10Reader::kMaxFieldLength + 18;

bool IsBlank(int ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

bool IsControl(unsigned char ch)
{
    return (ch < 0x20 && ch != '\t') || ch == 0x7f;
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
    size_t start = 0;
    for (int field = 0; field < kFieldCount; ++field) {
        size_t end = text.size();
        if (field < kFieldCount - 1) {
            end = text.find(',', start);
            if (end == std::string::npos)
                return false;
        }
        const size_t length = end - start;
        if (length == 0 || length > static_cast<size_t>(kMaxFieldLength))
            return false;
        record.fields[field].assign(text, start, length);
        for (char ch : record.fields[field])
            if (IsControl(static_cast<unsigned char>(ch)))
                return false;
        start = end + 1;
    }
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
