#pragma once
// Timing for the Windows benchmark programs: process CPU time and wall-clock
// time, and a step that prints both for the scope it lives in.
#include <windows.h>

#include <cstdio>

inline double CpuSeconds()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

inline double WallSeconds()
{
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

class CStep {
public:
    explicit CStep(const char* szName) : m_name(szName), m_wall(WallSeconds()), m_cpu(CpuSeconds()) {}
    ~CStep()
    {
        std::printf("%-44s %8.1f ms wall %8.1f ms CPU\n", m_name, (WallSeconds() - m_wall) * 1000,
                    (CpuSeconds() - m_cpu) * 1000);
    }
    CStep(const CStep&) = delete;
    CStep& operator=(const CStep&) = delete;

private:
    const char* m_name;
    double m_wall;
    double m_cpu;
};
