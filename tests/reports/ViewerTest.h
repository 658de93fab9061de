#pragma once
// Fixture of the viewer and printer tests: a file printer of their own, the
// print and file dialog seams armed, the viewer's remembered size forgotten,
// and a ReportPages view in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PrintTest.h"
#include "tests/ui/UiDriver.h"
#include "platform/framework/Framework.h"
#include "mk4.h"

class CViewerTest : public CPrintTest {
protected:
    static void SetUpTestSuite() { InstallPrinter("Report Viewer Test Printer", "LPT6:"); }

    void SetUp() override
    {
        CPrintTest::SetUp();
        CFileDialogSeam::Arm();
        AfxGetApp()->WriteProfileString("a4", nullptr, nullptr);
        m_Pages = m_Storage.GetAs("ReportPages[Pages:S]");
    }
    void TearDown() override
    {
        EXPECT_EQ(CFileDialogSeam::PendingAnswers(), 0) << "file dialog answers left unused";
        CFileDialogSeam::Disarm();
        CPrintTest::TearDown();
    }

    void AddPage(const std::string& text)
    {
        c4_Row row;
        c4_StringProp("Pages")(row) = text.c_str();
        m_Pages.Add(row);
    }

    // Runs the action under the driver and fails the test on any script failure.
    INT_PTR Drive(const std::function<INT_PTR()>& action)
    {
        const INT_PTR result = ui.Run(action);
        EXPECT_TRUE(ui.Succeeded()) << ui.Failures();
        return result;
    }

    c4_Storage m_Storage;
    c4_View m_Pages;
    CUiDriver ui;
};

// One TextOut of a printed sheet, in printer units, as the PostScript
// driver draws it: the opaque background box at the text's top left.
struct CPrintedText {
    int x, y, cx, cy;
};

// The text boxes of every sheet of a PostScript job, sheet by sheet.
std::vector<std::vector<CPrintedText>> PrintedSheets(const std::string& strPostScript);
