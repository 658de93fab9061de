// Workloads on the case file's 18-column tree table, 100,000 rows.
//
// Time is wall-clock per iteration, each iteration a whole workload (open,
// work, commit). "peak_MB" is the most heap the library held at once during
// the workload beyond what was held before it, counted by a replaced global
// operator new; "file_MB" is the size of the file the workload read or wrote.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "mk4.h"

namespace {

std::atomic<size_t> g_live{0}, g_peak{0};

void Track(size_t n) {
  size_t now = g_live += n;
  size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(size_t n) {
  void* p = std::malloc(n + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  Track(n);
  return static_cast<char*>(p) + 16;
}

void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  g_live -= *reinterpret_cast<size_t*>(base);
  std::free(base);
}

void* operator new[](size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

const char* const kLayout =
    "TreeTable[TreeNum:S,Species:S,Prod:S,StumpDiam:S,Dbhob:S,Tht:S,MerchHt:S,TotCuft:S,GrsCuft:S,NetCuft:S,"
    "GrsBdft:S,NetBdft:S,TwdCubic:S,TwdBdft:S,Cords:S,TwdCords:S,NlogsP:S,NlogsS:S]";
const int kRows = 100000;
const int kCols = 18;
const char* const kNames[kCols] = {"TreeNum", "Species", "Prod",    "StumpDiam", "Dbhob",   "Tht",
                                   "MerchHt", "TotCuft", "GrsCuft", "NetCuft",   "GrsBdft", "NetBdft",
                                   "TwdCubic", "TwdBdft", "Cords",  "TwdCords",  "NlogsP",  "NlogsS"};
const char* const kSpecies[] = {"122", "202", "015", "108", "117", "073"};

struct Props {
  c4_StringProp p[kCols] = {c4_StringProp(kNames[0]),  c4_StringProp(kNames[1]),  c4_StringProp(kNames[2]),
                            c4_StringProp(kNames[3]),  c4_StringProp(kNames[4]),  c4_StringProp(kNames[5]),
                            c4_StringProp(kNames[6]),  c4_StringProp(kNames[7]),  c4_StringProp(kNames[8]),
                            c4_StringProp(kNames[9]),  c4_StringProp(kNames[10]), c4_StringProp(kNames[11]),
                            c4_StringProp(kNames[12]), c4_StringProp(kNames[13]), c4_StringProp(kNames[14]),
                            c4_StringProp(kNames[15]), c4_StringProp(kNames[16]), c4_StringProp(kNames[17])};
};

const Props& P() {
  static Props props;
  return props;
}

// Cell text of row k, column c: tree numbers, species and product codes,
// measurements with one decimal.
std::string MakeCell(int k, int c) {
  char buf[32];
  switch (c) {
    case 0: std::snprintf(buf, sizeof buf, "%d", k + 1); break;
    case 1: return kSpecies[k % 6];
    case 2: return k % 5 < 4 ? "01" : "02";
    default: std::snprintf(buf, sizeof buf, "%.1f", ((k * 7919 + c * 104729) % 100000) / 97.0); break;
  }
  return buf;
}

// Made once, outside the timed workloads.
const char* Cell(int k, int c) {
  static std::vector<std::string> cells = [] {
    std::vector<std::string> all(static_cast<size_t>(kRows) * kCols);
    for (int r = 0; r < kRows; ++r)
      for (int col = 0; col < kCols; ++col) all[static_cast<size_t>(r) * kCols + col] = MakeCell(r, col);
    return all;
  }();
  return cells[static_cast<size_t>(k) * kCols + c].c_str();
}

std::string Path(const char* name) { return std::string("bench-") + name + ".mk"; }

long FileSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fclose(f);
  return n;
}

void FillByAdd(c4_View v) {
  for (int k = 0; k < kRows; ++k) {
    c4_Row row;
    for (int c = 0; c < kCols; ++c) P().p[c](row) = Cell(k, c);
    v.Add(row);
  }
}

// The file the reading workloads open, written once.
const std::string& ReadFile() {
  static std::string path = [] {
    std::string p = Path("read");
    std::remove(p.c_str());
    c4_Storage s(p.c_str(), 1);
    FillByAdd(s.GetAs(kLayout));
    s.Commit();
    return p;
  }();
  return path;
}

// Runs one workload per iteration and reports its peak heap.
template <typename Fn>
void Measure(benchmark::State& state, const std::string& file, Fn fn) {
  Cell(0, 0);
  size_t peak = 0;
  for (auto _ : state) {
    size_t base = g_live.load();
    g_peak = base;
    fn();
    peak = std::max(peak, g_peak.load() - base);
  }
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["file_MB"] = FileSize(file) / 1e6;
}

void BM_AppendAndCommit(benchmark::State& state) {
  std::string path = Path("append");
  Measure(state, path, [&] {
    std::remove(path.c_str());
    c4_Storage s(path.c_str(), 1);
    FillByAdd(s.GetAs(kLayout));
    s.Commit();
  });
}

void BM_SetSizeFillAndCommit(benchmark::State& state) {
  std::string path = Path("fill");
  Measure(state, path, [&] {
    std::remove(path.c_str());
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.GetAs(kLayout);
    v.SetSize(kRows);
    for (int k = 0; k < kRows; ++k)
      for (int c = 0; c < kCols; ++c) P().p[c](v[k]) = Cell(k, c);
    s.Commit();
  });
}

void BM_OpenAndReadAll(benchmark::State& state) {
  const std::string& path = ReadFile();
  size_t total = 0;
  Measure(state, path, [&] {
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.View("TreeTable");
    for (int k = 0, n = v.GetSize(); k < n; ++k)
      for (int c = 0; c < kCols; ++c) total += std::strlen(P().p[c](v[k]));
  });
  benchmark::DoNotOptimize(total);
}

void BM_OpenAndSelect(benchmark::State& state) {
  const std::string& path = ReadFile();
  int rows = 0;
  Measure(state, path, [&] {
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.View("TreeTable");
    rows = v.Select(P().p[1]["122"] + P().p[2]["01"]).GetSize();
  });
  state.counters["rows"] = rows;
}

void BM_OpenAndSort(benchmark::State& state) {
  const std::string& path = ReadFile();
  Measure(state, path, [&] {
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.View("TreeTable");
    c4_View sorted = v.SortOn(P().p[static_cast<int>(state.range(0))]);
    benchmark::DoNotOptimize(sorted.GetSize());
  });
}

void BM_EmptyAndReAdd(benchmark::State& state) {
  std::string path = Path("readd");
  {
    std::remove(path.c_str());
    c4_Storage s(path.c_str(), 1);
    FillByAdd(s.GetAs(kLayout));
    s.Commit();
  }
  Measure(state, path, [&] {
    c4_Storage s(path.c_str(), 1);
    c4_View v = s.View("TreeTable");
    c4_View copy = v.Duplicate();
    v.SetSize(0);
    s.Commit();
    for (int k = 0; k < kRows; ++k) v.Add(copy[k]);
    s.Commit();
  });
}

BENCHMARK(BM_AppendAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SetSizeFillAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndSelect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenAndSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmptyAndReAdd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
