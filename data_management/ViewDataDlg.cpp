#include "data_management/ViewDataDlg.h"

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
    // The grid shows a scroll bar only where its cells do not fit: measure
    // its room without the bars it has now, and give a bar room only where
    // the work area stops the window short of the cells.
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    const CSize room = m_Grid.RoomWithoutScrollBars();
    const int cxRoom = room.cx;
    const int cyRoom = room.cy;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcWork;
    const bool bWorkArea = GetWorkArea(rcWork) != FALSE;
    bool bRowsScroll = false;
    bool bColumnsScroll = false;
    int cx = 0;
    int cy = 0;
    // A bar needs room, which may make the other one needed too.
    for (int pass = 0; pass < 3; ++pass) {
        cx = rcWindow.Width() + std::max(0, nCellsWidth + (bRowsScroll ? cxBar : 0) - cxRoom);
        cy = rcWindow.Height() + std::max(0, nCellsHeight + (bColumnsScroll ? cyBar : 0) - cyRoom);
        bColumnsScroll = bWorkArea && cx > rcWork.Width();
        bRowsScroll = bWorkArea && cy > rcWork.Height();
    }
    if (cx != rcWindow.Width() || cy != rcWindow.Height())
        SetOpeningSize(cx, cy);
}
