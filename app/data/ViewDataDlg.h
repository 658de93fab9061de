#pragma once
// View Data: a read-only grid of one view, with the CSV export.
#include "app/data/GridDlg.h"

class CViewDataDlg : public CGridDlg {
public:
    explicit CViewDataDlg(CWnd* pParentWnd = nullptr);
    ~CViewDataDlg() override = default;

    DECLARE_MESSAGE_MAP()
};
