// The structure check of a chosen cruise object: current files pass, older
// ones are backed up and upgraded through the updater, and every refusal
// gets its message.
#include "workspace/FileTools.h"

#include <cstdlib>

#include "platform/framework/File.h"
#include "updater/UpdaterFacade.h"
#include "mk4.h"

namespace {

// The Value of the General/StructureVersion row under the given column
// names; false when there is no such row.
bool FindVersion(c4_View& config, const char* block, const char* key, const char* value, CString& version)
{
    const c4_StringProp pBlock(block), pKey(key), pValue(value);
    const int row = config.Find(pBlock["General"] + pKey["StructureVersion"]);
    if (row < 0)
        return false;
    version = pValue(config[row]);
    return true;
}

// The folder the backup copies go to: the cruise object's own, in full.
CString FolderOf(const CString& path)
{
    CString folder = FolderPart(path);
    if (folder.IsEmpty())
        folder = ".";
    char full[MAX_PATH] = "";
    const DWORD length = ::GetFullPathNameA(folder, sizeof full, full, nullptr);
    if (length > 0 && length < sizeof full)
        folder = full;
    // C:\data rather than C:\data\, but C:\ stays.
    if (folder.GetLength() > 3 && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

const char kDictionaryProblem[] = "Unknown problem with the data dictionary.\nPlease contact the Ostrevane.";

}  // namespace

CString CFileTools::ReadStructureVersion(const CString& strPath)
{
    CString version;
    try {
        // Read only: the storage is released without a commit.
        c4_Storage storage(strPath, 1);
        c4_View config = storage.View("GlobalConfigurationTable");
        // Files of the oldest structure name the columns sBlock, sKey, sValue.
        if (!FindVersion(config, "Block", "Key", "Value", version))
            FindVersion(config, "sBlock", "sKey", "sValue", version);
    } catch (...) {
        version.Empty();  // the storage library failed in a way of its own
    }
    return version;
}

int CFileTools::UpdateStructure(CString strPath, CString strFileVersion)
{
    m_strStructureVersion = kStructureVersion;
    CUpdaterFacade updater;
    // The version was read already, so the updater need not open the file for it.
    const int check = updater.CheckVersion(m_strStructureVersion, strFileVersion, "");
    if (check == kVersionCurrent)
        return 0;
    if (check != kVersionOlder)
        return check;

    CWaitCursor wait;
    m_strBackupFolder = FolderOf(strPath);
    int result = updater.Update(strPath, "", m_strBackupPath);
    if (result == kUpdateDone)
        MessageBox(
            "The Cruise Object has been updated to the new structure.\n"
            "The original has been saved as " +
                m_strBackupPath + ".",
            "INFORMATION", MB_OK | MB_ICONINFORMATION);
    if (result == kUpdateAlreadyCurrent)
        result = 0;
    wait.Restore();
    return result;
}

void CFileTools::ShowUpdaterMessage(int nCode)
{
    CString message;
    switch (nCode) {
    case kUpdateNoPath:
    case kUpdateNoFile:
    case kVersionNoFile:
        message = "Dervell:  File could not be found.";
        break;
    case kUpdateInUse:
    case kVersionInUse:
        message = "Dervell:  File is in use by another application.";
        break;
    case kUpdateNoVersionRow:
    case kVersionNotFound:
        message = "Cruise object version number could not be found.";
        break;
    case kUpdateUnknownVersion:
        message = "Current cruise object version number is unknown.\nFile cannot be updated.";
        break;
    case kUpdateAlreadyCurrent:
        message = "Cruise object version is already current.\nCheck to see if you have the current verson of " +
                  m_strProgramTitle;
        break;
    case kUpdateStepFailed:
        message = CString(kDictionaryProblem) + "\n\nThe cruise object was not changed. A copy of it is saved as " +
                  m_strBackupPath + ".";
        break;
    case kUpdateNoBackup:
        message = "The backup copy of the cruise object could not be made in the folder " + m_strBackupFolder +
                  ".\nFile cannot be updated.";
        break;
    case kVersionTargetNewer:
        message = "Cruise Object Structure Newer Then Program.\nPlease download latest version of program.";
        break;
    case kVersionTargetOlder:
    case kVersionFileNewer:
        message = "New Cruise Object Structure.\n" + m_strProgramTitle +
                  " is out of date.\nPlease download latest version.";
        break;
    default:
        return;  // a code without a message leaves the refusal silent
    }
    MessageBox(message, "WARNING", MB_OK | MB_ICONEXCLAMATION);
}
