// Imports a cruise object of 20,000 trees into the Data Editor and writes
// the grid back into a case file, reporting the CPU time of each step
// (user + kernel time of the process, from GetProcessTimes). Run it under
// Wine with a display, like the Windows tests.
#include <windows.h>

#include <cstdio>
#include <string>

#include "casefile/CaseViews.h"
#include "bench/BenchTimer.h"
#include "data_management/DataEditorDlg.h"
#include "data_management/ViewGrid.h"
#include "resources/data_resource.h"
#include "platform/framework/FileDialogSeam.h"
#include "platform/framework/WinApp.h"
#include "mk4.h"

namespace {

// Writes a cruise object of kTrees trees, then times three steps against a new, empty case file:
// filling the Data Editor grid from its empty tree view, importing the cruise object through the
// editor's own command, and writing the grid back into the view. The import has to run inside the
// editor's modal loop, so main arms the file dialog seam with the cruise path and a thread timer
// calls ImportAndClose once the editor window exists. The import's CPU time comes back to main
// through g_importSeconds.
const int kTrees = 20000;
// Set by ImportAndClose and read by main only after DoModal has returned.
double g_importSeconds = 0.0;

void WriteCruiseObject(const std::string& path)
{
    ::DeleteFileA(path.c_str());
    c4_Storage storage(path.c_str(), 1);
    c4_View config = storage.GetAs("GlobalConfigurationTable[Block:S,Key:S,Value:S]");
    // A single configuration row that gives the file's structure version.
    config.Add(c4_StringProp("Block")["General"] + c4_StringProp("Key")["StructureVersion"] +
               c4_StringProp("Value")["2010.03.18"]);
    c4_View trees = storage.GetAs(
        "TreeTable[Tree:S,Sp:S,ProdP:S,DRCOB:F,DBH:F,TotHt:F,MrchHtP:F,TotCubicVol:D,GCUFTVolPP:D,NCUFTVolPP:D,"
        "GBDFTVolPP:D,NBDFTVolPP:D,NCUFTVolSP:D,NBDFTVolSP:D,CordVolPP:D,CordVolSP:D,NLogMS:D,NLogTop:D]");
    const c4_StringProp pTree("Tree"), pSp("Sp"), pProd("ProdP");
    const c4_FloatProp pDrcob("DRCOB"), pDbh("DBH"), pTotHt("TotHt"), pMrch("MrchHtP");
    const c4_DoubleProp pTotCubic("TotCubicVol"), pGrs("GCUFTVolPP"), pNet("NCUFTVolPP"), pLogs("NLogMS");
    // Only eleven of the 18 declared columns get values below; the rest keep their default.
    trees.SetSize(kTrees);
    for (int i = 0; i < kTrees; ++i) {
        const c4_RowRef row = trees[i];
        pTree(row) = std::to_string(i + 1).c_str();
        pSp(row) = i % 2 ? "122" : "202";
        pProd(row) = "01";
        // Values cycle with the row index. For example, i = 171 gives DRCOB 8.0 + 1/10 = 8.1 and
        // DBH 7.0 + 21/10 = 9.1.
        pDrcob(row) = 8.0 + (i % 170) / 10.0;
        pDbh(row) = 7.0 + (i % 150) / 10.0;
        pTotHt(row) = 60.0 + i % 60;
        pMrch(row) = 30.0 + i % 40;
        pTotCubic(row) = 10.0 + (i % 900) / 10.0;
        pGrs(row) = 8.0 + (i % 800) / 10.0;
        pNet(row) = 7.5 + (i % 800) / 10.0;
        pLogs(row) = 1.0 + i % 5;
    }
    storage.Commit();
}

// Runs inside the editor's modal loop: the import, then closing the editor.
void CALLBACK ImportAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Null until the editor has opened; the 10 ms timer keeps calling back until then.
    HWND hEditor = ::FindWindowA(nullptr, "Data Editor");
    if (hEditor == nullptr)
        return;
    ::KillTimer(nullptr, timer);
    // SendMessage returns only after the command has been handled, so this interval covers the
    // whole import, including the answered file dialog.
    const double start = CpuSeconds();
    ::SendMessageA(hEditor, WM_COMMAND, ID_IMPORT_CRUISE_OBJECT, 0);
    g_importSeconds = CpuSeconds() - start;
    ::PostMessageA(hEditor, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

int main()
{
    CWinApp app;
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL);

    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    const std::string cruise = std::string(temp) + "korvane-bench.crz";
    const std::string casePath = std::string(temp) + "korvane-bench.zarnet";
    WriteCruiseObject(cruise);
    ::DeleteFileA(casePath.c_str());

    double fillSeconds = 0.0, writeSeconds = 0.0;
    int rows = 0;
    {
        c4_Storage storage(casePath.c_str(), 1);
        c4_View treeTable = storage.GetAs(TREE_TABLE_VIEW);
        CDataEditorDlg editor;
        double start = CpuSeconds();
        // The tree view of the new case file has no rows yet, so this times filling the grid with
        // an empty table.
        FillGridFromView(editor.m_Grid, treeTable, true);
        fillSeconds = CpuSeconds() - start;

        // The seam answers the editor's file dialog with the cruise path in place of user input.
        // It is disarmed once the editor has closed.
        CFileDialogSeam::Arm();
        CFileDialogSeam::AnswerPath(cruise.c_str());
        ::SetTimer(nullptr, 0, 10, &ImportAndClose);
        editor.DoModal();
        CFileDialogSeam::Disarm();

        start = CpuSeconds();
        WriteGridToView(editor.m_Grid, treeTable, storage);
        writeSeconds = CpuSeconds() - start;
        // The exit code compares this count with kTrees.
        rows = treeTable.GetSize();
    }
    std::printf("trees stored after the write-back: %d\n", rows);
    std::printf("CPU seconds: fill empty grid %.3f, import %d trees %.3f, write back %.3f, import + write back %.3f\n",
                fillSeconds, kTrees, g_importSeconds, writeSeconds, g_importSeconds + writeSeconds);
    ::DeleteFileA(cruise.c_str());
    ::DeleteFileA(casePath.c_str());
    // Exit 1 when the write-back did not leave exactly kTrees rows in the view.
    return rows == kTrees ? 0 : 1;
}
