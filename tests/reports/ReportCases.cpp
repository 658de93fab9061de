/*
 * Writes report case files for the tests and opens Report dialogs on them. Each model becomes a
 * Regr row with fixed fit statistics and formatted coefficients. The config, stump, tree and Regr
 * views are written, with any extra views after them. CPredictedCase writes a case, opens its
 * storage and runs the dialog's PredictStumps on it. RunReportDialog runs a modal Report dialog on
 * a case under a UI driver and reports the driver's failures.
 */
#include "tests/reports/ReportCases.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "casefile/CaseViews.h"

namespace {

std::string Format(const char* format, double value)
{
    char text[128];
    // Output longer than 127 characters is cut off by snprintf.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::vector<std::string> RegrRow(const Model& m)
{
    // The fit statistics are the same fixed strings for every model. The group column joins
    // species and product, giving "DF-" when the product is empty.
    return {m.depend,
            m.species,
            m.prod,
            std::string(m.species) + "-" + m.prod,
            m.model,
            "12",
            "0.9000",
            "1.50000",
            Format("%-5.6f", m.b0),
            Format("%-5.6f", m.b1),
            Format("%-5.6f", m.b2),
            Format("%5.1f", m.minx),
            Format("%5.1f", m.maxx),
            Format("%5.1f", m.minsaw),
            Format("%5.1f", m.nonsaw)};
}

void WriteReportCase(const std::string& path, const ReportCase& c)
{
    Rows regr;
    for (const Model& m : c.models)
        regr.push_back(RegrRow(m));
    Rows config = c.config;
    // A null modified value writes no Regr/Modified row at all.
    if (c.modified != nullptr)
        config.push_back({"Regr", "Modified", c.modified});
    std::vector<ViewData> views = {{GLOBAL_CONFIG_VIEW, config},
                                   {STUMP_TABLE_VIEW, c.stumps},
                                   {TREE_TABLE_VIEW, c.trees},
                                   {REGR_TABLE_VIEW, regr}};
    // Extra views come after the standard four, as they are given.
    views.insert(views.end(), c.extra.begin(), c.extra.end());
    WriteCase(path, kTestSale, views);
}

namespace {

const std::string& Written(const std::string& path, const ReportCase& c)
{
    WriteReportCase(path, c);
    return path;
}

}  // namespace

// The file must be written before the storage member opens it. That is why the write happens
// inside the member's initializer.
CPredictedCase::CPredictedCase(const std::string& path, const ReportCase& c) : storage(Written(path, c).c_str(), 1)
{
    dlg.m_pStorage = &storage;
    nPredicted = dlg.PredictStumps();
    dlg.m_StumpPredict = storage.View("StumpPredict");
    dlg.m_ReportPages = storage.GetAs(REPORT_PAGES_VIEW);
}

void RunReportDialog(const std::string& path, CUiDriver& driver)
{
    c4_Storage storage(path.c_str(), 1);
    CReportDlg dlg;
    dlg.m_pStorage = &storage;
    driver.Run([&] { return dlg.DoModal(); });
    EXPECT_TRUE(driver.Succeeded()) << driver.Failures();
}
