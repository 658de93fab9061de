#pragma once
// A fresh folder under the temporary folder, removed with everything in it
// at the end; optionally also the current folder while it lives (backups
// land in the current folder).
#ifdef _WIN32
#include <windows.h>
#endif

#include <string>
#include <vector>

class CTempFolder {
public:
    enum class Current { Keep, Enter };
    explicit CTempFolder(Current current = Current::Keep);
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Full path of a file in the folder.
#ifdef _WIN32
    std::string File(const std::string& name) const
    {
        return m_path + "\\" + name;
    }
#else
    std::string File(const std::string& name) const
    {
        return m_path + "/" + name;
    }
#endif
    // Names of the files in the folder (not its folders), sorted.
    std::vector<std::string> Files() const;

    // Makes a fresh folder inside an existing one (e.g. a drive root).
    static std::string MakeUnique(const std::string& parent);
    static void RemoveTree(const std::string& path);

private:
    std::string m_path;
    std::string m_previous;  // the current folder before, when entered
};

#ifdef _WIN32
// Windows path of a file of the project's MetaKit fixtures (tests/fixtures/metakit).
std::string FixturePath(const std::string& name);
// A writable copy of a fixture in the folder; returns its path.
std::string CopyFixture(const char* name, const std::string& folder);
#endif
