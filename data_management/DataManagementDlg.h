#pragma once
// Data Management: edits the stump table and the comparison cruise of the
// open case and records the sampling design. Holds one storage on the case
// file for its whole life and commits every change at once.
#include "platform/framework/Framework.h"
#include "mk4.h"

class CDataManagementDlg : public CDialog {
public:
    explicit CDataManagementDlg(CWnd* pParentWnd = nullptr);
    ~CDataManagementDlg() override;

    CString m_strCasePath;  // set by the caller before DoModal
    CString m_strDesign;    // "100", "Tally" or "FIX"
    c4_Storage* m_pStorage = nullptr;
    c4_View m_StumpTable;
    c4_View m_TreeTable;
    c4_View m_GlobalConfig;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void OnStumpData();
    void OnComparisonCruise();
    void OnEditStumpMethod();

    // The stored design ("100" when none), with its plot size and acres.
    CString ReadDesign(CString& plotSize, CString& acres);
    void EditDesign(const CString& plotSize, const CString& acres);
    void WriteDesign(const CString& plotSize, const CString& acres);
    void ShowStumpEditor();
    void EditViewInGrid(c4_View view, bool stump);
    void SetRegrModified();

private:
    // "The File <case path> could not be saved."
    CString SaveFailure() const;
    // Commits the case; a commit that fails is reported.
    void Commit();

    DECLARE_MESSAGE_MAP()
};
