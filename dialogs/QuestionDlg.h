#pragma once
// CQuestionDlg: one question with Yes / No (mode 0: returns 1 or 2) or
// Append / Cancel / Replace (mode 1: returns 1, 2 or 0). The message wraps
// over as many lines as it needs, and the dialog grows to show them all.
#include "platform/framework/Framework.h"

class CQuestionDlg : public CDialog {
public:
    explicit CQuestionDlg(CWnd* pParent = nullptr);
    ~CQuestionDlg() override = default;

    int m_nMode;  // set by the caller before DoModal
    CButton m_btnCancel;
    CButton m_btnReplace;
    CButton m_btnOK;
    CString m_strMessage;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnReplace();

private:
    // Grows the message box and the dialog until every wrapped line of the
    // message shows, within the work area.
    void FitMessage();

    DECLARE_MESSAGE_MAP()
};
