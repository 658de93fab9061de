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
    kUpdateStepFailed = 7,      // a step failed, or could not be saved
    kVersionCurrent = 8,        // the file's version is the target
    kVersionOlder = 9,          // older than the target, which is the program's version: upgrade
    kVersionTargetNewer = 10,   // older than a target newer than the program's version
    kVersionTargetOlder = 11,   // older than a target older than the program's version
    kVersionFileNewer = 12,     // newer than the target
    kVersionNotFound = 13,      // shorter than 10 characters, or no version row
    kVersionInUse = 14,         // another program holds the file
    kVersionNoFile = 15,        // no file at the path
    kVersionNoDate = 16,        // a version that gives no date code
    kUpdateNoBackup = 17,       // the backup copy could not be made; the file is untouched
};

// CCruiseDatabase: 0 or a slot number on success, negative on failure.
enum CruiseDatabaseCode {
    kDatabaseOk = 0,
    kDatabaseFailed = -1,        // the operation could not be done (view, row, column or file)
    kDatabaseClosed = -2,        // the object is closed
    kDatabaseDerivedSlot = -3,   // RenameColumn: the table's slot is a derived one
    kDatabaseNoTable = -4,       // RenameColumn: the table cannot be opened
    kDatabaseInUse = -5,         // OpenPath: another program holds the file
    kDatabaseColumnExists = -5,  // RenameColumn: the new column exists already
};

// CCruiseDatabase::CloseView when nothing was closed.
enum CloseViewCode {
    kCloseViewNotOpen = 1,     // the slot holds no view
    kCloseViewOutOfRange = 2,  // no such slot
};
