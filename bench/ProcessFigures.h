#pragma once
// What a benchmark prints of its own process, in both trees: CPU seconds
// (user + kernel), the memory in use and the most it used, and the folder
// for its temporary files. Natively, the same work can be profiled.
#include <string>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>

#include "bench/BenchTimer.h"
#else
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

inline double CpuSeconds()
{
    rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
#endif

struct ProcessMemory {
    double megaBytes;      // working set (resident) now
    double peakMegaBytes;  // the largest it has been
    long pageFaults;       // since the process started (natively: those that read no disk; Wine gives 0)
};

inline ProcessMemory MemoryNow()
{
    const double mega = 1024.0 * 1024.0;
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return {counters.WorkingSetSize / mega, counters.PeakWorkingSetSize / mega,
            static_cast<long>(counters.PageFaultCount)};
#else
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    rusage usage = {};
    ::getrusage(RUSAGE_SELF, &usage);
    return {static_cast<double>(resident) * ::sysconf(_SC_PAGESIZE) / mega, usage.ru_maxrss * 1024.0 / mega,
            usage.ru_minflt};
#endif
}

// With its separator at the end.
inline std::string TempFolder()
{
#if defined(_WIN32)
    char folder[MAX_PATH];
    ::GetTempPathA(sizeof folder, folder);
    return folder;
#else
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/";
#endif
}

// A file in the temporary folder that no other run of a benchmark uses at
// the same time: `stem`, this process's number, `extension`.
inline std::string TempFileOfThisRun(const char* stem, const char* extension)
{
#if defined(_WIN32)
    const unsigned long process = ::GetCurrentProcessId();
#else
    const unsigned long process = static_cast<unsigned long>(::getpid());
#endif
    return TempFolder() + stem + "-" + std::to_string(process) + extension;
}
