/*
 * Builds test case files and cruise objects. Each function puts one fixed view ahead of the
 * caller's views and writes them all through WriteViews, which replaces any file already at the
 * path.
 */
#include "tests/support/CaseFiles.h"

#include "casefile/CaseViews.h"

const std::vector<std::string> kTestSale = {"Test Sale", "03", "12", "05", "2010", "test case"};

void WriteCase(const std::string& path, const std::vector<std::string>& description, const std::vector<ViewData>& views)
{
    // The CruiseTable view always comes first and always exists; an empty description leaves it
    // without a row.
    std::vector<ViewData> all = {{CRUISE_TABLE_VIEW, {}}};
    if (!description.empty())
        all[0].rows.push_back(description);
    all.insert(all.end(), views.begin(), views.end());
    WriteViews(path, all);
}

const char* const kCruiseTreeLayout =
    "TreeTable[Tree:S,Sp:S,ProdP:S,Plot:S,TreeCnt:F,DRCOB:F,DBH:F,TotHt:F,MrchHtP:F,TotCubicVol:D,GCUFTVolPP:D,"
    "NCUFTVolPP:D,GBDFTVolPP:D,NBDFTVolPP:D,NCUFTVolSP:D,NBDFTVolSP:D,CordVolPP:D,CordVolSP:D,NLogMS:D,NLogTop:D]";
const char* const kCruiseCountLayout = "CountTable[Sp:S,Count:L,SG:S,Stratum:S]";

void WriteCruiseObject(const std::string& path, const std::vector<ViewData>& views)
{
    // The caller's views follow the configuration view in the order given.
    std::vector<ViewData> all = {
        {"GlobalConfigurationTable[Block:S,Key:S,Value:S]", {{"General", "StructureVersion", "2010.03.18"}}}};
    all.insert(all.end(), views.begin(), views.end());
    WriteViews(path, all);
}
