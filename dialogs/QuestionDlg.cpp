/*
 * Shows one message with buttons whose captions depend on m_nMode, which the caller sets before
 * DoModal. Replace ends the dialog with 0, while OK and Cancel keep their usual results, 1 and 2.
 * On opening, FitMessage lengthens the message edit and the dialog by the same amount and moves
 * the buttons down by it, so every wrapped line shows.
 */
#include "dialogs/QuestionDlg.h"

#include "platform/framework/ClientDC.h"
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
    FitMessage();
    // A mode other than 0 or 1 leaves the buttons as the template has them.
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
    // The 0 tells Replace apart from IDOK (1) and IDCANCEL (2).
    EndDialog(0);
}

void CQuestionDlg::FitMessage()
{
    CWnd* pEdit = GetDlgItem(IDC_QUESTION_TEXT);
    if (pEdit == nullptr)
        return;
    // The edit has already wrapped the message at its width; a taller box
    // keeps that width, so the lines stay as they are.
    CClientDC dc(pEdit);
    // The edit's own font is selected so that the line height matches its text; the old font is
    // put back right after.
    HGDIOBJ hOldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(pEdit->SendMessage(WM_GETFONT)));
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc, hOldFont);
    CRect rcFormat;
    pEdit->SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rcFormat));
    const int nLines = static_cast<int>(pEdit->SendMessage(EM_GETLINECOUNT));
    // Example: 6 lines at 16 pixels need 96 pixels; against a 64-pixel format rectangle the box
    // grows by 32.
    int nGrow = nLines * tm.tmHeight - rcFormat.Height();
    if (nGrow <= 0)
        return;

    CRect rcDialog;
    GetWindowRect(&rcDialog);
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The dialog may grow only up to the work area's height; the edit gets a scroll bar for the
    // lines that still do not fit.
    if (rcDialog.Height() + nGrow > work.Height()) {
        // More than the screen holds: as tall as it can be, and the rest scrolls.
        nGrow = work.Height() - rcDialog.Height();
        pEdit->ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
    }
    CRect rcEdit;
    pEdit->GetWindowRect(&rcEdit);
    ScreenToClient(&rcEdit);
    rcEdit.bottom += nGrow;
    pEdit->MoveWindow(&rcEdit);
    for (const int nID : {IDOK, IDC_REPLACE, IDCANCEL}) {
        CWnd* pButton = GetDlgItem(nID);
        CRect rc;
        pButton->GetWindowRect(&rc);
        ScreenToClient(&rc);
        rc.OffsetRect(0, nGrow);
        pButton->MoveWindow(&rc);
    }
    // Only the size changes here; CenterWindow then places the taller dialog.
    SetWindowPos(nullptr, 0, 0, rcDialog.Width(), rcDialog.Height() + nGrow, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
}
