// Stump prediction and every report page on a large case: N stumps (first
// argument, default 100,000) over 5 species with a model for each of the
// 15 variables, run as Make Reports runs them (without the viewer). The
// second argument chooses the negative predicted values the warning page
// lists: "every" (default) gives every stump one or more, "tenth" about
// one stump in ten, "none" none. Prints the CPU time (user + kernel,
// GetProcessTimes) of each step and in total, the peak working set after
// each step and the peak the run added (GetProcessMemoryInfo). The figures
// are the Windows program's: run it under wine64, once per size, e.g.
//   wine64 prediction_bench.exe 10000
//   wine64 prediction_bench.exe 100000 tenth
// The native tree builds it too, for profiling the same work.
// bench/prediction_yardstick.py does the same work as a numpy program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "casefile/CaseViews.h"
#include "bench/ProcessFigures.h"
#include "mk4.h"
#include "appraisal/ReportEngine.h"

namespace {

const char* const kSpecies[] = {"DF", "WH", "RC", "PP", "LP"};
const char* const kLabels[] = {"Total Height",
                               "Merch Height",
                               "Total Cubic Volume",
                               "Merch Cubic Volume Gross",
                               "Merch Cubic Volume Net",
                               "Board Foot Volume Gross",
                               "Board Foot Volume Net",
                               "Cords",
                               "Number of Logs",
                               "Merch Cubic Volume Gross Secondary",
                               "Merch Cubic Volume Net Secondary",
                               "Board Foot Volume Gross Secondary",
                               "Board Foot Volume Net Secondary",
                               "Number of Logs Secondary"};
const char* const kForms[] = {"Linear", "Quadratic", "Log", "Power"};

void AddModel(c4_View& regr, const char* depend, const char* species, const char* prod, const char* form,
              const char* b0, const char* b1, const char* b2, const char* minx, const char* maxx)
{
    const c4_StringProp pDepend("Depend"), pSpecies("Species"), pProd("Prod"), pModelList("ModelList"), pModel("Model"),
        pSample("Sample"), pR2("R2"), pMse("Mse"), pB0("B0"), pB1("B1"), pB2("B2"), pMinx("Minx"), pMaxx("Maxx"),
        pMinsaw("Minsaw"), pNonsaw("Nonsaw");
    regr.Add(pDepend[depend] + pSpecies[species] + pProd[prod] + pModelList[(std::string(species) + "-01").c_str()] +
             pModel[form] + pSample["40"] + pR2["0.9000"] + pMse["1.50000"] + pB0[b0] + pB1[b1] + pB2[b2] +
             pMinx[minx] + pMaxx[maxx] + pMinsaw["  7.0"] + pNonsaw["  3.0"]);
}

enum class Negatives { Every, Tenth, None };

void WriteCase(const std::string& path, int nStumps, Negatives negatives)
{
    std::remove(path.c_str());
    c4_Storage storage(path.c_str(), 1);
    c4_View config = storage.GetAs(GLOBAL_CONFIG_VIEW);
    const c4_StringProp pBlock("Block"), pKey("Key"), pValue("Value");
    config.Add(pBlock["Stump"] + pKey["Design"] + pValue["Tally"]);
    config.Add(pBlock["Regr"] + pKey["Modified"] + pValue["1"]);

    c4_View regr = storage.GetAs(REGR_TABLE_VIEW);
    for (const char* species : kSpecies) {
        // Two DBH groups, then one model of each form in turn per variable,
        // for each product.
        AddModel(regr, "DBH", species, "01", "Linear", "0.500000", "0.800000", "0.000000", "  6.0", " 16.0");
        AddModel(regr, "DBH", species, "02", "Linear", "1.000000", "0.780000", "0.000000", " 14.0", " 40.0");
        int form = 0;
        for (const char* label : kLabels) {
            for (const char* prod : {"01", "02"}) {
                if (negatives == Negatives::Every) {
                    // The forms in turn: the topwood log count (Log minus
                    // Linear) of every product 01 stump is negative, and so
                    // are the cords of product 02.
                    const char* name = kForms[form++ % 4];
                    const bool power = name[0] == 'P', quadratic = name[0] == 'Q';
                    const bool negative = std::string(label) == "Cords" && std::string(prod) == "02";
                    AddModel(regr, label, species, prod, name,
                             power ? (negative ? "-0.050000" : "0.050000") : "1.000000",
                             power ? "2.000000" : "0.900000", quadratic ? "0.010000" : "0.000000", "  6.0", " 40.0");
                    continue;
                }
                // Straight lines, the secondary ones above the primary; with
                // "tenth" the net board feet of stumps below 9 inches (one
                // in ten) are negative.
                const bool secondary = std::strstr(label, "Secondary") != nullptr;
                const bool negative = negatives == Negatives::Tenth && std::string(label) == "Board Foot Volume Net";
                AddModel(regr, label, species, prod, "Linear",
                         secondary ? "2.000000" : (negative ? "-8.100000" : "1.000000"),
                         secondary ? "1.000000" : "0.900000", "0.000000", "  6.0", " 40.0");
            }
        }
    }

    c4_View stumps = storage.GetAs(STUMP_TABLE_VIEW);
    stumps.SetSize(nStumps);
    // Each column whole, in the form the storage takes it: texts with their NULs, and their lengths.
    auto setColumn = [&stumps, nStumps](const char* pszColumn, auto text) {
        std::string items;
        std::vector<uint32_t> lengths;
        for (int i = 0; i < nStumps; ++i) {
            const std::string cell = text(i);
            if (!cell.empty())
                items.append(cell.c_str(), cell.size() + 1);
            lengths.push_back(static_cast<uint32_t>(cell.size()));
        }
        stumps.SetTexts(c4_StringProp(pszColumn), 0, items.data(), lengths.data(), nStumps);
    };
    setColumn("Plot", [](int i) { return std::to_string(i / 20 + 1); });
    setColumn("StumpNum", [](int i) { return std::to_string(i + 1); });
    setColumn("Species", [](int i) { return std::string(kSpecies[(i / 7) % 5]); });
    // "%.1f" of 6.0 + (i * 37 % 300) / 10.0, from its tenths.
    setColumn("StumpDiam", [](int i) {
        const int tenths = 60 + i * 37 % 300;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    });
    setColumn("Count", [](int i) { return std::string(i % 3 ? "1" : "2"); });
    storage.Commit();
}

// CPU seconds and page faults of one step of the run, printed when it ends.
class CCpuStep {
public:
    explicit CCpuStep(const char* pszName, double& total)
        : m_pszName(pszName), m_total(total), m_start(CpuSeconds()), m_faults(MemoryNow().pageFaults)
    {
    }
    ~CCpuStep()
    {
        const double seconds = CpuSeconds() - m_start;
        m_total += seconds;
        const ProcessMemory memory = MemoryNow();
        printf("  %-26s CPU s %7.3f   MB %7.1f, peak %7.1f   faults %6ld\n", m_pszName, seconds, memory.megaBytes,
               memory.peakMegaBytes, memory.pageFaults - m_faults);
    }

private:
    const char* m_pszName;
    double& m_total;
    double m_start;
    long m_faults;
};

// As the report assembly adds a page: the text set into the new row.
void AddPage(c4_View& pages, const CString& strText)
{
    const int nRow = pages.GetSize();
    pages.SetSize(nRow + 1);
    c4_StringProp("Pages")(pages[nRow]) = strText;
}

}  // namespace

