#include "updater/UpdaterFacade.h"

#include "updater/StructureUpdater.h"

int CUpdaterFacade::CheckVersion(CString targetVersion, CString fileVersion, CString path) {
    CStructureUpdater updater;
    return updater.CheckVersion(targetVersion, fileVersion, path);
}

int CUpdaterFacade::Update(CString path, CString stopVersion) {
    CStructureUpdater updater;
    return updater.Update(path, stopVersion);
}
