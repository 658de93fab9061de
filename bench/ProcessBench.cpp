// Whole-process benchmark of the storage workloads a forester feels on
// every dialog: opening a 100,000 x 18 tree table and reading every cell,
// appending 100,000 such rows with Add and one commit, and editing such a
// file over seven commits (bench::EditAndCommit, on a fresh copy each run).
//
//   storage_process_bench [--runs N] [--file PATH] [--dir DIR]
//
// Each run is a fresh process (this program started again), timed from
// fork to exit by the wall clock; its processor time and peak memory are
// the kernel's accounting of that child (wait4: user + system time, the
// maximum resident set). Runs of the workloads alternate,
// and the median, minimum and maximum are printed with the load average
// before and after. --file reads that file (every cell of every view)
// instead of the one the append workload writes.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/LoadAverage.h"
#include "bench/Workloads.h"

namespace {

struct Run {
    double seconds;  // wall
    double cpu;      // user + system
    double peakMB;
};

// Starts this program as a child for one workload; false if it failed.
bool RunChild(const char* self, const char* what, const std::string& path, Run& out)
{
    std::fflush(stdout);  // or the child would print it again
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout))
            (void)null;
        execl(self, self, "--child", what, path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    out.peakMB = usage.ru_maxrss / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Report(const char* name, std::vector<Run> runs, const std::string& file)
{
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    std::vector<double> s, c, m;
    for (const Run& r : runs) {
        s.push_back(r.seconds);
        c.push_back(r.cpu);
        m.push_back(r.peakMB);
    }
    auto lo = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    auto hi = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("%s, %zu runs, file %.2f MB\n", name, runs.size(), bench::FileSize(file) / 1e6);
    std::printf("  wall s   median %.3f  min %.3f  max %.3f\n", median(s), lo(s), hi(s));
    std::printf("  cpu s    median %.3f  min %.3f  max %.3f\n", median(c), lo(c), hi(c));
    std::printf("  peak MB  median %.1f  min %.1f  max %.1f\n", median(m), lo(m), hi(m));
}

int Child(const std::string& what, const std::string& path)
{
    if (what == "append") {
        bench::AppendMadeRows(path);
        return 0;
    }
    if (what == "edit") {
        bench::EditAndCommit(path);
        return 0;
    }
    if (what == "read") {
        // Printed, so that the reads cannot be left out.
        std::printf("%llu\n", static_cast<unsigned long long>(bench::ReadEveryCell(path)));
        return 0;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return Child(argv[2], argv[3]);
    int runs = 7;
    std::string file, dir = ".";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--file" && i + 1 < argc) {
            file = argv[++i];
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: storage_process_bench [--runs N] [--file PATH] [--dir DIR]\n");
            return 2;
        }
    }
    const char* self = "/proc/self/exe";
    std::string appended = dir + "/process-bench-append.mk";
    std::string edited = dir + "/process-bench-edit.mk";
    if (file.empty()) {
        Run made;
        file = dir + "/process-bench-read.mk";
        if (!RunChild(self, "append", file, made)) {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("load average before: %s\n", LoadAverage().c_str());
    std::vector<Run> reads, appends, edits;
    for (int i = 0; i < runs; ++i) {
        Run r;
        if (!RunChild(self, "read", file, r)) {
            std::fprintf(stderr, "reading %s failed\n", file.c_str());
            return 1;
        }
        reads.push_back(r);
        if (!RunChild(self, "append", appended, r)) {
            std::fprintf(stderr, "appending to %s failed\n", appended.c_str());
            return 1;
        }
        appends.push_back(r);
        if (!bench::CopyFile(file, edited) || !RunChild(self, "edit", edited, r)) {
            std::fprintf(stderr, "editing %s failed\n", edited.c_str());
            return 1;
        }
        edits.push_back(r);
    }
    std::printf("load average after:  %s\n", LoadAverage().c_str());
    Report("read", reads, file);
    Report("append", appends, appended);
    Report("edit", edits, edited);
    return 0;
}