// The steps of Make Reports, without the viewer: the prediction, the flag,
// every page into ReportPages, one commit.
int main(int argc, char** argv)
{
    // The figures in one write at the end: the Windows run-time library
    // writes an unbuffered stdout a character at a time, each a call into
    // Wine's server, which cost the run tens of milliseconds.
    static char output[1 << 14];
    std::setvbuf(stdout, output, _IOFBF, sizeof output);
    const int nStumps = argc > 1 ? atoi(argv[1]) : 100000;
    const std::string mode = argc > 2 ? argv[2] : "every";
    const Negatives negatives = mode == "tenth" ? Negatives::Tenth
                                                : (mode == "none" ? Negatives::None : Negatives::Every);
    const std::string path = TempFileOfThisRun("prediction_bench", ".zarnet");
    WriteCase(path, nStumps, negatives);

    printf("stumps %d, negative values: %s\n", nStumps, mode.c_str());
    const ProcessMemory before = MemoryNow();
    double total = 0, predict = 0;
    size_t length = 0, negativeLines = 0;
    {
        c4_Storage storage(path.c_str(), 1);
        CReportEngine engine(&storage);
        engine.m_ReportPages = storage.GetAs(REPORT_PAGES_VIEW);
        {
            CCpuStep step("PredictStumps", predict);
            if (engine.PredictStumps() != CReportEngine::Outcome::Done)
                return 1;
        }
        total += predict;
        {
            CCpuStep step("ClearRegrModified", total);
            engine.ClearRegrModified();
        }
        engine.m_ReportPages.SetSize(0);
        engine.m_StumpPredict = storage.View("StumpPredict");
        const struct {
            const char* name;
            CString (CReportEngine::*write)();
            bool bAddPage;
        } pages[] = {
            {"case header", &CReportEngine::WriteCaseHeader, true},
            {"descriptive summary", &CReportEngine::WriteDescriptiveSummary, true},
            {"volume summary", &CReportEngine::WriteVolumeSummary, true},
            {"fixed-plot errors", &CReportEngine::WriteFixedPlotErrors, false},
            {"appraisal pages", &CReportEngine::WriteAppraisalReport, false},
            {"regression summary", &CReportEngine::WriteRegressionSummary, true},
            {"negative-volume warning", &CReportEngine::WriteNegativeVolumeWarning, true},
        };
        for (const auto& page : pages) {
            // The warning page takes the collected lines: they are counted first.
            if (page.write == &CReportEngine::WriteNegativeVolumeWarning) {
                const CString& strNegatives = engine.m_strNegativeVolumes;
                for (int i = 0; i < strNegatives.GetLength(); ++i)
                    negativeLines += strNegatives[i] == '\n';
            }
            {
                CCpuStep step(page.name, total);
                const CString strText = (engine.*page.write)();
                length += strText.GetLength();
                if (page.bAddPage)
                    AddPage(engine.m_ReportPages, strText);
            }
            // As Make Reports lets go of the predicted numbers.
            if (page.write == &CReportEngine::WriteDescriptiveSummary)
                engine.ReleaseDescriptiveColumns();
            if (page.write == &CReportEngine::WriteAppraisalReport)
                engine.m_PredictedCells = CPredictedCells();
        }
        {
            CCpuStep step("commit of the pages", total);
            storage.Commit();
        }
    }
    const ProcessMemory after = MemoryNow();
    std::remove(path.c_str());

    printf("report characters         %zu\n", length);
    printf("negative-value lines      %zu\n", negativeLines);
    printf("PredictStumps CPU s       %.3f\n", predict);
    printf("pages and commits CPU s   %.3f\n", total - predict);
    printf("total CPU s               %.3f\n", total);
    printf("peak working set MB       %.1f above the %.1f before the run\n", after.peakMegaBytes - before.megaBytes,
           before.megaBytes);
    printf("page faults               %ld\n", after.pageFaults - before.pageFaults);
    return 0;
}
