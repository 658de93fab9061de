// Make Reports on case files built in a temporary folder, through the real
// Report dialog and Report Viewer: the pages stored in ReportPages, the
// report the viewer shows (read back through its Save As) and the print.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/reports/ReportDialogRun.h"
#include "tests/support/ReportCases.h"
#include "tests/support/TempFolder.h"
#include "tests/reports/ViewerTest.h"
#include "resources/report_viewer_resource.h"
#include "casefile/DependentVariables.h"
#include "reports/ReportDlg.h"
#include "reports/ReportViewerDlg.h"
#include "resources/reports_resource.h"

namespace {

// Window titles by which the UI driver finds the two dialogs it clicks and inspects.
const char kReport[] = "Report Dialog";
const char kViewer[] = "Report Viewer";

// Two species and a group of stumps whose species is empty.
ReportCase TwoSpeciesCase(const char* modified = "1")
{
    // Six stumps on three plots. Stumps 5 and 6 have an empty species, so none of the DF or WH
    // models below names them.
    ReportCase c;
    c.stumps = {{"1", "1", "DF", "14.0", "2"}, {"1", "2", "DF", "22.5", "1"}, {"2", "3", "WH", "11.0", "3"},
                {"2", "4", "WH", "18.0", "1"}, {"3", "5", "", "9.0", "1"},    {"3", "6", "", "12.0", "2"}};
    // Each species gets the same four dependent variables, in three model forms, so the volume and
    // appraisal pages have a row for both species.
    for (const char* species : {"DF", "WH"}) {
        c.models.push_back({"DBH", species, "", "Linear", 1.0, 0.8, 0, 4.0, 40.0});
        c.models.push_back({"Total Height", species, "", "Linear", 20.0, 3.0, 0, 4.0, 40.0});
        c.models.push_back({"Total Cubic Volume", species, "", "Power", 0.05, 2.2, 0, 4.0, 40.0});
        c.models.push_back({"Board Foot Volume Gross", species, "", "Quadratic", -20.0, 2.0, 0.9, 4.0, 40.0});
    }
    // WriteReportCase stores this as the GlobalConfig Regr/Modified value. The default "1" marks
    // the models as changed; the replace test passes "0".
    c.modified = modified;
    return c;
}

// Puts a '\r' before every '\n', so "a\nb" becomes "a\r\nb". This matches the CRLF line ends of
// the file saved through the viewer's Save As. The input must hold bare '\n' only, since an
// existing "\r\n" would become "\r\r\n".
std::string Crlf(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out;
}

// What Make Reports should store and show, from the writers themselves, on
// a copy of the case after the run (the appraisal writer adds its rows to
// the copy's ReportPages).
struct CExpectedReport {
    // One single-cell row per page, in the order ReportPages should hold them.
    Rows rows;
    // The whole report as the viewer shows it, with '\n' line ends and a form feed between sheets.
    std::string text;
    // Kept apart so a test can check that the fixed-plot errors follow the volume summary in one
    // stored page.
    std::string volume, fixedPlot;
};

// The writers run on a copy of the case, so the appraisal writer's appended pages never touch the
// file under test. The copy's StumpPredict already holds the run's predictions.
CExpectedReport Expected(const std::string& path, CTempFolder& folder)
{
    const std::string copy = folder.File("expected.zarnet");
    ::CopyFileA(path.c_str(), copy.c_str(), FALSE);
    c4_Storage storage(copy.c_str(), 1);
    CReportEngine engine(&storage);
    engine.m_StumpPredict = storage.View("StumpPredict");
    engine.m_ReportPages = storage.GetAs("ReportPages[Pages:S]");
    // Emptying the copied run's pages means the loop below reads back only the pages that
    // WriteAppraisalReport appends.
    engine.m_ReportPages.SetSize(0);
    CExpectedReport expected;
    const std::string header(engine.WriteCaseHeader());
    const std::string descriptive(engine.WriteDescriptiveSummary());
    expected.volume = engine.WriteVolumeSummary();
    expected.fixedPlot = engine.WriteFixedPlotErrors();
    // The volume summary and the fixed-plot errors form one page, so three rows come before the
    // appraisal pages.
    expected.rows = {{header}, {descriptive}, {expected.volume + expected.fixedPlot}};
    const std::string appraisal(engine.WriteAppraisalReport());
    c4_StringProp pPages("Pages");
    for (int i = 0; i < engine.m_ReportPages.GetSize(); ++i)
        expected.rows.push_back({std::string(pPages(engine.m_ReportPages[i]))});
    const std::string regression(engine.WriteRegressionSummary());
    const std::string warning(engine.WriteNegativeVolumeWarning());
    expected.rows.push_back({regression});
    expected.rows.push_back({warning});
    // The appraisal text and the regression summary run on without a form feed, though ReportPages
    // keeps them as separate rows.
    expected.text = header + "\n\n" + descriptive + "\f" + expected.volume + expected.fixedPlot + "\f" + appraisal +
                    regression + "\f" + warning;
    return expected;
}

// Returns the third cell of every GlobalConfig row keyed Regr/Modified. A vector shows duplicates
// as well as absence: {"0"} means exactly one such row, holding "0".
std::vector<std::string> ModifiedValues(const std::string& path)
{
    std::vector<std::string> values;
    for (const auto& row : ReadRows(path, "GlobalConfig"))
        if (row[0] == "Regr" && row[1] == "Modified")
            values.push_back(row[2]);
    return values;
}

class MakeReports : public CViewerTest {
protected:
    // Runs the Report dialog on the case with the fixture's ui driver and the steps queued on it
    // so far.
    void RunReportDialog() { ::RunReportDialog(path, ui); }
    // Make Reports, then the viewer's text saved through its Save As.
    void MakeAndSave(const std::string& savedAs)
    {
        // The file dialog's answer must be set before Run starts replaying the queued clicks.
        CFileDialogSeam::AnswerPath(savedAs.c_str());
        ui.Click(kReport, IDC_MAKE_REPORTS)
            .Command(kViewer, ID_REPORT_SAVE_AS)
            .AnswerBox("File Saved", "Information", MB_ICONINFORMATION, IDOK);
    }

