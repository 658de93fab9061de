// The benchmark workloads on the case file's tree table: 100,000 rows of
// 18 string columns.
#ifndef KORVANE_BENCH_WORKLOADS_H
#define KORVANE_BENCH_WORKLOADS_H

#include <cstddef>
#include <string>

class c4_Storage;

namespace bench {

// Makes the cell texts once, so that the timed workloads only store them.
void PrepareCells();

void AppendAndCommit(const std::string& path);
// The same rows, their texts made as they are added (nothing prepared).
void AppendMadeRows(const std::string& path);
void SetSizeFillAndCommit(const std::string& path);
// Total length of all cells.
size_t OpenAndReadAll(const std::string& path);
// Opens any storage file and reads every cell of every view, subviews
// included; a sum over the values read.
unsigned long long ReadEveryCell(const std::string& path);
// Rows with Species "122" and Prod "01".
int OpenAndSelect(const std::string& path);
int OpenAndSort(const std::string& path, int column);
void EmptyAndReAdd(const std::string& path);
// Seven commits of edits on a file written by AppendMadeRows (the steps are
// listed at its definition).
void EditAndCommit(const std::string& path);

// A cruise object of the oldest structure with `trees` rows in its tree
// table, and the storage calls of its upgrade (see UpgradeWorkload.cpp).
void WriteOldCruiseObject(const std::string& path, int trees);
void UpgradeCruiseObject(const std::string& path);
// Its parts, for cruise objects with other dictionaries: the configuration
// with the oldest column names, then the small tables with five rows each
// and the tree table, uncommitted.
void AddOldConfiguration(c4_Storage& s, const char* version);
void AddOldTables(c4_Storage& s, int trees);

long FileSize(const std::string& path);
bool CopyFile(const std::string& from, const std::string& to);

}  // namespace bench

#endif
