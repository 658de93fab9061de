// The structure check of a chosen cruise object: current files pass, older
// ones are backed up and upgraded through the updater, and every refusal
// gets its message.
#include "app/FileTools.h"

#include "updater/UpdaterFacade.h"
#include "mk4.h"

namespace {

// The cruise-object structure this program reads.
const char kStructureVersion[] = "2010.03.18";

// Result codes of the updater that this check acts on.
enum {
    kUpgraded = 0,
    kAlreadyCurrent = 6,
    kVersionCurrent = 8,
    kVersionOlder = 9,
};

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
    int result = updater.Update(strPath, "");
    if (result == kUpgraded)
        MessageBox("The Cruise Object has been updated to the new structure.\n"
                   "The original has been saved with the extension .BAK1.",
                   "INFORMATION", MB_OK | MB_ICONINFORMATION);
    if (result == kAlreadyCurrent)
        result = 0;
    wait.Restore();
    return result;
}

void CFileTools::ShowUpdaterMessage(int nCode)
{
    CString message;
    switch (nCode) {
    case 1:
    case 2:
    case 15:
        message = "Dervell:  File could not be found.";
        break;
    case 3:
    case 14:
        message = "Dervell:  File is in use by another application.";
        break;
    case 4:
    case 13:
        message = "Cruise object version number could not be found.";
        break;
    case 5:
        message = "Current cruise object version number is unknown.\nFile cannot be updated.";
        break;
    case 6:
        message = "Cruise object version is already current.\nCheck to see if you have the current verson of " +
                  m_strProgramTitle;
        break;
    case 7:
        message = "Unknown problem with the data dictionary.\nPlease contact the Ostrevane.";
        break;
    case 10:
        message = "Cruise Object Structure Newer Then Program.\nPlease download latest version of program.";
        break;
    case 11:
    case 12:
        message = "New Cruise Object Structure.\n" + m_strProgramTitle +
                  " is out of date.\nPlease download latest version.";
        break;
    default:
        return;  // a code without a message leaves the refusal silent
    }
    MessageBox(message, "WARNING", MB_OK | MB_ICONEXCLAMATION);
}