    CTempFolder folder;
    // Declared after folder, since members are built in declaration order and this initializer
    // calls folder.File.
    const std::string path = folder.File("sale.zarnet");
};

}  // namespace

TEST_F(MakeReports, StoresEveryPageInOrderAndShowsTheJoinedReport)
{
    struct {
        const char* name;
        Rows design;
    } designs[] = {
        {"every stump measured", {{"Stump", "Design", "100"}}},
        {"fixed plots", {{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", "20"}, {"Stump", "Acres", "5"}}}};
    // Each design writes the case afresh to the same path. A new driver per pass keeps one pass's
    // queued steps out of the next.
    for (const auto& design : designs) {
        SCOPED_TRACE(design.name);
        ReportCase c = TwoSpeciesCase();
        c.config = design.design;
        WriteReportCase(path, c);
        const std::string saved = folder.File("report.txt");
        CUiDriver driver;
        CFileDialogSeam::AnswerPath(saved.c_str());
        // The print dialog is answered with the test printer, and its PostScript is cleared so
        // only this pass's sheets are parsed.
        CPrintDialogSeam::AnswerPrinter(Printer().Name().c_str());
        Printer().Clear();
        driver.Click(kReport, IDC_MAKE_REPORTS)
            .Command(kViewer, ID_REPORT_SAVE_AS)
            .AnswerBox("File Saved", "Information", MB_ICONINFORMATION, IDOK)
            .Command(kViewer, ID_REPORT_PRINT)
            .AnswerBox("Report Printed", "PRINTING", MB_ICONINFORMATION, IDOK)
            .Command(kViewer, ID_REPORT_EXIT)
            .Click(kReport, IDCANCEL);
        ::RunReportDialog(path, driver);

        const Rows pages = ReadRows(path, "ReportPages");
        const CExpectedReport expected = Expected(path, folder);
        ASSERT_EQ(pages.size(), 7u) << "header, descriptive, volume, two species, regression, warning";
        EXPECT_EQ(pages, expected.rows);
        // Only a fixed-plot design adds its sampling error to the volume row.
        EXPECT_EQ(expected.fixedPlot.empty(), design.design.size() == 1) << expected.fixedPlot;
        EXPECT_EQ(pages[2][0], expected.volume + expected.fixedPlot);
        // The saved file matches the expected text byte for byte once its line ends are CRLF.
        EXPECT_EQ(ReadFileBytes(saved), Crlf(expected.text));
        // The header and the descriptive summary share a sheet; a form feed
        // stands before the volume page and the appraisal pages.
        EXPECT_EQ(expected.text.find(pages[0][0] + "\n\n" + pages[1][0] + "\f" + pages[2][0] + "\f"), 0u);
        // After the run, Modified is reset to "0" and appears once.
        EXPECT_EQ(ModifiedValues(path), (std::vector<std::string>{"0"}));
        // There is one prediction row per stump, including the two with an empty species.
        EXPECT_EQ(ReadRows(path, "StumpPredict").size(), 6u);

        // Each stored page (all short here) on a sheet of its own, its first
        // line at the top margin.
        const auto sheets = PrintedSheets(Printer().PostScript());
        ASSERT_EQ(sheets.size(), pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            const std::string& page = pages[i][0];
            // Counts the leading empty lines. For example, a page starting "\n\nTotals" gives 2,
            // so its first mark lies two line steps below the top.
            const size_t firstText = page.find_first_not_of('\n');
            if (firstText == std::string::npos)
                continue;  // a page of empty lines leaves no mark
            ASSERT_FALSE(sheets[i].empty()) << i;
            // A line step is the 3-point gap scaled by 300/72 plus the printed text's own height
            // cy. The top offset MulDiv(30, 300, 72) is 125, so the example above expects y = 125
            // + 2 * step.
            const int step = ::MulDiv(3, 300, 72) + sheets[i].front().cy;
            EXPECT_EQ(sheets[i].front().y, ::MulDiv(30, 300, 72) + static_cast<int>(firstText) * step) << i;
        }
    }
}

TEST_F(MakeReports, AReportRunTwiceReplacesThePages)
{
    // Also with the models marked as unchanged: Make Reports predicts anyway.
    ReportCase c = TwoSpeciesCase("0");
    // A stale prediction row from an earlier run (plot 9). After the runs StumpPredict holds six
    // rows, so the old rows are replaced rather than kept.
    c.extra = {{"StumpPredict[Plot:S,StumpNum:S,Species:S,StumpDiam:S,Count:S,EstProd:S,MinDbh:S]",
                {{"9", "9", "DF", "10.0", "1", "02", "  3.0"}}}};
    WriteReportCase(path, c);
    const std::string first = folder.File("first.txt"), second = folder.File("second.txt");
    MakeAndSave(first);
    // The first viewer is left by its Exit command and the second by closing its window. Both must
    // return to the Report dialog.
    ui.Command(kViewer, ID_REPORT_EXIT);
    MakeAndSave(second);
    ui.Close(kViewer).Click(kReport, IDCANCEL);
    RunReportDialog();

    const Rows pages = ReadRows(path, "ReportPages");
    EXPECT_EQ(pages.size(), 7u);
    EXPECT_EQ(pages, Expected(path, folder).rows);
    // Identical saves show the second run did not add to the first run's pages.
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
    EXPECT_EQ(ReadRows(path, "StumpPredict").size(), 6u);
    EXPECT_EQ(ModifiedValues(path), (std::vector<std::string>{"0"}));
}

// Also a fixed-plot design that the sampling design dialog would refuse:
// stored as it is, it is refused with the dialog's own message.
TEST_F(MakeReports, APredictionThatStopsLeavesTheStoredPagesAlone)
{
    // Builds a fixed-plot GlobalConfig with the given plot size and acres, kept as raw strings so
    // that bad text can be stored.
    const auto design = [](const char* plotSize, const char* acres) {
        return Rows{{"Stump", "Design", "FIX"}, {"Stump", "FixedSize", plotSize}, {"Stump", "Acres", acres}};
    };
    const char kBadSize[] = "Fixed Plot Size must be a number greater than 0.";
    struct {
        const char* name;
        bool stumps, models;
        Rows config;
        const char* message;
        const char* title;
    } cases[] = {
        {"no stumps", false, true, {}, "No Stump Data Exists.", "Information"},
        {"no models", true, false, {}, "No Regression Data Exists.", "Information"},
        {"plot size -20", true, true, design("-20", "5"), kBadSize, "Warning"},
        {"plot size 0", true, true, design("0", "5"), kBadSize, "Warning"},
        {"plot size text", true, true, design("twenty", "5"), kBadSize, "Warning"},
        {"no plot size",
         true,
         true,
         {{"Stump", "Design", "FIX"}, {"Stump", "Acres", "5"}},
         "Need Fixed Plot Size.",
         "Warning"},
        {"acres 0", true, true, design("20", "0"), "Total Acres must be a number greater than 0.", "Warning"},
        {"no acres", true, true, design("20", ""), "Need Number of Acres.", "Warning"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ReportCase c = TwoSpeciesCase("1");
        if (!test.models)
            c.models.clear();
        if (!test.stumps)
            c.stumps.clear();
        c.config = test.config;
        // These old pages must survive each refused run unchanged.
        c.extra = {{"ReportPages[Pages:S]", {{"last run's header"}, {"last run's summary"}}}};
        WriteReportCase(path, c);
        // The file's bytes are taken before the run so that any committed change at all is caught,
        // not only changes to ReportPages.
        const std::string before = ReadFileBytes(path);
        CUiDriver driver;
        driver.Click(kReport, IDC_MAKE_REPORTS)
            .AnswerBox(test.message, test.title, MB_ICONEXCLAMATION, IDOK)
            .Click(kReport, IDCANCEL);
        ::RunReportDialog(path, driver);
        // A refusal shows only the message box; no viewer is ever created.
        EXPECT_EQ(std::count(driver.Created().begin(), driver.Created().end(), kViewer), 0);
        EXPECT_EQ(ReadRows(path, "ReportPages"), (Rows{{"last run's header"}, {"last run's summary"}}));
        // Modified stays "1", so a refused run leaves the models marked as changed.
        EXPECT_EQ(ModifiedValues(path), (std::vector<std::string>{"1"}));
        EXPECT_EQ(ReadFileBytes(path), before) << "nothing was committed";
    }
}

// The hourglass shows while the report is made, up to the viewer taking its
// text; once the report is on screen the reader has the ordinary cursor.
TEST_F(MakeReports, TheWaitCursorShowsWhileTheReportIsMadeNotWhileItIsRead)
{
    WriteReportCase(path, TwoSpeciesCase());
    // Seen when the viewer's control takes the text.
    static bool s_bWaitingAtViewer = false;
    s_bWaitingAtViewer = false;
    // A thread-local WH_CALLWNDPROC hook sees each message sent to this thread's windows. At the
    // WM_SETTEXT sent to the viewer's text control, it records whether the wait cursor is active
    // and the hourglass is shown.
    HHOOK hHook = ::SetWindowsHookExA(
        WH_CALLWNDPROC,
        [](int nCode, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const CWPSTRUCT* pMessage = reinterpret_cast<CWPSTRUCT*>(lParam);
            if (nCode == HC_ACTION && pMessage->message == WM_SETTEXT &&
                ::GetDlgCtrlID(pMessage->hwnd) == IDC_REPORT_TEXT)
                s_bWaitingAtViewer = CWaitCursor::IsActive() && ::GetCursor() == ::LoadCursorA(nullptr, IDC_WAIT);
            return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId());
    ui.Click(kReport, IDC_MAKE_REPORTS)
        .Inspect(kViewer,
                 [&](HWND hDlg) {
                     // By the time the viewer can be inspected, the wait cursor has ended.
                     EXPECT_FALSE(CWaitCursor::IsActive());
                     // Sending WM_SETCURSOR as a mouse move over the client area makes the control
                     // choose its cursor. That cursor must not be the hourglass.
                     HWND hEdit = ::GetDlgItem(hDlg, IDC_REPORT_TEXT);
                     ::SendMessageA(hEdit, WM_SETCURSOR, reinterpret_cast<WPARAM>(hEdit),
                                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                     EXPECT_NE(::GetCursor(), ::LoadCursorA(nullptr, IDC_WAIT));
                 })
        .Command(kViewer, ID_REPORT_EXIT)
        .Click(kReport, IDCANCEL);
    RunReportDialog();
    ::UnhookWindowsHookEx(hHook);
    EXPECT_TRUE(s_bWaitingAtViewer);
}

// The widest page, the appraisal by diameter class with every volume column,
// is read at the viewer's first size without scrolling sideways.
TEST_F(MakeReports, TheWidestPageFitsTheViewerAtItsFirstSize)
{
    ReportCase c;
    // Forty stumps with diameters from 6.5 to 35.5. Stumps 31 to 40 repeat 6.5 to 15.5, since i %
    // 30 wraps.
    for (int i = 0; i < 40; ++i)
        c.stumps.push_back({"1", std::to_string(i + 1), "DF", std::to_string(6 + i % 30) + ".5", "1"});
    std::vector<std::string> secondaryLabels;
    // A model for every dependent variable and one for each secondary label puts every volume
    // column on the appraisal page.
    for (const DependentVariable& v : kDependentVariables) {
        if (v.secondaryColumn != nullptr)
            secondaryLabels.push_back(SecondaryLabel(v));
    }
    for (const DependentVariable& v : kDependentVariables)
        c.models.push_back({v.label, "DF", "", "Linear", 1.0, 0.8, 0, 4.0, 40.0});
    for (const std::string& label : secondaryLabels)
        c.models.push_back({label.c_str(), "DF", "", "Linear", 1.0, 0.1, 0, 4.0, 40.0});
    WriteReportCase(path, c);
    size_t widest = 0;
    int cxNeeded = 0;
    int cxView = 0;
    ui.Click(kReport, IDC_MAKE_REPORTS)
        .Inspect(kViewer,
                 [&](HWND hDlg) {
                     HWND hView = ::GetDlgItem(hDlg, IDC_REPORT_TEXT);
                     // One extra character leaves room for the terminator. The string is then cut
                     // to the count GetWindowTextA returns.
                     std::string text(static_cast<size_t>(::GetWindowTextLengthA(hView)) + 1, '\0');
                     text.resize(static_cast<size_t>(::GetWindowTextA(hView, &text[0], static_cast<int>(text.size()))));
                     // Tabs are expanded so the width is counted in the columns actually shown.
                     const std::string shown(ExpandTabs(text.c_str()).str());
                     for (size_t start = 0; start < shown.size();) {
                         // The last line has no '\n'. Then find returns npos, and min turns it
                         // into the text's end.
                         const size_t end = std::min(shown.find('\n', start), shown.size());
                         widest = std::max(widest, end - start);
                         start = end + 1;
                     }
                     // The view gives each character one width of its font's, and
                     // the caret a column after the widest line.
                     HDC hDC = ::GetDC(hView);
                     HGDIOBJ hOld = ::SelectObject(hDC,
                                                   reinterpret_cast<HFONT>(::SendMessageA(hView, WM_GETFONT, 0, 0)));
                     const std::string line(widest + 1, '0');
                     SIZE size = {};
                     ::GetTextExtentPoint32A(hDC, line.c_str(), static_cast<int>(line.size()), &size);
                     ::SelectObject(hDC, hOld);
                     ::ReleaseDC(hView, hDC);
                     cxNeeded = size.cx;
                     CRect client;
                     ::GetClientRect(hView, &client);
                     cxView = client.Width();
                 })
        .Command(kViewer, ID_REPORT_EXIT)
        .Click(kReport, IDCANCEL);
    RunReportDialog();
    // At least 110 columns shows the page carries every column. The pixel width needed must fit
    // within the control's client width.
    EXPECT_GE(widest, 110u) << "the appraisal page has every column";
    EXPECT_LE(cxNeeded, cxView) << widest << " columns";
}
