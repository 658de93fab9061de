#pragma once
// CFileStatus: what CFile::GetStatus reports of a file. Times are seconds
// since 1970 (UTC); the attribute bits are CFile::Attribute.
#include <ctime>

#include <windows.h>

struct CFileStatus {
    time_t m_ctime = 0;  // created
    time_t m_mtime = 0;  // last written
    time_t m_atime = 0;  // last read
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    char m_szFullName[MAX_PATH] = "";
};
