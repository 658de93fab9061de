// Make Reports on a large case, the whole action as the user starts it:
// builds a case file of N stumps (N from the command line, default 100,000)
// of five species with a DBH, height and volume model for each, opens it as
// the main dialog does, and runs the Report dialog's Make Reports handler:
// prediction, every page, the commit and the Report Viewer filled with the
// report. Once the viewer is on screen and painted it pages through the
// report (page down and repaint, as a user holding the key would see it; at
// most 400 pages from the top, then 100 up from the end) and exits. Prints
// the wall-clock time of each part: first the engine's steps on their own
// (a run before, in Make Reports' order), then Make Reports until the
// viewer shows the report, as the report engine's part (until the viewer's
// window is created) and the viewer's (until it is painted with the whole
// text), which add up to it; run it under Wine:
//   wine64 make_reports_bench.exe [stumps] [every|tenth|none]
// The second argument says which stumps get a negative predicted topwood
// volume, each listed on the tab-separated warning page: every stump, about
// one in eleven (the default), or none.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchTimer.h"
#include "casefile/CaseViews.h"
#include "resources/report_viewer_resource.h"
#include "reports/ReportDlg.h"

namespace {

std::string Text(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

enum class Negatives { None, Tenth, All };

void WriteCase(const std::string& path, int nStumps, Negatives negatives)
{
    ::DeleteFileA(path.c_str());
    c4_Storage storage(path.c_str(), 1);
    const c4_StringProp pBlock("Block"), pKey("Key"), pValue("Value");
    c4_View config = storage.GetAs(GLOBAL_CONFIG_VIEW);
    config.Add(pBlock["Regr"] + pKey["Modified"] + pValue["1"]);
    c4_View cruise = storage.GetAs(CRUISE_TABLE_VIEW);
    const c4_StringProp pSale("SaleName"), pRegion("Region"), pForest("Forest"), pDistrict("District"),
        pYear("CalYear"), pDescription("Description");
    cruise.Add(pSale["Bench Sale"] + pRegion["06"] + pForest["12"] + pDistrict["03"] + pYear["2026"] +
               pDescription["Benchmark"]);

    const char* const species[] = {"DF", "WH", "RC", "SS", "RA"};
    const c4_StringProp pPlot("Plot"), pNum("StumpNum"), pSpecies("Species"), pDiam("StumpDiam"), pCount("Count");
    c4_View stumps = storage.GetAs(STUMP_TABLE_VIEW);
    stumps.SetSize(nStumps);
    for (int i = 0; i < nStumps; ++i) {
        c4_RowRef row = stumps[i];
        pPlot(row) = std::to_string(1 + i / 50).c_str();
        pNum(row) = std::to_string(i + 1).c_str();
        pSpecies(row) = species[i % 5];
        // Stumps under 7.9 inches are not sawtimber and have no topwood.
        const double fSmallest = negatives == Negatives::All ? 8.0 : 6.0;
        pDiam(row) = Text("%5.1f", fSmallest + (i * 37 % 320) / 10.0).c_str();
        pCount(row) = "1";
    }

    struct {
        const char* depend;
        const char* model;
        double b0, b1, b2;
    } const models[] = {
        {"DBH", "Linear", 0.5, 0.82, 0},
        {"Total Height", "Log", -60.0, 45.0, 0},
        {"Merch Height", "Linear", 5.0, 2.5, 0},
        {"Total Cubic Volume", "Power", 0.02, 2.4, 0},
        {"Merch Cubic Volume Gross", "Power", 0.018, 2.4, 0},
        {"Merch Cubic Volume Net", "Power", 0.016, 2.4, 0},
        {"Board Foot Volume Gross", "Quadratic", -30.0, 2.0, 0.9},
        {"Board Foot Volume Net", "Quadratic", -30.0, 1.8, 0.8},
        {"Cords", "Power", 0.0002, 2.4, 0},
        {"Number of Logs", "Linear", 0.2, 0.12, 0},
        // Topwood is this less the primary volume above: below it up to a
        // stump diameter of 11.8 inches (about one stump in eleven), or below
        // it everywhere.
        {negatives == Negatives::None ? nullptr : "Merch Cubic Volume Gross Secondary", "Power",
         negatives == Negatives::All ? 0.017 : 0.014064, negatives == Negatives::All ? 2.4 : 2.5, 0},
    };
    const c4_StringProp pDepend("Depend"), pProd("Prod"), pList("ModelList"), pModel("Model"), pSample("Sample"),
        pR2("R2"), pMse("Mse"), pB0("B0"), pB1("B1"), pB2("B2"), pMinx("Minx"), pMaxx("Maxx"), pMinsaw("Minsaw"),
        pNonsaw("Nonsaw");
    c4_View regr = storage.GetAs(REGR_TABLE_VIEW);
    for (const char* sp : species) {
        for (const auto& m : models) {
            if (m.depend == nullptr)
                continue;
            c4_Row row;
            pDepend(row) = m.depend;
            pSpecies(row) = sp;
            pProd(row) = "";
            pList(row) = (std::string(sp) + "-").c_str();
            pModel(row) = m.model;
            pSample(row) = "40";
            pR2(row) = "0.9000";
            pMse(row) = "1.50000";
            pB0(row) = Text("%-5.6f", m.b0).c_str();
            pB1(row) = Text("%-5.6f", m.b1).c_str();
            pB2(row) = Text("%-5.6f", m.b2).c_str();
            pMinx(row) = "  4.0";
            pMaxx(row) = " 45.0";
            pMinsaw(row) = "  7.0";
            pNonsaw(row) = "  3.0";
            regr.Add(row);
        }
    }
    storage.GetAs(TREE_TABLE_VIEW);
    storage.Commit();
}

// Make Reports is the dialog's button handler.
class CBenchReportDlg : public CReportDlg {
public:
    using CReportDlg::OnMakeReports;
};

struct CViewerRun {
    double opened = 0;  // when the viewer's window was created, before the text went in
    double shown = 0;   // when the filled viewer was first seen, painted
    double scrolled = 0;
    double slowestPage = 0;
    int pages = 0;
    int lines = 0;
    long characters = 0;
};
CViewerRun g_run;
const int kMostPages = 400;  // from the top; a quarter as many from the end

HWND FindViewer()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            char caption[64] = {};
            ::GetWindowTextA(hWnd, caption, sizeof caption);
            if (::IsWindowVisible(hWnd) && std::string(caption) == "Report Viewer") {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

LRESULT CALLBACK OnCreateWindow(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && g_run.opened == 0) {
        const CREATESTRUCTA* pCreate = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (pCreate->lpszName != nullptr && !IS_INTRESOURCE(pCreate->lpszName) &&
            std::string(pCreate->lpszName) == "Report Viewer")
            g_run.opened = WallSeconds();
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hViewer = FindViewer();
    if (hViewer == nullptr)
        return;
    ::KillTimer(nullptr, nTimer);
    // The whole text is in the control before the window shows.
    HWND hEdit = ::GetDlgItem(hViewer, IDC_REPORT_TEXT);
    ::UpdateWindow(hViewer);
    ::UpdateWindow(hEdit);
    g_run.shown = WallSeconds();
    g_run.lines = static_cast<int>(::SendMessageA(hEdit, EM_GETLINECOUNT, 0, 0));
    g_run.characters = static_cast<long>(::GetWindowTextLengthA(hEdit));
    // Page down from the top, then, on a report longer than that, page up
    // from the end: the slowest page of either is the figure.
    const double start = WallSeconds();
    auto page = [&](WPARAM nCode) {
        const double before = WallSeconds();
        ::SendMessageA(hEdit, WM_VSCROLL, nCode, 0);
        ::UpdateWindow(hEdit);
        g_run.slowestPage = std::max(g_run.slowestPage, WallSeconds() - before);
        ++g_run.pages;
        return static_cast<int>(::SendMessageA(hEdit, EM_GETFIRSTVISIBLELINE, 0, 0));
    };
    int last = -1;
    for (int i = 0; i < kMostPages; ++i) {
        const int first = page(SB_PAGEDOWN);
        if (first == last)
            break;
        last = first;
    }
    if (g_run.pages == kMostPages) {
        page(SB_BOTTOM);
        for (int i = 0; i < kMostPages / 4; ++i)
            page(SB_PAGEUP);
    }
    g_run.scrolled = WallSeconds() - start;
    ::PostMessageA(hViewer, WM_COMMAND, ID_REPORT_EXIT, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const int nStumps = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string strNegatives = argc > 2 ? argv[2] : "tenth";
    const Negatives negatives = strNegatives == "none"    ? Negatives::None
                                : strNegatives == "every" ? Negatives::All
                                                          : Negatives::Tenth;
    static CWinApp app;
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL);
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "make_reports_bench.zarnet";

    double t = WallSeconds();
    WriteCase(path, nStumps, negatives);
    std::printf("case of %d stumps, negative topwood: %s, written %7.3f s (not part of Make Reports)\n", nStumps,
                strNegatives.c_str(), WallSeconds() - t);

    // The engine's steps on their own first, in the order Make Reports runs
    // them, letting go of the predicted numbers where it does.
    {
        c4_Storage storage(path.c_str(), 1);
        CReportEngine engine(&storage);
        std::printf("the report engine's steps on their own (a run before):\n");
        t = WallSeconds();
        const double start = t;
        engine.PredictStumps();
        engine.ClearRegrModified();
        std::printf("  prediction                   %7.3f s\n", WallSeconds() - t);
        engine.m_ReportPages = storage.GetAs(REPORT_PAGES_VIEW);
        engine.m_StumpPredict = storage.View("StumpPredict");
        t = WallSeconds();
        engine.WriteCaseHeader();
        engine.WriteDescriptiveSummary();
        engine.ReleaseDescriptiveColumns();
        engine.WriteVolumeSummary();
        engine.WriteFixedPlotErrors();
        engine.WriteAppraisalReport();
        engine.m_PredictedCells = CPredictedCells();
        engine.WriteRegressionSummary();
        engine.WriteNegativeVolumeWarning();
        std::printf("  pages                        %7.3f s\n", WallSeconds() - t);
        t = WallSeconds();
        storage.Commit();
        std::printf("  commit                       %7.3f s\n", WallSeconds() - t);
        std::printf("  all three                    %7.3f s\n", WallSeconds() - start);
    }

    double made = 0;
    {
        c4_Storage storage(path.c_str(), 1);
        CBenchReportDlg dlg;
        dlg.m_pStorage = &storage;
        ::SetTimer(nullptr, 0, 1, OnTimer);
        HHOOK hHook = ::SetWindowsHookExA(WH_CBT, OnCreateWindow, nullptr, ::GetCurrentThreadId());
        t = WallSeconds();
        dlg.OnMakeReports();
        made = WallSeconds();
        ::UnhookWindowsHookEx(hHook);
        const c4_View pages = storage.View("ReportPages");
        std::printf(
            "Make Reports until the viewer shows the report   %7.3f s (%d stored pages, %ld characters, "
            "%d lines)\n",
            g_run.shown - t, pages.GetSize(), g_run.characters, g_run.lines);
        std::printf("  the report engine, until the viewer's window   %7.3f s\n", g_run.opened - t);
        std::printf("  the viewer, until painted with the report      %7.3f s\n", g_run.shown - g_run.opened);
        std::printf("paging through the report                        %7.3f s (%d pages, slowest %.1f ms)\n",
                    g_run.scrolled, g_run.pages, g_run.slowestPage * 1000);
        std::printf("Make Reports, viewer closed                      %7.3f s\n", made - t);
    }
    ::DeleteFileA(path.c_str());
    return g_run.shown > 0 ? 0 : 1;
}
