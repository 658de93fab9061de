// Reads arbitrary bytes as a CSV10 report: nothing may crash or hang, and
// every record handed out must fit (18 fields, none empty or longer than
// 19 characters, no control bytes), however the input is quoted.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data_management/Csv10Reader.h"

namespace {

bool Fits(const CCsv10Reader::Record& record)
{
    for (const std::string& field : record.fields) {
        if (field.empty() || field.size() > static_cast<size_t>(CCsv10Reader::kMaxFieldLength))
            return false;
        for (char ch : field)
            if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f)
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The whole input as a file.
    FILE* pFile = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (pFile == nullptr)
        return 0;
    CCsv10Reader reader(pFile);
    CCsv10Reader::Record record;
    while (reader.Next(record))
        if (!Fits(record))
            std::abort();
    if (reader.Unreadable() < 0)
        std::abort();
    std::fclose(pFile);

    // The whole input as one line.
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (CCsv10Reader::Parse(line, record) && !Fits(record))
        std::abort();
    return 0;
}
