#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/FileDialogSeam.h"

namespace {

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override { CFileDialogSeam::Arm(); }
    void TearDown() override { CFileDialogSeam::Disarm(); }
};

}  // namespace

TEST_F(FileDialog, TakesTheQueuedAnswersAndRecordsWhatItWasAsked)
{
    CTempFolder folder;
    const std::string chosen = folder.File("sale 12.zarnet");
    CFileDialogSeam::AnswerPath(chosen.c_str());
    CFileDialogSeam::AnswerCancel();

    CFileDialog save(FALSE, "zarnet", "sale 12.zarnet",
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHAREAWARE | OFN_NOREADONLYRETURN,
                     "Korvane Files (*.zarnet)|*.zarnet|All Files (*.*)|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_STREQ(save.GetPathName(), chosen.c_str());
    EXPECT_STREQ(save.GetFileName(), "sale 12.zarnet");
    EXPECT_STREQ(save.GetFileExt(), "zarnet");
    EXPECT_STREQ(save.GetFileTitle(), "sale 12");
    char current[MAX_PATH];
    ::GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_EQ(lstrcmpiA(current, folder.Path().c_str()), 0) << "the dialog moves to the chosen file's folder";

    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    CFileDialog unanswered(TRUE);
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
    EXPECT_EQ(CFileDialogSeam::Unanswered(), 1);

    ASSERT_EQ(CFileDialogSeam::Requests().size(), 3u);
    const CFileDialogRequest& first = CFileDialogSeam::Requests()[0];
    EXPECT_FALSE(first.bOpenFileDialog);
    EXPECT_STREQ(first.strDefExt, "zarnet");
    EXPECT_STREQ(first.strFileName, "sale 12.zarnet");
    EXPECT_STREQ(first.strFilter, "Korvane Files (*.zarnet)|*.zarnet|All Files (*.*)|*.*||");
    EXPECT_EQ(first.dwFlags,
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_SHAREAWARE | OFN_NOREADONLYRETURN));
    EXPECT_TRUE(CFileDialogSeam::Requests()[1].bOpenFileDialog);
    ::SetCurrentDirectoryA("C:\\");
}

TEST_F(FileDialog, FilterBarsBecomeTheSystemsZeros)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Cruise Files (*.crz)|*.crz||");
    const char* filter = dlg.m_ofn.lpstrFilter;
    ASSERT_NE(filter, nullptr);
    EXPECT_STREQ(filter, "Cruise Files (*.crz)");
    EXPECT_STREQ(filter + 21, "*.crz");
    EXPECT_EQ(filter[27], '\0');
}
