#include "tests/support/CaseFiles.h"

#include "casefile/CaseViews.h"

const std::vector<std::string> kTestSale = {"Test Sale", "03", "12", "05", "2010", "test case"};

void WriteCase(const std::string& path, const std::vector<std::string>& description, const std::vector<ViewData>& views)
{
    std::vector<ViewData> all = {{CRUISE_TABLE_VIEW, {}}};
    if (!description.empty())
        all[0].rows.push_back(description);
    all.insert(all.end(), views.begin(), views.end());
    WriteViews(path, all);
}
