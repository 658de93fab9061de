#include "app/data/ViewDataDlg.h"

#include <algorithm>

#include "resources/data_resource.h"

BEGIN_MESSAGE_MAP(CViewDataDlg, CGridDlg)
ON_COMMAND(ID_VIEW_EXPORT_CSV, OnExportCsv)
END_MESSAGE_MAP()

namespace {
// Columns are sized by the heading and this many rows: they show the widths
// a table's texts take, and measuring them stays quick however long it is.
const int kRowsMeasured = 500;
}  // namespace

CViewDataDlg::CViewDataDlg(CWnd* pParentWnd) : CGridDlg(IDD_VIEW_DATA, false, pParentWnd) {}

BOOL CViewDataDlg::OnInitDialog()
{
    CGridDlg::OnInitDialog();
    m_Grid.AutoSizeColumns(GVS_DEFAULT, kRowsMeasured);
    if (!m_bRestoredSize)
        FitWindowToGrid();
    return TRUE;
}

void CViewDataDlg::FitWindowToGrid()
{
    int nCellsWidth = 0;
    for (int col = 0; col < m_Grid.GetColumnCount(); ++col)
        nCellsWidth += m_Grid.GetColumnWidth(col);
    int nCellsHeight = 0;
    for (int row = 0; row < m_Grid.GetRowCount(); ++row)
        nCellsHeight += m_Grid.GetRowHeight(row);
    // The grid keeps its scroll bars, so its client area is what the cells get.
    CRect rcGridClient;
    m_Grid.GetClientRect(&rcGridClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const int cx = rcWindow.Width() + std::max(0, nCellsWidth - rcGridClient.Width());
    const int cy = rcWindow.Height() + std::max(0, nCellsHeight - rcGridClient.Height());
    if (cx != rcWindow.Width() || cy != rcWindow.Height())
        SetOpeningSize(cx, cy);
}
