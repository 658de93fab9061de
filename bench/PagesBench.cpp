// Measures the report pages on a large prediction: builds a case file whose
// StumpPredict holds N stumps of five species with every volume column
// (N from the command line, default 100,000), then writes the descriptive,
// volume, fixed-plot, appraisal, regression summary and warning pages as the
// report assembly does. The second argument chooses the negative predicted
// values: "tenth" (default) one stump in ten has one, "every" every stump,
// "none" none. Prints wall-clock and CPU time of each step; run it under
// Wine (wine64 pages_bench.exe 10000, then 100000 every) to see the growth.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchTimer.h"
#include "appraisal/ReportEngine.h"

namespace {

const char* const kColumns[] = {"Dbhob",      "Totht",      "MerchHt",    "TotCuft",    "GrsCuft",
                                "NetCuft",    "GrsBdft",    "NetBdft",    "Cords",      "NlogsP",
                                "GrsTwdCuft", "NetTwdCuft", "GrsTwdBdft", "NetTwdBdft", "NlogsS"};

void FillCase(c4_Storage& storage, int nStumps, int nNegativeEvery)
{
    std::string description = "StumpPredict[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S,EstProd:S";
    for (const char* pszColumn : kColumns)
        description += std::string(",") + pszColumn + ":S";
    description += ",MinDbh:S]";
    c4_View predict = storage.GetAs(description.c_str());
    c4_View stumps = storage.GetAs("StumpTable[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S]");
    c4_View config = storage.GetAs("GlobalConfig[Block:S,Key:S,Value:S]");
    c4_StringProp pBlock("Block"), pKey("Key"), pValue("Value");
    config.Add(pBlock["Stump"] + pKey["Design"] + pValue["FIX"]);
    config.Add(pBlock["Stump"] + pKey["FixedSize"] + pValue["20"]);
    config.Add(pBlock["Stump"] + pKey["Acres"] + pValue["40"]);
    c4_View regr = storage.GetAs(
        "RegrTable[Depend:S,Species:S,Prod:S,ModelList:S,Model:S,Sample:S,R2:S,Mse:S,B0:S,B1:S,B2:S,Minx:S,Maxx:S,"
        "Minsaw:S,Nonsaw:S]");
    c4_StringProp pDepend("Depend"), pSpecies("Species"), pModelList("ModelList"), pModel("Model"), pB0("B0"),
        pB1("B1"), pMinx("Minx"), pMaxx("Maxx");
    static const char* const kSpecies[] = {"DF", "WH", "RC", "PP", "LP"};
    for (const char* pszSpecies : kSpecies)
        for (int l = 0; l < 15; ++l)
            regr.Add(pDepend["DBH"] + pSpecies[pszSpecies] + pModelList[(std::string(pszSpecies) + "-01").c_str()] +
                     pModel["Linear"] + pB0["0.000000"] + pB1["1.000000"] + pMinx["  6.0"] + pMaxx[" 36.0"]);

    c4_StringProp pPlot("Plot"), pStumpNum("StumpNum"), pStumpDiam("StumpDiam"), pCount("Count"), pEstProd("EstProd"),
        pMinDbh("MinDbh");
    char text[32];
    for (int i = 0; i < nStumps; ++i) {
        const unsigned h = static_cast<unsigned>(i) * 2654435761u + 12345u;
        c4_Row row;
        std::snprintf(text, sizeof text, "%d", 1 + i % 400);
        pPlot(row) = text;
        std::snprintf(text, sizeof text, "%d", i + 1);
        pStumpNum(row) = text;
        pSpecies(row) = kSpecies[h % 5];
        const int diam = 60 + static_cast<int>((h >> 8) % 300);
        std::snprintf(text, sizeof text, "%d.%d", diam / 10, diam % 10);
        pStumpDiam(row) = text;
        stumps.Add(row);
        pCount(row) = "   1.00";
        pEstProd(row) = diam > 82 ? "01" : "02";
        pMinDbh(row) = diam > 82 ? "  7.0" : "  3.0";
        // Net board feet (column 7) negative for one stump in nNegativeEvery.
        const bool bNegative = nNegativeEvery > 0 && i % nNegativeEvery == 0;
        for (int c = 0; c < 15; ++c) {
            std::snprintf(text, sizeof text, "%9.1f", (diam * (c + 1) % 997) / 10.0 - (bNegative && c == 7 ? 200 : 0));
            c4_StringProp column(kColumns[c]);
            column(row) = text;
        }
        predict.Add(row);
    }
    storage.Commit();
}

}  // namespace

int main(int argc, char** argv)
{
    const int nStumps = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string mode = argc > 2 ? argv[2] : "tenth";
    const int nNegativeEvery = mode == "every" ? 1 : (mode == "none" ? 0 : 10);
    char path[MAX_PATH], folder[MAX_PATH];
    ::GetTempPathA(sizeof folder, folder);
    ::GetTempFileNameA(folder, "pgb", 0, path);
    {
        c4_Storage storage(path, 1);
        FillCase(storage, nStumps, nNegativeEvery);
    }
    std::printf("%d stumps, negative values: %s\n", nStumps, mode.c_str());
    {
        c4_Storage storage(path, 1);
        CReportEngine engine(&storage);
        engine.m_StumpPredict = storage.View("StumpPredict");
        engine.m_ReportPages = storage.GetAs("ReportPages[Pages:S]");
        size_t length = 0;
        CStep all("all pages");
        {
            CStep step("descriptive summary");
            length += engine.WriteDescriptiveSummary().GetLength();
        }
        {
            CStep step("volume summary");
            length += engine.WriteVolumeSummary().GetLength();
        }

        {
            CStep step("fixed-plot errors");
            length += engine.WriteFixedPlotErrors().GetLength();
        }
        {
            CStep step("appraisal pages");
            length += engine.WriteAppraisalReport().GetLength();
        }
        {
            CStep step("regression summary");
            length += engine.WriteRegressionSummary().GetLength();
        }
        {
            CStep step("negative-volume warning");
            length += engine.WriteNegativeVolumeWarning().GetLength();
        }
        std::printf("%zu characters\n", length);
    }
    ::DeleteFileA(path);
    return 0;
}
