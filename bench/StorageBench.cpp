// Google Benchmark suite of the storage workloads.
//
// Time is wall-clock per iteration, each iteration one whole workload (open,
// work, commit) inside this process. "peak_MB" is the most heap held at once
// during the workload beyond what was held before it, counted by a replaced
// global operator new; "file_MB" is the size of the file it read or wrote.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/Workloads.h"

namespace {

size_t g_live = 0, g_peak = 0;  // the workloads run on one thread

}  // namespace

void* operator new(size_t n) {
  void* p = std::malloc(n + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  g_live += n;
  g_peak = std::max(g_peak, g_live);
  return static_cast<char*>(p) + 16;
}

// Inlined into a caller, GCC sees free() of what operator new returned; this
// file replaces both, so the pair matches.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  g_live -= *reinterpret_cast<size_t*>(base);
  std::free(base);
}
#pragma GCC diagnostic pop

void* operator new[](size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

const std::string kReadFile = "bench-read.mk";

template <typename Fn>
void Measure(benchmark::State& state, const std::string& file, Fn fn) {
  bench::PrepareCells();
  size_t peak = 0;
  for (auto _ : state) {
    size_t base = g_live;
    g_peak = base;
    fn();
    peak = std::max(peak, g_peak - base);
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["file_MB"] = bench::FileSize(file) / 1e6;
}

const std::string& ReadFile() {
  static bool made = false;
  if (!made) {
    bench::PrepareCells();
    bench::AppendAndCommit(kReadFile);
    made = true;
  }
  return kReadFile;
}

void BM_AppendAndCommit(benchmark::State& state) {
  Measure(state, "bench-append.mk", [] { bench::AppendAndCommit("bench-append.mk"); });
}

void BM_SetSizeFillAndCommit(benchmark::State& state) {
  Measure(state, "bench-fill.mk", [] { bench::SetSizeFillAndCommit("bench-fill.mk"); });
}

void BM_OpenAndReadAll(benchmark::State& state) {
  const std::string& path = ReadFile();
  Measure(state, path, [&] { benchmark::DoNotOptimize(bench::OpenAndReadAll(path)); });
}

void BM_OpenAndSelect(benchmark::State& state) {
  const std::string& path = ReadFile();
  int rows = 0;
  Measure(state, path, [&] { rows = bench::OpenAndSelect(path); });
  state.counters["rows"] = rows;
}

void BM_OpenAndSort(benchmark::State& state) {
  const std::string& path = ReadFile();
  int column = static_cast<int>(state.range(0));
  Measure(state, path, [&] { benchmark::DoNotOptimize(bench::OpenAndSort(path, column)); });
}

void BM_EmptyAndReAdd(benchmark::State& state) {
  bench::PrepareCells();
  bench::AppendAndCommit("bench-readd.mk");
  Measure(state, "bench-readd.mk", [] { bench::EmptyAndReAdd("bench-readd.mk"); });
}

// The cruise object upgrade's storage calls on a copy of a 50,000-tree
// cruise object of the oldest structure; the copy is not timed.
void BM_UpgradeCruiseObject(benchmark::State& state) {
  const std::string old = "bench-old-cruise.mk", path = "bench-upgrade.mk";
  bench::WriteOldCruiseObject(old, 50000);
  size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::CopyFile(old, path);
    size_t base = g_live;
    g_peak = base;
    state.ResumeTiming();
    bench::UpgradeCruiseObject(path);
    peak = std::max(peak, g_peak - base);
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["file_MB"] = bench::FileSize(path) / 1e6;
}

BENCHMARK(BM_AppendAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SetSizeFillAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndSelect)->Unit(benchmark::kMillisecond)->UseRealTime();
// Column 1 (Species) has many ties, broken by the other columns.
BENCHMARK(BM_OpenAndSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyAndReAdd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UpgradeCruiseObject)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
