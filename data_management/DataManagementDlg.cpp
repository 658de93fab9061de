/*
 * Opens one storage on the case file in OnInitDialog and keeps it, with views on its global
 * configuration, stump table and tree table, until OnCancel or the destructor releases them. The
 * stump and comparison-cruise buttons fetch their table and hand it to a CDataEditorDlg, whose
 * close hook rewrites the table from the grid. The sampling design is read from and written to the
 * Stump section of the global configuration through CCaseSettings. Each write is committed at
 * once, and a failed commit is reported in a message box.
 */
#include "data_management/DataManagementDlg.h"

#include "data_management/DataEditorDlg.h"
#include "data_management/SamplingDesignDlg.h"
#include "data_management/ViewGrid.h"
#include "casefile/CaseSettings.h"
#include "casefile/CaseViews.h"
#include "resources/data_resource.h"

BEGIN_MESSAGE_MAP(CDataManagementDlg, CDialog)
ON_BN_CLICKED(IDC_STUMP_DATA, OnStumpData)
ON_BN_CLICKED(IDC_COMPARISON_CRUISE, OnComparisonCruise)
ON_COMMAND(ID_EDIT_STUMP_METHOD, OnEditStumpMethod)
END_MESSAGE_MAP()

CDataManagementDlg::CDataManagementDlg(CWnd* pParentWnd) : CDialog(IDD_DATA_MANAGEMENT, pParentWnd) {}

CDataManagementDlg::~CDataManagementDlg()
{
    // The views go before the storage they belong to.
    m_StumpTable = c4_View();
    m_TreeTable = c4_View();
    m_GlobalConfig = c4_View();
    // After OnCancel, m_pStorage is null, and deleting null does nothing.
    delete m_pStorage;
}

BOOL CDataManagementDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_strCasePath must be set before DoModal, because the storage is opened from it here.
    m_pStorage = new c4_Storage(m_strCasePath, 1);
    m_GlobalConfig = m_pStorage->GetAs(GLOBAL_CONFIG_VIEW);
    return TRUE;
}

void CDataManagementDlg::OnCancel()
{
    // Every change was committed when it was made.
    m_StumpTable = c4_View();
    m_TreeTable = c4_View();
    m_GlobalConfig = c4_View();
    delete m_pStorage;
    // Nulled so that the destructor's delete does nothing a second time.
    m_pStorage = nullptr;
    CDialog::OnCancel();
}

void CDataManagementDlg::OnStumpData()
{
    // Fetched again on every click, so the editor works on the table as it is stored now.
    m_StumpTable = m_pStorage->GetAs(STUMP_TABLE_VIEW);
    const int nStumps = m_StumpTable.GetSize();
    CString plotSize, acres;
    m_strDesign = ReadDesign(plotSize, acres);
    if (nStumps == 0)  // a new case: ask for the design first
        EditDesign(plotSize, acres);
    ShowStumpEditor();
    // The regression-modified flag is set and committed after every stump session, whether or not
    // any row changed.
    SetRegrModified();
}

void CDataManagementDlg::OnComparisonCruise()
{
    m_TreeTable = m_pStorage->GetAs(TREE_TABLE_VIEW);
    EditViewInGrid(m_TreeTable, false);
}

void CDataManagementDlg::OnEditStumpMethod()
{
    CString plotSize, acres;
    m_strDesign = ReadDesign(plotSize, acres);
    EditDesign(plotSize, acres);
}

CString CDataManagementDlg::ReadDesign(CString& plotSize, CString& acres)
{
    const CCaseSettings settings(m_GlobalConfig);
    plotSize = settings.Get("Stump", "FixedSize").c_str();
    acres = settings.Get("Stump", "Acres").c_str();
    // Only the design has a default; plot size and acres come back as whatever Get returns for a
    // missing entry.
    return settings.Get("Stump", "Design", "100").c_str();
}

