/*
 * Asks for one of three sampling designs through three check boxes that act as one group. For
 * fixed plots, OK is refused while FixedPlotDesignRefusal objects to the plot size and acres.
 * m_strDesign picks the box that is checked at start, and each click rewrites it, so after OK it
 * holds the choice.
 */
#include "data_management/SamplingDesignDlg.h"

#include "casefile/CaseSettings.h"
#include "resources/data_resource.h"

BEGIN_MESSAGE_MAP(CSamplingDesignDlg, CDialog)
ON_BN_CLICKED(IDC_HUNDRED_PERCENT, OnHundredPercentSample)
ON_BN_CLICKED(IDC_TALLY_METHOD, OnTallyMethod)
ON_BN_CLICKED(IDC_FIXED_PLOT, OnFixedPlot)
END_MESSAGE_MAP()

CSamplingDesignDlg::CSamplingDesignDlg(CWnd* pParentWnd) : CDialog(IDD_SAMPLING_DESIGN, pParentWnd) {}

void CSamplingDesignDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PLOT_SIZE, m_PlotSizeEdit);
    DDX_Control(pDX, IDC_ACRES, m_AcresEdit);
    DDX_Control(pDX, IDC_FIXED_PLOT, m_FixedPlotCheck);
    DDX_Control(pDX, IDC_TALLY_METHOD, m_TallyCheck);
    DDX_Control(pDX, IDC_HUNDRED_PERCENT, m_HundredPercentCheck);
    DDX_Text(pDX, IDC_ACRES, m_strAcres);
    DDX_Text(pDX, IDC_PLOT_SIZE, m_strPlotSize);
}

BOOL CSamplingDesignDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Any other value, an empty one included, starts on the 100% sample.
    if (m_strDesign == "Tally")
        OnTallyMethod();
    else if (m_strDesign == "FIX")
        OnFixedPlot();
    else
        OnHundredPercentSample();
    return TRUE;
}

void CSamplingDesignDlg::OnHundredPercentSample()
{
    Choose("100", m_HundredPercentCheck);
}

void CSamplingDesignDlg::OnTallyMethod()
{
    Choose("Tally", m_TallyCheck);
}

void CSamplingDesignDlg::OnFixedPlot()
{
    Choose("FIX", m_FixedPlotCheck);
}

// The boxes are plain check boxes, so the other two are cleared here. The two edits are enabled
// only for fixed plots, but DDX still reads their text under every design.
void CSamplingDesignDlg::Choose(const char* design, CButton& check)
{
    CButton* const checks[] = {&m_HundredPercentCheck, &m_TallyCheck, &m_FixedPlotCheck};
    for (CButton* pCheck : checks)
        pCheck->SendMessage(BM_SETCHECK, pCheck == &check ? BST_CHECKED : BST_UNCHECKED);
    const BOOL bFixedPlot = &check == &m_FixedPlotCheck;
    m_PlotSizeEdit.EnableWindow(bFixedPlot);
    m_AcresEdit.EnableWindow(bFixedPlot);
    m_strDesign = design;
}

void CSamplingDesignDlg::OnOK()
{
    // UpdateData copies the edit texts into m_strPlotSize and m_strAcres before the check.
    // Returning without calling CDialog::OnOK keeps the dialog open with the user's entries.
    UpdateData(TRUE);
    if (m_strDesign == "FIX") {
        const char* refusal = FixedPlotDesignRefusal(m_strPlotSize, m_strAcres);
        if (refusal != nullptr) {
            MessageBox(refusal, "Warning", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    CDialog::OnOK();
}
