// Appraisal by diameter class: per species, one line per one-inch DBH class
// with the stump diameters that the species' DBH model maps into it, the
// number of stumps of that range and the sums of their volumes. The classes
// and the class each stump counts in come from DiameterClasses.h.
#include <cmath>
#include <string>
#include <vector>

#include "casefile/CaseViews.h"
#include "casefile/CellNumber.h"
#include "appraisal/DiameterClasses.h"
#include "appraisal/ModelRows.h"
#include "appraisal/PageText.h"
#include "appraisal/ReportEngine.h"

namespace {

// Every column is read as text; the numeric ones are converted with ReadCellNumber where they are
// used.
const c4_StringProp pSpecies("Species"), pStumpDiam("StumpDiam"), pDbhob("Dbhob"), pDepend("Depend"), pModel("Model"),
    pB0("b0"), pB1("b1"), pB2("b2");
const c4_IntProp pDClass("DClass");
const c4_FloatProp pDMin("DMin"), pDMax("DMax");

// Volume columns below this index print in the primary section, and those from it on print in the
// secondary section.
const int kFirstSecondary = PredictColumns::kFirstSecondaryVolume;

// A class of many stumps: float would drop whole units of a large sum.
struct ClassSums {
    // Summed from the Count cells, so it can be fractional; it is printed with one decimal.
    double stumps = 0;
    double sums[CReportEngine::kVolumeColumns] = {};
};

}  // namespace

void CReportEngine::ReadModelRow(c4_View rows, int nRow, float& fB0, float& fB1, float& fB2, CString& strModel)
{
    const c4_RowRef row = rows[nRow];
    fB0 = ReadCellNumber(pB0(row));
    fB1 = ReadCellNumber(pB1(row));
    fB2 = ReadCellNumber(pB2(row));
    strModel = (const char*)pModel(row);
}

DiameterClassing CReportEngine::ClassifySpecies(const SpeciesStumps& stumps, const CString& strSpecies)
{
    // Only rows that predict DBH for this species take part; the report treats an empty class list
    // as no DBH model.
    const c4_View models = m_pStorage->View(REGR_TABLE).Select(pDepend["DBH"] + pSpecies[(const char*)strSpecies]);
    return ClassifyStumps(ReadModelRows(models, models.GetSize()), stumps);
}

c4_View CReportEngine::BuildDiameterClasses(c4_View speciesRows, const CString& strSpecies)
{
    SpeciesStumps stumps;
    for (int i = 0; i < speciesRows.GetSize(); ++i) {
        const char* pszDbh = pDbhob(speciesRows[i]);
        // A stump counts as having a DBH only when its Dbhob text is non-empty, so "0" still
        // counts as measured.
        stumps.Add(ReadCellNumber(pStumpDiam(speciesRows[i])), *pszDbh != '\0', ReadCellNumber(pszDbh));
    }
    // An in-memory view of DClass, DMin and DMax; unlike the report, it keeps classes that no
    // stump maps into.
    c4_View classes = (pDClass, pDMin, pDMax);
    for (const DiameterClass& c : ClassifySpecies(stumps, strSpecies).classes)
        classes.Add(pDClass[c.dbhClass] + pDMin[c.fMin] + pDMax[c.fMax]);
    return classes;
}

