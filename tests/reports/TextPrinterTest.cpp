#include <gtest/gtest.h>

#include "tests/reports/ViewerTest.h"
#include "reports/TextPrinter.h"

namespace {

// The file printer: Letter at 300 dots per inch.
const int kDpi = 300;
const int kPageWidth = 2550;
const int kPageHeight = 3300;

int Units(int nPoints)
{
    return ::MulDiv(nPoints, kDpi, 72);
}

class TextPrinter : public CViewerTest {
protected:
    // A job on the test printer with the viewer's settings.
    void Start(CTextPrinter& printer)
    {
        ASSERT_EQ(printer.BeginJob(Printer().Name().c_str()), 0);
        ASSERT_EQ(printer.BeginDocument(), 0);
        ASSERT_EQ(printer.AddFontSet("Courier New", 8, 16), 0);
        ASSERT_EQ(printer.SetMargins(30, 30, 30, 135), 0);
        printer.SetLineSpacing(3);
    }
};

}  // namespace

TEST_F(TextPrinter, LinesGoWhereTheMarginsSpacingAndFlagsSay)
{
    CTextPrinter printer;
    Start(printer);
    EXPECT_EQ(printer.GetPageWidth(), kPageWidth);
    EXPECT_EQ(printer.GetPageHeight(), kPageHeight);
    ASSERT_EQ(printer.BeginPage(), 0);
    EXPECT_EQ(printer.GetCurrentPosition(), Units(30));
    const int cy = printer.GetTextExtent("A").cy;
    const int cx = printer.GetTextExtent("A").cx;
    ASSERT_GT(cy, 0);

    printer.PrintLine("STUMP", 0, 0);
    printer.PrintLine("", 0, 0);  // an empty line is as high as a letter
    printer.PrintLine("Centred", CTextPrinter::LineCentred, 0);
    printer.PrintLine("Right", CTextPrinter::LineRight, 0);
    printer.PrintLine("Indented", 0, 36);
    printer.PrintLine("Same", CTextPrinter::LineNoAdvance | 2 | 16, 0);  // other bits do nothing
    printer.PrintLine("Height", 0, 72);
    printer.FinishPage();
    printer.EndJob();

    const auto sheets = PrintedSheets(Printer().PostScript());
    ASSERT_EQ(sheets.size(), 1u);
    const int step = Units(3) + cy;
    const int left = Units(30);
    const int printable = kPageWidth - Units(30) - Units(135);
    struct {
        int x, y, chars;
    } expected[] = {
        {left, left, 5},
        {left + kPageWidth / 2 - 7 * cx / 2, left + 2 * step, 7},
        {left + printable - 5 * cx, left + 3 * step, 5},
        {left + Units(36), left + 4 * step, 8},
        {left, left + 5 * step, 4},
        {left + Units(72), left + 5 * step, 6},
    };
    // The empty line's box, if the driver paints one, has no width.
    std::vector<CPrintedText> drawn;
    for (const CPrintedText& text : sheets[0])
        if (text.cx > 0)
            drawn.push_back(text);
    ASSERT_EQ(drawn.size(), std::size(expected));
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].x, expected[i].x);
        EXPECT_EQ(drawn[i].y, expected[i].y);
        EXPECT_EQ(drawn[i].cx, expected[i].chars * cx);
        EXPECT_EQ(drawn[i].cy, cy);
    }
}

// With a 30-point bottom margin a line goes to a new sheet once its top plus
// spacing and height would pass the page height less the margin; the line
// that reaches that limit exactly stays.
TEST_F(TextPrinter, BreaksThePageAtTheBottomMargin)
{
    CTextPrinter printer;
    Start(printer);
    ASSERT_EQ(printer.BeginPage(), 0);
    const int step = Units(3) + printer.GetTextExtent("A").cy;
    const int limit = kPageHeight - Units(30);
    const int perSheet = (limit - Units(30)) / step;  // lines whose bottom stays within the limit
    for (int i = 0; i < perSheet + 1; ++i)
        printer.PrintLine("Line " + std::to_string(i), 0, 0);
    EXPECT_EQ(printer.GetCurrentPosition(), Units(30) + step);
    printer.FinishPage();
    printer.EndJob();

    const auto sheets = PrintedSheets(Printer().PostScript());
    ASSERT_EQ(sheets.size(), 2u);
    ASSERT_EQ(static_cast<int>(sheets[0].size()), perSheet);
    EXPECT_LE(sheets[0].back().y + step, limit);
    EXPECT_GT(sheets[0].back().y + 2 * step, limit);
    ASSERT_EQ(sheets[1].size(), 1u);
    EXPECT_EQ(sheets[1][0].y, Units(30));
}

// The height the selected font was asked for; negative: the character height.
int SelectedHeight(const CTextPrinter& printer)
{
    LOGFONTA font = {};
    ::GetObjectA(::GetCurrentObject(printer.GetSafeHdc(), OBJ_FONT), sizeof font, &font);
    return font.lfHeight;
}

