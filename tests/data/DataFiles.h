#pragma once
// Case files and cruise objects for the data-management tests, written and
// read through the storage library, every cell given and read as text.
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

struct ViewData {
    std::string layout;  // "TreeTable[Tree:S,DRCOB:F]"
    Rows rows;
};

// A new file holding the views, in one commit; cells convert to the type of
// their column (S, I, L, F, D).
void WriteViews(const std::string& path, const std::vector<ViewData>& views);
// Every row of the named view, each cell as text (numbers as %g).
Rows ReadRows(const std::string& path, const char* view);
// The names of the view's columns, in order.
std::vector<std::string> ReadColumns(const std::string& path, const char* view);
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// A copy of one of the shared storage fixtures.
std::string CopyFixture(const char* name, const std::string& folder);

// A case file described as New Study leaves it, plus the given views.
void WriteCase(const std::string& path, const std::vector<ViewData>& views = {});
extern const char* const kGlobalConfigLayout;
extern const char* const kStumpTableLayout;
extern const char* const kTreeTableLayout;

// A cruise object of the current structure ("2010.03.18") holding the views.
void WriteCruiseObject(const std::string& path, const std::vector<ViewData>& views);
// The columns the import reads, in the types the cruise programs store.
extern const char* const kCruiseTreeLayout;
extern const char* const kCruiseCountLayout;
