#include "regression/RegressionMainDlg.h"

#include <commctrl.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "casefile/CaseSettings.h"
#include "casefile/CaseViews.h"
#include "casefile/CellNumber.h"
#include "casefile/DependentVariables.h"
#include "regression/RegressionFits.h"
#include "data_management/ViewDataDlg.h"
#include "data_management/ViewGrid.h"
#include "resources/regression_resource.h"

BEGIN_MESSAGE_MAP(CRegressionMainDlg, CDialog)
ON_LBN_SELCHANGE(IDC_VARIABLE, OnSelchangeVariable)
ON_LBN_SELCHANGE(IDC_SPECIES_PRODUCT, OnSelchangeSpeciesProduct)
ON_BN_CLICKED(IDC_TOPWOOD, OnTopwood)
ON_BN_CLICKED(IDC_TOPWOOD_HELP, OnTopwoodHelp)
ON_BN_CLICKED(IDC_REVIEW_TABLE, OnReviewTable)
END_MESSAGE_MAP()

namespace {

const char kUnableToStore[] = "Unable to store the regression models in the case file.";

}  // namespace

CRegressionMainDlg::CRegressionMainDlg(CWnd* pParent) : CDialog(IDD_REGRESSION_MAIN, pParent)
{
    // The spin buttons are common controls: make sure their class exists
    // before the template is created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&icc);
}

CRegressionMainDlg::~CRegressionMainDlg()
{
    // The views go before the storage they belong to, which the caller
    // deletes after the page.
    m_RegrTable = c4_View();
    m_GlobalConfig = c4_View();
}

void CRegressionMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NONSAW_SPIN, m_spinNonsaw);
    DDX_Control(pDX, IDC_MINSAW_SPIN, m_spinMinsaw);
    DDX_Control(pDX, IDC_TOPWOOD, m_btnTopwood);
    DDX_Control(pDX, IDC_SPECIES_PRODUCT, m_lbSpeciesProduct);
    DDX_Control(pDX, IDC_VARIABLE, m_lbVariable);
    DDX_Text(pDX, IDC_TREE_COUNT, m_strTreeCount);
    DDX_Check(pDX, IDC_TOPWOOD, m_bTopwood);
    DDX_Text(pDX, IDC_MINSAW, m_fMinsaw);
    DDX_Text(pDX, IDC_NONSAW, m_fNonsaw);
}

CString CRegressionMainDlg::ReadRegrSetting(const char* key, const char* fallback)
{
    CCaseSettings settings(m_GlobalConfig);
    if (!settings.Has("Regr", key))
        settings.Set("Regr", key, fallback);
    return settings.Get("Regr", key).c_str();
}

float CRegressionMainDlg::ReadThreshold(const char* key, const char* fallback)
{
    // The whole text must be the number, and a finite one in single
    // precision: "abc" or "1e308" would otherwise class every stump.
    float value = 0.0f;
    return ReadWholeCellNumber(ReadRegrSetting(key, fallback), value) ? value : ReadCellNumber(fallback);
}

void CRegressionMainDlg::ShowThreshold(CSpinButtonCtrl& spin, int nBox, float fValue)
{
    // The up arrow counts over every whole number a box can show; the text
    // is written here so that no position range or thousands separator
    // changes the number shown.
    spin.SetRange32(0, INT_MAX);
    const double whole = std::trunc(static_cast<double>(fValue));
    spin.SetPos32(whole <= 0.0 ? 0 : whole >= INT_MAX ? INT_MAX : static_cast<int>(whole));
    CString text;
    text.Format("%.0f", whole == 0.0 ? 0.0 : whole);
    SetDlgItemText(nBox, text);
}

BOOL CRegressionMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    m_RegrTable = m_pStorage->GetAs(REGR_TABLE_VIEW);
    m_GlobalConfig = m_pStorage->GetAs(GLOBAL_CONFIG_VIEW);

    m_fMinsaw = ReadThreshold("Minsaw", "7.0");
    ShowThreshold(m_spinMinsaw, IDC_MINSAW, m_fMinsaw);
    m_fNonsaw = ReadThreshold("Nonsaw", "3.0");
    ShowThreshold(m_spinNonsaw, IDC_NONSAW, m_fNonsaw);
    m_bModelsModified = std::atoi(ReadRegrSetting("Modified", "1"));

    m_lbSpeciesProduct.ResetContent();
    m_groups.clear();
    m_lbVariable.ResetContent();
    m_bNoTrees = 0;
    FillLists();
    m_pStorage->Commit();
    return TRUE;
}

