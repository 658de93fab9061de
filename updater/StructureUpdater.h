#pragma once
// Checks a cruise object's structure version and upgrades it step by step
// along the version ladder, logging every step into the file's MessageLog.
#include "platform/framework/String.h"

#include <cstdint>

class CCruiseDatabase;
struct DictionaryRow;

// The structure version this program knows; set by every CStructureUpdater.
extern CString g_strStructureVersion;

class CStructureUpdater {
public:
    CStructureUpdater();
    virtual ~CStructureUpdater();

    // Version check: 8 current, 9 to 12 older or newer, 13 to 16 not
    // checkable (UpdaterCodes.h).
    int CheckVersion(CString targetVersion, CString fileVersion, CString path);
    // Larger is later; 0 for a text that is not a version.
    uint32_t VersionDateCode(CString version);
    void Close();

    // Upgrade driver: 0 done, 1 to 7 and 17 per cause (UpdaterCodes.h).
    int Update(CString path, CString stopVersion);
    // Full path of the backup the last Update wrote; empty when it wrote none.
    const CString& BackupPath() const { return m_strBackupPath; }

    // Data dictionary edits and the update log.
    bool IsColumnUsed(CString table, CString column);
    void SetColumnUsed(CString table, CString column, CString value);
    bool HasDictionaryEntry(CString table, CString column);
    bool AddDictionaryEntry(CString tableName, CString fieldType, CString description, CString columnName,
                            CString isUsed, int length, CString min, CString max, CString validate, CString callbacks,
                            CString defaultValue, CString fieldEdit, CString compoundSelection);
    bool RenameDictionaryEntry(CString table, CString column, CString newColumn);
    void WriteUpdateLog(CCruiseDatabase* database, CString message, CString level);

    // The steps of the ladder, from 01.15.2004 up to 2010.03.18.
    bool UpgradeStep1();
    bool UpgradeStep2();
    bool UpgradeStep3();
    bool UpgradeStep4();
    bool UpgradeStep5();

private:
    int RunLadder(CString stopVersion, bool& stepped);
    void RenameOlderConfigColumns();
    void CloseDatabase();
    bool AddRow(const DictionaryRow& row);
    bool AddMissingRow(const DictionaryRow& row);
    bool RenameColumnOrEntry(CString table, CString oldName, CString newName);
    void ClearOrderColumns(CString criteria);
    void SetCellIfSingleRow(CString criteria, CString column, CString value);
    bool EditFirstRow(CString criteria, CString column, CString value, bool onlyWhenZero);

    CCruiseDatabase* m_pDatabase;
    int m_nConfigSlot;
    int m_nVersionSlot;
    int m_nDictionarySlot;
    CString m_strBackupPath;

    CStructureUpdater(const CStructureUpdater&) = delete;
    CStructureUpdater& operator=(const CStructureUpdater&) = delete;
};
