// main() of the Windows test executables: an application object (unless the
// test defines its own), the framework's start-up, then GoogleTest.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "framework/WinApp.h"

int main(int argc, char** argv)
{
    static CWinApp* pFallback = nullptr;
    if (AfxGetApp() == nullptr)
        pFallback = new CWinApp();
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    delete pFallback;
    return result;
}
