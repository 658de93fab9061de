#include "reports/ReportViewerDlg.h"

#include <cstdio>

#include "resources/report_viewer_resource.h"
#include "reports/TextPrinter.h"

namespace {

const DWORD kSaveAsFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_SHAREAWARE;
const char kTextFilter[] = "Text File (*.txt)|*.txt||";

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

BEGIN_MESSAGE_MAP(CReportViewerDlg, CResizableDialog)
ON_COMMAND(ID_REPORT_SAVE_AS, OnSaveAs)
ON_COMMAND(ID_REPORT_PRINT, OnPrint)
ON_COMMAND(ID_REPORT_EXIT, OnExit)
END_MESSAGE_MAP()

CReportViewerDlg::CReportViewerDlg(CWnd* pParent) : CResizableDialog(IDD_REPORT_VIEWER, pParent)
{
    AddAnchor(IDC_REPORT_TEXT, StretchWidth | StretchHeight);
}

void CReportViewerDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizableDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPORT_TEXT, m_RichEdit);
    DDX_Text(pDX, IDC_REPORT_TEXT, m_strReport);
}

BOOL CReportViewerDlg::OnInitDialog()
{
    // The control's default limit is 32767 characters, and a report of a
    // large sale is longer: lift it before the text goes in.
    SendDlgItemMessage(IDC_REPORT_TEXT, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    CResizableDialog::OnInitDialog();
    m_Font.CreatePointFont(90, "Courier New");
    m_RichEdit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_Font.GetSafeHandle()), TRUE);
    // The dialog manager would select the whole text on focus and scroll to
    // its end; the reader starts at the top instead.
    m_RichEdit.SetFocus();
    m_RichEdit.SetSel(0, 0);
    return FALSE;
}

void CReportViewerDlg::OnSaveAs()
{
    CFileDialog dialog(FALSE, "txt", nullptr, kSaveAsFlags, kTextFilter, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    const CString strPath = dialog.GetPathName();
    // Text mode: every line feed goes out as CR LF; an existing file is replaced.
    FILE* pFile = std::fopen(strPath, "w");
    if (pFile == nullptr) {
        MessageBox("Unable to create file\n" + strPath + "\nThe report was not saved.", "Error", MB_OK | MB_ICONSTOP);
        return;
    }
    std::fputs(m_strReport, pFile);
    const bool bWritten = !std::ferror(pFile);
    if (std::fclose(pFile) != 0 || !bWritten) {
        MessageBox("Unable to write file\n" + strPath + "\nThe report was not saved completely.", "Error",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    MessageBox("File Saved", "Information", MB_OK | MB_ICONINFORMATION);
}

void CReportViewerDlg::OnPrint()
{
    c4_StringProp pPages("Pages");
    const int nPages = m_ReportPages.GetSize();
    if (nPages == 0)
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

    for (int nRow = 0; nRow < nPages; ++nRow) {
        if (printer.BeginPage() < 0)
            break;
        // Each piece before a line feed is a line; so is what follows the
        // last one. Form feeds and carriage returns stay in their line.
        const CString strPage(static_cast<const char*>(pPages(m_ReportPages[nRow])));
        const char* pszText = strPage;
        const int nLength = strPage.GetLength();
        int nStart = 0;
        for (int i = 0; i <= nLength && printer.GetLastError() != CTextPrinter::ErrorStartPage; ++i) {
            if (i == nLength && i == nStart)
                break;
            if (i == nLength || pszText[i] == '\n') {
                printer.PrintLine(CString(pszText + nStart, i - nStart), 0, 0);
                nStart = i + 1;
            }
        }
        if (printer.GetLastError() == CTextPrinter::ErrorStartPage)
            break;
        printer.FinishPage();
    }
    if (printer.GetLastError() == CTextPrinter::ErrorStartPage) {
        // The document is abandoned with the printer, so no half report comes out.
        MessageBox("The printer could not start a new page.\nThe report was not printed.", "Error",
                   MB_OK | MB_ICONSTOP);
        return;
    }
    printer.EndJob();
    MessageBox("Report Printed", "PRINTING", MB_OK | MB_ICONINFORMATION);
}

void CReportViewerDlg::OnExit()
{
    EndDialog(0);
}
