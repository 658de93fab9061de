#include "reports/ReportViewerDlg.h"

#include <cstring>

#include "platform/framework/FileSave.h"
#include "resources/report_viewer_resource.h"
#include "reports/TextPrinter.h"

namespace {

const DWORD kSaveAsFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_SHAREAWARE;
const char kTextFilter[] = "Text File (*.txt)|*.txt||";
// A tab stop every seven columns, the nearest to the half inch of the
// 9-point font: the warning page's headings then stand over their columns.
const int kTabColumns = 7;

// The printed report: one fixed-pitch font on a Letter or A4 sheet.
const char kPrintFace[] = "Courier New";
const int kPrintSize = 8;
const int kPrintSecondSize = 16;
const int kMarginTop = 30;  // points
const int kMarginBottom = 30;
const int kMarginLeft = 30;
const int kMarginRight = 135;
const int kLineSpacing = 3;

}  // namespace

CString ExpandTabs(const CString& strText)
{
    const char* pszText = strText;
    const int nLength = strText.GetLength();
    if (std::memchr(pszText, '\t', static_cast<size_t>(nLength)) == nullptr)
        return strText;
    std::string expanded;
    expanded.reserve(static_cast<size_t>(nLength) * 2);
    size_t nColumn = 0;
    for (int i = 0; i < nLength; ++i) {
        const char ch = pszText[i];
        if (ch == '\t') {
            const size_t nSpaces = kTabColumns - nColumn % kTabColumns;
            expanded.append(nSpaces, ' ');
            nColumn += nSpaces;
            continue;
        }
        expanded += ch;
        nColumn = ch == '\n' || ch == '\r' ? 0 : nColumn + 1;
    }
    return CString(expanded.data(), static_cast<int>(expanded.size()));
}

BEGIN_MESSAGE_MAP(CReportViewerDlg, CResizableDialog)
ON_WM_SIZE()
ON_COMMAND(ID_REPORT_SAVE_AS, OnSaveAs)
ON_COMMAND(ID_REPORT_PRINT, OnPrint)
ON_COMMAND(ID_REPORT_EXIT, OnExit)
END_MESSAGE_MAP()

CReportViewerDlg::CReportViewerDlg(CWnd* pParent) : CResizableDialog(IDD_REPORT_VIEWER, pParent)
{
    CReportTextView::Register();  // the dialog template names its class
    AddAnchor(IDC_REPORT_TEXT, StretchWidth | StretchHeight);
}

// The text is not exchanged: ShowReport puts it in once, and the control
// shows tabs as spaces, so reading it back would change what Save As writes.
void CReportViewerDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPORT_TEXT, m_TextView);
}

BOOL CReportViewerDlg::OnInitDialog()
{
    CResizableDialog::OnInitDialog();
    m_Font.CreatePointFont(90, "Courier New");
    m_TextView.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_Font.GetSafeHandle()), TRUE);
    ShowReport();
    LeaveGripFree();
    m_TextView.SetFocus();  // the reader starts at the top, nothing selected
    return FALSE;
}

// A rich edit lays out every line of the text it is given, which took
// minutes on a large sale under Wine; the view lays out only what is seen.
void CReportViewerDlg::ShowReport()
{
    CWaitCursor wait;
    m_TextView.SetWindowText(ExpandTabs(m_strReport));
}

void CReportViewerDlg::OnSize(UINT nType, int cx, int cy)
{
    CResizableDialog::OnSize(nType, cx, cy);
    LeaveGripFree();
}

