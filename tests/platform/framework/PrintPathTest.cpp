/*
 * Runs the print path end to end against a test printer installed once for the suite. The print
 * dialog's answer is scripted through a seam and hands back a device context, which the first test
 * measures, fits with a fixed-pitch font and prints two pages on, then reads back what the printer
 * received. The other tests cover a cancelled or unanswered dialog and device contexts made from a
 * printer name alone.
 */
#include <gtest/gtest.h>

#include "tests/support/PrintTest.h"
#include "platform/framework/DC.h"
#include "platform/framework/PrintDialog.h"

class PrintPath : public CPrintTest {
protected:
    // Runs once before the suite's first test, so every test uses the same installed printer.
    static void SetUpTestSuite() { InstallPrinter("Print Path Test Printer", "LPT3:"); }
};

TEST_F(PrintPath, TextInAFixedPitchFontReachesItsPages)
{
    // Scripts the next dialog to answer with this printer, so DoModal returns without anyone
    // choosing.
    CPrintDialogSeam::AnswerPrinter(Printer().Name().c_str());
    CPrintDialog dialog(FALSE, PD_DISABLEPRINTTOFILE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetDeviceName(), Printer().Name().c_str());
    EXPECT_EQ(dialog.GetCopies(), 1);
    ASSERT_EQ(CPrintDialogSeam::Requests().size(), 1u);
    // The flags given to the constructor reach the request unchanged.
    EXPECT_EQ(CPrintDialogSeam::Requests()[0].dwFlags, static_cast<DWORD>(PD_DISABLEPRINTTOFILE));

    CDC dc;
    ASSERT_TRUE(dc.Attach(dialog.GetPrinterDC()));
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    EXPECT_EQ(dpi, 300);
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), 2000);
    EXPECT_GT(dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(HORZRES));

    CFont font;
    // A negative height asks for a character height: 10 points at 300 dpi is MulDiv(10, 300, 72) =
    // 42 pixels, rounded.
    ASSERT_TRUE(font.CreateFont(-::MulDiv(10, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, "Courier New"));
    CFont* previous = dc.SelectObject(&font);
    ASSERT_NE(previous, nullptr);
    char face[LF_FACESIZE] = {};
    dc.GetTextFace(LF_FACESIZE, face);
    EXPECT_STREQ(face, "Courier New");
    TEXTMETRICA tm = {};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit is set for variable pitch";
    // With fixed pitch, four wide letters and four narrow ones take the same width.
    EXPECT_EQ(dc.GetTextExtent("WWWW").cx, dc.GetTextExtent("iiii").cx);

    // Pages are started only between StartDoc and EndDoc, and each StartPage is closed by its
    // EndPage before the next one begins.
    ASSERT_GT(dc.StartDoc("Appraisal"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_TRUE(dc.TextOut(300, 300, CString("STUMP APPRAISAL REPORT")));
    dc.MoveTo(300, 400);
    dc.LineTo(1500, 400);
    EXPECT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.StartPage(), 0);
    EXPECT_TRUE(dc.TextOut(300, 300, "Second page", 11));
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    // Restores the old font so the created one is no longer selected when the font and the context
    // are destroyed.
    dc.SelectObject(previous);

    EXPECT_EQ(Printer().PageCount(), 2);
    const std::string text = Printer().PrintedText();
    const size_t first = text.find("STUMP APPRAISAL REPORT");
    EXPECT_NE(first, std::string::npos) << text;
    // The second page's text must come after the first page's in what the printer received.
    EXPECT_GT(text.find("Second page"), first);
}

TEST_F(PrintPath, CancelGivesNoPrinter)
{
    CPrintDialogSeam::AnswerCancel();
    CPrintDialog dialog(FALSE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
    EXPECT_TRUE(dialog.GetDeviceName().IsEmpty());

    // With no answer scripted, the dialog returns IDCANCEL and the seam counts the request as
    // unanswered.
    CPrintDialog unanswered(FALSE);
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
    EXPECT_EQ(CPrintDialogSeam::Unanswered(), 1);
}

TEST_F(PrintPath, DeviceContextsByPrinterName)
{
    CDC known;
    EXPECT_TRUE(known.CreateDC(nullptr, Printer().Name().c_str(), nullptr, nullptr));
    EXPECT_EQ(known.GetDeviceCaps(LOGPIXELSX), 300);
    CDC unknown;
    // An unknown printer name fails and leaves no device context handle behind.
    EXPECT_FALSE(unknown.CreateDC(nullptr, "No Such Printer", nullptr, nullptr));
    EXPECT_EQ(unknown.GetSafeHdc(), nullptr);
}
