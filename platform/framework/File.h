#pragma once
// CFile: a Windows file handle with the open modes and share modes of the
// framework. Failures are returned, never thrown: Open fills in a
// CFileException with the cause.
#include "platform/framework/FileException.h"
#include "platform/framework/FileStatus.h"
#include "platform/framework/String.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();  // closes the file

    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }

    virtual UINT Read(void* lpBuf, UINT nCount);         // bytes read; 0 at the end or on error
    virtual BOOL Write(const void* lpBuf, UINT nCount);  // FALSE unless every byte was written
    virtual LONGLONG Seek(LONGLONG lOff, UINT nFrom);    // new position; -1 on error
    ULONGLONG GetLength() const;
    BOOL Flush();

    BOOL GetStatus(CFileStatus& rStatus) const;
    CString GetFileName() const;

    static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
    // Sets the attributes, and the times that are non-zero and differ.
    static BOOL SetStatus(LPCSTR lpszFileName, const CFileStatus& status);
    static BOOL Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
    static BOOL Remove(LPCSTR lpszFileName);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

private:
    CString m_strFileName;
};

// The folder part of a path with its trailing separator, drive included
// ("" for a bare name).
CString FolderPart(const CString& strPath);
