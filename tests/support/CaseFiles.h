#pragma once
// Case files and cruise objects for the tests, written with the
// storage-as-text writer (tests/support/StorageText.h). Portable.
#include <string>
#include <vector>

#include "tests/support/StorageText.h"

// The CruiseTable row of most test cases: SaleName, Region, Forest,
// District, CalYear, Description.
extern const std::vector<std::string> kTestSale;

// A case file as New Study leaves it, plus the given views: a CruiseTable
// whose one row holds these cells (missing ones stay empty; none: the table
// has no row).
void WriteCase(const std::string& path, const std::vector<std::string>& description = kTestSale,
               const std::vector<ViewData>& views = {});

// A cruise object of the current structure ("2010.03.18") holding the views.
void WriteCruiseObject(const std::string& path, const std::vector<ViewData>& views);
// The columns the import reads, in the types the cruise programs store.
extern const char* const kCruiseTreeLayout;
extern const char* const kCruiseCountLayout;