void CRegressionMainDlg::FillLists()
{
    const c4_View treeTable = m_pStorage->View(TREE_TABLE);
    if (treeTable.GetSize() == 0) {
        MessageBox("No Comparison Cruise Trees Found.\nUnable to do regresison analysis.", "Warning",
                   MB_OK | MB_ICONEXCLAMATION);
        m_bNoTrees = 1;
    } else {
        const c4_StringProp pSpecies("Species"), pProd("Prod");
        const c4_View groups = treeTable.Project((pSpecies, pProd)).Unique();
        for (int i = 0; i < groups.GetSize(); ++i) {
            const Group group = {CString(pSpecies(groups[i])), CString(pProd(groups[i]))};
            if (group.species.IsEmpty())
                continue;
            const int item = m_lbSpeciesProduct.AddString(FormatSpeciesProduct(group.species, group.product));
            m_lbSpeciesProduct.SetItemData(item, m_groups.size());
            m_groups.push_back(group);
        }
    }
    // The variables in list order: the case file's table.
    for (const DependentVariable& variable : kDependentVariables)
        m_lbVariable.AddString(variable.label);
    m_lbVariable.SetCurSel(0);
    m_strVariable = kDependentVariables[0].label;
    m_nVariable = 0;
}

CString CRegressionMainDlg::FormatSpeciesProduct(const char* species, const char* product)
{
    CString item;
    item.Format("%-6s     %2s", species, product);
    return item;
}

void CRegressionMainDlg::GetDependFields(int nVariable, CString& field, CString& topwoodField)
{
    if (nVariable < 0 || nVariable >= kDependentVariableCount)
        nVariable = 0;
    field = kDependentVariables[nVariable].field;
    topwoodField = kDependentVariables[nVariable].topwoodField;
}

std::vector<CRegressionMainDlg::Group> CRegressionMainDlg::SelectedGroups() const
{
    std::vector<Group> groups;
    const int count = m_lbSpeciesProduct.GetSelCount();
    if (count <= 0)
        return groups;
    std::vector<int> indexes(count);
    const int got = m_lbSpeciesProduct.GetSelItems(count, indexes.data());
    for (int i = 0; i < got; ++i) {
        const DWORD_PTR group = m_lbSpeciesProduct.GetItemData(indexes[i]);
        if (group < m_groups.size())
            groups.push_back(m_groups[group]);
    }
    return groups;
}

void CRegressionMainDlg::OnSelchangeVariable()
{
    m_nVariable = m_lbVariable.GetCurSel();
    if (m_nVariable < 0)
        m_nVariable = 0;
    m_lbVariable.GetText(m_nVariable, m_strVariable);
    // Cords has a topwood field, but its secondary model is not offered.
    if (m_nVariable >= kDependentVariableCount)
        m_nVariable = 0;
    if (kDependentVariables[m_nVariable].secondaryColumn != nullptr) {
        m_btnTopwood.EnableWindow(TRUE);
    } else {
        m_btnTopwood.EnableWindow(FALSE);
        m_btnTopwood.SetCheck(BST_UNCHECKED);
        m_bTopwood = FALSE;
    }
}

void CRegressionMainDlg::OnSelchangeSpeciesProduct()
{
    const c4_View treeTable = m_pStorage->View(TREE_TABLE);
    const c4_StringProp pSpecies("Species"), pProd("Prod");
    int total = 0;
    for (const Group& group : SelectedGroups())
        total += treeTable.Select(pSpecies[group.species] + pProd[group.product]).GetSize();
    m_strTreeCount.Format("%d", total);
    SetDlgItemText(IDC_TREE_COUNT, m_strTreeCount);
}

