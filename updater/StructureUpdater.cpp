// CStructureUpdater: the version check and the upgrade driver.
#include "updater/StructureUpdater.h"

#include "updater/CruiseDatabase.h"
#include "updater/FileUtilities.h"
#include "updater/UpdaterCodes.h"
#include "updater/UpdaterFacade.h"

#include <windows.h>

#include <cstdlib>

CString g_strStructureVersion;

namespace {

struct LadderStep {
    const char* version;
    bool (CStructureUpdater::*run)();
    const char* newVersion;
};

const LadderStep kLadder[] = {
    {"01.15.2004", &CStructureUpdater::UpgradeStep1, "10.31.2004"},
    {"10.31.2004", &CStructureUpdater::UpgradeStep2, "04.01.2005"},
    {"04.01.2005", &CStructureUpdater::UpgradeStep3, "02.20.2007"},
    {"02.20.2007", &CStructureUpdater::UpgradeStep4, "2008.12.19"},
    {"2008.12.19", &CStructureUpdater::UpgradeStep5, kStructureVersion},
};

const LadderStep* FindStep(const CString& version)
{
    for (const LadderStep& step : kLadder)
        if (version == step.version)
            return &step;
    return nullptr;
}

int IntegerOf(const CString& text)
{
    return std::atoi(text);
}

}  // namespace

CStructureUpdater::CStructureUpdater()
    : m_pDatabase(nullptr), m_nConfigSlot(-1), m_nVersionSlot(-1), m_nDictionarySlot(-1)
{
    g_strStructureVersion = kStructureVersion;
}

CStructureUpdater::~CStructureUpdater()
{
    CloseDatabase();
}

int CStructureUpdater::CheckVersion(CString targetVersion, CString fileVersion, CString path)
{
    CString version = fileVersion;
    if (version.IsEmpty()) {
        if (!FileExists(path))
            return kVersionNoFile;
        m_pDatabase = new CCruiseDatabase;
        if (CCruiseDatabase::IsFileInUse(path) != 0) {
            delete m_pDatabase;
            m_pDatabase = nullptr;
            return kVersionInUse;
        }
        m_pDatabase->Open(path, 0);
        m_nConfigSlot = m_pDatabase->OpenAView("GlobalConfigurationTable", CCruiseDatabase::s_nOpenMode);
        if (m_nConfigSlot < 0) {
            Close();
            return kVersionNotFound;
        }
        // Files of the oldest structure name the columns sBlock, sKey, sValue.
        const bool newerNames = m_pDatabase->m_Views[m_nConfigSlot].FindPropIndexByName("Block") >= 0;
        m_nVersionSlot = m_pDatabase->SelectView(
            "GlobalConfigurationTable", newerNames ? "Value" : "sValue",
            newerNames ? "Block=General,Key=StructureVersion" : "sBlock=General,sKey=StructureVersion", "", "");
        if (m_nVersionSlot < 0 || m_pDatabase->m_Views[m_nVersionSlot].GetSize() != 1 ||
            m_pDatabase->m_Views[m_nVersionSlot].NumProperties() != 1) {
            Close();
            return kVersionNotFound;
        }
        m_pDatabase->GetString(m_nVersionSlot, 0, 0, &version);
        Close();
    }
    if (version.GetLength() < 10)
        return kVersionNotFound;

    const uint32_t file = VersionDateCode(version);
    const uint32_t target = VersionDateCode(targetVersion);
    const uint32_t system = VersionDateCode(g_strStructureVersion);
    if (file == 0 || target == 0 || system == 0)
        return kVersionNoDate;
    if (file == target)
        return kVersionCurrent;
    if (file > target)
        return kVersionFileNewer;
    if (target == system)
        return kVersionOlder;
    return target > system ? kVersionTargetNewer : kVersionTargetOlder;
}

uint32_t CStructureUpdater::VersionDateCode(CString version)
{
    if (version.IsEmpty())
        return 0;
    int year = 0;
    int month = 0;
    int day = 0;
    switch (version.Find('.')) {
    case 2:  // 01.15.2004
        month = IntegerOf(version.Left(2));
        day = IntegerOf(version.Mid(3, 2));
        year = IntegerOf(version.Right(4));
        break;
    case 4:  // 2008.12.19
        year = IntegerOf(version.Left(4));
        month = IntegerOf(version.Mid(5, 2));
        day = IntegerOf(version.Right(2));
        break;
    default:
        return 0;
    }
    const double code = (year - 2000) * 365.25 + (month - 1) * 30.4 + day + 0.5;
    // Dates before 2000 wrap to very large codes, as unsigned arithmetic does.
    return static_cast<uint32_t>(static_cast<int32_t>(code));
}

void CStructureUpdater::Close()
{
    CloseDatabase();
}

