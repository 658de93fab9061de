/*
 * Provides the test fixtures that hold a case file in a temporary folder. CPageCase adds rows
 * parsed from text, then commits and reopens the file before handing out an engine. CPredictedCase
 * writes a whole case, runs the prediction and points the engine at the stored results.
 */
#include "tests/appraisal/PageCase.h"

#include "casefile/CaseViews.h"

std::string PredictView(const std::string& columns)
{
    std::string description = "StumpPredict[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S,EstProd:S";
    std::string rest = columns;
    // "Dbhob,Totht" gives ",Dbhob:S,Totht:S", and an empty list adds no columns.
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        description += "," + rest.substr(0, comma) + ":S";
        rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
    return description + ",MinDbh:S]";
}

// m_path is built from m_folder and m_pStorage from m_path, so the members must stay declared in
// that order.
CPageCase::CPageCase() : m_path(m_folder.File("case.zarnet")), m_pStorage(new c4_Storage(m_path.c_str(), 1)) {}

CPageCase::~CPageCase()
{
    // The engine holds a pointer to the storage, so it goes first.
    m_pEngine.reset();
    m_pStorage.reset();
}

void CPageCase::Table(const std::string& description, const std::vector<std::string>& rows)
{
    c4_View view = m_pStorage->GetAs(description.c_str());
    for (const std::string& text : rows) {
        c4_Row row;
        size_t start = 0;
        // After the last '|' start is set past the end, which ends the loop, so a row's missing
        // trailing cells stay empty; cells beyond the view's properties are ignored.
        for (int c = 0; c < view.NumProperties() && start <= text.size(); ++c) {
            const size_t bar = text.find('|', start);
            const std::string cell = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            c4_StringProp(view.NthProperty(c).Name())(row) = cell.c_str();
            start = bar == std::string::npos ? text.size() + 1 : bar + 1;
        }
        view.Add(row);
    }
}

CReportEngine& CPageCase::Engine()
{
    // The old engine points at the storage that is about to be replaced.
    m_pEngine.reset();
    m_pStorage->Commit();
    m_pStorage.reset(new c4_Storage(m_path.c_str(), 1));
    m_pEngine.reset(new CReportEngine(m_pStorage.get()));
    m_pEngine->m_StumpPredict = m_pStorage->View("StumpPredict");
    return *m_pEngine;
}

namespace {

const std::string& Written(const std::string& path, const ReportCase& c)
{
    WriteReportCase(path, c);
    return path;
}

}  // namespace

CPredictedCase::CPredictedCase(const std::string& path, const ReportCase& c)
    : storage(Written(path, c).c_str(), 1), engine(&storage)
{
    predicted = engine.PredictStumps();
    engine.m_StumpPredict = storage.View("StumpPredict");
    engine.m_ReportPages = storage.GetAs(REPORT_PAGES_VIEW);
}
