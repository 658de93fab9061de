#include "reports/ReportDlg.h"

#include <cstdlib>

#include "casefile/CaseViews.h"
#include "app/data/ViewDataDlg.h"
#include "app/data/ViewGrid.h"
#include "resources/reports_resource.h"

BEGIN_MESSAGE_MAP(CReportDlg, CDialog)
ON_BN_CLICKED(IDC_MAKE_REPORTS, OnMakeReports)
ON_BN_CLICKED(IDC_VIEW_PREDICTED_VALUES, OnViewPredictedValues)
END_MESSAGE_MAP()

namespace {

const c4_StringProp pBlock("Block");
const c4_StringProp pKey("Key");
const c4_StringProp pValue("Value");

// GlobalConfig as stored; a file without it gets the case file's layout,
// so that a flag written here is kept by the commit.
c4_View GlobalConfigOf(c4_Storage& storage)
{
    c4_View view = storage.View("GlobalConfig");
    if (view.NumProperties() == 0)
        view = storage.GetAs(GLOBAL_CONFIG_VIEW);
    return view;
}

}  // namespace

CReportDlg::CReportDlg(CWnd* pParent) : CDialog(IDD_REPORT_DIALOG, pParent)
{
    // Set by every report run; zero until then rather than undefined.
    for (int i = 0; i < kVolumeColumns; ++i) {
        m_ColumnTotals[i] = 0.0f;
        m_ColumnFlags[i] = 0;
    }
}

void CReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

bool CReportDlg::IsRegrModified()
{
    const c4_View rows = m_pStorage->View("GlobalConfig").Select(pBlock["Regr"] + pKey["Modified"]);
    if (rows.GetSize() > 0 && atoi(pValue(rows[0])) == 0)
        return false;
    return true;
}

void CReportDlg::ClearRegrModified()
{
    c4_View config = GlobalConfigOf(*m_pStorage);
    const int found = config.Find(pBlock["Regr"] + pKey["Modified"]);
    if (found >= 0)
        pValue(config[found]) = "0";
    else
        config.Add(pBlock["Regr"] + pKey["Modified"] + pValue["0"]);
    m_pStorage->Commit();
}

void CReportDlg::ShowPredictedValues()
{
    c4_View view = m_pStorage->View("StumpPredict");
    CViewDataDlg dlg(nullptr);
    FillGridFromView(dlg.m_Grid, view, false);
    dlg.DoModal();
    // The grid is read-only: this stores the same rows again.
    WriteGridToView(dlg.m_Grid, view, *m_pStorage);
}

void CReportDlg::OnViewPredictedValues()
{
    if (IsRegrModified()) {
        if (PredictStumps() == -1)
            return;
        ClearRegrModified();
    }
    ShowPredictedValues();
}
