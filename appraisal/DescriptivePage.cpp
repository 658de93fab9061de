// The first report page: the case header and the descriptive summary of the
// predicted stumps by species and estimated product.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "casefile/CaseViews.h"
#include "casefile/DecimalText.h"
#include "appraisal/PageText.h"
#include "appraisal/ReportEngine.h"
#include "appraisal/StumpGroups.h"

namespace {

// Position of the column's name in the view's structure, or -1.
int FindColumn(const char* pszDescription, const char* pszName)
{
    const char* pszAt = std::strstr(pszDescription, pszName);
    return pszAt ? static_cast<int>(pszAt - pszDescription) : -1;
}

// A whole number of stumps as printed: the value truncated toward zero.
double WholeStumps(double value)
{
    return std::trunc(value) + 0.0;  // + 0.0: no "-0"
}

// DescribeProductGroup over the rows at the given indexes.
int DescribeRows(const CPredictedCells& cells, const std::vector<int>& rows, int nDbhPos, int nTotHtPos,
                 int nMerchHtPos, CString& strMinDiam, CString& strMaxDiam, CString& strStumps, CString& strAvgDbh,
                 CString& strAvgTotHt, CString& strAvgMerchHt, CString& strMinDbh)
{
    using C = CPredictedCells;
    float minDiam = 99, maxDiam = 0, count = 0, dbh = 0, totHt = 0, merchHt = 0;
    int nMinDbhRow = -1;
    for (int r : rows) {
        const float d = cells.Value(C::StumpDiam, r);
        if (d < minDiam)
            minDiam = d;
        if (d > maxDiam)
            maxDiam = d;
        const float c = cells.Value(C::Count, r);
        count += c;
        if (nDbhPos >= 0) {
            dbh += cells.Value(C::Dbhob, r) * c;
            nMinDbhRow = r;  // the last row's threshold stands for the group
        }
        if (nTotHtPos >= 0)
            totHt += cells.Value(C::Totht, r) * c;
        if (nMerchHtPos >= 0)
            merchHt += cells.Value(C::MerchHt, r) * c;
    }
    if (rows.empty())
        return 0;

    // An average over a stump count of 0 (a fixed-plot design without plot
    // size or acres) has no value; AppendFixed prints "----" for it.
    auto text = [](double value, int width, int precision) {
        std::string s;
        AppendFixed(s, value, width, precision);
        return CString(s);
    };
    strMinDiam = text(minDiam, 5, 1);
    strMaxDiam = text(maxDiam, 5, 1);
    strStumps = text(WholeStumps(count + 0.5), 1, 0);
    if (nDbhPos >= 0) {
        strAvgDbh = text(dbh / count, 5, 1);
        strMinDbh = text(cells.Value(C::MinDbh, nMinDbhRow), 4, 1);
    } else {
        strAvgDbh = "----";
    }
    strAvgTotHt = nTotHtPos >= 0 ? text(totHt / count, 5, 1) : CString("----");
    strAvgMerchHt = nMerchHtPos >= 0 ? text(merchHt / count, 5, 1) : CString("----");
    return 0;
}

}  // namespace

CString CReportEngine::WriteCaseHeader()
{
    c4_View cruise = m_pStorage ? m_pStorage->View(CRUISE_TABLE) : c4_View();
    // Every case file has its description row; without one the labels stand alone.
    auto cell = [&](const char* pszName) -> std::string {
        return cruise.GetSize() > 0 ? std::string(c4_StringProp(pszName)(cruise[0])) : std::string();
    };
    std::string text = " Study/Sale Name: " + cell("SaleName");
    text += "\n Region: " + cell("Region");
    text += "       Forest: " + cell("Forest");
    text += "       District: " + cell("District");
    text += "       Date: " + cell("CalYear");
    text += "\n Description: " + cell("Description");
    text += "\n";
    return CString(text);
}

CString CReportEngine::WriteDescriptiveSummary()
{
    std::string text =
        "\n\n                    SUMMARY REPORT - DECRIPTIVE ATTRIBUTES\n"
        "\n                          Min     Max      Est    Average   Average   Average "
        "\n   Stump   Est     Min    Stump   Stump    Num      Est.      Est.      Est.  "
        "\n  Species  Prod    Dbh    Diam    Diam    Stumps    Dbh     TotalHt   MerchHt\n";
    const char kRule[] = "  ---------------------------------------------------------------------------\n";
    text += kRule;

    const char* pszDescription = m_StumpPredict.Description();
    if (pszDescription == nullptr)
        pszDescription = "";
    const int nDbhPos = FindColumn(pszDescription, "Dbhob");
    const int nTotHtPos = FindColumn(pszDescription, "Totht");
    const int nMerchHtPos = FindColumn(pszDescription, "MerchHt");

    CString strMinDbh;  // stays blank on every line when there is no DBH column
    double total = 0;
    CPredictedCells& cells = PredictedCells();
    for (const CStumpGroup& group : cells.SpeciesProductGroups()) {
        if (group.strSpecies.IsEmpty())
            continue;
        CString strMinDiam, strMaxDiam, strStumps, strAvgDbh, strAvgTotHt, strAvgMerchHt;
        DescribeRows(cells, group.rows, nDbhPos, nTotHtPos, nMerchHtPos, strMinDiam, strMaxDiam, strStumps, strAvgDbh,
                     strAvgTotHt, strAvgMerchHt, strMinDbh);
        // "   %6s    %2s   %4s   %5s   %5s   %6s    %5s     %5s     %5s"
        CColumnLine fields(text);
        fields.Right(3, group.strSpecies, 6);
        fields.Right(4, group.strProduct, 2);
        fields.Right(3, strMinDbh, 4);
        fields.Right(3, strMinDiam, 5);
        fields.Right(3, strMaxDiam, 5);
        fields.Right(3, strStumps, 6);
        fields.Right(4, strAvgDbh, 5);
        fields.Right(5, strAvgTotHt, 5);
        fields.Right(5, strAvgMerchHt, 5);
        text += "\n";
        total += ReadDecimal(strStumps);  // in double: a float would drop units of a large count
    }
    text += kRule;
    text += "  Total";
    CColumnLine totalFields(text);
    totalFields.Fixed(34, total, 6, 0);
    text += "\n\n\n";
    return CString(text);
}

int CReportEngine::DescribeProductGroup(c4_View rows, int nRows, int nDbhPos, int nTotHtPos, int nMerchHtPos,
                                     CString& strMinDiam, CString& strMaxDiam, CString& strStumps, CString& strAvgDbh,
                                     CString& strAvgTotHt, CString& strAvgMerchHt, CString& strMinDbh)
{
    const int n = std::max(0, std::min(nRows, rows.GetSize()));
    std::vector<int> indexes(n);
    std::iota(indexes.begin(), indexes.end(), 0);
    CPredictedCells cells;
    cells.Read(rows, n);
    return DescribeRows(cells, indexes, nDbhPos, nTotHtPos, nMerchHtPos, strMinDiam, strMaxDiam, strStumps, strAvgDbh,
                        strAvgTotHt, strAvgMerchHt, strMinDbh);
}
