#include <sstream>

#include "tests/reports/ViewerTest.h"

// The driver starts every sheet with a "%%Page:" line and paints each text
// background as "gsave / x y moveto / cx 0 rlineto / 0 cy rlineto".
std::vector<std::vector<CPrintedText>> PrintedSheets(const std::string& strPostScript)
{
    std::vector<std::vector<CPrintedText>> sheets;
    std::istringstream in(strPostScript);
    std::string line, previous;
    std::vector<std::string> window;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 7, "%%Page:") == 0)
            sheets.emplace_back();
        window.push_back(line);
        if (window.size() > 4)
            window.erase(window.begin());
        if (window.size() < 4 || window[0] != "gsave" || sheets.empty())
            continue;
        CPrintedText text = {};
        char tail[16] = {};
        if (std::sscanf(window[1].c_str(), "%d %d moveto%15s", &text.x, &text.y, tail) == 2 &&
            std::sscanf(window[2].c_str(), "%d 0 rlineto%15s", &text.cx, tail) == 1 &&
            std::sscanf(window[3].c_str(), "0 %d rlineto%15s", &text.cy, tail) == 1)
            sheets.back().push_back(text);
    }
    return sheets;
}
