#pragma once
// Case files for the report tests: stump, tree, model and configuration
// rows given as text, model rows formatted as the regression page stores
// them.
#include <string>
#include <vector>

#include "tests/support/CaseFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiDriver.h"
#include "mk4.h"
#include "reports/ReportDlg.h"

struct Model {
    const char* depend;
    const char* species;
    const char* prod;
    const char* model;
    double b0, b1, b2;
    double minx, maxx;
    double minsaw = 7.0;
    double nonsaw = 3.0;
};

// A RegrTable row as a newly stored model: "%-5.6f" coefficients, "%5.1f"
// range and thresholds, sample, R-squared and MSE.
std::vector<std::string> RegrRow(const Model& m);

struct ReportCase {
    Rows stumps;  // Plot, StumpNum, Species, StumpDiam, Count
    std::vector<Model> models;
    Rows config;                  // Block, Key, Value beyond the Regr/Modified row
    Rows trees;                   // TreeTable rows
    const char* modified = "1";   // Regr/Modified, or nullptr for no row
    std::vector<ViewData> extra;  // further views (e.g. a previous StumpPredict)
};

void WriteReportCase(const std::string& path, const ReportCase& c);

// The Report dialog on the case file at the path, as the main dialog opens
// it, run under the driver's script; a failed script fails the test.
void RunReportDialog(const std::string& path, CUiDriver& driver);

// The case written at the path and predicted, with the Report dialog set up
// as the report assembly sets it up before it calls the page writers.
class CPredictedCase {
public:
    CPredictedCase(const std::string& path, const ReportCase& c);
    c4_Storage storage;
    CReportDlg dlg;
    int nPredicted;  // what PredictStumps returned
};
