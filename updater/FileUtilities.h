#pragma once
// File helpers of the updater: parts of a Windows path, existence test, and
// the backup copy taken before a cruise object is upgraded.
#include "platform/framework/String.h"

class c4_Storage;

// The file's name without folder and extension: sale12 for C:\cruise\sale12.crz.
CString FileNamePart(CString path);
// The extension with its leading ".": .crz; empty when the name has none.
CString FileExtPart(CString path);
// True when a directory search finds the path; a folder counts too.
bool FileExists(CString path);
// YYYYMMDD of the cruise object's structure version, or "Unknown"; the
// second reads it from a storage already open on the file.
CString VersionCode(CString path);
CString VersionCode(c4_Storage& storage);
// Copies the file to name_vYYYYMMDD.ext.BAK (then .BAK1, .BAK2, ...) in the
// file's own folder and waits until the copy is on disk; backupName receives
// the path used. 0, also when there is no file to copy; -1 when the copy
// could not be made.
int BackupFile(CString path, CString& backupName, CString backupExt);
// The same, with the version code known (VersionCode).
int BackupFile(CString path, const CString& code, CString& backupName, CString backupExt);
// Puts the backup's content in place of the file at path; false, with the
// file as it was, when that could not be done.
bool RestoreBackup(CString backupPath, CString path);
