#pragma once
// CRegressionMainDlg: the Regression Analysis main page. The user picks
// species-product groups of the comparison cruise and a variable; Do
// Regression fits the four model forms on the pooled trees, shows them in
// the results dialog and stores the accepted one for every group. The page
// also keeps the two DBH thresholds of the prediction and reviews the stored
// models. Every way of closing the page goes through Exit, which commits.
#include <vector>

#include "platform/framework/Framework.h"
#include "mk4.h"

class matrix;
class olsSvd;

class CRegressionMainDlg : public CDialog {
public:
    explicit CRegressionMainDlg(CWnd* pParent = nullptr);
    ~CRegressionMainDlg() override;

    c4_Storage* m_pStorage = nullptr;  // set by the caller; not owned
    c4_View m_RegrTable;
    c4_View m_GlobalConfig;
    int m_nVariable = 0;
    int m_bModelsModified = 1;
    int m_bNoTrees = 0;
    CString m_strVariable;
    int m_bAllPositive = 1;
    float m_fMaxDiam = 0.0f, m_fMinDiam = 100.0f;
    float m_fMaxValue = 0.0f, m_fMinValue = 5000.0f;
    int m_nTrees = 0;
    CSpinButtonCtrl m_spinNonsaw;
    CSpinButtonCtrl m_spinMinsaw;
    CButton m_btnTopwood;
    CListBox m_lbSpeciesProduct;
    CListBox m_lbVariable;
    CString m_strTreeCount;
    BOOL m_bTopwood = FALSE;
    float m_fMinsaw = 7.0f;
    float m_fNonsaw = 3.0f;

    // The regressed TreeTable field of variable nVariable and its topwood
    // field ("" where there is none).
    static void GetDependFields(int nVariable, CString& field, CString& topwoodField);
    // The item of a pair: "%-6s     %2s".
    static CString FormatSpeciesProduct(const char* species, const char* product);

    // One fit of a form: 'L' linear, 'G' logarithmic, 'P' power (on ln y),
    // '3' fixed cube, 'Q' quadratic; the fitting reads its outputs
    // (CRegressionFits::ReadOls).
    static void RunOls(olsSvd& ols, matrix& Y, matrix& X, char cForm, double& b0, double& b1, double& b2, float& fMse,
                       float& fRsq);

    // 0 when a sample check stopped the fit, else the results dialog's result.
    int FitModels(c4_View work, CString field, CString label, CString title);
    void StoreRegression(CString label, CString model, double b0, double b1, double b2, CString r2, CString mse);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void FillLists();
    void OnSelchangeVariable();
    void OnSelchangeSpeciesProduct();
    void OnTopwood();
    void OnTopwoodHelp();
    void OnReviewTable();

private:
    // A species-product pair of TreeTable, exactly as stored.
    struct Group {
        CString species, product;
    };
    // The groups of the list; each item's data is its index here. An item's
    // text does not give its pair back when a code holds blanks or is long.
    std::vector<Group> m_groups;
    // The selected groups, in list order.
    std::vector<Group> SelectedGroups() const;
    // The controls into the members; false (after the prompt) when a
    // threshold box held no finite number and its member was kept.
    bool TakeControlValues();
    // The Value of (Regr, key), or the fallback in a row added for it.
    CString ReadRegrSetting(const char* key, const char* fallback);
    // The stored threshold of key; the fallback when its text is no number
    // a float can hold.
    float ReadThreshold(const char* key, const char* fallback);
    // Shows the integer part of a threshold in its box, as its spin would.
    void ShowThreshold(CSpinButtonCtrl& spin, int nBox, float fValue);

    DECLARE_MESSAGE_MAP()
};
