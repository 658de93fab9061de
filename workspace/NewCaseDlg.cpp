/*
 * Collects a new case's description fields and, on Save, insists on a case name. It then either
 * closes at once, when the caller set m_bFileKnown, or asks for a file to create. The dialog
 * closes only if CFileTools::CanCreate accepts that path.
 */
#include "workspace/NewCaseDlg.h"

#include "workspace/FileTools.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CNewCaseDlg, CDialog)
ON_BN_CLICKED(IDC_SAVE, OnSave)
END_MESSAGE_MAP()

CNewCaseDlg::CNewCaseDlg(CWnd* pParent) : CDialog(IDD_NEW_CASE, pParent) {}

void CNewCaseDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FOREST, m_strForest);
    DDX_Text(pDX, IDC_CASE_NAME, m_strCaseName);
    DDX_Text(pDX, IDC_REGION, m_strRegion);
    DDX_Text(pDX, IDC_CALENDAR_YEAR, m_strCalendarYear);
    DDX_Text(pDX, IDC_DISTRICT, m_strDistrict);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
}

BOOL CNewCaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

bool CNewCaseDlg::CanCreateFile(const CString& strPath)
{
    CFileTools tools;
    return tools.CanCreate(strPath);
}

void CNewCaseDlg::OnSave()
{
    // Copies the edit controls into the members first, so the name check below sees what was
    // typed.
    UpdateData(TRUE);
    if (m_strCaseName.IsEmpty()) {
        MessageBox("Need to supply name of zarnet case", "ERROR", MB_OK | MB_ICONSTOP);
        return;
    }
    if (m_bFileKnown) {
        EndDialog(IDOK);
        return;
    }
    // For a case named North the suggested file is North.zarnet, and replacing an existing file
    // needs the user's confirmation.
    CFileDialog dlg(FALSE, "zarnet", m_strCaseName + ".zarnet",
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHAREAWARE | OFN_NOREADONLYRETURN,
                    "Korvane Files (*.zarnet)|*.zarnet|All Files (*.*)|*.*||", nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    m_strCasePath = dlg.GetPathName();
    // On refusal the dialog stays open with m_strCasePath already set, and Save can be pressed
    // again.
    if (CanCreateFile(m_strCasePath))
        EndDialog(IDOK);
}