bool CRegressionMainDlg::TakeControlValues()
{
    // A box holding text that is not a number keeps the member as it was
    // (the exchange says so); one holding "nan" or "inf" is refused the
    // same way, as neither can be stored as a threshold.
    const float fMinsaw = m_fMinsaw, fNonsaw = m_fNonsaw;
    UpdateData(TRUE);
    bool bFinite = true;
    if (!std::isfinite(m_fMinsaw)) {
        m_fMinsaw = fMinsaw;
        bFinite = false;
    }
    if (!std::isfinite(m_fNonsaw)) {
        m_fNonsaw = fNonsaw;
        bFinite = false;
    }
    if (!bFinite)
        AfxMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
    return bFinite;
}

void CRegressionMainDlg::OnOK()
{
    if (!m_bNoTrees)
        TakeControlValues();
    const std::vector<Group> groups = SelectedGroups();
    if (groups.empty()) {
        MessageBox("No Selected Species", nullptr, MB_OK);
        return;
    }
    CString field, topwoodField;
    GetDependFields(m_nVariable, field, topwoodField);

    const c4_View treeTable = m_pStorage->View(TREE_TABLE);
    const c4_StringProp pSpecies("Species"), pProd("Prod"), pStumpDiam("StumpDiam"), pField(field),
        pTopwood(topwoodField);
    c4_View work;
    m_nTrees = 0;
    for (const Group& group : groups) {
        const c4_View trees = treeTable.Select(pSpecies[group.species] + pProd[group.product]);
        const int count = trees.GetSize();
        m_nTrees += count;
        for (int i = 0; i < count; ++i) {
            const c4_RowRef tree = trees[i];
            c4_Row row;
            pSpecies(row) = group.species;
            pProd(row) = group.product;
            pStumpDiam(row) = pStumpDiam(tree);
            pField(row) = pField(tree);
            if (m_bTopwood) {
                // The secondary model is fitted on the tree's total.
                const float primary = static_cast<float>(CRegressionFits::ReadSampleCell(pField(tree)));
                CString total;
                total.Format("%7.1f", primary + CRegressionFits::ReadSampleCell(pTopwood(tree)));
                pTopwood(row) = total;
            }
            work.Add(row);
        }
    }

    const CString title = topwoodField.IsEmpty() ? m_strVariable : m_strVariable + " Primary";
    const int result = FitModels(work, field, m_strVariable, title);
    if (m_bTopwood && result == 1)
        FitModels(work, topwoodField, SecondaryLabel(kDependentVariables[m_nVariable]).c_str(), title + " + Secondary");
}

void CRegressionMainDlg::OnTopwood()
{
    m_bTopwood = !m_bTopwood;
}

void CRegressionMainDlg::OnTopwoodHelp()
{
    MessageBox(
        "Topwood is not regressed directly because there\nis little correlation between DBH and topwood.\n"
        "Instead, topwood is added to the mainstem volume\nand the regression is made on the total.\n\n"
        "To determine the amount of topwood, the mainstem\nregression result is subtracted from the topwood\n"
        "regression result.",
        "Information", MB_OK);
}

void CRegressionMainDlg::OnReviewTable()
{
    CViewDataDlg dialog(nullptr);
    FillGridFromView(dialog.m_Grid, m_RegrTable, false);
    dialog.DoModal();
    // Whatever closed the dialog, rows deleted or added there are kept. Not
    // stored, they stay in memory for the next commit (Exit).
    if (!WriteGridToView(dialog.m_Grid, m_RegrTable, *m_pStorage))
        MessageBox(kUnableToStore, "Error", MB_OK | MB_ICONSTOP);
}

void CRegressionMainDlg::OnCancel()
{
    // The thresholds are the case's settings whether or not it has trees.
    TakeControlValues();
    bool bStored = false;
    {
        CWaitCursor wait;
        CString minsaw, nonsaw;
        minsaw.Format("%5.1f", static_cast<double>(m_fMinsaw));
        nonsaw.Format("%5.1f", static_cast<double>(m_fNonsaw));
        CCaseSettings settings(m_GlobalConfig);
        settings.Update("Regr", "Minsaw", minsaw);
        settings.Update("Regr", "Nonsaw", nonsaw);
        bStored = m_pStorage->Commit();
    }
    // The accepted models exist only in memory until this commit: the page
    // stays open unless the user lets them go, so the file can be freed and
    // Exit tried again, or the models exported from Review Table.
    if (!bStored && MessageBox(CString(kUnableToStore) + "\nExit without saving?", "Error",
                               MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) != IDYES)
        return;
    EndDialog(IDCANCEL);
}
