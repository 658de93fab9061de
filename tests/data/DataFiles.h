#pragma once
// Case files and cruise objects for the data-management tests, built with
// the shared storage-as-text writer (tests/support/StorageText.h).
#include <string>
#include <vector>

#include "tests/support/CaseFiles.h"
#include "tests/support/StorageText.h"
#include "tests/support/TempFolder.h"

extern const char* const kGlobalConfigLayout;
extern const char* const kStumpTableLayout;
extern const char* const kTreeTableLayout;

// A cruise object of the current structure ("2010.03.18") holding the views.
void WriteCruiseObject(const std::string& path, const std::vector<ViewData>& views);
// The columns the import reads, in the types the cruise programs store.
extern const char* const kCruiseTreeLayout;
extern const char* const kCruiseCountLayout;
