// The work of one Do Regression fit without its dialog: gathering the
// sample from the work view, the checks, the four SVD fits and their texts,
// for 25,000 to 200,000 trees. Prints the CPU time per fit (user + kernel
// time of the process, from GetProcessTimes): the best repetition, and the
// mean as the CPU of all repetitions over their number, which keeps its
// precision although Wine counts process time in 10 ms ticks; the mean CPU
// of the gather and of the fits alone, and the mean wall-clock time. Also
// the memory the first fit of a size needs above what the process held
// before it: the highest heap use of the fit (counted by this program's
// operator new) and the working set's rise and its peak's rise (from
// GetProcessMemoryInfo; the peak shows only what passes the peak of
// building the work view).
// A Windows program: run it under wine64 from the build tree. With
// arguments "trees repetitions" it runs that one size only (for profiling).
#include <windows.h>
#include <psapi.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/BenchTimer.h"
#include "mk4.h"
#include "regression/RegressionFits.h"

namespace {

size_t g_heapLive = 0, g_heapPeak = 0;

void* Allocate(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (p == nullptr)
        std::abort();
    g_heapLive += _msize(p);
    if (g_heapLive > g_heapPeak)
        g_heapPeak = g_heapLive;
    return p;
}

void Release(void* p)
{
    if (p == nullptr)
        return;
    g_heapLive -= _msize(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t size)
{
    return Allocate(size);
}
void* operator new[](size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Release(p);
}
void operator delete[](void* p) noexcept
{
    Release(p);
}
void operator delete(void* p, size_t) noexcept
{
    Release(p);
}
void operator delete[](void* p, size_t) noexcept
{
    Release(p);
}

namespace {

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

// The work view as Do Regression builds it: text cells of a cruise with
// diameters 6 to 40 and a scattered volume.
c4_View WorkView(int n)
{
    const c4_StringProp pSpecies("Species"), pProd("Prod"), pStumpDiam("StumpDiam"), pGrsCuft("GrsCuft");
    c4_View work = (pSpecies, pProd, pStumpDiam, pGrsCuft);
    work.SetSize(n);
    char text[32];
    for (int i = 0; i < n; ++i) {
        const c4_RowRef row = work[i];
        const double d = 6.0 + (i * 7919 % 3400) / 100.0;
        pSpecies(row) = i % 2 ? "DF" : "WH";
        pProd(row) = "01";
        std::snprintf(text, sizeof text, "%.1f", d);
        pStumpDiam(row) = text;
        std::snprintf(text, sizeof text, "%.1f", 0.02 * d * d + 0.4 * d + 2.0 + 3.0 * std::sin(i * 0.37) + 3.0);
        pGrsCuft(row) = text;
    }
    return work;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes = {25000, 50000, 100000, 200000};
    int repetitions = 40;
    if (argc == 3) {
        sizes = {std::atoi(argv[1])};
        repetitions = std::atoi(argv[2]);
    }
    if (repetitions < 1)
        repetitions = 1;
    std::printf("%8s %8s %8s %10s %8s %8s %8s %8s %8s  %s\n", "trees", "best ms", "mean ms", "gather ms", "fits ms",
                "wall ms", "heap MB", "WS MB", "peak MB", "best form");
    for (int n : sizes) {
        const c4_View work = WorkView(n);
        double best = 1e9, gatherTotal = 0.0, fitTotal = 0.0;
        int bestForm = -1;
        double heapMb = 0.0, usedMb = 0.0, peakRiseMb = 0.0;
        const double wallStart = WallSeconds();
        for (int r = 0; r < repetitions; ++r) {
            const PROCESS_MEMORY_COUNTERS before = Memory();
            const size_t heapBefore = g_heapLive;
            g_heapPeak = g_heapLive;
            const double start = CpuSeconds();
            CRegressionFits fits;
            if (fits.Gather(work, "GrsCuft") != CRegressionFits::kSampleOk) {
                std::printf("the sample did not pass its checks\n");
                return 1;
            }
            const double gathered = CpuSeconds();
            fits.Fit();
            const double end = CpuSeconds();
            gatherTotal += gathered - start;
            fitTotal += end - gathered;
            const PROCESS_MEMORY_COUNTERS after = Memory();
            best = end - start < best ? end - start : best;
            bestForm = fits.m_nBest;
            if (r == 0) {
                // The first fit of this size: what it still holds (its
                // sample) and how far it pushed the process's peak past
                // what the process held before.
                heapMb = static_cast<double>(g_heapPeak - heapBefore) / 1048576.0;
                usedMb = (static_cast<double>(after.WorkingSetSize) - before.WorkingSetSize) / 1048576.0;
                peakRiseMb = (static_cast<double>(after.PeakWorkingSetSize) - before.WorkingSetSize) / 1048576.0;
            }
        }
        const double wall = (WallSeconds() - wallStart) / repetitions;
        std::printf("%8d %8.2f %8.2f %10.2f %8.2f %8.2f %8.2f %8.2f %8.2f  %d\n", n, best * 1000.0,
                    (gatherTotal + fitTotal) / repetitions * 1000.0, gatherTotal / repetitions * 1000.0,
                    fitTotal / repetitions * 1000.0, wall * 1000.0, heapMb, usedMb, peakRiseMb, bestForm);
    }
    return 0;
}
