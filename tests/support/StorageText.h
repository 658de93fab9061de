#pragma once
// Storage files in the tests, written and read with every cell as text.
// Portable: the native and the Windows tests share it.
#include <string>
#include <vector>

using Rows = std::vector<std::vector<std::string>>;

// One view: its layout, as "TreeTable[TreeNum:I,Species:S]", and its rows.
struct ViewData {
    std::string layout;
    Rows rows;
};

// How numbers read as text: Rounded as printf's %g (what a user sees),
// Exact with enough digits to tell F (%.9g) and D (%.15g) values apart.
// I and L read as decimal integers either way.
enum class Numbers { Rounded, Exact };

// Writes the views into a new file (replacing one that is there) in one
// commit; cells convert from text to their column's type (S, I, L, F, D).
void WriteViews(const std::string& path, const std::vector<ViewData>& views);
// The view's layout and rows; an empty layout and no rows when the file lacks it.
ViewData ReadView(const std::string& path, const std::string& name, Numbers numbers);
Rows ReadRows(const std::string& path, const std::string& name, Numbers numbers = Numbers::Rounded);
// The names of the view's columns, in order.
std::vector<std::string> ReadColumns(const std::string& path, const std::string& name);
// The structure description of the whole file.
std::string ReadStructure(const std::string& path);

// The whole file as bytes ("" when it cannot be read), and the reverse.
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
