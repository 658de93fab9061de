#pragma once
// CFileTools: asks the user for a case file or cruise object and decides
// whether it may be used. It never has a window of its own, so its message
// boxes have no owner and, without a title, show the application's.
#include "platform/framework/Framework.h"

class CFileTools : public CWnd {
public:
    CFileTools() = default;
    ~CFileTools() override = default;

    CString m_strProgramTitle;      // set by the caller; used in the updater's messages
    CString m_strStructureVersion;  // the cruise-object structure the program knows

    // 0: a file was chosen and accepted, its full name is in strPath;
    // 1: cancelled or refused, strPath is empty.
    int SelectFile(BOOL bOpenFileDialog, CString& strPath, CString strKind);
    // 0 accepted; 1 not a valid file of the kind; -1 refused, the user was told why.
    int ValidateFile(CString strPath, CString strKind);
    // The file exists and no other program holds it open.
    bool CheckFileOpen(CString strPath);
    // A case file may be written at the path.
    bool CanCreate(CString strPath);
    // The structure check of a cruise object: 0 when it may be read (an
    // older one was upgraded), otherwise the updater's code.
    int UpdateStructure(CString strPath, CString strFileVersion);
    void ShowUpdaterMessage(int nCode);

private:
    // Where the last upgrade put, or tried to put, its backup copy.
    CString m_strBackupPath;
    CString m_strBackupFolder;

    // The structure version stored in a cruise object; "" when none.
    static CString ReadStructureVersion(const CString& strPath);
    static int OpenExclusiveCause(const CString& strPath);
    void ShowFileError(const CString& strText);

    DECLARE_MESSAGE_MAP()
};
