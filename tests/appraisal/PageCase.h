#pragma once
// A case file in a temporary folder, filled with rows given as text, and a
// report engine on it set up as the report assembly sets it up before it
// calls the page writers.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ReportCases.h"
#include "tests/support/TempFolder.h"
#include "appraisal/ReportEngine.h"

// The StumpPredict description of a prediction run with these model columns
// ("Dbhob,Totht"): the fixed head, the columns, MinDbh.
std::string PredictView(const std::string& columns);

class CPageCase {
public:
    CPageCase();
    ~CPageCase();

    // GetAs(description), then one row per entry; the cells of an entry are
    // separated by '|' and given in property order (missing ones stay empty).
    void Table(const std::string& description, const std::vector<std::string>& rows);

    // Commits, opens the file again as the main dialog does and gives an
    // engine with the storage and StumpPredict set.
    CReportEngine& Engine();

private:
    CTempFolder m_folder;
    std::string m_path;
    std::unique_ptr<c4_Storage> m_pStorage;
    std::unique_ptr<CReportEngine> m_pEngine;
};

// The case written at the path and predicted, with the engine set up as the
// report assembly sets it up before it calls the page writers.
class CPredictedCase {
public:
    CPredictedCase(const std::string& path, const ReportCase& c);
    c4_Storage storage;
    CReportEngine engine;
    CReportEngine::Outcome predicted;  // what PredictStumps returned
};
