#pragma once
// A case file in a temporary folder, filled with rows given as text, and a
// Report dialog on it set up as the report assembly sets it up before it
// calls the page writers.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "reports/ReportDlg.h"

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

    // Commits, opens the file again as the main dialog does and gives a
    // Report dialog with the storage and StumpPredict set.
    CReportDlg& Dialog();

private:
    CTempFolder m_folder;
    std::string m_path;
    std::unique_ptr<c4_Storage> m_pStorage;
    std::unique_ptr<CReportDlg> m_pDialog;
};
