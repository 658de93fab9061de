#pragma once
// A fresh folder under the temporary folder that is also the current folder
// while the object lives (backups land in the current folder). Removed, with
// everything in it, at the end.
#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Full Windows path of a file in the folder.
    std::string File(const std::string& name) const { return m_path + "\\" + name; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

private:
    std::string m_path;
    std::string m_previous;
};

// Windows path of a file of the shared MetaKit fixtures.
std::string FixturePath(const std::string& name);
