#include "updater/FileUtilities.h"

#include "mk4.h"
#include "platform/framework/File.h"

#include <windows.h>
#include <cstdlib>

namespace {

void SplitPath(const CString& path, char* name, char* ext)
{
    char drive[_MAX_DRIVE];
    char dir[_MAX_DIR];
    _splitpath(path, drive, dir, name, ext);
}

// CopyFileA leaves the copy in the system's cache.
bool FlushToDisk(const CString& path)
{
    HANDLE file = ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A read-only copy is of a read-only file, which the upgrade cannot
        // write either.
        return IsReadOnly(path);
    }
    const bool flushed = ::FlushFileBuffers(file) != 0;
    ::CloseHandle(file);
    return flushed;
}

// Over whatever a stopped run left under that name. The copy keeps the
// file's attributes, read-only among them.
bool CopyBeside(const CString& path, const CString& target)
{
    RemoveFile(target);
    return ::CopyFileA(path, target, TRUE) != 0;
}

CString PartialBackupName(const CString& backupName)
{
    return backupName + ".tmp";
}

// Written under a name of its own and named only when it is whole and on
// disk, so that a copy cut short never passes for a backup.
bool CopyToBackup(const CString& path, const CString& backupName)
{
    const CString partial = PartialBackupName(backupName);
    if (CopyBeside(path, partial) && FlushToDisk(partial) && ::MoveFileExA(partial, backupName, MOVEFILE_WRITE_THROUGH))
        return true;
    RemoveFile(partial);
    return false;
}

}  // namespace

CString FileNamePart(CString path)
{
    char name[_MAX_FNAME];
    char ext[_MAX_EXT];
    SplitPath(path, name, ext);
    return name;
}

CString FileExtPart(CString path)
{
    char name[_MAX_FNAME];
    char ext[_MAX_EXT];
    SplitPath(path, name, ext);
    return ext;
}

bool FileExists(CString path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

CString VersionCode(CString path)
{
    // A storage of its own, never committed: the file stays as it was.
    c4_Storage storage(path, 1);
    return VersionCode(storage);
}

CString VersionCode(c4_Storage& storage)
{
    const c4_StringProp block("Block");
    const c4_StringProp key("Key");
    const c4_StringProp value("Value");
    c4_View rows = storage.View("GlobalConfigurationTable").Select(block["General"] + key["StructureVersion"]);
    if (rows.GetSize() == 0)
        return "Unknown";
    const CString version = (const char*)value(rows[0]);
    // Too short to hold a date in either form.
    if (version.GetLength() < 10)
        return "Unknown";
    // Year first (2008.12.19) or month first (01.15.2004): YYYYMMDD either way.
    static const int kYearFirst[] = {0, 1, 2, 3, 5, 6, 8, 9};
    static const int kMonthFirst[] = {6, 7, 8, 9, 0, 1, 3, 4};
    const int* order = version.Find('.') == 4 ? kYearFirst : kMonthFirst;
    CString code;
    for (int i = 0; i < 8; ++i)
        code += version[order[i]];
    return code;
}

int BackupFile(CString path, CString& backupName, CString backupExt)
{
    if (!FileExists(path))
        return 0;
    return BackupFile(path, VersionCode(path), backupName, backupExt);
}

int BackupFile(CString path, const CString& code, CString& backupName, CString backupExt)
{
    if (!FileExists(path))
        return 0;
    backupName = FreeBackupName(path, code, backupExt);
    return CopyToBackup(path, backupName) ? 0 : -1;
}

CString FreeBackupName(CString path, const CString& code, CString backupExt)
{
    const CString name = FileNamePart(path);
    const CString ext = FileExtPart(path);
    // Beside the file, whatever the current folder is.
    const CString folder = FolderPart(path);
    CString backupName;
    for (int n = 0;; ++n) {
        if (n == 0)
            backupName.Format("%s%s_v%s%s.%s", (const char*)folder, (const char*)name, (const char*)code,
                              (const char*)ext, (const char*)backupExt);
        else
            backupName.Format("%s%s_v%s%s.%s%d", (const char*)folder, (const char*)name, (const char*)code,
                              (const char*)ext, (const char*)backupExt, n);
        if (!FileExists(backupName))
            return backupName;
    }
}

bool LinkBackup(CString path, CString backupName)
{
    // What a copy stopped part way left there.
    RemoveFile(PartialBackupName(backupName));
    return ::CreateHardLinkA(backupName, path, nullptr) || CopyToBackup(path, backupName);
}

bool IsReadOnly(CString path)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

CString UpgradeCopyName(CString path)
{
    return path + ".tmp";
}

bool MakeUpgradeCopy(CString path, CString copy)
{
    return CopyBeside(path, copy) && ::SetFileAttributesA(copy, FILE_ATTRIBUTE_NORMAL);
}

bool PutCopyInPlace(CString copy, CString path)
{
    return ::MoveFileExA(copy, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(CString path)
{
    if (!::DeleteFileA(path) && ::SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL))
        ::DeleteFileA(path);
}
