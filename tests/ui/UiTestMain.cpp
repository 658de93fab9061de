// main() of the Windows test executables: an application object (unless the
// test defines its own), the framework's start-up, the guard that fails a
// test on a message box no script answers, then GoogleTest. Started with a
// registered role's argument, it runs that role instead (see TestMain.h).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/framework/WinApp.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/UiDriver.h"

namespace {

std::vector<std::pair<const char*, TestProcessRole>>& Roles()
{
    static std::vector<std::pair<const char*, TestProcessRole>> roles;
    return roles;
}

}  // namespace

bool RegisterTestProcessRole(const char* argument, TestProcessRole role)
{
    Roles().emplace_back(argument, role);
    return true;
}

int main(int argc, char** argv)
{
    for (const auto& role : Roles()) {
        if (argc >= 2 && std::strcmp(argv[1], role.first) == 0)
            return role.second(argc, argv);
    }
    static CWinApp* pFallback = nullptr;
    if (AfxGetApp() == nullptr)
        pFallback = new CWinApp();
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, ::GetCommandLineA(), SW_SHOWNORMAL);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::testing::InitGoogleTest(&argc, argv);
    CUiDriver::GuardStrayMessageBoxes();
    const int result = RUN_ALL_TESTS();
    delete pFallback;
    return result;
}
