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
// file's own folder, under a temporary name that it gets only once the copy
// is whole and on disk; backupName receives the path used. 0, also when
// there is no file to copy; -1 when the copy could not be made.
int BackupFile(CString path, CString& backupName, CString backupExt);
// The same, with the version code known (VersionCode).
int BackupFile(CString path, const CString& code, CString& backupName, CString backupExt);
// The name BackupFile would copy to.
CString FreeBackupName(CString path, const CString& code, CString backupExt);
// Gives the file at path the backup's name as a second name, made in one
// step, or copies it as BackupFile does where the file system has no such
// names. Only for a file that is about to be replaced (PutCopyInPlace):
// until then the two names are one file.
bool LinkBackup(CString path, CString backupName);
bool IsReadOnly(CString path);

// The upgrade works on a copy beside the file and moves it over the file in
// one step. The copy's name; a copy that a stopped upgrade left there is
// replaced by the next.
CString UpgradeCopyName(CString path);
// A writable copy of the file at path; false when it could not be made.
bool MakeUpgradeCopy(CString path, CString copy);
// Moves the copy, which must be on disk and closed, over the file at path in
// one step; false, with both as they were, when that could not be done.
bool PutCopyInPlace(CString copy, CString path);
// Deletes the file, also a read-only one; nothing when there is none.
void RemoveFile(CString path);
