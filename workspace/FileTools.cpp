/*
 * Lets the user pick a cruise, setup or Korvane file and decides whether it may be opened.
 * ValidateFile rejects network and CD-ROM drives, then needs an exclusive open (clearing a
 * read-only flag), then a storage with a non-empty description; every kind but zarnet and kpo is
 * then brought to the program's structure through UpdateStructure. Each problem is reported in a
 * message box where it is found, so ValidateFile returns only 0 for a usable file, 1 for an
 * invalid one and -1 for one already reported.
 */
#include "workspace/FileTools.h"

#include "mk4.h"

namespace {

struct FileKind {
    const char* filter;
    const char* label;
};

// Any kind other than stp, zarnet or kpo, including an empty one, gets the crz filter.
FileKind KindOf(const CString& strKind)
{
    if (strKind == "stp")
        return {"Cruise Files (*.stp)|*.stp||", "Setup File"};
    if (strKind == "zarnet")
        return {"Korvane Files (*.zarnet)|*.zarnet||", "Korvane File"};
    if (strKind == "kpo")
        return {"Old Korvane Files (*.kpo)|*.kpo||", "Korvane File"};
    return {"Cruise Files (*.crz)|*.crz||", "Cruise Object"};
}

// The storage library may fail in ways of its own; whatever it raises
// makes the file not valid.
bool HasStorageDescription(const CString& strPath)
{
    try {
        c4_Storage storage(strPath, 1);
        const char* description = storage.Description();
        // A file that opens but gives a null or empty description is not a valid storage.
        return description != nullptr && *description != '\0';
    } catch (...) {
        return false;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CFileTools, CWnd)
END_MESSAGE_MAP()

int CFileTools::SelectFile(BOOL bOpenFileDialog, CString& strPath, CString strKind)
{
    const FileKind kind = KindOf(strKind);
    CFileDialog dlg(bOpenFileDialog, strKind, nullptr,
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_SHAREAWARE | OFN_NOREADONLYRETURN,
                    kind.filter, nullptr);
    // A cancelled dialog empties strPath and returns 1, the same as a rejected file.
    if (dlg.DoModal() != IDOK) {
        strPath.Empty();
        return 1;
    }
    const CString strFullPath = dlg.GetPathName();
    const int result = ValidateFile(strFullPath, strKind);
    if (result == 1) {
        MessageBox("The File:\n\n'" + strFullPath + "'\n\n Is Not a Valid " + kind.label, "ERROR", MB_OK | MB_ICONSTOP);
        strPath.Empty();
        return 1;
    }
    // -1 needs no message here: ValidateFile or its checks have shown one already.
    if (result == -1) {
        strPath.Empty();
        return 1;
    }
    strPath = strFullPath;
    return 0;
}

int CFileTools::ValidateFile(CString strPath, CString strKind)
{
    switch (::GetDriveTypeA(strPath.Left(3))) {
    case DRIVE_REMOTE:
        MessageBox(
            "Network Drive Found!\nCannot update Cruise Objects across a network connection.\n"
            "Please copy file to hard-drive first.",
            "ERROR", MB_OK | MB_ICONSTOP);
        return -1;
    case DRIVE_CDROM:
        MessageBox("File on CD-ROM\nCannot save data to CD-ROM.\nPlease copy file to hard-drive.\n", "ERROR",
                   MB_OK | MB_ICONSTOP);
        return -1;
    default:
        break;
    }
    if (!CheckFileOpen(strPath))
        return -1;
    if (!HasStorageDescription(strPath))
        return 1;
    if (strKind == "zarnet" || strKind == "kpo")
        return 0;
    // Every cruise object is brought to the structure the program reads.
    const int code = UpdateStructure(strPath, ReadStructureVersion(strPath));
    // Only a positive updater code is shown and rejects the file; 0 or a negative code lets it
    // through.
    if (code > 0) {
        ShowUpdaterMessage(code);
        return -1;
    }
    return 0;
}

int CFileTools::OpenExclusiveCause(const CString& strPath)
{
    CFile file;
    CFileException error;
    if (file.Open(strPath, CFile::modeRead | CFile::shareExclusive, &error))
        return CFileException::none;
    // A failure that reports no cause becomes generic, so callers never take it for a successful
    // open.
    return error.m_cause != CFileException::none ? error.m_cause : CFileException::generic;
}

void CFileTools::ShowFileError(const CString& strText)
{
    MessageBox(strText, "File Error", MB_OK | MB_ICONSTOP);
}

bool CFileTools::CheckFileOpen(CString strPath)
{
    switch (OpenExclusiveCause(strPath)) {
    case CFileException::none: {
        // The storage must be able to write the file.
        CFileStatus status;
        if (CFile::GetStatus(strPath, status) && (status.m_attribute & CFile::readOnly)) {
            status.m_attribute = CFile::normal;
            CFile::SetStatus(strPath, status);
        }
        return true;
    }
    case CFileException::fileNotFound:
        ShowFileError("The File " + strPath + " was not found.");
        return false;
    case CFileException::sharingViolation:
        ShowFileError("The File " + strPath + " is in use by another application.\nFile Not Openned.");
        return false;
    case CFileException::badPath:
        ShowFileError("Bad Path.\nThe File " + strPath + " was not found.");
        return false;
    default:
        ShowFileError("The File " + strPath + " could not be openned.");
        return false;
    }
}

bool CFileTools::CanCreate(CString strPath)
{
    switch (OpenExclusiveCause(strPath)) {
    // A missing file is no obstacle here: it falls to the default case and may be created.
    case CFileException::sharingViolation:
        ShowFileError("The File " + strPath + " is in use by another application.\nFile Not Openned.");
        return false;
    case CFileException::badPath:
        ShowFileError("Bad Path.\nThe File " + strPath + " cannot be saved.");
        return false;
    default:
        // Opened (an existing file may be replaced), or not there yet.
        return true;
    }
}
