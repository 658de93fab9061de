#pragma once
// The updater's result codes, and the codes of its data-access class
// CCruiseDatabase. The values are fixed: callers and stored logs know them.

// CUpdaterFacade::Update (0 to 7, 17) and CUpdaterFacade::CheckVersion (8 to 16).
enum UpdaterResult {
    kUpdateDone = 0,            // the file reached the program's version or the stop version
    kUpdateNoPath = 1,          // the path is empty
    kUpdateNoFile = 2,          // no file at the path
    kUpdateInUse = 3,           // another program holds the file
    kUpdateNoVersionRow = 4,    // no GlobalConfigurationTable, or not one version row with one value
    kUpdateUnknownVersion = 5,  // the version is not on the upgrade ladder
    kUpdateAlreadyCurrent = 6,  // the file has the program's version; no step ran
    kUpdateStepFailed = 7,      // a step failed, or could not be saved; the file is as it was
    kVersionCurrent = 8,        // the file's version is the target
    kVersionOlder = 9,          // older than the target, which is the program's version: upgrade
    kVersionTargetNewer = 10,   // older than a target newer than the program's version
    kVersionTargetOlder = 11,   // older than a target older than the program's version
    kVersionFileNewer = 12,     // newer than the target
    kVersionNotFound = 13,      // shorter than 10 characters, or no version row
    kVersionInUse = 14,         // another program holds the file
    kVersionNoFile = 15,        // no file at the path
    kVersionNoDate = 16,        // a version that gives no date code
    kUpdateNoBackup = 17,       // the backup or the working copy could not be made; the file is untouched
    kUpdateNotRestored = 18,    // no longer given: a failed upgrade leaves the file as it was
};

// CCruiseDatabase: 0 or a slot number on success, negative on failure.
enum CruiseDatabaseCode {
    kDatabaseOk = 0,
    kDatabaseFailed = -1,  // no such view, no free slot, or the file could not be written
    kDatabaseClosed = -2,  // the object is closed
    kDatabaseInUse = -5,   // OpenPath: another program holds the file
};

// CCruiseDatabase::RenameColumn, and what each leaves behind.
enum RenameColumnCode {
    kRenameSameName = -1,             // the names differ only in case; nothing changed
    kRenameNoDictionary = -2,         // DataDictionary cannot be opened; nothing changed
    kRenameDerivedSlot = -3,          // the table's slot is a derived one; nothing changed
    kRenameNoTable = -4,              // the table cannot be opened; nothing changed
    kRenameColumnExists = -5,         // the new column exists already; nothing changed
    kRenameNoOldColumn = -6,          // the old column does not exist; nothing changed
    kRenameAddedColumnLost = -7,      // the added column cannot be found; it stays, not committed
    kRenameQueryFailed = -8,          // the dictionary query failed; the new column stays, not committed
    kRenameNotOneDictionaryRow = -9,  // the dictionary has not exactly one row for the column; as -8
};

// CCruiseDatabase cell access (GetValue to StoreValue).
enum CellCode {
    kCellOk = 0,
    kCellFailed = 1,         // no such cell type, or no stored row behind a derived one
    kCellBadSourceType = 2,  // StoreValue: the value's own type is not known
};

// CCruiseDatabase::CloseView when nothing was closed.
enum CloseViewCode {
    kCloseViewNotOpen = 1,     // the slot holds no view
    kCloseViewOutOfRange = 2,  // no such slot
};