void CDataManagementDlg::EditDesign(const CString& plotSize, const CString& acres)
{
    CSamplingDesignDlg dialog(nullptr);
    dialog.m_strDesign = m_strDesign;
    dialog.m_strAcres = acres;
    dialog.m_strPlotSize = plotSize;
    // Cancel keeps the current design and writes nothing.
    if (dialog.DoModal() != IDOK)
        return;
    m_strDesign = dialog.m_strDesign;
    WriteDesign(dialog.m_strPlotSize, dialog.m_strAcres);
}

void CDataManagementDlg::WriteDesign(const CString& plotSize, const CString& acres)
{
    // Plot size and acres belong to fixed plots only.
    const bool bFixedPlot = m_strDesign == "FIX";
    const CString storedPlotSize = bFixedPlot ? plotSize : CString();
    const CString storedAcres = bFixedPlot ? acres : CString();

    CCaseSettings settings(m_GlobalConfig);
    // Whether the Design entry exists decides Update or Set for all three keys together.
    if (settings.Has("Stump", "Design")) {
        // Rows that exist are updated; missing ones stay missing.
        settings.Update("Stump", "Design", m_strDesign);
        settings.Update("Stump", "FixedSize", storedPlotSize);
        settings.Update("Stump", "Acres", storedAcres);
    } else {
        settings.Set("Stump", "Design", m_strDesign);
        settings.Set("Stump", "FixedSize", storedPlotSize);
        settings.Set("Stump", "Acres", storedAcres);
    }
    Commit();
}

void CDataManagementDlg::ShowStumpEditor()
{
    const c4_StringProp pPlot("Plot"), pStumpNum("StumpNum"), pSpecies("Species"), pStumpDiam("StumpDiam"),
        pCount("Count");
    c4_View columns;
    // The design picks the columns shown: Plot only for "FIX", Count only for "Tally", and both
    // for any other design string.
    if (m_strDesign == "100")
        columns = (pStumpNum, pSpecies, pStumpDiam);
    else if (m_strDesign == "Tally")
        columns = (pStumpNum, pSpecies, pStumpDiam, pCount);
    else if (m_strDesign == "FIX")
        columns = (pPlot, pStumpNum, pSpecies, pStumpDiam);
    else
        columns = (pPlot, pStumpNum, pSpecies, pStumpDiam, pCount);
    // The grid shows only the projection, but the close hook writes to the whole m_StumpTable.
    EditViewInGrid(m_StumpTable.Project(columns), true);
}

void CDataManagementDlg::EditViewInGrid(c4_View view, bool stump)
{
    CDataEditorDlg editor(nullptr);
    FillGridFromView(editor.m_Grid, view, true);
    editor.m_bStump = stump;
    editor.m_strDesign = m_strDesign;
    // Whatever closes the editor, the grid is what the user wants kept; the
    // whole table is rewritten, not the projection shown. Rows that cannot
    // be stored stay in the editor unless the user lets them go, so they
    // can still be exported to CSV.
    c4_View& table = stump ? m_StumpTable : m_TreeTable;
    // Captures by reference: the lambda runs only inside the DoModal call below, while editor and
    // table still exist.
    editor.m_canClose = [&]() {
        if (WriteGridToView(editor.m_Grid, table, *m_pStorage))
            return true;
        return editor.MessageBox(SaveFailure() + "\nClose the Data Editor without saving?", "File Error",
                                 MB_YESNO | MB_ICONSTOP | MB_DEFBUTTON2) == IDYES;
    };
    editor.DoModal();
}

CString CDataManagementDlg::SaveFailure() const
{
    return "The File " + m_strCasePath + " could not be saved.";
}

void CDataManagementDlg::Commit()
{
    // A failed commit leaves the dialog open; the user only sees the message.
    if (!m_pStorage->Commit())
        MessageBox(SaveFailure(), "File Error", MB_OK | MB_ICONSTOP);
}

void CDataManagementDlg::SetRegrModified()
{
    CCaseSettings(m_GlobalConfig).SetRegrModified(true);
    Commit();
}
