#pragma once
// A fresh folder under the temporary folder, removed with its files at the end.
#include <windows.h>

#include <string>

class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "\\" + name; }

    // Makes a fresh folder inside an existing one (e.g. a drive root).
    static std::string MakeUnique(const std::string& parent);
    static void RemoveTree(const std::string& path);

private:
    std::string m_path;
};
