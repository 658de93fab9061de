/*
 * Shows one grid that fills the dialog and keeps a blank row marked "0" at its end. It handles
 * add-row, delete-row, print, exit and context-menu commands and offers a CSV export. DoModal
 * installs a thread message-filter hook for the modal loop, so Enter, Right and Escape reach the
 * grid before the dialog's keyboard handling. OK, Cancel and the menu's Exit all go through
 * m_canClose when one is set, and a false result keeps the dialog open.
 */
#include "data_management/GridDlg.h"

#include "data_management/CsvExport.h"
#include "resources/data_resource.h"

BEGIN_MESSAGE_MAP(CGridDlg, CResizableDialog)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_GRID_ADD_ROW, OnAddRow)
ON_COMMAND(ID_GRID_DELETE_ROW, OnDeleteRow)
ON_COMMAND(ID_GRID_PRINT, OnPrint)
ON_COMMAND(ID_GRID_EXIT, OnExit)
ON_NOTIFY(GVN_SELCHANGED, IDC_DATA_GRID, OnGridNotify)
ON_NOTIFY(NM_CLICK, IDC_DATA_GRID, OnGridNotify)
ON_NOTIFY(NM_DBLCLK, IDC_DATA_GRID, OnGridNotify)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_DATA_GRID, OnGridEndLabelEdit)
END_MESSAGE_MAP()

namespace {
const DWORD kCsvExportFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_SHAREAWARE;
const char kCsvFilter[] = "CSV File (*.csv)|*.csv||";
}  // namespace

CGridDlg::CGridDlg(UINT nIDTemplate, bool bEditable, CWnd* pParentWnd)
    : CResizableDialog(nIDTemplate, pParentWnd), m_Grid(0, 0, 0, 0), m_bEditable(bEditable)
{
    AddAnchor(IDC_DATA_GRID, StretchWidth | StretchHeight);  // the grid fills the dialog
}

INT_PTR CGridDlg::DoModal()
{
    // The dialog loop offers every message to the thread's message filter
    // before the dialog handles it: that is where the keys are translated.
    HHOOK hHook = ::SetWindowsHookExA(WH_MSGFILTER, &CGridDlg::MessageFilter, nullptr, ::GetCurrentThreadId());
    const INT_PTR result = CResizableDialog::DoModal();
    // If the hook could not be installed, the keys go untranslated but the dialog still runs.
    if (hHook != nullptr)
        ::UnhookWindowsHookEx(hHook);
    return result;
}

LRESULT CALLBACK CGridDlg::MessageFilter(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == MSGF_DIALOGBOX) {
        MSG* pMsg = reinterpret_cast<MSG*>(lParam);
        // The message may be for a child such as the grid's in-place edit, so its root window is
        // looked up; only a CGridDlg that MFC maps permanently is handled.
        CGridDlg* pDlg = dynamic_cast<CGridDlg*>(CWnd::FromHandlePermanent(::GetAncestor(pMsg->hwnd, GA_ROOT)));
        // Returning 1 marks the message as processed, so the dialog loop skips it.
        if (pDlg != nullptr && pDlg->PreTranslateMessage(pMsg))
            return 1;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

BOOL CGridDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (pMsg->wParam) {
    case VK_RETURN:
    case VK_RIGHT:
        // Enter and Right are sent on as Tab, which the grid handles itself because
        // SetHandleTabKey is on.
        pMsg->wParam = VK_TAB;
        [[fallthrough]];
    case VK_ESCAPE:
        // Straight to the grid or its edit, so the dialog neither closes
        // nor moves the focus to another control.
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CGridDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader->idFrom != IDC_DATA_GRID)
        return CResizableDialog::OnNotify(wParam, lParam, pResult);
    *pResult = 1;
    if (pHeader->code == static_cast<UINT>(GVN_GETDISPINFO))
        return TRUE;
    return CResizableDialog::OnNotify(wParam, lParam, pResult);
}

void CGridDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizableDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_DATA_GRID, m_Grid);
}

BOOL CGridDlg::OnInitDialog()
{
    CResizableDialog::OnInitDialog();
    m_Grid.AutoSize(GVS_DEFAULT);

    // The heading row in a bold copy of the grid's font.
    HFONT hFont = reinterpret_cast<HFONT>(m_Grid.SendMessage(WM_GETFONT));
    // If no font is set on the grid, the stock GUI font is the base for the bold copy.
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA font = {};
    // If the font cannot be read, the heading keeps its normal weight.
    if (::GetObjectA(hFont, sizeof font, &font) != 0) {
        font.lfWeight = FW_BOLD;
        // The default cell for fixed rows, not fixed columns, so only the heading row turns bold.
        m_Grid.GetDefaultCell(TRUE, FALSE)->SetFont(&font);
    }
    m_Grid.Invalidate(TRUE);

    m_Grid.AutoSizeColumns(GVS_HEADER);
    m_Grid.AutoSizeRows();
    m_Grid.SetEditable(m_bEditable ? TRUE : FALSE);
    m_Grid.SetHandleTabKey(TRUE);
    m_Grid.SetFixedColumnSelection(TRUE);
    m_Grid.SetColumnResize(TRUE);
    // The blank row is added after autosizing; when the grid is editable, focus starts in it.
    AppendBlankRow();
    if (m_bEditable)
        m_Grid.SetFocusCell(m_Grid.GetRowCount() - 1, 0);
    m_Grid.Refresh();
    return TRUE;
}