// The report fills the window but for the size grip's square in the
// bottom right corner, where the control has only the dead corner between
// its scroll bars: cut out of the control, the grip shows and can be dragged.
void CReportViewerDlg::LeaveGripFree()
{
    if (m_TextView.m_hWnd == nullptr || !m_bSizeGrip)
        return;
    CRect rcClient, rcEdit;
    GetClientRect(&rcClient);
    m_TextView.GetWindowRect(&rcEdit);
    ScreenToClient(&rcEdit);
    CRect rcGrip = rcClient;
    rcGrip.left = rcGrip.right - ::GetSystemMetrics(SM_CXHSCROLL);
    rcGrip.top = rcGrip.bottom - ::GetSystemMetrics(SM_CYVSCROLL);
    HRGN hRegion = ::CreateRectRgn(0, 0, rcEdit.Width(), rcEdit.Height());
    HRGN hGrip = ::CreateRectRgn(rcGrip.left - rcEdit.left, rcGrip.top - rcEdit.top, rcGrip.right - rcEdit.left,
                                 rcGrip.bottom - rcEdit.top);
    ::CombineRgn(hRegion, hRegion, hGrip, RGN_DIFF);
    ::DeleteObject(hGrip);
    ::SetWindowRgn(m_TextView.m_hWnd, hRegion, TRUE);  // the window owns the region now
    InvalidateRect(&rcGrip, TRUE);
}

void CReportViewerDlg::OnOK()
{
    // Enter has nothing to confirm in a report; Esc and Exit close it.
}

void CReportViewerDlg::OnSaveAs()
{
    CFileDialog dialog(FALSE, "txt", nullptr, kSaveAsFlags, kTextFilter, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    const CString strPath = dialog.GetPathName();
    // Text mode: every line feed goes out as CR LF; an existing file is
    // replaced whole, or left as it was when the new text cannot be written.
    switch (SaveTextFile(strPath, m_strReport)) {
    case FileSave::NotCreated:
        MessageBox("Unable to create file\n" + strPath + "\nThe report was not saved.", "Error", MB_OK | MB_ICONSTOP);
        return;
    case FileSave::NotWritten:
        MessageBox("Unable to write file\n" + strPath + "\nThe report was not saved; an existing file is unchanged.",
                   "Error", MB_OK | MB_ICONSTOP);
        return;
    case FileSave::Saved:
        break;
    }
    MessageBox("File Saved", "Information", MB_OK | MB_ICONINFORMATION);
}

void CReportViewerDlg::OnPrint()
{
    const c4_StringProp pPages("Pages");
    if (m_ReportPages.GetSize() == 0)
        return;
    CTextPrinter printer;
    if (printer.BeginJob(nullptr) < 0)
        return;  // cancelled, or no printer DC
    if (printer.BeginDocument() < 0) {
        MessageBox("The printer could not start the report.\nNothing was printed.", "Error", MB_OK | MB_ICONSTOP);
        return;  // the printer lets go of its DC when it goes
    }
    printer.AddFontSet(kPrintFace, kPrintSize, kPrintSecondSize);
    printer.SetMargins(kMarginTop, kMarginBottom, kMarginLeft, kMarginRight);
    printer.SetLineSpacing(kLineSpacing);

    // A page that failed abandons the document with the printer, so no half
    // report comes out; a document the printer could not finish is no
    // report either.
    bool bPrinted = true;
    for (int nRow = 0; nRow < m_ReportPages.GetSize() && bPrinted; ++nRow) {
        bPrinted = printer.BeginPage() == 0;
        // Each piece before a line feed is a line; so is what follows the
        // last one. Form feeds and carriage returns stay in their line.
        const CString strPage = ExpandTabs(static_cast<const char*>(pPages(m_ReportPages[nRow])));
        const char* pszText = strPage;
        const int nLength = strPage.GetLength();
        int nStart = 0;
        for (int i = 0; i <= nLength && bPrinted; ++i) {
            if (i == nLength && i == nStart)
                break;
            if (i == nLength || pszText[i] == '\n') {
                printer.PrintLine(CString(pszText + nStart, i - nStart), 0, 0);
                nStart = i + 1;
                bPrinted = printer.GetLastError() == 0;
            }
        }
        bPrinted = bPrinted && printer.FinishPage() == 0;
    }
    bPrinted = printer.EndJob() == 0 && bPrinted;
    if (!bPrinted) {
        MessageBox("The printer could not print the report.\nThe report was not printed.", "Error",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    MessageBox("Report Printed", "PRINTING", MB_OK | MB_ICONINFORMATION);
}

void CReportViewerDlg::OnExit()
{
    EndDialog(0);
}
