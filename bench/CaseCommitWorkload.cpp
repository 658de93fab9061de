// The storage side of the stump prediction, in a process of its own for
// timing whole processes (native tree):
//   case_commit_workload prepare <file> [rows]   a case file with a StumpTable
//   case_commit_workload predict <file>          adds StumpPredict and commits
// "predict" writes the prediction's 21 text columns row by row, as the
// prediction does (the topwood cells twice), into a file that already
// holds the stumps, and commits:
// the commit appends every new column behind the existing data. It prints
// the CPU seconds of filling and of the commit.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "mk4.h"

namespace {

const char* const kColumns[] = {"Plot",       "StumpNum",   "Species", "StumpDiam", "Count",      "EstProd",
                                "Dbhob",      "Totht",      "MerchHt", "TotCuft",   "GrsCuft",    "NetCuft",
                                "GrsBdft",    "NetBdft",    "Cords",   "NlogsP",    "GrsTwdCuft", "NetTwdCuft",
                                "GrsTwdBdft", "NetTwdBdft", "NlogsS",  "MinDbh"};
const int kColumnCount = sizeof kColumns / sizeof kColumns[0];

double CpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void Prepare(const char* path, int rows)
{
    std::remove(path);
    c4_Storage storage(path, 1);
    c4_View stumps = storage.GetAs("StumpTable[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S]");
    const c4_StringProp pPlot("Plot"), pStumpNum("StumpNum"), pSpecies("Species"), pStumpDiam("StumpDiam"),
        pCount("Count");
    static const char* const kSpecies[] = {"DF", "WH", "RC", "PP", "LP"};
    stumps.SetSize(rows);
    char text[32];
    for (int i = 0; i < rows; ++i) {
        const c4_RowRef row = stumps[i];
        std::snprintf(text, sizeof text, "%d", i / 20 + 1);
        pPlot(row) = text;
        std::snprintf(text, sizeof text, "%d", i + 1);
        pStumpNum(row) = text;
        pSpecies(row) = kSpecies[(i / 7) % 5];
        std::snprintf(text, sizeof text, "%.1f", 6.0 + (i * 37 % 300) / 10.0);
        pStumpDiam(row) = text;
        pCount(row) = i % 3 ? "1" : "2";
    }
    storage.Commit();
}

void Predict(const char* path)
{
    c4_Storage storage(path, 1);
    const c4_View stumps = storage.View("StumpTable");
    const int rows = stumps.GetSize();
    std::string description = "StumpPredict[";
    std::vector<c4_StringProp> props;
    for (int c = 0; c < kColumnCount; ++c) {
        description += std::string(c ? "," : "") + kColumns[c] + ":S";
        props.emplace_back(kColumns[c]);
    }
    description += "]";

    // Texts of the widths the prediction writes, made before the clock starts.
    std::vector<std::string> texts(1000);
    char text[32];
    for (size_t k = 0; k < texts.size(); ++k) {
        std::snprintf(text, sizeof text, "%9.1f", k * 3.7);
        texts[k] = text;
    }

    const double start = CpuSeconds();
    c4_View predict = storage.GetAs(description.c_str());
    predict.SetSize(0);
    predict.SetSize(rows);
    for (int i = 0; i < rows; ++i) {
        const c4_RowRef in = stumps[i];
        const c4_RowRef out = predict[i];
        for (int c = 0; c < 5; ++c)
            props[c](out) = (const char*)props[c](in);
        props[5](out) = "01";
        for (int c = 6; c < kColumnCount - 1; ++c)
            props[c](out) = texts[(i + c) % texts.size()].c_str();
        // The topwood columns are set again, in another width, once their
        // primary product is known.
        for (int c = 16; c < 20; ++c)
            props[c](out) = texts[(i + c) % texts.size()].c_str() + 2;
        props[kColumnCount - 1](out) = "  7.0";
    }
    const double filled = CpuSeconds();
    storage.Commit();
    const double committed = CpuSeconds();
    std::printf("%d rows: fill %.3f s, commit %.3f s CPU\n", rows, filled - start, committed - filled);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 2 ? argv[1] : "";
    if (what == "prepare")
        Prepare(argv[2], argc > 3 ? std::atoi(argv[3]) : 100000);
    else if (what == "predict")
        Predict(argv[2]);
    else {
        std::fprintf(stderr, "usage: case_commit_workload <prepare <file> [rows] | predict <file>>\n");
        return 2;
    }
    return 0;
}
