#pragma once
// View Data: a read-only grid of one view, with the CSV export. Each column
// is as wide as its widest text among the heading and the first rows, and
// until the user has sized the window once it opens as large as the table
// needs, within the work area.
#include "data_management/GridDlg.h"

class CViewDataDlg : public CGridDlg {
public:
    explicit CViewDataDlg(CWnd* pParentWnd = nullptr);
    ~CViewDataDlg() override = default;

protected:
    BOOL OnInitDialog() override;

private:
    // Grows the window until the grid shows every cell, as far as the work
    // area allows.
    void FitWindowToGrid();

    DECLARE_MESSAGE_MAP()
};
