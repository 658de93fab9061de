// Runs one storage workload in a process of its own, for timing whole
// processes: storage_workload <append|fill|read|select|sort|readd|oldcruise|upgrade> <file>.
// "append", "fill" and "readd" first make their cell texts, which is part
// of the process time; "read", "select" and "sort" need a file written by
// "append". "oldcruise" writes a 50,000-tree cruise object of the oldest
// structure, and "upgrade" makes the upgrade's storage calls on such a file
// (on a fresh copy each time: it changes the file).
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/Workloads.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: storage_workload <append|fill|read|select|sort|readd|oldcruise|upgrade> <file>\n");
    return 2;
  }
  std::string what = argv[1], path = argv[2];
  if (what == "append" || what == "fill" || what == "readd") bench::PrepareCells();
  if (what == "append")
    bench::AppendAndCommit(path);
  else if (what == "fill")
    bench::SetSizeFillAndCommit(path);
  else if (what == "read")
    std::printf("%zu bytes of text\n", bench::OpenAndReadAll(path));
  else if (what == "select")
    std::printf("%d rows\n", bench::OpenAndSelect(path));
  else if (what == "sort")
    std::printf("%d rows\n", bench::OpenAndSort(path, 1));
  else if (what == "readd")
    bench::EmptyAndReAdd(path);
  else if (what == "oldcruise")
    bench::WriteOldCruiseObject(path, 50000);
  else if (what == "upgrade")
    bench::UpgradeCruiseObject(path);
  else
    return 2;
  return 0;
}
