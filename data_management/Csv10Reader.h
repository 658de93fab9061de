#pragma once
// Reads the tree records of a CSV10 cruise report: a heading line, then one
// line per tree of 18 comma-separated fields. A field in double quotes is
// one field, commas included, and a doubled quote inside stands for one. A
// record that does not fit (a field empty or longer than 19 characters, not
// exactly 18 fields, an unclosed quote, control bytes, a number beyond the
// range of a single-precision cell, infinity or NaN) is skipped and counted.
#include <cstdio>
#include <string>

class CCsv10Reader {
public:
    static const int kFieldCount = 18;
    static const int kMaxFieldLength = 19;

    struct Record {
        std::string fields[kFieldCount];
    };

    explicit CCsv10Reader(FILE* pFile) : m_pFile(pFile) {}

    // The next well-formed tree record; false at the end of the file.
    bool Next(Record& record);
    // Records after the heading that could not be read so far.
    int Unreadable() const { return m_nUnreadable; }

    // Splits one line (without its line break); false when it does not fit.
    static bool Parse(const std::string& line, Record& record);

private:
    // The next line that is not blank, with leading white space removed;
    // false at the end. bTooLong: the line was cut at the length limit.
    bool ReadLine(std::string& line, bool& bTooLong);

    FILE* m_pFile;
    bool m_bHeadingRead = false;
    int m_nUnreadable = 0;
};
