// The regression summary page: every stored model of the case, by dependent
// variable, with its sample, stump-diameter range, statistics and equation.
#include <string>
#include <vector>

#include "casefile/CaseViews.h"
#include "casefile/DependentVariables.h"
#include "appraisal/PageText.h"
#include "appraisal/ReportEngine.h"

namespace {

const char kSummaryColumns[] =
    "\n     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n";

}  // namespace

CString CReportEngine::WriteRegressionSummary()
{
    std::string text = "\n                    REGRESSION SUMMARY REPORT FOR STUMP DIAMETERS(D)";
    c4_View regr = m_pStorage ? m_pStorage->View(REGR_TABLE) : c4_View();
    c4_StringProp pDepend("Depend"), pModelList("ModelList");
    // Report order: each secondary variable follows its primary one.
    std::vector<std::string> labels;
    for (int i = 0; i < kDependentVariableCount; ++i) {
        labels.push_back(kDependentVariables[i].label);
        if (kDependentVariables[i].secondaryColumn != nullptr)
            labels.push_back(SecondaryLabel(kDependentVariables[i]));
    }
    for (const std::string& label : labels) {
        c4_View rows = regr.Select(pDepend[label.c_str()]).SortOn(pModelList);
        if (rows.GetSize() == 0)
            continue;
        text += "\n\n ";
        text += label;
        text += kSummaryColumns;
        text += WriteRegressionLines(rows).str();
    }
    text += "\n";
    return CString(text);
}

CString CReportEngine::WriteRegressionLines(c4_View rows)
{
    c4_StringProp pModelList("ModelList"), pSample("Sample"), pMinx("Minx"), pMaxx("Maxx"), pModel("Model"), pB0("b0"),
        pB1("b1"), pB2("b2"), pR2("R2"), pMse("Mse");
    c4_ViewProp pData("Data");
    std::string text;
    c4_View groups = rows.GroupBy(pModelList, pData);
    for (int g = 0; g < groups.GetSize(); ++g) {
        const CString strList = pModelList.Get(groups[g]);
        c4_View models = pData(groups[g]);
        // One fit stores the same model for every pooled group, so a list
        // normally has one entry. A row of the list that carries another
        // model (a replacement declined for some groups, an edit in the
        // review grid) gets an entry of its own rather than being hidden.
        std::vector<std::string> entries;
        for (int r = 0; r < models.GetSize(); ++r) {
            CString strMinx = StoredNumberText(pMinx(models[r]));
            CString strMaxx = StoredNumberText(pMaxx(models[r]));
            strMinx.TrimRight(' ');
            strMaxx.TrimRight(' ');
            const CString strEquation = FormatEquation(CString(pModel(models[r])), StoredNumberText(pB0(models[r])),
                                                       StoredNumberText(pB1(models[r])),
                                                       StoredNumberText(pB2(models[r])));
            CString strValues;
            strValues.Format(
                "                     %4s   %5s  %5s    %6s  %9s   %-s\n",
                static_cast<const char*>(StoredNumberText(pSample(models[r]))), static_cast<const char*>(strMinx),
                static_cast<const char*>(strMaxx), static_cast<const char*>(StoredNumberText(pR2(models[r]))),
                static_cast<const char*>(StoredNumberText(pMse(models[r]))), static_cast<const char*>(strEquation));
            bool bSeen = false;
            for (const std::string& entry : entries)
                bSeen = bSeen || entry == strValues.str();
            if (!bSeen)
                entries.push_back(strValues.str());
        }
        for (const std::string& entry : entries) {
            text += "     ";
            text += strList.str();
            text += "\n";
            text += entry;
        }
    }
    return CString(text);
}

CString CReportEngine::FormatEquation(const CString& strModel, const CString& strB0, const CString& strB1,
                                   const CString& strB2)
{
    CString strEquation = "= ";
    if (strModel == "Linear")
        strEquation += strB0 + " + (" + strB1 + "*D)";
    else if (strModel == "Quadratic")
        strEquation += strB0 + " + (" + strB1 + "*D) + (" + strB2 + "*D^2)";
    else if (strModel == "Log")
        strEquation += strB0 + " + " + strB1 + "*(log(D))";
    else if (strModel == "Power")
        strEquation += strB0 + "*(D^" + strB1 + ")";
    return strEquation;
}
