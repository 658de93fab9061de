/*
 * Turns ReportCase descriptions into case files. Models become text RegrTable rows, and the
 * configuration, stump, tree and regression views are written in that order, then any extra views,
 * behind the kTestSale CruiseTable. CommitFromAnotherProgram reopens the file separately to act as
 * a second writer.
 */
#include "tests/support/ReportCases.h"

#include <cstdio>
#include <string>

#include "casefile/CaseViews.h"

namespace {

std::string Format(const char* format, double value)
{
    char text[128];
    // Output longer than 127 characters is truncated; "%-5.6f" of 1.5 gives "1.500000".
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::vector<std::string> RegrRow(const Model& m)
{
    // Sample size, R-squared and MSE are the same fixed texts for every model; only the names,
    // coefficients, range and thresholds vary.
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
    // With nullptr no Regr/Modified row is written; any other text is appended after the caller's
    // config rows.
    if (c.modified != nullptr)
        config.push_back({"Regr", "Modified", c.modified});
    std::vector<ViewData> views = {{GLOBAL_CONFIG_VIEW, config},
                                   {STUMP_TABLE_VIEW, c.stumps},
                                   {TREE_TABLE_VIEW, c.trees},
                                   {REGR_TABLE_VIEW, regr}};
    views.insert(views.end(), c.extra.begin(), c.extra.end());
    WriteCase(path, kTestSale, views);
}

void CommitFromAnotherProgram(const std::string& path)
{
    c4_Storage other(path.c_str(), 1);
    c4_View config = other.View(GLOBAL_CONFIG);
    c4_StringProp pValue("Value");
    // Requires at least one GlobalConfig row. It appends " (changed)" to the first Value and
    // commits, so the file no longer matches what an earlier open storage holds.
    pValue(config[0]) = (std::string(pValue(config[0])) + " (changed)").c_str();
    other.Commit();
}
