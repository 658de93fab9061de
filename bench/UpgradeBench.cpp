// The cruise object upgrade on a large file: a cruise object of the oldest
// structure with storage_workload's oldcruise tables (50,000 trees) and the
// dictionary rows the upgrade steps read, upgraded on a fresh copy per run by
// CUpdaterFacade::Update. Prints the wall-clock time of each call, from
// before the backup to the result, and the median. A Windows program: run it
// under wine64 from a folder it may write in,
//   wine64 upgrade_bench.exe [runs] [cruise object]
// The cruise object (default upgrade_bench.crz) is written when it is
// missing and only read otherwise, so that other builds can upgrade the
// same bytes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchTimer.h"
#include "bench/LoadAverage.h"
#include "bench/Workloads.h"
#include "mk4.h"
#include "updater/UpdaterFacade.h"

namespace {

const int kTrees = 50000;

// The dictionary rows the steps read or edit: table, type, column, IsUsed
// and the column's place in its table (Order1; 0 for none).
struct DictionaryEntry {
    const char* table;
    const char* type;
    const char* column;
    const char* used;
    int place;
};

const DictionaryEntry kDictionary[] = {
    {"CruiseTable", "S", "SaleName", "Y", 1},
    {"CruiseTable", "S", "Region", "Y", 2},
    {"CuttingUnitTable", "S", "Unit", "Y", 1},
    {"StratumTable", "S", "Stratum", "Y", 1},
    {"SubPopulationTable", "S", "Stratum", "Y", 1},
    {"SubPopulationTable", "S", "MerchHtType", "Y", 2},
    {"SubPopulationTable", "I", "MerchHtLogLen", "Y", 3},
    {"SubPopulationTable", "S", "UOMS", "Y", 4},
    {"CountTable", "I", "Freq", "Y", 1},
    {"CountTable", "I", "SumKPI", "Y", 2},
    {"PlotTable", "I", "Plot", "Y", 1},
    {"PlotTable", "S", "Geospatial Link", "Y", 2},
    {"PlotTable", "S", "SlopePct", "Y", 3},
    {"TreeTable", "I", "TreeNum", "Y", 1},
    {"TreeTable", "S", "Species", "Y", 2},
    {"TreeTable", "S", "ContSpec", "Y", 3},
    {"TreeTable", "S", "Stratum", "Y", 4},
    {"TreeTable", "F", "TotCubicVol", "Y", 5},
    {"TreeTable", "S", "Geospatial Link", "Y", 6},
    {"TreeTable", "F", "GBDFTVolSP", "N", 7},
    {"TreeTable", "F", "NBDFTVolSP", "N", 8},
    {"TreeTable", "F", "GBDFTVolRP", "N", 9},
    {"TreeTable", "I", "TreeCnt", "N", 0},
    {"TreeTable", "I", "KPI", "N", 0},
    {"TreeTable", "S", "3Pcode", "N", 0},
    {"TreeTable", "S", "SDefP", "N", 0},
    {"TreeTable", "S", "LD", "N", 0},
    {"TreeTable", "F", "DBH", "N", 0},
    {"TreeTable", "F", "TotHt", "N", 0},
    {"TreeTable", "S", "CM", "N", 0},
    {"TreeTable", "D", "XCoord", "N", 0},
    {"TreeTable", "D", "YCoord", "N", 0},
    {"TreeTable", "D", "ZCoord", "N", 0},
    {"LogTable", "I", "Plot", "Y", 1},
    {"LogTable", "I", "Tree", "Y", 2},
    {"WeightEquationTable", "S", "Species", "Y", 1},
    {"WeightEquationTable", "F", "WgtEqLbsP", "Y", 2},
    {"WeightEquationTable", "F", "WgtEqLbsS", "Y", 3},
    {"QAEquationTable", "S", "QAEq", "Y", 1},
    {"MessageLog", "S", "MsgNum", "Y", 1},
    {"MessageLog", "S", "Msg", "Y", 2},
    {"MessageLog", "S", "Date", "Y", 3},
    {"MessageLog", "S", "Time", "Y", 4},
    {"MessageLog", "S", "Level", "Y", 5},
    {"MessageLog", "S", "Note", "Y", 6},
    {"MessageLog", "S", "Program", "Y", 7},
};

// In one commit, as a field program writes it.
void WriteOldestCruiseObject(const std::string& path)
{
    c4_Storage s(path.c_str(), 1);
    bench::AddOldConfiguration(s, "01.15.2004");
    c4_View dictionary = s.GetAs(
        "DataDictionary[TableName:S,FieldType:S,Description:S,ColumnName:S,IsUsed:S,Length:I,Min:S,Max:S,"
        "Validate:S,Callbacks:S,DefaultValue:S,FieldEdit:S,CompoundSelection:S,Order1:I,Order2:I,Order3:I,"
        "Order4:I,Order5:I,Order6:I,Order7:I,Order8:I,Order9:I,Order10:I,Order11:I,Order12:I]");
    const c4_StringProp pTable("TableName"), pType("FieldType"), pDescription("Description"), pColumn("ColumnName"),
        pUsed("IsUsed");
    const c4_IntProp pLength("Length"), pOrder1("Order1");
    for (const DictionaryEntry& e : kDictionary)
        dictionary.Add(pTable[e.table] + pType[e.type] + pDescription[(std::string("The ") + e.column).c_str()] +
                       pColumn[e.column] + pUsed[e.used] + pLength[8] + pOrder1[e.place]);
    bench::AddOldTables(s, kTrees);
    s.Commit();
}

bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The copy and the backups beside it that earlier runs left.
void RemoveCopy(const std::string& copy)
{
    ::DeleteFileA(copy.c_str());
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((copy.substr(0, copy.size() - 4) + "_v*.BAK*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        ::DeleteFileA(found.cFileName);
    while (::FindNextFileA(search, &found));
    ::FindClose(search);
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const std::string original = argc > 2 ? argv[2] : "upgrade_bench.crz";
    const std::string copy = "upgrade_bench_copy.crz";
    if (!Exists(original))
        WriteOldestCruiseObject(original);

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        RemoveCopy(copy);
        if (!::CopyFileA(original.c_str(), copy.c_str(), FALSE)) {
            std::fprintf(stderr, "cannot copy %s\n", original.c_str());
            return 1;
        }
        const double start = WallSeconds();
        const int result = CUpdaterFacade().Update(copy.c_str(), "");
        times.push_back((WallSeconds() - start) * 1000);
        if (result != 0) {
            std::fprintf(stderr, "Update gave %d\n", result);
            return 1;
        }
        std::printf("run %2d  Update %8.1f ms\n", run + 1, times.back());
    }
    RemoveCopy(copy);
    std::sort(times.begin(), times.end());
    std::printf("median of %d: %.1f ms (load %s)\n", runs, times[times.size() / 2], LoadAverage().c_str());
    return 0;
}
