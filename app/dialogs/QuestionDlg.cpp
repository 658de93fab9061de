/*
 * A three-button question whose labels depend on m_nMode: 0 gives Yes and No with Replace hidden,
 * 1 gives Append, Replace and Cancel, and any other mode keeps the resource's labels.
 */
#include "app/dialogs/QuestionDlg.h"

#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CQuestionDlg, CDialog)
ON_BN_CLICKED(IDC_REPLACE, OnReplace)
END_MESSAGE_MAP()

// The mode is the caller's to set.
CQuestionDlg::CQuestionDlg(CWnd* pParent) : CDialog(IDD_QUESTION, pParent), m_nMode(-1) {}

void CQuestionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_REPLACE, m_btnReplace);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Text(pDX, IDC_QUESTION_TEXT, m_strMessage);
}

BOOL CQuestionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nMode == 0) {
        m_btnReplace.EnableWindow(FALSE);
        m_btnReplace.ShowWindow(SW_HIDE);
        m_btnOK.SetWindowText("Yes");
        m_btnCancel.SetWindowText("No");
    } else if (m_nMode == 1) {
        m_btnReplace.EnableWindow(TRUE);
        m_btnReplace.ShowWindow(SW_SHOW);
        m_btnOK.SetWindowText("Append");
        m_btnCancel.SetWindowText("Cancel");
    }
    return TRUE;
}

void CQuestionDlg::OnReplace()
{
    // 0 differs from IDOK and IDCANCEL, so the caller can tell Replace from the other two buttons.
    EndDialog(0);
}
