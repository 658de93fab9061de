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
    // The steps run on a copy beside the file, which takes the file's place
    // in one move once every step has committed and the copy is on disk: an
    // upgrade stopped at any point leaves the file as it was.
    const CString copy = UpgradeCopyName(path);
    if (!MakeUpgradeCopy(path, copy)) {
        RemoveFile(copy);
        return kUpdateNoBackup;
    }
    m_pDatabase = new CCruiseDatabase;
    // The file itself holds the original, so the steps' commits need not
    // wait for the disk: one wait at the end, for the copy and every commit.
    // No other program knows of the copy, so they need not check for
    // another program's commits either.
    m_pDatabase->CommitsWaitForDisk(false);
    m_pDatabase->FileIsUnshared();
    m_pDatabase->Open(copy, 0);
    // The backup's name has the version the storage just read.
    const CString code = VersionCode(*m_pDatabase->m_pStorage);

    bool stepped = false;
    int result = RunLadder(stopVersion, stepped);
    // Without a step the file stays as it was, also when older configuration
    // columns were renamed on the copy. A read-only file is not replaced.
    bool replace = result == kUpdateDone && stepped;
    if (replace && (IsReadOnly(path) || m_pDatabase->FlushToDisk() != kDatabaseOk)) {
        result = kUpdateStepFailed;
        replace = false;
    }
    // The storage's file is closed before the copy moves.
    CloseDatabase();
    CString backupName = FreeBackupName(path, code, "BAK");
    bool backedUp = false;
    if (replace) {
        // The original keeps the backup's name as the copy takes its own.
        backedUp = LinkBackup(path, backupName);
        if (backedUp && !PutCopyInPlace(copy, path)) {
            // The file stays in use: its backup must be a file of its own.
            ::DeleteFileA(backupName);
            backedUp = BackupFile(path, code, backupName, "BAK") == 0;
            result = kUpdateStepFailed;
        }
    } else {
        backedUp = BackupFile(path, code, backupName, "BAK") == 0;
    }
    RemoveFile(copy);
    if (!backedUp)
        return kUpdateNoBackup;
    char fullPath[MAX_PATH];
    const DWORD length = ::GetFullPathNameA(backupName, sizeof fullPath, fullPath, nullptr);
    m_strBackupPath = length > 0 && length < sizeof fullPath ? CString(fullPath) : backupName;
    return result;
}

int CStructureUpdater::RunLadder(CString stopVersion, bool& stepped)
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
        if (m_pDatabase->Commit() != kDatabaseOk)
            return kUpdateStepFailed;
        stepped = true;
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
