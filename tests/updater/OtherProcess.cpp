/*
 * Runs the test executable again as a child in a registered role. FileHeldByOtherProcess and
 * HoldOpenUntilReleased work through two manual-reset named events whose names carry the parent's
 * process id. The parent creates "ready" and "release", starts the child with the path and its id,
 * and waits up to 30 s for ready. The child opens the file and both events, signals ready, and
 * waits up to 60 s for release before closing everything. The destructor signals release and waits
 * for the child to end. RunTestProcess runs a role and returns its exit code.
 */
#include "tests/updater/OtherProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/ui/TestMain.h"

namespace {

std::string EventName(const char* what, DWORD processId)
{
    // For process 1234: "updater-test-ready-1234". The parent's id keeps the events of
    // simultaneous test runs apart.
    return std::string("updater-test-") + what + "-" + std::to_string(processId);
}

// "updater_tests --hold-open <path> <parent id>": the second process.
int HoldOpenMain(int argc, char** argv)
{
    // argv holds the executable, "--hold-open", the path and the parent id; any other count exits
    // with 1.
    if (argc != 4)
        return 1;
    return HoldOpenUntilReleased(argv[2], static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
}

// Runs during static initialization; the stored value itself is not used.
[[maybe_unused]] const bool kHoldOpenRegistered = RegisterTestProcessRole("--hold-open", &HoldOpenMain);

bool StartTestProcess(const std::string& arguments, PROCESS_INFORMATION& process)
{
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // The executable path is quoted for paths with spaces. CreateProcessA may write into the
    // command line, so a writable buffer is passed.
    std::string command = "\"" + std::string(exe) + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
}

}  // namespace

FileHeldByOtherProcess::FileHeldByOtherProcess(const std::string& path)
{
    const DWORD self = GetCurrentProcessId();
    // Both events exist before the child starts, so the child's OpenEventA calls find them. Manual
    // reset keeps a signal set until the handles close.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, EventName("ready", self).c_str());
    m_release = CreateEventA(nullptr, TRUE, FALSE, EventName("release", self).c_str());
    // If the start fails, m_holding stays false and m_process stays zeroed, so the destructor
    // waits for no process.
    if (StartTestProcess("--hold-open \"" + path + "\" " + std::to_string(self), m_process))
        m_holding = WaitForSingleObject(ready, 30000) == WAIT_OBJECT_0;  // the tests assert IsHolding()
    CloseHandle(ready);
}

FileHeldByOtherProcess::~FileHeldByOtherProcess()
{
    // Signalling first lets the child close the file; only then is its end awaited, for up to 30
    // s.
    SetEvent(m_release);
    if (m_process.hProcess != nullptr) {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_process.hProcess, 30000)) << "the holding process did not end";
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    CloseHandle(m_release);
}

int HoldOpenUntilReleased(const char* path, DWORD parentId)
{
    // OPEN_EXISTING: a missing file ends the child with 2. Full sharing means this handle refuses
    // no other open of the file for sharing reasons.
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName("ready", parentId).c_str());
    // Each event is opened with just the right it needs: modify state to signal ready, synchronize
    // to wait on release. The child exits with 3 when the parent's events are not found.
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, EventName("release", parentId).c_str());
    if (ready == nullptr || release == nullptr)
        return 3;
    SetEvent(ready);
    // The 60 s bound ends the child even if release is never signalled.
    WaitForSingleObject(release, 60000);
    CloseHandle(file);
    CloseHandle(ready);
    CloseHandle(release);
    return 0;
}

DWORD RunTestProcess(const std::string& arguments)
{
    PROCESS_INFORMATION process{};
    if (!StartTestProcess(arguments, process))
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    // On a timeout the code stays STILL_ACTIVE and the handles are still closed.
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}
