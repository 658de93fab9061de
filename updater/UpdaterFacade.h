#pragma once
// The one entry into the cruise object updater. Every call runs on an updater
// of its own, so nothing is kept between calls.
#include "updater/UpdaterCodes.h"
#include "platform/framework/String.h"

// The cruise-object structure version this program reads and upgrades to.
inline constexpr char kStructureVersion[] = "2010.03.18";

class CUpdaterFacade {
public:
    virtual ~CUpdaterFacade() = default;

    // 8 when the file's version is the target, 9 to 16 per finding
    // (UpdaterCodes.h).
    int CheckVersion(CString targetVersion, CString fileVersion, CString path);
    // 0 when the file reached the program's version (or stopVersion), 1 to 7
    // and 17 per cause; any other result leaves the file as it was.
    int Update(CString path, CString stopVersion);
    // The same; backupPath receives the full path of the backup copy that
    // was written, empty when none was.
    int Update(CString path, CString stopVersion, CString& backupPath);
};
