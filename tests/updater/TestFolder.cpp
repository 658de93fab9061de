/*
 * Creates a uniquely named folder under the temporary path and makes it the current folder for as
 * long as the object lives. On destruction it returns to the earlier current folder and then
 * deletes the whole tree. Files lists only the plain files, sorted, so tests can compare listings
 * directly.
 */
#include "tests/updater/TestFolder.h"

#include <windows.h>
#include <algorithm>

namespace {

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "\\" + name;
            // DeleteFileA refuses read-only files, so the attributes are cleared before anything
            // is removed.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Runs after the contents are gone, because only an empty folder can be removed.
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

TestFolder::TestFolder() {
    char buffer[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, buffer);
    m_previous = buffer;
    GetTempPathA(MAX_PATH, buffer);
    // Shared by every TestFolder in the process, and together with the process id it keeps names
    // apart. When a name already exists, CreateDirectoryA fails and the loop tries the next
    // number.
    static int s_counter = 0;
    for (;;) {
        m_path = std::string(buffer) + "updater-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++s_counter);
        if (CreateDirectoryA(m_path.c_str(), nullptr))
            break;
    }
    SetCurrentDirectoryA(m_path.c_str());
}

TestFolder::~TestFolder() {
    // Leaves the folder first, because Windows does not remove a folder that is a process's
    // current folder.
    SetCurrentDirectoryA(m_previous.c_str());
    RemoveTree(m_path);
}

std::vector<std::string> TestFolder::Files() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((m_path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // FindFirstFileA promises no order, so the names are sorted before tests compare them.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FixturePath(const std::string& name) {
    // The build passes the fixture folder as a Unix path; Wine shows / as Z:.
    std::string path = std::string("Z:") + UPDATER_FIXTURE_DIR + "/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
