#pragma once
// Case files for the report tests: stump, tree, model and configuration
// rows given as text, model rows formatted as the regression page stores
// them.
#include <string>
#include <vector>

#include "tests/support/CaseFiles.h"
#include "tests/support/TempFolder.h"
#include "mk4.h"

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

// Another program's commit to the case at the path: opened anew, its first
// GlobalConfig value changed, committed. A storage that had the case open
// before can then commit nothing more.
void CommitFromAnotherProgram(const std::string& path);
