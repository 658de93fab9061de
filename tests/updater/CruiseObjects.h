#pragma once
// Cruise objects of the oldest structure for the tests: a version row, a
// DataDictionary with the rows that every upgrade step reads or edits, and
// the tables the steps rebuild, with data.
#include "tests/updater/Dictionary.h"

#include <string>
#include <vector>

// A dictionary row as its line (see Dictionary.h); orders as "1,0,...".
std::string Entry(const std::string& table, const std::string& type, const std::string& description,
                  const std::string& column, const std::string& used, int length, const std::string& orders,
                  const std::string& defaultValue = "");
// A row as the updater adds it: Validate, Callbacks, DefaultValue and
// CompoundSelection empty, all orders 0.
std::string Added(const std::string& table, const std::string& type, const std::string& description,
                  const std::string& column, const std::string& used, int length, const std::string& min,
                  const std::string& max, const std::string& fieldEdit);

ViewData ConfigTable(const std::string& version);
std::vector<std::string> OldDictionary();
// The stored tables besides the configuration and the dictionary.
std::vector<ViewData> OldTables();
// All of it, at the given version.
void WriteOldCruiseObject(const std::string& path, const std::string& version);
// A small cruise object: the version row, the dictionary lines and the tables.
void WriteCruiseObject(const std::string& path, const std::string& version, const std::vector<std::string>& dictionary,
                       const std::vector<ViewData>& tables = {});

// Edits of dictionary lines, for the expected dictionaries.
enum DictionaryField { kFieldType = 1, kDescription = 2, kColumnName = 3, kIsUsed = 4, kDefaultValue = 10 };
void SetField(std::vector<std::string>& lines, const std::string& table, const std::string& column,
              DictionaryField field, const std::string& value);
// n from 1 to 12.
void SetOrder(std::vector<std::string>& lines, const std::string& table, const std::string& column, int n, int value);
// Before the first row of the table; the line must find such a row.
void InsertBefore(std::vector<std::string>& lines, const std::string& table, const std::string& line);