void CGridDlg::AppendBlankRow()
{
    m_Grid.InsertRow("0", -1);
}

void CGridDlg::OnGridNotify(NMHDR*, LRESULT*) {}

void CGridDlg::OnGridEndLabelEdit(NMHDR*, LRESULT*)
{
    // Typing into the blank row makes it a row of data: offer a new blank row.
    const CCellID focus = m_Grid.GetFocusCell();
    // Only an edit in the last row, the blank one, adds a row, and focus is then set back on the
    // edited cell.
    if (focus.row + 1 == m_Grid.GetRowCount()) {
        AppendBlankRow();
        m_Grid.SetFocusCell(focus);
    }
}

void CGridDlg::OnAddRow()
{
    AppendBlankRow();
    m_Grid.SetFocusCell(m_Grid.GetRowCount() - 1, 0);
    m_Grid.Refresh();
}

void CGridDlg::OnDeleteRow()
{
    // Neither the heading row nor the blank row at the end is deleted.
    const int row = m_Grid.GetFocusCell().row;
    // With a heading, rows 1 to 3 and blank row 4 (5 rows), row 3 can be deleted and focus goes to
    // row 2, but row 4 cannot. Deleting row 1 leaves focus on row 1.
    if (row >= m_Grid.GetFixedRowCount() && row + 1 < m_Grid.GetRowCount() && m_Grid.DeleteRow(row)) {
        const int above = row - 1 >= m_Grid.GetFixedRowCount() ? row - 1 : m_Grid.GetFixedRowCount();
        m_Grid.SetFocusCell(above, 0);
    }
    m_Grid.Refresh();
}

void CGridDlg::OnPrint()
{
    if (!m_Grid.Print(nullptr))
        MessageBox("The printer could not print the grid.\nThe grid was not printed.", "Error", MB_OK | MB_ICONSTOP);
}

void CGridDlg::OnExit()
{
    // With no m_canClose set, closing is never refused.
    if (!m_canClose || m_canClose())
        EndDialog(IDOK);
}

void CGridDlg::OnOK()
{
    if (!m_canClose || m_canClose())
        CResizableDialog::OnOK();
}

void CGridDlg::OnCancel()
{
    if (!m_canClose || m_canClose())
        CResizableDialog::OnCancel();
}

void CGridDlg::OnContextMenu(CWnd*, CPoint point)
{
    // (-1, -1) is the position passed when the menu is opened from the keyboard.
    const bool bFromKeyboard = point.x == -1 && point.y == -1;
    if (bFromKeyboard) {
        // The menu key: just inside the dialog's top-left corner.
        CRect client;
        GetClientRect(&client);
        ClientToScreen(&client);
        point = CPoint(client.left + 5, client.top + 5);
    } else {
        // A right click on a data cell makes it the focus cell, so Delete
        // Row acts on the row that was clicked.
        CPoint inGrid = point;
        m_Grid.ScreenToClient(&inGrid);
        const CCellID cell = m_Grid.GetCellFromPt(inGrid);
        if (cell.IsValid() && cell.row >= m_Grid.GetFixedRowCount())
            m_Grid.SetFocusCell(cell);
    }
    m_Grid.Refresh();

    CMenu menu;
    // If the menu resource does not load, no menu and no message appear.
    if (!menu.LoadMenu(IDR_DATA_EDITOR_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup != nullptr)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    menu.DestroyMenu();
}

void CGridDlg::OnExportCsv()
{
    CFileDialog dialog(FALSE, "csv", nullptr, kCsvExportFlags, kCsvFilter, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // The save dialog has already asked about overwriting; WriteGridCsv then replaces the file
    // whole or leaves it unchanged.
    switch (WriteGridCsv(m_Grid, path)) {
    case CsvExport::NotCreated:
        MessageBox("Unable to create file\n" + path, "Error", MB_OK | MB_ICONSTOP);
        return;
    case CsvExport::NotWritten:
        MessageBox("The File " + path + " could not be saved.", "File Error", MB_OK | MB_ICONSTOP);
        return;
    case CsvExport::Written:
        break;
    }
    MessageBox("File " + path + "\nhas been created", "Information", MB_OK | MB_ICONINFORMATION);
}
