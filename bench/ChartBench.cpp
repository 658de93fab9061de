// Repaints the Regression Results chart with 100,000 trees: the best form
// with the data, then all forms (Plot All), then while the dialog is being
// resized step by step. Prints per-paint wall-clock and CPU time (user +
// kernel of the process, GetProcessTimes), min / median / max over the
// runs; last with the points spread over the whole plot. Run it under
// Wine with a display, like the Windows tests.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/BenchTimer.h"
#include "platform/framework/WinApp.h"
#include "regression/RegressionResultsDlg.h"
#include "resources/regression_results_resource.h"

namespace {

const int kTrees = 100000;
const int kRuns = 25;

CRegressionResultsDlg* g_pDlg = nullptr;
std::vector<float>* g_pValues = nullptr;

double CpuMs()
{
    return CpuSeconds() * 1000.0;
}

double WallMs()
{
    return WallSeconds() * 1000.0;
}

// The process clock ticks coarsely under Wine, so CPU time is given as the
// mean over all runs.
void Report(const char* szName, std::vector<double> wall, double dCpu)
{
    std::sort(wall.begin(), wall.end());
    std::printf("%-38s wall %6.1f / %6.1f / %6.1f ms (min / median / max)   CPU %6.1f ms mean, %zu runs\n", szName,
                wall.front(), wall[wall.size() / 2], wall.back(), dCpu / wall.size(), wall.size());
}

// Times kRuns runs of the step; each run ends with everything painted.
template <typename Step>
void Measure(const char* szName, Step step)
{
    std::vector<double> wall;
    const double c = CpuMs();
    for (int i = 0; i < kRuns; ++i) {
        const double w = WallMs();
        step(i);
        wall.push_back(WallMs() - w);
    }
    Report(szName, wall, CpuMs() - c);
}

void CALLBACK RunBench(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    HWND hDlg = g_pDlg->m_hWnd;
    // The dialog shows itself once its queue is empty; measure after that.
    if (hDlg == nullptr || !::IsWindowVisible(hDlg))
        return;
    ::KillTimer(nullptr, nIDEvent);
    HWND hChart = ::GetDlgItem(hDlg, IDC_RESULTS_CHART);
    const auto paint = [hChart](int) {
        ::RedrawWindow(hChart, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    };
    Measure("chart paint, best form", paint);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_RESULTS_PLOT_ALL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDC_RESULTS_PLOT_ALL)));
    Measure("chart paint, Plot All", paint);
    RECT rc;
    ::GetWindowRect(hDlg, &rc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    Measure("resize step + repaint of the dialog", [&](int i) {
        const int grow = (i % 10) * 30;
        ::SetWindowPos(hDlg, nullptr, 0, 0, w + grow, h + grow / 2, SWP_NOMOVE | SWP_NOZORDER);
        ::RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    // Worst case: points spread evenly over the whole plot, so hardly two
    // share a pixel.
    std::vector<float>& y = *g_pValues;
    const float fLow = g_pDlg->m_fMinY, fHigh = g_pDlg->m_fMaxY;
    unsigned state = 7;
    for (float& v : y) {
        state = state * 1103515245u + 12345u;
        v = fLow + (fHigh - fLow) * ((state >> 8) % 100000) / 100000.0f;
    }
    Measure("chart paint, Plot All, scattered data", paint);
    ::EndDialog(hDlg, IDCANCEL);
}

}  // namespace

int main()
{
    CWinApp app;
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL);
    // A cruise's worth of stump diameters and volumes, curving upward.
    std::vector<float> x(kTrees), y(kTrees);
    unsigned state = 1;
    for (int i = 0; i < kTrees; ++i) {
        state = state * 1103515245u + 12345u;
        x[i] = 6.0f + (state >> 8) % 25000 / 1000.0f;
        state = state * 1103515245u + 12345u;
        y[i] = static_cast<float>(0.08 * x[i] * x[i] + 0.9 * x[i] - 6.0 + ((state >> 8) % 2001 / 1000.0 - 1.0) * 6.0);
    }
    CRegressionResultsDlg dlg;
    dlg.m_nPoints = kTrees;
    dlg.m_pStumpDiams = x.data();
    dlg.m_pValues = y.data();
    dlg.m_fMinX = *std::min_element(x.begin(), x.end());
    dlg.m_fMaxX = *std::max_element(x.begin(), x.end());
    dlg.m_fMinY = *std::min_element(y.begin(), y.end());
    dlg.m_fMaxY = *std::max_element(y.begin(), y.end());
    dlg.m_dLinearB0 = -24.0;
    dlg.m_dLinearB1 = 4.3;
    dlg.m_dQuadB0 = -6.0;
    dlg.m_dQuadB1 = 0.9;
    dlg.m_dQuadB2 = 0.08;
    dlg.m_dLogB0 = -120.0;
    dlg.m_dLogB1 = 55.0;
    dlg.m_dPowerA = 0.2;
    dlg.m_dPowerB = 1.9;
    dlg.m_nBestForm = CRegressionResultsDlg::BestQuadratic;
    dlg.m_strTitle = "GrsCuft over Stump Diam";
    dlg.m_strYLabel = "GrsCuft";
    g_pDlg = &dlg;
    g_pValues = &y;
    ::SetTimer(nullptr, 0, 10, RunBench);
    dlg.DoModal();
    return 0;
}
