#include "data_management/SamplingDesignDlg.h"

#include "casefile/CellNumber.h"
#include "resources/data_resource.h"

BEGIN_MESSAGE_MAP(CSamplingDesignDlg, CDialog)
ON_BN_CLICKED(IDC_HUNDRED_PERCENT, OnHundredPercentSample)
ON_BN_CLICKED(IDC_TALLY_METHOD, OnTallyMethod)
ON_BN_CLICKED(IDC_FIXED_PLOT, OnFixedPlot)
END_MESSAGE_MAP()

namespace {

// A plot size or acreage the prediction can expand by: the whole text one
// number (blanks around it allowed) greater than 0 that a float holds.
bool IsPositiveNumber(const CString& text)
{
    float value = 0;
    return ReadWholeCellNumber(text, value) && value > 0;
}

}  // namespace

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
    UpdateData(TRUE);
    if (m_strDesign == "FIX") {
        // A size or acreage of 0 or less, or text that is no number, gives
        // every stump a meaningless expansion.
        const char* refusal = m_strPlotSize.IsEmpty()            ? "Need Fixed Plot Size."
                              : !IsPositiveNumber(m_strPlotSize) ? "Fixed Plot Size must be a number greater than 0."
                              : m_strAcres.IsEmpty()             ? "Need Number of Acres."
                              : !IsPositiveNumber(m_strAcres)    ? "Total Acres must be a number greater than 0."
                                                                 : nullptr;
        if (refusal != nullptr) {
            MessageBox(refusal, "Warning", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    CDialog::OnOK();
}
