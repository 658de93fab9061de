#include "reports/ReportDlg.h"

#include "app/data/ViewDataDlg.h"
#include "app/data/ViewGrid.h"
#include "casefile/CaseSettings.h"
#include "casefile/CaseViews.h"
#include "resources/reports_resource.h"

BEGIN_MESSAGE_MAP(CReportDlg, CDialog)
ON_BN_CLICKED(IDC_MAKE_REPORTS, OnMakeReports)
ON_BN_CLICKED(IDC_VIEW_PREDICTED_VALUES, OnViewPredictedValues)
END_MESSAGE_MAP()

CReportDlg::CReportDlg(CWnd* pParent) : CDialog(IDD_REPORT_DIALOG, pParent)
{
    // Set by every report run; zero until then rather than undefined.
    for (int i = 0; i < kVolumeColumns; ++i) {
        m_ColumnTotals[i] = 0.0;
        m_ColumnFlags[i] = 0;
    }
}

CPredictedCells& CReportDlg::PredictedCells()
{
    if (!m_PredictedCells.Describes(m_StumpPredict))
        m_PredictedCells.Read(m_StumpPredict, m_StumpPredict.GetSize());
    return m_PredictedCells;
}

void CReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

bool CReportDlg::IsRegrModified()
{
    return CCaseSettings(m_pStorage->View(GLOBAL_CONFIG)).IsRegrModified();
}

void CReportDlg::ClearRegrModified()
{
    CCaseSettings(*m_pStorage).SetRegrModified(false);
    m_pStorage->Commit();
}

void CReportDlg::ShowPredictedValues()
{
    c4_View view = m_pStorage->View(STUMP_PREDICT);
    CViewDataDlg dlg(nullptr);
    FillGridFromView(dlg.m_Grid, view, false);
    dlg.DoModal();
    // The grid is read-only: this stores the same rows again.
    WriteGridToView(dlg.m_Grid, view, *m_pStorage);
}

bool CReportDlg::CheckFixedPlotDesign()
{
    const char* refusal = CCaseSettings(m_pStorage->View(GLOBAL_CONFIG)).FixedPlotRefusal();
    if (refusal != nullptr)
        MessageBox(refusal, "Warning", MB_OK | MB_ICONEXCLAMATION);
    return refusal == nullptr;
}

void CReportDlg::OnViewPredictedValues()
{
    if (IsRegrModified()) {
        if (!CheckFixedPlotDesign() || PredictStumps() == -1)
            return;
        ClearRegrModified();
    }
    ShowPredictedValues();
}
