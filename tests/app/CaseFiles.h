#pragma once
// Case files for the tests, written and read with the storage library.
#include <string>
#include <vector>

#include "tests/support/StorageText.h"

// A case file whose CruiseTable has one row with these six cells
// (SaleName, Region, Forest, District, CalYear, Description).
void WriteCase(const std::string& path, const std::vector<std::string>& cells);
// A case file whose CruiseTable exists without a row.
void WriteCaseWithoutDescription(const std::string& path);
// The CruiseTable rows, six cells each.
std::vector<std::vector<std::string>> ReadCruiseTable(const std::string& path);