CString CReportEngine::WriteAppraisalReport()
{
    // Every flag starts at 0; the summing and printing below use only columns whose flag is set
    // when they run.
    for (int c = 0; c < kVolumeColumns; ++c)
        m_ColumnFlags[c] = 0;
    CString strPrimary1 = "\n                                ", strPrimary2 = "\n   DBH   Stump Diameters  Number",
            strPrimary3 = "\n  Class    Min     Max    Stumps", strPrimaryRule = "  --------------------------------";
    CString strSecondary1 = strPrimary1, strSecondary2 = strPrimary2, strSecondary3 = strPrimary3,
            strSecondaryRule = strPrimaryRule;
    // bSecondary decides whether each species page gets a secondary section.
    const bool bSecondary = BuildVolumeHeaders(strPrimary1, strPrimary2, strPrimary3, strPrimaryRule, strSecondary1,
                                               strSecondary2, strSecondary3, strSecondaryRule);

    using C = CPredictedCells;
    CPredictedCells& cells = PredictedCells();

    // The species groups of GroupBy on Species, as row indexes: the rows
    // are summed in GroupBy's order, without copying them into subviews.
    const std::vector<std::vector<int>>& groups = cells.SpeciesGroups();
    std::string report;
    for (const std::vector<int>& rows : groups) {
        // rows[0] names the species of the whole group; a group with an empty species gets no
        // page.
        const CString strSpecies = (const char*)pSpecies(m_StumpPredict[rows[0]]);
        if (strSpecies.IsEmpty())
            continue;

        std::string page = "\n\n              APPRAISAL REPORT - VOLUME ATTRIBUTES BY DIAMETER CLASS\n";
        page += "\n\nSpecies = " + strSpecies.str() + "\n                                      Primary Product";
        page += strPrimary2.str() + strPrimary3.str() + "\n" + strPrimaryRule.str() + "\n";

        SpeciesStumps stumps;
        // Stumps are added in the order of rows, the order in which classOfStump is indexed below:
        // classOfStump[s] belongs to rows[s].
        for (int row : rows)
            stumps.Add(cells.Value(C::StumpDiam, row), cells.HasDbh(row), cells.Value(C::Dbhob, row));
        const DiameterClassing classing = ClassifySpecies(stumps, strSpecies);
        const std::vector<DiameterClass>& classes = classing.classes;
        const size_t nClasses = classes.size();
        // An empty class list means there is no DBH model for this species.
        if (nClasses == 0) {
            page += "  No Regression Equation Available for DBH Prediction\n\n";
        } else {
            // The sums of a class in the order of its stumps; one column
            // after another, whose cells lie together.
            std::vector<ClassSums> sums(nClasses);
            const std::vector<int>& classOfStump = classing.classOfStump;
            for (size_t s = 0; s < rows.size(); ++s) {
                if (classOfStump[s] >= 0)  // else its diameter lies in no class's range
                    sums[static_cast<size_t>(classOfStump[s])].stumps += cells.Value(C::Count, rows[s]);
            }
            // Columns without a flag are never read.
            for (int c = 0; c < kVolumeColumns; ++c) {
                if (!m_ColumnFlags[c])
                    continue;
                for (size_t s = 0; s < rows.size(); ++s) {
                    if (classOfStump[s] < 0)
                        continue;
                    const double value = cells.Volume(c, rows[s]);
                    // A negative volume is left out of its column's sum, but the stump still
                    // counts in its class's number of stumps.
                    if (value >= 0)
                        sums[static_cast<size_t>(classOfStump[s])].sums[c] += value;
                }
            }

            ClassSums total;
            std::string secondaryLines;
            for (size_t k = 0; k < nClasses; ++k) {
                // A class no stump diameter maps into has no line.
                if (std::isnan(classes[k].fMin))
                    continue;
                std::string primary, secondary;
                CColumnLine primaryFields(primary), secondaryFields(secondary);
                const std::string classText = std::to_string(classes[k].dbhClass);
                // Both lines start with the same class, range and stump fields; each volume column
                // then goes to one line or the other by kFirstSecondary. The secondary line is
                // built even without a secondary section but is then not kept.
                for (CColumnLine* fields : {&primaryFields, &secondaryFields}) {
                    fields->Right(2, classText.c_str(), 3);
                    fields->Fixed(4, classes[k].fMin, 5, 1);
                    fields->Fixed(3, classes[k].fMax, 5, 1);
                    fields->Fixed(3, sums[k].stumps, 7, 1);
                }
                for (int c = 0; c < kVolumeColumns; ++c) {
                    if (!m_ColumnFlags[c])
                        continue;
                    (c < kFirstSecondary ? primaryFields : secondaryFields).Fixed(2, sums[k].sums[c], 9, 1);
                    // Totals take in only the classes that get a line.
                    total.sums[c] += sums[k].sums[c];
                }
                total.stumps += sums[k].stumps;
                page += primary + "\n";
                if (bSecondary)
                    secondaryLines += secondary + "\n";
            }

            std::string primaryTotals = "\n  Total", secondaryTotals = primaryTotals;
            CColumnLine primaryTotalFields(primaryTotals), secondaryTotalFields(secondaryTotals);
            primaryTotalFields.Fixed(18, total.stumps, 7, 1);
            // Both totals lines carry the same stump total.
            secondaryTotalFields.Fixed(18, total.stumps, 7, 1);
            for (int c = 0; c < kVolumeColumns; ++c) {
                if (m_ColumnFlags[c])
                    (c < kFirstSecondary ? primaryTotalFields : secondaryTotalFields).Fixed(2, total.sums[c], 9, 1);
            }
            page += strPrimaryRule.str() + primaryTotals;
            if (bSecondary) {
                page += "\n\n\n                                      Secondary Product";
                page += strSecondary2.str() + strSecondary3.str() + "\n" + strSecondaryRule.str() + "\n";
                page += secondaryLines + strSecondaryRule.str() + secondaryTotals;
            }
        }
        page += "\n";
        const c4_StringProp pPages("Pages");
        // Each page is also kept as one row of m_ReportPages, apart from the joined report.
        m_ReportPages.Add(pPages[page.c_str()]);
        // Pages are joined with two blank lines and a form feed.
        report += page + "\n\n\f";
    }
    return report.c_str();
}
