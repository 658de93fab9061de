/*
 * Creates a new folder under the Windows temporary path when constructed and deletes it, with
 * everything inside, when destroyed. MakeUnique tries numbered names that include the process id
 * until one can be created, and RemoveTree empties each folder depth-first before removing it.
 */
#include "tests/ui/TempFolder.h"

CTempFolder::CTempFolder()
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    std::string parent(temp);
    // GetTempPathA ends its result with a backslash; dropping it keeps the joined path to a single
    // separator.
    if (!parent.empty() && parent.back() == '\\')
        parent.pop_back();
    m_path = MakeUnique(parent);
}

CTempFolder::~CTempFolder()
{
    RemoveTree(m_path);
}

std::string CTempFolder::MakeUnique(const std::string& parent)
{
    // Shared by every instance in the process, so folders made one after another get different
    // numbers, such as korvane-test-<pid>-1 and then -2.
    static unsigned counter = 0;
    for (;;) {
        const std::string path = parent + "\\korvane-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(++counter);
        if (::CreateDirectoryA(path.c_str(), nullptr))
            return path;
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return path;
    }
}

void CTempFolder::RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((path + "\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(child.c_str());
            }
        } while (::FindNextFileA(hFind, &data));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(path.c_str());
}
