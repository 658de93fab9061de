/*
 * Wraps a Win32 file handle and the static file operations built on the same calls. Open turns the
 * framework's mode and share flags into CreateFileA arguments and keeps the full path. Failures
 * fill an optional CFileException from GetLastError. Status calls convert between FILETIME and
 * time_t, treating a zero time as unset. SetStatus uses that to change only the times it is given.
 */
#include "platform/framework/File.h"

#include <cstdlib>

namespace {

// FILETIME counts 100 ns steps from 1601; time_t counts seconds from 1970.
const ULONGLONG kEpochOffset = 116444736000000000ULL;

time_t ToTime(const FILETIME& ft)
{
    // The two halves are joined into one 64-bit count: adding 10,000,000 ticks to kEpochOffset
    // gives a time_t of 1.
    const ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // Times before 1970 come out as 0, which SetStatus reads as no time.
    return ticks < kEpochOffset ? 0 : static_cast<time_t>((ticks - kEpochOffset) / 10000000ULL);
}

FILETIME ToFileTime(time_t t)
{
    // A time_t is scaled to ticks and shifted by the epoch offset, then split back into low and
    // high words.
    const ULONGLONG ticks = static_cast<ULONGLONG>(t) * 10000000ULL + kEpochOffset;
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

void Report(CFileException* pError, LPCSTR lpszFileName)
{
    if (pError == nullptr)
        return;
    // This must run straight after the failed call, before any other API call replaces the last
    // error.
    const LONG error = static_cast<LONG>(::GetLastError());
    pError->m_lOsError = error;
    pError->m_cause = CFileException::OsErrorToException(error);
    pError->m_strFileName = lpszFileName;
}

}  // namespace

CFile::~CFile()
{
    Close();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Any file already open is closed first, and a previous error is cleared, so the result
    // describes only this attempt.
    Close();
    if (pError != nullptr)
        *pError = CFileException();

    DWORD access = GENERIC_READ;
    // The low two bits pick the access; any value other than write or read-write opens the file
    // for reading.
    switch (nOpenFlags & 3) {
    case modeWrite:
        access = GENERIC_WRITE;
        break;
    case modeReadWrite:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        break;
    }
    DWORD share = 0;  // shareCompat and shareExclusive: nobody else
    // The share bits are masked as a group; any share mode not listed lets no one else open the
    // file.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default:
        break;
    }
    DWORD creation = OPEN_EXISTING;
    // With modeCreate, an existing file is truncated unless modeNoTruncate keeps its content;
    // without it, the file must already exist.
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // The handle is inherited by child processes unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};

    HANDLE hFile = ::CreateFileA(lpszFileName, access, share, &sa, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        Report(pError, lpszFileName);
        return FALSE;
    }
    m_hFile = hFile;
    char full[MAX_PATH] = "";
    // The full path is kept for GetFileName and GetStatus; if it cannot be resolved, the name as
    // given is kept.
    if (::GetFullPathNameA(lpszFileName, MAX_PATH, full, nullptr) > 0)
        m_strFileName = full;
    else
        m_strFileName = lpszFileName;
    return TRUE;
}

void CFile::Close()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
    // Close can be called again safely, because the handle is reset after closing.
    m_hFile = INVALID_HANDLE_VALUE;
    m_strFileName.Empty();
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    DWORD read = 0;
    // Failure and end of file both return 0, so a caller cannot tell them apart from the count
    // alone.
    if (!IsOpen() || !::ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        return 0;
    return read;
}

BOOL CFile::Write(const void* lpBuf, UINT nCount)
{
    DWORD written = 0;
    // A short write counts as failure, not only an API error.
    return IsOpen() && ::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr) && written == nCount;
}

LONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    // nFrom goes straight to SetFilePointerEx as its move method; -1 signals failure, since a real
    // position is never negative.
    if (!IsOpen() || !::SetFilePointerEx(m_hFile, distance, &position, nFrom))
        return -1;
    return position.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!IsOpen() || !::GetFileSizeEx(m_hFile, &size))
        return 0;
    return static_cast<ULONGLONG>(size.QuadPart);
}

BOOL CFile::Flush()
{
    return IsOpen() && ::FlushFileBuffers(m_hFile);
}

CString CFile::GetFileName() const
{
    // The name after the last backslash: "C:\data\b.txt" gives "b.txt", and a name with no
    // backslash comes back whole, because ReverseFind returns -1.
    return m_strFileName.Mid(m_strFileName.ReverseFind('\\') + 1);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    return IsOpen() && GetStatus(m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus)
{
    // The status is reset first, so on failure the caller gets an empty status, not stale values.
    rStatus = CFileStatus();
    if (::GetFullPathNameA(lpszFileName, MAX_PATH, rStatus.m_szFullName, nullptr) == 0)
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    // Only the low six attribute bits fit the status byte; any others are dropped.
    rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0x3F);
    rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    rStatus.m_ctime = ToTime(data.ftCreationTime);
    rStatus.m_atime = ToTime(data.ftLastAccessTime);
    rStatus.m_mtime = ToTime(data.ftLastWriteTime);
    return TRUE;
}

BOOL CFile::SetStatus(LPCSTR lpszFileName, const CFileStatus& status)
{
    CFileStatus current;
    if (!GetStatus(lpszFileName, current))
        return FALSE;

    // A zero time means leave that time alone, and a time equal to the current one causes no
    // write.
    const bool changeTimes = (status.m_mtime != 0 && status.m_mtime != current.m_mtime) ||
                             (status.m_atime != 0 && status.m_atime != current.m_atime) ||
                             (status.m_ctime != 0 && status.m_ctime != current.m_ctime);
    if (changeTimes) {
        // A read-only file takes new times only after it lost that bit.
        if (current.m_attribute & readOnly)
            ::SetFileAttributesA(lpszFileName, (current.m_attribute & ~readOnly) ? current.m_attribute & ~readOnly
                                                                                 : FILE_ATTRIBUTE_NORMAL);
        // Backup semantics let directories be opened too; asking only for attribute writes is
        // enough for SetFileTime.
        HANDLE hFile = ::CreateFileA(lpszFileName, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return FALSE;
        const FILETIME ct = ToFileTime(status.m_ctime), at = ToFileTime(status.m_atime),
                       mt = ToFileTime(status.m_mtime);
        // Null pointers leave the matching file times unchanged.
        const BOOL ok = ::SetFileTime(hFile, status.m_ctime ? &ct : nullptr, status.m_atime ? &at : nullptr,
                                      status.m_mtime ? &mt : nullptr);
        ::CloseHandle(hFile);
        if (!ok)
            return FALSE;
        // The read-only bit was cleared above, so the attributes are written again below, which
        // restores it when the status asks for it.
        current.m_attribute &= static_cast<BYTE>(~readOnly);
    }
    if (status.m_attribute != current.m_attribute || changeTimes) {
        // A status of plain normal is written as FILE_ATTRIBUTE_NORMAL; any other value is written
        // as given.
        const DWORD attributes = status.m_attribute == normal ? FILE_ATTRIBUTE_NORMAL : status.m_attribute;
        return ::SetFileAttributesA(lpszFileName, attributes);
    }
    return TRUE;
}

BOOL CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    return ::MoveFileA(lpszOldName, lpszNewName);
}

BOOL CFile::Remove(LPCSTR lpszFileName)
{
    return ::DeleteFileA(lpszFileName);
}

CString FolderPart(const CString& strPath)
{
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(strPath, drive, dir, name, ext);
    // The drive and directory keep their trailing separator: "C:\data\x.csv" gives "C:\data\".
    return CString(drive) + dir;
}
