#pragma once
// One DataDictionary row that an upgrade step adds. The steps leave Validate,
// Callbacks, DefaultValue and CompoundSelection empty and every order at 0.
struct DictionaryRow {
    const char* tableName;
    const char* fieldType;
    const char* description;
    const char* columnName;
    const char* isUsed;
    int length;
    const char* min;
    const char* max;
    const char* fieldEdit;
};
