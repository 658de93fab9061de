#include "platform/framework/FileSave.h"

#include <string>

#include "platform/framework/File.h"

namespace {

CFileSaveSeam::Hook g_hook;

enum class Target { Missing, DiskFile, Device, Unwritable };

// What the name stands for now. A folder, a read-only file or one held by
// another program cannot be replaced either; a device (a printer port,
// Linux's /dev/full under Wine) is written in place, never replaced.
Target TargetOf(LPCSTR lpszPath)
{
    const DWORD attributes = ::GetFileAttributesA(lpszPath);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Target::Missing;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        return Target::Unwritable;
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return Target::Unwritable;
    const DWORD type = ::GetFileType(hFile);
    ::CloseHandle(hFile);
    return type == FILE_TYPE_DISK ? Target::DiskFile : Target::Device;
}

bool Step(CFileSaveSeam::Step step, const CString& strNewFile)
{
    const DWORD error = CFileSaveSeam::Run(step, strNewFile);
    if (error != 0)
        ::SetLastError(error);
    return error == 0;
}

// The text with CR LF line ends, written in pieces; false at the first
// write that does not take every byte.
bool WriteText(HANDLE hFile, const char* pText, size_t nLength)
{
    std::string buffer;
    const size_t kPiece = 1 << 16;
    buffer.reserve(2 * kPiece);
    for (size_t i = 0; i <= nLength; ++i) {
        if (i == nLength || buffer.size() >= kPiece) {
            DWORD written = 0;
            if (!buffer.empty() &&
                (!::WriteFile(hFile, buffer.data(), static_cast<DWORD>(buffer.size()), &written, nullptr) ||
                 written != buffer.size()))
                return false;
            buffer.clear();
        }
        if (i < nLength) {
            if (pText[i] == '\n')
                buffer += '\r';
            buffer += pText[i];
        }
    }
    return true;
}

// A device has no folder to put a new file in and nothing to keep.
FileSave WriteDevice(LPCSTR lpszPath, const char* pText, size_t nLength)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FileSave::NotCreated;
    const bool bWritten = WriteText(hFile, pText, nLength);
    return ::CloseHandle(hFile) && bWritten ? FileSave::Saved : FileSave::NotWritten;
}

}  // namespace

FileSave SaveTextFile(LPCSTR lpszPath, const char* pText, size_t nLength)
{
    const Target target = TargetOf(lpszPath);
    if (target == Target::Unwritable)
        return FileSave::NotCreated;
    if (target == Target::Device)
        return WriteDevice(lpszPath, pText, nLength);
    CString strFolder = FolderPart(lpszPath);
    if (strFolder.IsEmpty())
        strFolder = ".";
    char newFile[MAX_PATH] = {};
    if (::GetTempFileNameA(strFolder, "kvn", 0, newFile) == 0)
        return FileSave::NotCreated;
    HANDLE hFile = ::CreateFileA(newFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        ::DeleteFileA(newFile);
        return FileSave::NotCreated;
    }
    const CString strNewFile(newFile);
    bool bWritten = Step(CFileSaveSeam::Write, strNewFile) && WriteText(hFile, pText, nLength);
    bWritten = bWritten && Step(CFileSaveSeam::Flush, strNewFile) && ::FlushFileBuffers(hFile);
    const bool bCloseAllowed = Step(CFileSaveSeam::Close, strNewFile);
    const bool bClosed = ::CloseHandle(hFile) && bCloseAllowed;  // closed once, whatever the seam says
    bWritten = bWritten && bClosed && Step(CFileSaveSeam::Replace, strNewFile) &&
               ::MoveFileExA(newFile, lpszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!bWritten) {
        const DWORD error = ::GetLastError();
        ::DeleteFileA(newFile);
        ::SetLastError(error);
        return FileSave::NotWritten;
    }
    return FileSave::Saved;
}

void CFileSaveSeam::SetHook(Hook hook)
{
    g_hook = std::move(hook);
}

void CFileSaveSeam::Clear()
{
    g_hook = nullptr;
}

DWORD CFileSaveSeam::Run(Step step, const CString& strNewFile)
{
    return g_hook ? g_hook(step, strNewFile) : 0;
}
