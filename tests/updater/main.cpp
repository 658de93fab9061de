// Test runner; started with "--hold-open <path> <parent id>" it is instead
// the second process that holds a file open.
#include "tests/updater/MessageBoxRecorder.h"
#include "tests/updater/OtherProcess.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--hold-open") == 0)
        return HoldOpenUntilReleased(argv[2], static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
    testing::InitGoogleTest(&argc, argv);
    MessageBoxRecorder::Start();
    return RUN_ALL_TESTS();
}
