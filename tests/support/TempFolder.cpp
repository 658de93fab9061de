/*
 * Creates a uniquely named folder under the system temporary folder and deletes it with its
 * contents on destruction. It can also make that folder the current directory meanwhile, restoring
 * the previous one first. Windows uses Win32 calls with a per-process counter and recursive
 * deletion; other platforms use mkdtemp and std::filesystem. On Windows, FixturePath maps fixture
 * files from the build's Unix path to drive Z:, and CopyFixture makes writable copies of them.
 */
#include "tests/support/TempFolder.h"

#include <algorithm>

#ifdef _WIN32

CTempFolder::CTempFolder(Current current)
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    std::string parent(temp);
    // GetTempPathA ends with a backslash; dropping it avoids a doubled separator when MakeUnique
    // appends "\\korvane-test-".
    if (!parent.empty() && parent.back() == '\\')
        parent.pop_back();
    m_path = MakeUnique(parent);
    // m_previous is set only when entering, so the destructor restores the directory only in that
    // case.
    if (current == Current::Enter) {
        char previous[MAX_PATH] = "";
        ::GetCurrentDirectoryA(MAX_PATH, previous);
        m_previous = previous;
        ::SetCurrentDirectoryA(m_path.c_str());
    }
}

CTempFolder::~CTempFolder()
{
    // The old directory is restored before removal, because Windows will not remove a folder that
    // is a process's current directory.
    if (!m_previous.empty())
        ::SetCurrentDirectoryA(m_previous.c_str());
    RemoveTree(m_path);
}

std::vector<std::string> CTempFolder::Files() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((m_path + "\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            // The "." and ".." entries carry the directory attribute, so they are skipped along
            // with subfolders.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(data.cFileName);
        } while (::FindNextFileA(hFind, &data));
        ::FindClose(hFind);
    }
    // FindFirstFile gives no guaranteed order; sorting makes the list stable for comparisons.
    std::sort(names.begin(), names.end());
    return names;
}

std::string CTempFolder::MakeUnique(const std::string& parent)
{
    // The counter is shared by every instance in the process and only grows, so one run makes
    // "korvane-test-4120-1", then "korvane-test-4120-2".
    static unsigned counter = 0;
    for (;;) {
        const std::string path = parent + "\\korvane-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(++counter);
        if (::CreateDirectoryA(path.c_str(), nullptr))
            return path;
        // Only an existing name leads to another try; any other error returns the path without the
        // folder having been created.
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return path;
    }
}

void CTempFolder::RemoveTree(const std::string& path)
{
    // Children are deleted first because RemoveDirectoryA only removes an empty folder; failures
    // along the way are ignored.
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((path + "\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            // Following "." or ".." would recurse into the folder itself or its parent.
            if (name == "." || name == "..")
                continue;
            // Attributes are reset before deleting because DeleteFileA refuses read-only files.
            const std::string child = path + "\\" + name;
            ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                ::DeleteFileA(child.c_str());
        } while (::FindNextFileA(hFind, &data));
        ::FindClose(hFind);
    }
    ::RemoveDirectoryA(path.c_str());
}

std::string FixturePath(const std::string& name)
{
    // The build gives the fixture folder as a Unix path; Wine shows / as Z:.
    std::string path = std::string("Z:") + KORVANE_FIXTURE_DIR + "/" + name;
    // A fixture folder "/src/fixtures" and name "a.mk" become "Z:\src\fixtures\a.mk".
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string CopyFixture(const char* name, const std::string& folder)
{
    // CopyFileA overwrites an existing target, and its failure is ignored; the target path is
    // returned either way.
    const std::string target = folder + "\\" + name;
    ::CopyFileA(FixturePath(name).c_str(), target.c_str(), FALSE);
    ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);  // the fixtures may be read-only
    return target;
}

#else
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

CTempFolder::CTempFolder(Current current) : m_path(MakeUnique(std::filesystem::temp_directory_path().string()))
{
    if (current == Current::Enter) {
        m_previous = std::filesystem::current_path().string();
        std::filesystem::current_path(m_path);
    }
}

CTempFolder::~CTempFolder()
{
    if (!m_previous.empty())
        std::filesystem::current_path(m_previous);
    RemoveTree(m_path);
}

std::vector<std::string> CTempFolder::Files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
        if (!entry.is_directory())
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string CTempFolder::MakeUnique(const std::string& parent)
{
    std::string path = parent + "/korvane-test-XXXXXX";
    // mkdtemp replaces the six X's in the buffer in place and creates the folder; failure throws
    // rather than returning an uncreated path.
    if (mkdtemp(&path[0]) == nullptr)
        throw std::system_error(errno, std::generic_category(), "no temporary folder");
    return path;
}

void CTempFolder::RemoveTree(const std::string& path)
{
    // The error_code overload of remove_all does not throw, so the destructor cannot throw from
    // here.
    std::error_code error;  // what cannot be removed stays
    std::filesystem::remove_all(path, error);
}
#endif
