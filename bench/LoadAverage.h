#pragma once
// The machine's load as /proc/loadavg gives it, for benchmark reports.
#include <cstdio>
#include <cstring>
#include <string>

inline std::string LoadAverage()
{
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    char buf[128] = "?";
    if (f) {
        if (!std::fgets(buf, sizeof buf, f))
            std::strcpy(buf, "?");
        std::fclose(f);
    }
    std::string s = buf;
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}
