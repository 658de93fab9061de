#include "app/data/ViewDataDlg.h"

#include "resources/data_resource.h"

BEGIN_MESSAGE_MAP(CViewDataDlg, CGridDlg)
ON_COMMAND(ID_VIEW_EXPORT_CSV, OnExportCsv)
END_MESSAGE_MAP()

CViewDataDlg::CViewDataDlg(CWnd* pParentWnd) : CGridDlg(IDD_VIEW_DATA, false, pParentWnd) {}
