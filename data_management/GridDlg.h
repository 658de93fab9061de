#pragma once
// The common part of the Data Editor and View Data: a resizable dialog whose
// grid fills it, with the keys, context menu, row commands, printing and CSV
// export that both offer. Callers fill m_Grid before DoModal and read it
// back afterwards (see ViewGrid.h).
#include "dialogs/ResizableDialog.h"
#include "platform/framework/Framework.h"
#include "platform/grid/GridCtrl.h"

#include <functional>

class CGridDlg : public CResizableDialog {
public:
    CGridDlg(UINT nIDTemplate, bool bEditable, CWnd* pParentWnd);
    ~CGridDlg() override = default;

    INT_PTR DoModal() override;
    // Enter and Right arrow move like Tab; Escape only cancels an edit.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    CGridCtrl m_Grid;

    // Asked before the dialog closes, however it closes: the caller's
    // write-back. False keeps the dialog open. None: it just closes.
    std::function<bool()> m_canClose;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnGridNotify(NMHDR* pNotifyStruct, LRESULT* pResult);
    void OnGridEndLabelEdit(NMHDR* pNotifyStruct, LRESULT* pResult);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnAddRow();
    void OnDeleteRow();
    void OnPrint();
    void OnExit();
    void OnExportCsv();

    // Appends a row headed "0": where the user types and imports write.
    void AppendBlankRow();

private:
    static LRESULT CALLBACK MessageFilter(int nCode, WPARAM wParam, LPARAM lParam);

    bool m_bEditable;

    DECLARE_MESSAGE_MAP()
};
