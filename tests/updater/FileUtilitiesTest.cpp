// Path parts, the existence test, version codes and backup copies.
#include "tests/updater/CruiseObjects.h"
#include "updater/FileUtilities.h"
#include "tests/support/TempFolder.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

TEST(FileUtilities, PathParts)
{
    const struct {
        const char* path;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\cruise\\sale12.crz", "sale12", ".crz"},
        {"D:\\data\\unit7", "unit7", ""},
        {"D:\\data\\unit7.old.crz", "unit7.old", ".crz"},
        {"unit7.crz", "unit7", ".crz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, std::string(FileNamePart(c.path))) << c.path;
        EXPECT_EQ(c.ext, std::string(FileExtPart(c.path))) << c.path;
    }
}

TEST(FileUtilities, FileExistsForFilesAndFolders)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const std::string path = folder.File("unit7.crz");
    WriteViews(path, {ConfigTable("2008.12.19")});
    EXPECT_TRUE(FileExists(path.c_str()));
    EXPECT_TRUE(FileExists(folder.Path().c_str()));
    EXPECT_FALSE(FileExists(folder.File("none.crz").c_str()));
    EXPECT_FALSE(FileExists(""));
}

TEST(FileUtilities, VersionCodeIsYearMonthDayOfEitherForm)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const std::string path = folder.File("unit7.crz");
    const struct {
        const char* version;
        const char* code;
    } cases[] = {
        {"01.15.2004", "20040115"}, {"10.31.2004", "20041031"}, {"04.01.2005", "20050401"},
        {"02.20.2007", "20070220"}, {"2008.12.19", "20081219"}, {"2010.03.18", "20100318"},
    };
    for (const auto& c : cases) {
        WriteViews(path, {ConfigTable(c.version)});
        EXPECT_EQ(c.code, std::string(VersionCode(path.c_str()))) << c.version;
    }
    WriteViews(path, {{"GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S]",
                       {{"General", "StructureVersion", "02.20.2007"}}}});
    const std::string original = ReadFileBytes(path);
    EXPECT_EQ("Unknown", std::string(VersionCode(path.c_str())));
    EXPECT_EQ(original, ReadFileBytes(path));
}

TEST(FileUtilities, BackupsAreNumberedBesideTheFile)
{
    CTempFolder data;
    const std::string path = data.File("unit7.crz");
    WriteViews(path, {ConfigTable("02.20.2007")});
    const std::string original = ReadFileBytes(path);

    // The current folder is another one: the copies still go beside the file.
    CTempFolder current{CTempFolder::Current::Enter};
    CString name;
    for (const char* expected : {"unit7_v20070220.crz.BAK", "unit7_v20070220.crz.BAK1", "unit7_v20070220.crz.BAK2"}) {
        EXPECT_EQ(0, BackupFile(path.c_str(), name, "BAK"));
        EXPECT_EQ(data.File(expected), std::string(name));
        EXPECT_EQ(original, ReadFileBytes(data.File(expected)));
    }
    const std::string bare = data.File("unit7");
    CopyFileA(path.c_str(), bare.c_str(), FALSE);
    BackupFile(bare.c_str(), name, "BAK");
    EXPECT_EQ(original, ReadFileBytes(data.File("unit7_v20070220.BAK")));
    EXPECT_TRUE(current.Files().empty());

    // A bare name is a file of the current folder, and so is its backup.
    CopyFileA(path.c_str(), current.File("unit8.crz").c_str(), FALSE);
    EXPECT_EQ(0, BackupFile("unit8.crz", name, "BAK"));
    EXPECT_EQ((std::vector<std::string>{"unit8.crz", "unit8_v20070220.crz.BAK"}), current.Files());
}

TEST(FileUtilities, ABackupThatCannotBeWrittenIsReported)
{
    // The file's own name fits the file system; with "_v20070220" and
    // ".BAK" added it is too long for any file to be made under it. (A bare
    // name: the full path would be too long for the file itself.)
    CTempFolder data{CTempFolder::Current::Enter};
    const std::string name = std::string(240, 'u') + ".crz";
    WriteViews(name, {ConfigTable("02.20.2007")});
    ASSERT_EQ(std::vector<std::string>{name}, data.Files());
    CString backup;
    EXPECT_EQ(-1, BackupFile(name.c_str(), backup, "BAK"));
    EXPECT_EQ(std::string(240, 'u') + "_v20070220.crz.BAK", std::string(backup));
    EXPECT_EQ(std::vector<std::string>{name}, data.Files());
}

TEST(FileUtilities, NoBackupOfAMissingFile)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    CString name = "untouched";
    EXPECT_EQ(0, BackupFile(folder.File("none.crz").c_str(), name, "BAK"));
    EXPECT_TRUE(folder.Files().empty());
}

}  // namespace
