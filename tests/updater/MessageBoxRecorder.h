#pragma once
// Answers every message box of the test thread with its first button and
// keeps what it showed, so that no test can hang on a box.
#include <string>
#include <vector>

struct ShownMessageBox {
    std::string caption;
    std::string text;
    bool hasIcon;
};

namespace MessageBoxRecorder {
// Starts the thread timer that watches for boxes; once per process.
void Start();
// The boxes shown since the last call, and forgets them.
std::vector<ShownMessageBox> Take();
}  // namespace MessageBoxRecorder