TEST_F(TextPrinter, FontSetsHoldFourFixedPitchFontsAndStopAtTen)
{
    CTextPrinter printer;
    Start(printer);
    TEXTMETRICA tm = {};
    char face[LF_FACESIZE] = {};
    printer.GetTextFace(LF_FACESIZE, face);
    EXPECT_STREQ(face, "Courier New");
    ASSERT_TRUE(printer.GetTextMetrics(&tm));
    EXPECT_EQ(SelectedHeight(printer), -Units(8));
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit is set for variable pitch";

    struct {
        int style, size, weight;
    } styles[] = {{1, 8, FW_BOLD}, {2, 16, FW_NORMAL}, {3, 16, FW_BOLD}, {0, 8, FW_NORMAL}};
    for (const auto& style : styles) {
        SCOPED_TRACE(style.style);
        printer.SelectFontStyle(0, style.style);
        ASSERT_TRUE(printer.GetTextMetrics(&tm));
        EXPECT_EQ(SelectedHeight(printer), -Units(style.size));
        EXPECT_EQ(tm.tmWeight, style.weight);
    }
    for (int set = 1; set < CTextPrinter::kFontSets; ++set)
        EXPECT_EQ(printer.AddFontSet("Courier New", 10 + set, 20), set);
    EXPECT_EQ(printer.AddFontSet("Courier New", 30, 40), -1);
    EXPECT_EQ(SelectedHeight(printer), -Units(19)) << "the tenth set stays selected";

    // A set remembers its style when another set was selected in between.
    printer.SelectFontStyle(0, 3);
    printer.SelectFontSet(5);
    printer.SelectFontSet(0);
    ASSERT_TRUE(printer.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(SelectedHeight(printer), -Units(16));
    printer.EndJob();
}

TEST_F(TextPrinter, ThePrintDialogChoosesThePrinterOrCancels)
{
    CPrintDialogSeam::AnswerCancel();
    CTextPrinter cancelled;
    EXPECT_EQ(cancelled.BeginJob(nullptr), -1);
    EXPECT_EQ(cancelled.GetSafeHdc(), nullptr);
    EXPECT_EQ(cancelled.GetLastError(), 0);

    CPrintDialogSeam::AnswerPrinter(Printer().Name().c_str());
    CTextPrinter chosen;
    ASSERT_EQ(chosen.BeginJob(nullptr), 0);
    EXPECT_TRUE(chosen.IsPrinting());
    EXPECT_EQ(chosen.GetDeviceCaps(LOGPIXELSY), kDpi);
    ASSERT_EQ(CPrintDialogSeam::Requests().size(), 2u);
    for (const CPrintDialogRequest& request : CPrintDialogSeam::Requests()) {
        EXPECT_FALSE(request.bPrintSetupOnly);
        EXPECT_EQ(request.dwFlags, static_cast<DWORD>(PD_DISABLEPRINTTOFILE));
    }
    ASSERT_EQ(chosen.BeginDocument(), 0);
    ASSERT_EQ(chosen.BeginPage(), 0);
    chosen.AddFontSet("Courier New", 8, 16);
    chosen.PrintLine("Chosen printer", 0, 0);
    EXPECT_EQ(chosen.FinishPage(), 0);
    EXPECT_EQ(chosen.EndJob(), 0);
    EXPECT_EQ(chosen.GetSafeHdc(), nullptr);
    EXPECT_NE(Printer().PrintedText().find("Chosen printer"), std::string::npos);
}

TEST_F(TextPrinter, ADeviceThatCannotBeOpenedIsErrorEight)
{
    CTextPrinter printer;
    EXPECT_EQ(printer.BeginJob("No Such Printer"), -1);
    EXPECT_EQ(printer.GetLastError(), CTextPrinter::ErrorCreateDC);
    EXPECT_EQ(printer.GetSafeHdc(), nullptr);
    EXPECT_EQ(printer.BeginDocument(), -1);
    EXPECT_EQ(printer.BeginPage(), -1);
    printer.PrintLine("nowhere", 0, 0);  // no DC: nothing happens
    printer.EndJob();
    EXPECT_FALSE(Printer().HasOutput());
}

// The printer refuses pages once its document has ended, as a printer that
// went away would.
TEST_F(TextPrinter, APageThatCannotBeStartedIsErrorSeven)
{
    CTextPrinter printer;
    Start(printer);
    ASSERT_EQ(printer.BeginPage(), 0);
    printer.PrintLine("First page", 0, 0);
    printer.FinishPage();
    ASSERT_GT(printer.EndDoc(), 0);
    EXPECT_EQ(printer.BeginPage(), -1);
    EXPECT_EQ(printer.GetLastError(), CTextPrinter::ErrorStartPage);

    // The automatic break fails the same way, and draws nothing.
    CTextPrinter breaking;
    Start(breaking);
    ASSERT_EQ(breaking.BeginPage(), 0);
    breaking.SetMargins(-1, 3000, -1, -1);  // no line fits above this bottom margin
    breaking.EndDoc();
    breaking.PrintLine("needs a new page", 0, 0);
    EXPECT_EQ(breaking.GetLastError(), CTextPrinter::ErrorStartPage);
    breaking.EndJob();
}

// A spooler that cannot write the job says so only when the document ends.
TEST_F(TextPrinter, ADocumentThePrinterCouldNotTakeIsErrorTen)
{
    const CTestPrinter full = CTestPrinter::Failing("Text Printer Full Printer", "LPT9:", "/dev/full");
    ASSERT_TRUE(full.IsInstalled()) << full.Error();
    CTextPrinter printer;
    ASSERT_EQ(printer.BeginJob(full.Name().c_str()), 0);
    ASSERT_EQ(printer.BeginDocument(), 0);
    ASSERT_EQ(printer.BeginPage(), 0);
    printer.AddFontSet("Courier New", 8, 16);
    printer.PrintLine("lost", 0, 0);
    printer.FinishPage();
    EXPECT_EQ(printer.EndJob(), -1);
    EXPECT_EQ(printer.GetLastError(), CTextPrinter::ErrorEndDoc);
    EXPECT_EQ(printer.GetSafeHdc(), nullptr);
}
