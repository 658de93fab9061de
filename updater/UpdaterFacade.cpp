/*
 * Forwards version checks and upgrades to a fresh CStructureUpdater on each call, so no open
 * database or earlier backup path carries over between calls.
 */
#include "updater/UpdaterFacade.h"

#include "updater/StructureUpdater.h"

int CUpdaterFacade::CheckVersion(CString targetVersion, CString fileVersion, CString path)
{
    CStructureUpdater updater;
    return updater.CheckVersion(targetVersion, fileVersion, path);
}

int CUpdaterFacade::Update(CString path, CString stopVersion)
{
    CString backupPath;
    return Update(path, stopVersion, backupPath);
}

int CUpdaterFacade::Update(CString path, CString stopVersion, CString& backupPath)
{
    CStructureUpdater updater;
    const int result = updater.Update(path, stopVersion);
    backupPath = updater.BackupPath();
    return result;
}