// Ends the database's use by a check or an upgrade; what was not committed is
// dropped.
void CStructureUpdater::CloseDatabase()
{
    if (m_pDatabase == nullptr)
        return;
    const int slots[] = {m_nVersionSlot, m_nConfigSlot, m_nDictionarySlot};
    for (int slot : slots)
        if (slot >= 0)
            m_pDatabase->CloseView(slot);
    m_nVersionSlot = m_nConfigSlot = m_nDictionarySlot = -1;
    m_pDatabase->Close(0);
    delete m_pDatabase;
    m_pDatabase = nullptr;
}

int CStructureUpdater::Update(CString path, CString stopVersion)
{
    m_strBackupPath.Empty();
    if (path.IsEmpty())
        return kUpdateNoPath;
    if (!FileExists(path))
        return kUpdateNoFile;
    if (CCruiseDatabase::IsFileInUse(path) != 0)
        return kUpdateInUse;
    m_pDatabase = new CCruiseDatabase;
    // The backup on disk holds the original, so the steps' commits need not
    // wait for the disk: one wait at the end, and a file that did not reach
    // the disk is a failed upgrade.
    m_pDatabase->CommitsWaitForDisk(false);
    m_pDatabase->Open(path, 0);
    // Taken before anything is changed: the copy holds the original. Without
    // it a step that drops a column would lose it for good. Its name has the
    // version the storage just read.
    CString backupName;
    if (BackupFile(path, VersionCode(*m_pDatabase->m_pStorage), backupName, "BAK") != 0) {
        CloseDatabase();
        return kUpdateNoBackup;
    }
    char fullPath[MAX_PATH];
    const DWORD length = ::GetFullPathNameA(backupName, sizeof fullPath, fullPath, nullptr);
    m_strBackupPath = length > 0 && length < sizeof fullPath ? CString(fullPath) : backupName;

    int result = RunLadder(stopVersion);
    if (result != kUpdateStepFailed && m_pDatabase->FlushToDisk() != kDatabaseOk)
        result = kUpdateStepFailed;
    CloseDatabase();
    // A failed step may leave earlier steps, and what its own helpers
    // committed, in the file: the original goes back in its place.
    if (result == kUpdateStepFailed && !RestoreBackup(m_strBackupPath, path))
        return kUpdateNotRestored;
    return result;
}

int CStructureUpdater::RunLadder(CString stopVersion)
{
    m_nConfigSlot = m_pDatabase->OpenAView("GlobalConfigurationTable", CCruiseDatabase::s_nOpenMode);
    if (m_nConfigSlot < 0)
        return kUpdateNoVersionRow;
    RenameOlderConfigColumns();

    m_nVersionSlot = m_pDatabase->SelectView("GlobalConfigurationTable", "Value", "Block=General,Key=StructureVersion",
                                             "", "");
    if (m_nVersionSlot < 0 || m_pDatabase->m_Views[m_nVersionSlot].GetSize() != 1 ||
        m_pDatabase->m_Views[m_nVersionSlot].NumProperties() != 1)
        return kUpdateNoVersionRow;
    CString version;
    m_pDatabase->GetString(m_nVersionSlot, 0, 0, &version);
    if (version == g_strStructureVersion)
        return kUpdateAlreadyCurrent;

    m_nDictionarySlot = m_pDatabase->OpenAView("DataDictionary", CCruiseDatabase::s_nOpenMode);
    for (;;) {
        m_pDatabase->GetString(m_nVersionSlot, 0, 0, &version);
        if (version == g_strStructureVersion)
            return kUpdateDone;
        if (!stopVersion.IsEmpty() && version == stopVersion)
            return kUpdateDone;
        const LadderStep* step = FindStep(version);
        if (step == nullptr)
            return kUpdateUnknownVersion;
        // Every step edits the data dictionary; without one none can run.
        if (m_nDictionarySlot < 0 || !(this->*step->run)())
            return kUpdateStepFailed;
        m_pDatabase->SetString(m_nVersionSlot, 0, 0, step->newVersion);
        WriteUpdateLog(m_pDatabase,
                       CString("Updated version from ") + step->version + " to " + step->newVersion + " by updater " +
                           g_strStructureVersion,
                       "I");
        // A step that could not be saved is a failed step: the file on disk
        // still names the version it started from.
        if (m_pDatabase->Commit() != kDatabaseOk)
            return kUpdateStepFailed;
    }
}

// Files of the oldest structure name the columns sBlock, sKey, sValue. The
// renames add Block, Key, Value beside them; a rename closes the table's slot.
void CStructureUpdater::RenameOlderConfigColumns()
{
    CString names;
    m_pDatabase->GetViewStructure(&names, m_nConfigSlot, 1);
    if (names.Find(",sKey,") < 0)
        return;
    m_pDatabase->RenameColumn("GlobalConfigurationTable", "sBlock", "Block");
    m_pDatabase->RenameColumn("GlobalConfigurationTable", "sKey", "Key");
    m_pDatabase->RenameColumn("GlobalConfigurationTable", "sValue", "Value");
    m_nConfigSlot = m_pDatabase->OpenAView("GlobalConfigurationTable", CCruiseDatabase::s_nOpenMode);
}
