#include <gtest/gtest.h>

#include "tests/support/StorageText.h"
#include "tests/support/TempFolder.h"
#include "platform/framework/FileSave.h"

namespace {

class FileSaveTest : public ::testing::Test {
protected:
    void TearDown() override { CFileSaveSeam::Clear(); }
    CTempFolder folder;
};

}  // namespace

TEST_F(FileSaveTest, ReplacesAnOlderFileWholeWithCrLfLineEnds)
{
    const std::string path = folder.File("report.txt");
    WriteFileBytes(path, std::string(5000, 'o'));
    EXPECT_EQ(SaveTextFile(path.c_str(), CString("a\nb\r\n\fc")), FileSave::Saved);
    EXPECT_EQ(ReadFileBytes(path), "a\r\nb\r\r\n\fc");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"report.txt"}) << "no new file is left beside it";

    const std::string text(200000, '\n');  // more than one piece of the writer
    EXPECT_EQ(SaveTextFile(path.c_str(), CString(text.c_str())), FileSave::Saved);
    EXPECT_EQ(ReadFileBytes(path).size(), 2 * text.size());
}

// A failure at any step, a full disk or a new file that vanished before it
// could replace the old one, leaves the old file as it was and nothing else.
TEST_F(FileSaveTest, AFailedStepLeavesTheOldFileAndNoNewOne)
{
    struct Case {
        CFileSaveSeam::Step step;
        bool bVanish;  // the new file is removed instead of the step failing
    } const cases[] = {
        {CFileSaveSeam::Write, false},   {CFileSaveSeam::Flush, false},  {CFileSaveSeam::Close, false},
        {CFileSaveSeam::Replace, false}, {CFileSaveSeam::Replace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step) * 10 + c.bVanish);
        for (const bool bExisting : {true, false}) {
            const std::string path = folder.File("report.txt");
            ::DeleteFileA(path.c_str());
            if (bExisting)
                WriteFileBytes(path, "older report");
            CFileSaveSeam::SetHook([&](CFileSaveSeam::Step step, const CString& strNewFile) -> DWORD {
                if (step != c.step)
                    return 0;
                if (!c.bVanish)
                    return ERROR_DISK_FULL;
                ::DeleteFileA(strNewFile);
                return 0;
            });
            EXPECT_EQ(SaveTextFile(path.c_str(), CString("new report\n")), FileSave::NotWritten);
            CFileSaveSeam::Clear();
            if (bExisting) {
                EXPECT_EQ(ReadFileBytes(path), "older report");
                EXPECT_EQ(folder.Files(), std::vector<std::string>{"report.txt"});
            } else {
                EXPECT_TRUE(folder.Files().empty());
            }
        }
    }
}

TEST_F(FileSaveTest, WhatCannotBeReplacedIsNotTouched)
{
    const std::string held = folder.File("held.txt");
    WriteFileBytes(held, "held");
    HANDLE hHeld = ::CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    const std::string named = folder.File("folder.txt");
    ASSERT_TRUE(::CreateDirectoryA(named.c_str(), nullptr));
    for (const std::string& path : {held, named, folder.File("no such folder\\x.txt")})
        EXPECT_EQ(SaveTextFile(path.c_str(), CString("new")), FileSave::NotCreated) << path;
    ::CloseHandle(hHeld);
    EXPECT_EQ(ReadFileBytes(held), "held");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"held.txt"});

    // A device is written in place, never replaced: Linux's /dev/full takes
    // the file but fails every write, as a full disk does.
    EXPECT_EQ(SaveTextFile("Z:\\dev\\full", CString("new")), FileSave::NotWritten);
}
