/*
 * Tests the report viewer dialog. It shows the report text read-only and unwrapped in a
 * fixed-pitch font, resizes the text with the window and keeps the window size in the application
 * profile. Save As writes the text with CRLF line ends, and Print sends the stored pages to a test
 * printer whose PostScript output is split into sheets of positioned text boxes. Show runs the
 * dialog modally under the fixture driver ui, whose steps must be queued before Show is called.
 * The file and print dialog seams answer the common dialogs unless a test disarms them. Positions
 * on paper are in printer units, 300 per inch, so a length in points becomes MulDiv(points, 300,
 * 72).
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>

#include <cstring>

#include "tests/support/StorageText.h"
#include "tests/support/TempFolder.h"
#include "tests/reports/ViewerTest.h"
#include "resources/report_viewer_resource.h"
#include "platform/framework/FileSave.h"
#include "platform/textview/ReportTextView.h"
#include "reports/ReportViewerDlg.h"

namespace {

const char kCaption[] = "Report Viewer";

// The window's rectangle in screen coordinates, so sizes of the dialog and its text view can be
// compared directly.
CRect WindowOf(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// The text the view shows.
std::string ShownText(HWND hDlg)
{
    HWND hEdit = ::GetDlgItem(hDlg, IDC_REPORT_TEXT);
    // One extra byte for the terminating null. GetWindowTextA returns the count copied without it,
    // and the resize then trims the string to the text; an empty control gives an empty string.
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(hEdit)) + 1, '\0');
    text.resize(static_cast<size_t>(::GetWindowTextA(hEdit, &text[0], static_cast<int>(text.size()))));
    return text;
}

std::string MenuText(HMENU hMenu, UINT nItem, UINT nFlags)
{
    // A zeroed 64-byte buffer: a missing item leaves it empty, so the result is "", and a longer
    // name is cut at 63 characters.
    char text[64] = {};
    ::GetMenuStringA(hMenu, nItem, text, sizeof text, nFlags);
    return text;
}

// A page of the appraisal's kind: a heading, column rules and numbers.
std::string ColumnPage(int nLines)
{
    // Three heading lines, then nLines rows in which row i has DBH 6.0 + i and 3i + 1 stumps. Row
    // 69 reads " 75.0      208", the string the print test looks for.
    std::string page =
        "                         APPRAISAL BY DIAMETER CLASS\n\n"
        " DBH   Stumps   TotCuft   GrsBdft   NetBdft\n"
        "----- -------- --------- --------- ---------\n";
    // 80 bytes hold any row the format gives for the row counts used here; snprintf would cut a
    // longer one.
    char line[80];
    for (int i = 0; i < nLines; ++i) {
        std::snprintf(line, sizeof line, "%5.1f %8d %9.1f %9.1f %9.1f\n", 6.0 + i, 3 * i + 1, 11.25 * i, 101.5 * i,
                      97.0 * i);
        page += line;
    }
    return page;
}

class Viewer : public CViewerTest {
protected:
    // The shown text and the stored pages are passed separately, so what is printed need not match
    // what is on screen. The result is DoModal's: 0 after Exit, IDCANCEL after closing the window.
    INT_PTR Show(const std::string& report)
    {
        return Drive([&] {
            CReportViewerDlg viewer;
            viewer.m_strReport = report.c_str();
            viewer.m_ReportPages = m_Pages;
            return viewer.DoModal();
        });
    }
};

}  // namespace

TEST_F(Viewer, ShowsTheWholeReportReadOnlyInAFixedPitchFont)
{
    // Longer than an edit control's default limit, with a line wider than any window.
    std::string report = ColumnPage(3) + "\n\n" + std::string(3000, '=') + "\n\f" + ColumnPage(1500) + "end";
    // The assertion keeps the case meaningful if ColumnPage's rows change width.
    ASSERT_GT(report.size(), 70000u);
    ui.Inspect(kCaption, [&](HWND hDlg) {
          HWND hEdit = ::GetDlgItem(hDlg, IDC_REPORT_TEXT);
          ASSERT_NE(hEdit, nullptr);
          char cls[32] = {};
          ::GetClassNameA(hEdit, cls, sizeof cls);
          EXPECT_STREQ(cls, CReportTextView::kClassName);
          const DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hEdit, GWL_STYLE));
          EXPECT_TRUE(style & ES_READONLY);
          EXPECT_TRUE(style & ES_MULTILINE);
          EXPECT_TRUE((style & (WS_HSCROLL | WS_VSCROLL)) == (WS_HSCROLL | WS_VSCROLL));
          EXPECT_TRUE(::GetWindowLongPtrA(hDlg, GWL_STYLE) & WS_THICKFRAME);

          // The whole report arrives in the control, so the text was not cut at a length limit.
          EXPECT_EQ(ShownText(hDlg), report);
          // The reader starts at the top, with nothing selected.
          EXPECT_EQ(::SendMessageA(hEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
          // Starting at 1 means a call that writes nothing fails the check.
          DWORD nStart = 1, nEnd = 1;
          ::SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
          EXPECT_EQ(nStart, 0u);
          EXPECT_EQ(nEnd, 0u);
          EXPECT_EQ(::GetFocus(), hEdit);
          // No wrapping: one control line per report line.
          EXPECT_EQ(::SendMessageA(hEdit, EM_GETLINECOUNT, 0, 0), 1 + std::count(report.begin(), report.end(), '\n'));

          LOGFONTA font = {};
          ASSERT_NE(::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(hEdit, WM_GETFONT, 0, 0)), sizeof font, &font),
                    0);
          EXPECT_STREQ(font.lfFaceName, "Courier New");
          HDC hScreen = ::GetDC(nullptr);
          // A negative lfHeight is the character height in pixels: 9 points at the screen's dots
          // per inch, which at 96 dpi is 96 × 90 / 720 = 12.
          EXPECT_EQ(font.lfHeight, -(::GetDeviceCaps(hScreen, LOGPIXELSY) * 90 / 720)) << "9 points";
          ::ReleaseDC(nullptr, hScreen);
          // Equal steps for wide and narrow letters: the columns line up.
          const LONG row = static_cast<LONG>(report.find(" DBH"));
          std::vector<LONG> xs;
          for (LONG i = 0; i < 12; ++i) {
              xs.push_back(LOWORD(::SendMessageA(hEdit, EM_POSFROMCHAR, static_cast<WPARAM>(row + i), 0)));
          }
          for (size_t i = 2; i < xs.size(); ++i)
              EXPECT_EQ(xs[i] - xs[i - 1], xs[1] - xs[0]) << i;
          // A non-zero first step, so equal steps cannot come from all positions being the same.
          EXPECT_GT(xs[1] - xs[0], 0);

          // Typing does not change what Save As would write.
          ::SendMessageA(hEdit, WM_CHAR, 'X', 0);
          EXPECT_EQ(ShownText(hDlg), report);

          HMENU hMenu = ::GetMenu(hDlg);
          ASSERT_NE(hMenu, nullptr);
          EXPECT_EQ(MenuText(hMenu, 0, MF_BYPOSITION), "&File");
          HMENU hFile = ::GetSubMenu(hMenu, 0);
          // Save As, Print, a separator at position 2, and Exit.
          EXPECT_EQ(::GetMenuItemCount(hFile), 4);
          EXPECT_EQ(MenuText(hFile, ID_REPORT_SAVE_AS, MF_BYCOMMAND), "&SaveAs");
          EXPECT_EQ(MenuText(hFile, 57607, MF_BYCOMMAND), "&Print");
          EXPECT_TRUE(::GetMenuState(hFile, 2, MF_BYPOSITION) & MF_SEPARATOR);
          EXPECT_EQ(MenuText(hFile, ID_REPORT_EXIT, MF_BYCOMMAND), "E&xit");
      }).Command(kCaption, ID_REPORT_EXIT);
    EXPECT_EQ(Show(report), 0);
}

TEST_F(Viewer, ClosingTheWindowGivesCancel)
{
    ui.Close(kCaption);
    // Closing the window, unlike Exit, returns IDCANCEL.
    EXPECT_EQ(Show("report"), IDCANCEL);
}

TEST_F(Viewer, TheTextFillsTheWindowAndTheSizeIsRemembered)
{
    CRect first, grown, edit;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          first = WindowOf(hDlg);
          const CRect before = WindowOf(::GetDlgItem(hDlg, IDC_REPORT_TEXT));
          ::SetWindowPos(hDlg, nullptr, 0, 0, first.Width() + 120, first.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
          grown = WindowOf(hDlg);
          edit = WindowOf(::GetDlgItem(hDlg, IDC_REPORT_TEXT));
          EXPECT_EQ(edit.Width(), before.Width() + 120);
          EXPECT_EQ(edit.Height(), before.Height() + 80);
      }).Command(kCaption, ID_REPORT_EXIT);
    Show("report");
    // The sizes stored at close are the outer size of the grown window. The default of 0 makes a
    // missing entry fail the check.
    EXPECT_EQ(static_cast<int>(AfxGetApp()->GetProfileInt("a4", "CX", 0)), grown.Width());
    EXPECT_EQ(static_cast<int>(AfxGetApp()->GetProfileInt("a4", "CY", 0)), grown.Height());

    // A second run with its own driver and a viewer given no report. It opens at the remembered
    // size, and the text view again fills it.
    CUiDriver again;
    again
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     EXPECT_EQ(WindowOf(hDlg).Width(), grown.Width());
                     EXPECT_EQ(WindowOf(hDlg).Height(), grown.Height());
                     EXPECT_EQ(WindowOf(::GetDlgItem(hDlg, IDC_REPORT_TEXT)).Width(), edit.Width());
                 })
        .Command(kCaption, ID_REPORT_EXIT);
    again.Run([&] {
        CReportViewerDlg viewer;
        return viewer.DoModal();
    });
    EXPECT_TRUE(again.Succeeded()) << again.Failures();
}

TEST_F(Viewer, SaveAsWritesTheReportWithCrLfLineEnds)
{
    CTempFolder folder;
    const std::string path = folder.File("report.txt");
    // The 5000-byte file is longer than the report, so any of its bytes left after the save would
    // show in the compared contents.
    WriteFileBytes(path, std::string(5000, 'o'));  // an older, longer file is replaced whole
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Command(kCaption, ID_REPORT_SAVE_AS)
        .AnswerBox("File Saved", "Information", MB_ICONINFORMATION, IDOK)
        .Command(kCaption, ID_REPORT_EXIT);
    Show("HEADER\n\nline\r2\f\n   1.5   20.25\nlast");
    // Each "\n" becomes "\r\n", while the lone "\r" and the "\f" stay as they are. No line end is
    // added after "last".
    EXPECT_EQ(ReadFileBytes(path), "HEADER\r\n\r\nline\r2\f\r\n   1.5   20.25\r\nlast");

    // A single request, for a save dialog with a txt default extension, no starting name and the
    // flags listed.
    ASSERT_EQ(CFileDialogSeam::Requests().size(), 1u);
    const CFileDialogRequest& request = CFileDialogSeam::Requests()[0];
    EXPECT_FALSE(request.bOpenFileDialog);
    EXPECT_EQ(request.strDefExt, "txt");
    EXPECT_EQ(request.strFileName, "");
    EXPECT_EQ(request.strFilter, "Text File (*.txt)|*.txt||");
    EXPECT_EQ(request.dwFlags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_SHAREAWARE));
}

TEST_F(Viewer, SaveAsCancelledDoesNothing)
{
    CFileDialogSeam::AnswerCancel();
    ui.Command(kCaption, ID_REPORT_SAVE_AS).Command(kCaption, ID_REPORT_EXIT);
    Show("report");
    // A cancelled dialog leads to no box at all, not even an error.
    EXPECT_TRUE(ui.Boxes().empty());
}

// A file that cannot be opened for writing is named in an error box and
// left as it was. (A read-only file is no such case under Wine run as
// root, which may write to it.)
TEST_F(Viewer, SaveAsToAFileThatCannotBeWrittenSaysSoAndWritesNothing)
{
    CTempFolder folder;
    const std::string folderNamed = folder.File("folder.txt");
    // A folder bearing a file name.
    ASSERT_TRUE(::CreateDirectoryA(folderNamed.c_str(), nullptr));
    const std::string held = folder.File("held.txt");
    WriteFileBytes(held, "held");
    // Share mode 0 keeps other opens of the file failing until CloseHandle after Show.
    HANDLE hHeld = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    // A path inside a folder that does not exist.
    const std::string missing = folder.File("no such folder\\report.txt");

    // Three save attempts are queued, each answered with its error box naming the path; one Exit
    // after them ends the dialog.
    for (const std::string& path : {folderNamed, held, missing}) {
        CFileDialogSeam::AnswerPath(path.c_str());
        ui.Command(kCaption, ID_REPORT_SAVE_AS)
            .AnswerBox(("Unable to create file\n" + path + "\nThe report was not saved.").c_str(), "Error", MB_ICONSTOP,
                       IDOK);
    }
    ui.Command(kCaption, ID_REPORT_EXIT);
    Show("new report");
    ::CloseHandle(hHeld);
    // The folder is still a plain folder, the held file keeps its contents, and nothing was
    // created at the missing path.
    EXPECT_EQ(::GetFileAttributesA(folderNamed.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(ReadFileBytes(held), "held");
    EXPECT_EQ(::GetFileAttributesA(missing.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Viewer, PrintsEveryStoredPageFromTheTopOfANewSheet)
{
    // ColumnPage(70) has 2 + 1 + 1 + 70 = 74 line feeds, more lines than one sheet holds, so this
    // page takes two sheets.
    const std::string longPage = ColumnPage(70);  // more lines than one sheet holds
    AddPage("KORVANE CASE HEADER\nSale 12\nlast line without a line feed");
    AddPage(longPage);
    // The warning page holds an empty line, a "\f\r" at the end of a line and a 400-character
    // line.
    AddPage("WARNING\n\nafter an empty line\f\r\n" + std::string(400, '#') + "\n");
    CPrintDialogSeam::AnswerPrinter(Printer().Name().c_str());
    ui.Command(kCaption, ID_REPORT_PRINT)
        .AnswerBox("Report Printed", "PRINTING", MB_ICONINFORMATION, IDOK)
        .Command(kCaption, ID_REPORT_EXIT);
    Show("the text on the screen is not what is printed");

    const auto sheets = PrintedSheets(Printer().PostScript());
    // One sheet for the header page, two for the long page and one for the warning page: each page
    // starts a new sheet.
    ASSERT_EQ(sheets.size(), 4u);
    // 30 points is MulDiv(30, 300, 72) = 125 units, the top and left margin of every sheet.
    const int top = ::MulDiv(30, 300, 72);
    for (const auto& sheet : sheets) {
        ASSERT_FALSE(sheet.empty());
        EXPECT_EQ(sheet.front().y, top);
        EXPECT_EQ(sheet.front().x, ::MulDiv(30, 300, 72));
    }
    const int step = sheets[0][1].y - sheets[0][0].y;
    // Line spacing of 3 points, MulDiv(3, 300, 72) = 13 units after rounding, plus one line's
    // height.
    EXPECT_EQ(step, ::MulDiv(3, 300, 72) + sheets[0][0].cy);
    // All three lines of the header page, including the last one without a line feed.
    EXPECT_EQ(sheets[0].size(), 3u);
    // Every line but the empty one under the title leaves a text box.
    const size_t longLines = static_cast<size_t>(std::count(longPage.begin(), longPage.end(), '\n'));
    // From the 74 line feeds: 73 boxes, since only the empty line under the title leaves none.
    EXPECT_EQ(sheets[1].size() + sheets[2].size(), longLines - 1);
    // The empty line is as high as any other.
    std::vector<CPrintedText> warning;
    // Boxes of no width are dropped, so the empty line and any box the "\f\r" leaves do not count.
    for (const CPrintedText& text : sheets[3])
        if (text.cx > 0)
            warning.push_back(text);
    ASSERT_EQ(warning.size(), 3u);
    EXPECT_EQ(warning[1].y - warning[0].y, 2 * step);
    // The "\f\r" ending the third line adds neither a line nor a sheet.
    EXPECT_EQ(warning[2].y - warning[1].y, step);
    // The first line of the first page has 19 characters, giving one character's width, so the
    // 400-character line must be 400 of them wide.
    EXPECT_EQ(warning[2].cx, 400 * sheets[0][0].cx / 19) << "the long line is not cut short";

    const std::string text = Printer().PrintedText();
    for (const char* expected : {"KORVANE CASE HEADER", "last line without a line feed", "APPRAISAL BY DIAMETER CLASS",
                                 " 75.0      208", "after an empty line"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("the text on the screen"), std::string::npos);
}

TEST_F(Viewer, PrintCancelledOrWithoutPagesPrintsAndShowsNothing)
{
    CPrintDialogSeam::AnswerCancel();
    ui.Command(kCaption, ID_REPORT_PRINT).Command(kCaption, ID_REPORT_EXIT);
    AddPage("page");
    Show("page");
    EXPECT_TRUE(ui.Boxes().empty());
    // The cancel comes from the one print dialog that was shown.
    EXPECT_EQ(CPrintDialogSeam::Requests().size(), 1u);

    // With no stored pages, Print must show no dialog at all; the second run needs a driver of its
    // own.
    m_Pages.SetSize(0);
    CUiDriver empty;
    empty.Command(kCaption, ID_REPORT_PRINT).Command(kCaption, ID_REPORT_EXIT);
    empty.Run([&] {
        CReportViewerDlg viewer;
        viewer.m_strReport = "text but no stored page";
        viewer.m_ReportPages = m_Pages;
        return viewer.DoModal();
    });
    EXPECT_TRUE(empty.Succeeded()) << empty.Failures();
    EXPECT_TRUE(empty.Boxes().empty());
    EXPECT_EQ(CPrintDialogSeam::Requests().size(), 1u) << "no print dialog without pages";
    EXPECT_FALSE(Printer().HasOutput());
}

// Asking before replacing a file is the system Save As dialog's part
// (OFN_OVERWRITEPROMPT): this test answers the real one.
TEST_F(Viewer, SaveAsOverAnExistingFileAsksFirst)
{
    // The real system dialog runs, not the seam; Arm is not restored here.
    CFileDialogSeam::Disarm();
    CTempFolder folder;
    const std::string path = folder.File("existing.txt");
    WriteFileBytes(path, "older report");
    const int kFileName = 0x47c;  // the dialog's file name box
    // The first attempt answers No to the overwrite question and checks that the file is unchanged
    // before closing the dialog. The second answers Yes and gets File Saved.
    ui.Command(kCaption, ID_REPORT_SAVE_AS)
        .Type("Save As", kFileName, path.c_str())
        .Click("Save As", IDOK)
        .AnswerBox(IDNO)
        .Inspect("Save As", [&](HWND) { EXPECT_EQ(ReadFileBytes(path), "older report"); })
        .Close("Save As")
        .Command(kCaption, ID_REPORT_SAVE_AS)
        .Type("Save As", kFileName, path.c_str())
        .Click("Save As", IDOK)
        .AnswerBox(IDYES)
        .AnswerBox("File Saved", "Information", MB_ICONINFORMATION, IDOK)
        .Command(kCaption, ID_REPORT_EXIT);
    Show("new\n");
    // The two overwrite questions and File Saved; the first question asks with Yes and No and an
    // exclamation icon.
    ASSERT_EQ(ui.Boxes().size(), 3u);
    EXPECT_NE(ui.Boxes()[0].text.find("already exists"), std::string::npos) << ui.Boxes()[0].text;
    EXPECT_EQ(ui.Boxes()[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(ui.Boxes()[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(ReadFileBytes(path), "new\r\n");
}

// The warning page separates its columns with tabs: the screen and the paper
// show them as spaces to the same stops of seven columns, the file keeps them.
TEST_F(Viewer, TabsLineUpAlikeOnScreenAndPaperAndStayInTheSavedFile)
{
    const std::string page = "Plot\tNumber\tDiameter\n12\t\t345\t\t 14.5\n";
    // Tab stops every seven columns: "Plot" pads to 7, and "Number" spans columns 7 to 12 with one
    // space to 14. In the second line, "12" is followed by 5 + 7 spaces, and "345" ends at 17 and
    // is followed by 4 + 7 spaces. The lines are 22 and 33 characters wide.
    const std::string shown = "Plot   Number Diameter\n12            345            14.5\n";
    AddPage(page);
    CTempFolder folder;
    const std::string path = folder.File("report.txt");
    CFileDialogSeam::AnswerPath(path.c_str());
    CPrintDialogSeam::AnswerPrinter(Printer().Name().c_str());
    ui.Inspect(kCaption, [&](HWND hDlg) { EXPECT_EQ(ShownText(hDlg), shown); })
        .Command(kCaption, ID_REPORT_SAVE_AS)
        .AnswerBox("File Saved", "Information", MB_ICONINFORMATION, IDOK)
        .Command(kCaption, ID_REPORT_PRINT)
        .AnswerBox("Report Printed", "PRINTING", MB_ICONINFORMATION, IDOK)
        .Command(kCaption, ID_REPORT_EXIT);
    Show(page);
    EXPECT_EQ(ReadFileBytes(path), "Plot\tNumber\tDiameter\r\n12\t\t345\t\t 14.5\r\n");

    const auto sheets = PrintedSheets(Printer().PostScript());
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].size(), 2u);
    // One character's width on paper, from the 22-character first line.
    const int cx = sheets[0][0].cx / 22;  // "Plot   Number Diameter"
    EXPECT_EQ(sheets[0][0].cx, 22 * cx);
    EXPECT_EQ(sheets[0][1].cx, 33 * cx) << "each tab is as wide as its spaces";
    const std::string text = Printer().PrintedText();
    EXPECT_NE(text.find("Plot   Number Diameter"), std::string::npos) << text;
    EXPECT_NE(text.find("12            345            14.5"), std::string::npos) << text;
}

// The report fills the window but for the grip's corner, which the dialog
// draws and which resizes it, also after a resize. Enter does nothing.
TEST_F(Viewer, TheSizeGripIsFreeAndEnterKeepsTheViewerOpen)
{
    // A point 3 pixels inside the bottom-right corner must belong to the dialog and hit-test as
    // its resize corner. A point one scroll-bar height plus 2 above it must belong to the text
    // view, so the view stops just short of the grip.
    auto checkGrip = [](HWND hDlg) {
        CRect rc;
        ::GetClientRect(hDlg, &rc);
        POINT grip = {rc.right - 3, rc.bottom - 3};
        POINT report = {rc.right - 3, rc.bottom - 3 - ::GetSystemMetrics(SM_CYVSCROLL) - 2};
        ::ClientToScreen(hDlg, &grip);
        ::ClientToScreen(hDlg, &report);
        EXPECT_EQ(::WindowFromPoint(grip), hDlg);
        EXPECT_EQ(::SendMessageA(hDlg, WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTBOTTOMRIGHT);
        EXPECT_EQ(::WindowFromPoint(report), ::GetDlgItem(hDlg, IDC_REPORT_TEXT)) << "the scroll bar above the grip";
    };
    ui.Inspect(kCaption,
               [&](HWND hDlg) {
                   checkGrip(hDlg);
                   CRect rc;
                   ::GetWindowRect(hDlg, &rc);
                   ::SetWindowPos(hDlg, nullptr, 0, 0, rc.Width() + 100, rc.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
                   // The grip is checked again after the dialog grows by 100 × 60.
                   checkGrip(hDlg);
                   HWND hEdit = ::GetDlgItem(hDlg, IDC_REPORT_TEXT);
                   ASSERT_EQ(::GetFocus(), hEdit);
                   ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
                   ::PostMessageA(hEdit, WM_KEYUP, VK_RETURN, 0xC01C0001);
               })
        .Inspect(kCaption, [&](HWND hDlg) { EXPECT_TRUE(::IsWindowVisible(hDlg)); })
        .Command(kCaption, ID_REPORT_EXIT);
    EXPECT_EQ(Show(ColumnPage(100)), 0);
}

// A printer that cannot take the job (its port writes to a full disk or to
// a folder that does not exist) fails the document at its end.
TEST_F(Viewer, APrintThePrinterFailedIsAnErrorNeverPrinted)
{
    AddPage("KORVANE CASE HEADER\n");
    AddPage("second page\n");
    // One printer's port writes to a full device, the other to a folder that does not exist.
    const CTestPrinter failing[] = {
        CTestPrinter::Failing("Report Viewer Full Printer", "LPT7:", "/dev/full"),
        CTestPrinter::Failing("Report Viewer Lost Printer", "LPT8:", "/nonexistent-korvane-folder/job.ps"),
    };
    for (const CTestPrinter& printer : failing) {
        ASSERT_TRUE(printer.IsInstalled()) << printer.Error();
        CPrintDialogSeam::AnswerPrinter(printer.Name().c_str());
        ui.Command(kCaption, ID_REPORT_PRINT)
            .AnswerBox("The printer could not print the report.\nThe report was not printed.", "Error", MB_ICONSTOP,
                       IDOK);
    }
    ui.Command(kCaption, ID_REPORT_EXIT);
    Show("report");
    // Only the two error boxes, so no Report Printed box was shown.
    EXPECT_EQ(ui.Boxes().size(), 2u);
}

// Save As writes a new file beside the old one and replaces it only once
// the whole text is on disk: a full disk at the last moment leaves it.
TEST_F(Viewer, SaveAsThatCannotFinishLeavesTheOldFileAndSaysSo)
{
    CTempFolder folder;
    const std::string path = folder.File("report.txt");
    WriteFileBytes(path, "older report");
    // The hook fails only the Flush step, with ERROR_DISK_FULL; every other step succeeds.
    CFileSaveSeam::SetHook([](CFileSaveSeam::Step step, const CString&) -> DWORD {
        return step == CFileSaveSeam::Flush ? ERROR_DISK_FULL : 0;
    });
    CFileDialogSeam::AnswerPath(path.c_str());
    ui.Command(kCaption, ID_REPORT_SAVE_AS)
        .AnswerBox(
            ("Unable to write file\n" + path + "\nThe report was not saved; an existing file is unchanged.").c_str(),
            "Error", MB_ICONSTOP, IDOK)
        .Command(kCaption, ID_REPORT_EXIT);
    Show("new report\n");
    // Removes the hook once the dialog has closed.
    CFileSaveSeam::Clear();
    EXPECT_EQ(ReadFileBytes(path), "older report");
    // Only the original file is left, so the new file written beside it is not left behind.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"report.txt"});
}

// The system's own Save As, not the seam: a path beyond 259 characters,
// whole or once the dialog adds its folder or the default extension, is
// refused with a message while the dialog stays open with the name as
// typed; one of 259 characters is saved under its whole name.
TEST_F(Viewer, SaveAsRefusesANameTooLongForAPathAndKeepsIt)
{
    // The folder becomes the current directory, so the relative third name resolves inside it.
    CTempFolder folder(CTempFolder::Current::Enter);  // where the dialog starts
    const std::string deep = folder.File(std::string(120, 'L'));
    ASSERT_TRUE(::CreateDirectoryA(deep.c_str(), nullptr));
    // Pads head with 'M' so that head, padding and tail total length characters. For head deep +
    // "\\" and length 259 with ".txt", that is 259 minus the head's size minus 4 letters.
    const auto named = [](const std::string& head, size_t length, const char* tail) {
        return head + std::string(length - head.size() - std::strlen(tail), 'M') + tail;
    };
    const std::string fits = named(deep + "\\", 259, ".txt");
    const std::string names[] = {
        named(deep + "\\", 271, ".txt"),                // 271 as typed
        named(deep + "\\", 256, ""),                    // 260 with ".txt"
        named("", 259 - folder.Path().size(), ".txt"),  // 260 after the folder
    };
    const char kTooLong[] =
        "The file name is too long.\nA file's whole path can have at most 259 characters; choose a shorter name or "
        "folder.";
    CFileDialogSeam::Disarm();
    ui.Command(kCaption, ID_REPORT_SAVE_AS);
    for (const std::string& name : names) {
        ui.Type("Save As", cmb13, name.c_str());
        // The first name is confirmed with Enter and the rest with the Save button, so both ways
        // of confirming are refused alike.
        if (&name == &names[0])
            ui.Key("Save As", VK_RETURN);  // in the name box, where the dialog starts
        else
            ui.Click("Save As", IDOK);
        // After the warning, the name box still holds the name exactly as typed.
        ui.AnswerBox(kTooLong, "Warning", MB_ICONEXCLAMATION, IDOK).Inspect("Save As", [name](HWND hDlg) {
            EXPECT_EQ(CUiDriver::ControlText(hDlg, cmb13), name);
        });
    }
    ui.Type("Save As", cmb13, fits.c_str())
        .Click("Save As", IDOK)
        .AnswerBox("File Saved", "Information", MB_ICONINFORMATION, IDOK)
        .Command(kCaption, ID_REPORT_EXIT);
    Show("report\n");
    // Restores the file dialog seam that Disarm turned off.
    CFileDialogSeam::Arm();
    // The 259-character path is saved under its whole name.
    EXPECT_EQ(ReadFileBytes(fits), "report\r\n");
}
