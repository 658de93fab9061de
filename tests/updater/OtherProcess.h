#pragma once
// A second process that holds a file open, for the in-use tests: the test
// executable started again with "--hold-open <path>".
#include <windows.h>
#include <string>

class FileHeldByOtherProcess {
public:
    // Starts the process and waits until it holds the file, opened for
    // reading and writing and sharing everything.
    explicit FileHeldByOtherProcess(const std::string& path);
    // Lets the process close the file and end.
    ~FileHeldByOtherProcess();
    FileHeldByOtherProcess(const FileHeldByOtherProcess&) = delete;
    FileHeldByOtherProcess& operator=(const FileHeldByOtherProcess&) = delete;

    bool IsHolding() const { return m_holding; }

private:
    PROCESS_INFORMATION m_process{};
    HANDLE m_release = nullptr;
    bool m_holding = false;
};

// The child's side: returns the process's exit code.
int HoldOpenUntilReleased(const char* path, DWORD parentId);

// Runs the test executable again with the arguments (a role registered with
// RegisterTestProcessRole) and waits for its end: its exit code, or
// STILL_ACTIVE when it could not be started or did not end.
DWORD RunTestProcess(const std::string& arguments);
