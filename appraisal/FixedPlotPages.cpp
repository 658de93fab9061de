// The fixed-plot sampling error block of the volume page, and the last
// report page, the warning of negative predicted volumes.
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "casefile/CaseViews.h"
#include "casefile/CellNumber.h"
#include "appraisal/PageText.h"
#include "appraisal/ReportEngine.h"
#include "appraisal/StumpGroups.h"

CString CReportEngine::WriteFixedPlotErrors()
{
    float fFixedSize = 0, fAcres = 0;
    if (ReadFixedPlotDesign(fFixedSize, fAcres) <= 0)
        return CString();
    c4_View stumps = m_pStorage->View(STUMP_TABLE);
    if (stumps.GetSize() == 0)
        return CString();

    const c4_StringProp pPlot("Plot"), pStumpDiam("StumpDiam");
    const std::vector<std::vector<int>> plots = GroupRowsBy(stumps, pPlot);  // an empty Plot is a plot too
    const float n = static_cast<float>(plots.size());
    const float f = 1 / ((1 / fFixedSize) * n);  // FixedSize / n; 0 without a plot size
    float sumBA = 0, sumBA2 = 0;
    for (const std::vector<int>& plot : plots) {
        float ba = 0;
        for (int row : plot) {
            const float d = ReadCellNumber(pStumpDiam(stumps[row]));
            ba += f * d * d * 0.005454;  // basal area in square feet of d inches
        }
        sumBA += ba;
        sumBA2 += ba * ba;
    }
    const double mean = sumBA / n;
    // One plot (n - 1 = 0) or a mean of 0 leave these without a value;
    // AppendFixed prints "----" for them rather than a number.
    float variance = NAN;
    if (n > 1) {
        variance = (sumBA2 - sumBA * sumBA / n) / (n - 1);
        // Equal plots can leave a rounding residue below 0 where the variance is 0.
        if (variance < 0)
            variance = 0;
    }
    const double stdDev = std::sqrt(static_cast<double>(variance));
    const float cv = stdDev / mean * 100;
    const double stdErr = stdDev / std::sqrt(static_cast<double>(n));
    const float sampErr = 2 * stdErr / mean * 100;

    std::string text =
        "\n\n  FIXED PLOT ERROR CALCULATIONS\n"
        "    Errors based on variation between plot basal areas (Stump Diameter Squared)\n\n"
        "    #Plots   Mean BA    Sum BA   Sum BA*BA   StdDev       CV   StdErr   SampErr\n";
    // Without a plot size every basal area is 0: no line of zeros then.
    if (fFixedSize > 0) {
        // "    %6.1f   %7.2f    %7.3f  %9.3f  %7.2f  %7.2f  %7.3f   %7.3f\n"
        const struct {
            const char* pszGap;
            double value;
            int nWidth, nPrecision;
        } fields[] = {
            {"    ", n, 6, 1},    {"   ", mean, 7, 2}, {"    ", sumBA, 7, 3}, {"  ", sumBA2, 9, 3},
            {"  ", stdDev, 7, 2}, {"  ", cv, 7, 2},    {"  ", stdErr, 7, 3},  {"   ", sampErr, 7, 3},
        };
        for (const auto& field : fields) {
            text += field.pszGap;
            AppendFixed(text, field.value, field.nWidth, field.nPrecision);
        }
        text += "\n";
    }
    // Every stump's count is the plot expansion that the prediction stores
    // (FixedSize / plots x Acres, "%7.2f"); at 0 or below it counts each
    // stump once, so the report would not be expanded at all.
    float fExpansion = fFixedSize / n * fAcres;
    if (!std::isfinite(fExpansion))
        fExpansion = 0;
    CString strExpansion;
    strExpansion.Format("%7.2f", static_cast<double>(fExpansion));
    if (ReadCellNumber(strExpansion) <= 0) {
        text +=
            "    WARNING: The fixed plot design needs a plot size and acres greater than 0 to expand the stumps.\n"
            "    The stump counts of this report are 0 and its volumes are those of the measured stumps alone.\n";
    }
    text += "\n\n\n\n";
    return CString(text);
}

CString CReportEngine::WriteNegativeVolumeWarning()
{
    std::string head =
        "\n\n              WARNING REPORT - NEGATIVE PREDICTED VOLUMES\n"
        "          Stump          Stump \n"
        "Plot      Number         Diameter         Predicted Volume\n";
    head.append(84, '-');
    head += "\n";
    const char kEnd[] = "\n\n\n";
    if (m_strNegativeVolumes.IsEmpty())
        return CString(head + "No Negative Predicted Volumes Discovered" + kEnd);
    // The collected lines become the page, in their own buffer: they can be
    // tens of megabytes, and a page built beside them would hold them twice.
    CString page = std::move(m_strNegativeVolumes);
    m_strNegativeVolumes = CString();
    page.Insert(0, head.c_str());
    page += kEnd;
    return page;
}
