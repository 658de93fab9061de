/*
 * Checks the framework's file wrapper against real files in a temporary folder. Failed opens must
 * report their cause and the path, share modes decide which later opens succeed, and the static
 * status calls read and write the read-only bit, size and modification time. Each test keeps one
 * object holding a file open so that later opens through other objects meet it.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "platform/framework/File.h"

TEST(File, OpenReportsTheCause)
{
    CTempFolder folder;
    const std::string existing = folder.File("held.dat");
    CFile holder;
    // Opened exclusively and kept open for the whole loop, so the third case meets a sharing
    // violation rather than a missing file.
    ASSERT_TRUE(holder.Open(existing.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));

    // Each path is paired with the cause the exception must carry; the second fails because its
    // folder is missing, not the file.
    struct Case {
        std::string path;
        int cause;
    } cases[] = {
        {folder.File("missing.dat"), CFileException::fileNotFound},
        {folder.File("no-such-folder\\x.dat"), CFileException::badPath},
        {existing, CFileException::sharingViolation},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), CFile::modeRead | CFile::shareExclusive, &error)) << c.path;
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        // The exception also records the path exactly as it was given.
        EXPECT_STREQ(error.m_strFileName, c.path.c_str());
    }
}

TEST(File, ShareModesAllowWhatTheyShould)
{
    CTempFolder folder;
    const std::string path = folder.File("shared.dat");
    CFile writer;
    ASSERT_TRUE(writer.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite));
    ASSERT_TRUE(writer.Write("stump", 5));
    // Closed before the readers open, so its own deny-write mode does not stand in their way.
    writer.Close();

    CFile reader1, reader2, writer2;
    ASSERT_TRUE(reader1.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    EXPECT_TRUE(reader2.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    // Both readers deny writing, so a writer fails even though it would share everything itself.
    EXPECT_FALSE(writer2.Open(path.c_str(), CFile::modeWrite | CFile::shareDenyNone));
    char buffer[8] = "";
    EXPECT_EQ(reader1.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "stump");
    EXPECT_EQ(reader1.GetLength(), 5u);
    // GetFileName gives only the last part of the path, without the folder.
    EXPECT_STREQ(reader1.GetFileName(), "shared.dat");
}

TEST(File, StatusShowsAndClearsTheReadOnlyBit)
{
    CTempFolder folder;
    const std::string path = folder.File("locked.dat");
    {
        // Scoped so the file is closed when this object leaves the block, before its attributes
        // are changed.
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write("12345678", 8);
    }
    // The bit is set through the operating system directly, so GetStatus is checked against the
    // system's own value.
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_TRUE(status.m_attribute & CFile::readOnly);
    EXPECT_EQ(status.m_size, 8u);
    EXPECT_NE(status.m_mtime, 0);
    const time_t written = status.m_mtime;

    // Only the attribute is changed; the time read back afterwards must still equal the one
    // written.
    status.m_attribute = CFile::normal;
    ASSERT_TRUE(CFile::SetStatus(path.c_str(), status));
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_FALSE(status.m_attribute & CFile::readOnly);
    EXPECT_EQ(status.m_mtime, written);

    CFileStatus missing;
    // A path that does not exist makes GetStatus return false.
    EXPECT_FALSE(CFile::GetStatus(folder.File("none").c_str(), missing));
}
