#pragma once
// Asks for the sampling design of the stumps: 100% sample, tally, or fixed
// plots with their plot size and the total acres.
#include "platform/framework/Framework.h"

class CSamplingDesignDlg : public CDialog {
public:
    explicit CSamplingDesignDlg(CWnd* pParentWnd = nullptr);
    ~CSamplingDesignDlg() override = default;

    CString m_strDesign;  // "100", "Tally" or "FIX"
    CEdit m_PlotSizeEdit;
    CEdit m_AcresEdit;
    CButton m_FixedPlotCheck;
    CButton m_TallyCheck;
    CButton m_HundredPercentCheck;
    CString m_strAcres;
    CString m_strPlotSize;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnHundredPercentSample();
    void OnTallyMethod();
    void OnFixedPlot();

private:
    // The three check boxes act as one group; the edits serve fixed plots.
    void Choose(const char* design, CButton& check);

    DECLARE_MESSAGE_MAP()
};
