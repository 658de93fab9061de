// The structure version check: date codes and every result code.
#include "tests/updater/CruiseObjects.h"
#include "tests/updater/OtherProcess.h"
#include "updater/StructureUpdater.h"
#include "tests/support/TempFolder.h"
#include "updater/UpdaterFacade.h"

#include <gtest/gtest.h>

namespace {

// Each date must give the same code in month.day.year and year.month.day order. Empty text, dashes
// and the last day of 1999 give 0, while an earlier 1999 date gives a very large unsigned code.
TEST(VersionDateCode, LadderVersionsInBothForms)
{
    CStructureUpdater updater;
    const struct {
        const char* version;
        uint32_t code;
    } cases[] = {
        {"01.15.2004", 1476},
        {"2004.01.15", 1476},
        {"10.31.2004", 1766},
        {"04.01.2005", 1918},
        {"02.20.2007", 2607},
        {"2008.12.19", 3275},
        {"12.19.2008", 3275},
        {"2010.03.18", 3731},
        {"", 0},
        {"2004-01-15", 0},
        {"12.31.1999", 0},
        // Dates before 2000 wrap around as unsigned numbers.
        {"01.01.1999", 4294966933u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, updater.VersionDateCode(c.version)) << c.version;
}

// The versions are handed in and the path does not exist, so only the two strings decide the
// result. Examples from the table: equal dates in either order give 8, and an older file gives 9.
// A file dated 01.01.1999 gives 12, the same as a newer file, because its code wraps to a large
// number.
TEST(VersionCheck, HandedInVersions)
{
    const struct {
        const char* target;
        const char* file;
        int result;
    } cases[] = {
        {"2010.03.18", "2010.03.18", 8},  {"2010.03.18", "03.18.2010", 8},  {"2004.01.15", "01.15.2004", 8},
        {"2010.03.18", "2008.12.19", 9},  {"2010.03.18", "01.15.2004", 9},  {"2012.06.01", "2008.12.19", 10},
        {"2008.12.19", "02.20.2007", 11}, {"2010.03.18", "2011.01.01", 12}, {"2010.03.18", "01.01.1999", 12},
        {"2010.03.18", "1.15.2004", 13},  {"2010.03.18", "2008.12", 13},    {"2010.03.18", "12.31.1999", 16},
        {"2010.03.18", "2004-01-15", 16}, {"2010-03-18", "2008.12.19", 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CUpdaterFacade().CheckVersion(c.target, c.file, "Z:\\no\\such\\file.crz"))
            << c.target << " " << c.file;
    // The check must leave the global structure version unchanged.
    EXPECT_EQ("2010.03.18", std::string(g_strStructureVersion));
}

// An empty handed-in version makes the check read the version from the file's configuration table.
// Zero version rows, two version rows or a short date all give 13.
TEST(VersionCheck, ReadsTheVersionFromTheFileAndNeverChangesIt)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const struct {
        const char* name;
        std::vector<ViewData> tables;
        int result;
    } cases[] = {
        {"current", {ConfigTable("2010.03.18")}, 8},
        {"older", {ConfigTable("2008.12.19")}, 9},
        {"older column names",
         {{"GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S]", {{"General", "StructureVersion", "01.15.2004"}}}},
         9},
        {"two version rows",
         {{"GlobalConfigurationTable[Block:S,Key:S,Value:S]",
           {{"General", "StructureVersion", "2008.12.19"}, {"General", "StructureVersion", "2008.12.19"}}}},
         13},
        {"no version row", {{"GlobalConfigurationTable[Block:S,Key:S,Value:S]", {{"General", "CreatedBy", "x"}}}}, 13},
        {"no configuration table", {DictionaryTable(OldDictionary())}, 13},
        {"short version", {ConfigTable("1.15.2004")}, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(std::string(c.name) + ".crz");
        WriteViews(path, c.tables);
        const std::string original = ReadFileBytes(path);
        EXPECT_EQ(c.result, CUpdaterFacade().CheckVersion("2010.03.18", "", path.c_str()));
        // The file's bytes must be the same after the check, so reading the version never writes
        // to the file.
        EXPECT_EQ(original, ReadFileBytes(path));
    }
    // The folder must hold exactly the seven files the loop wrote, in sorted order, so the check
    // left no other files behind.
    EXPECT_EQ(
        std::vector<std::string>({"current.crz", "no configuration table.crz", "no version row.crz",
                                  "older column names.crz", "older.crz", "short version.crz", "two version rows.crz"}),
        folder.Files());
}

// An empty path and a path to a missing file both give 15. A file held open by another process
// gives 14.
TEST(VersionCheck, MissingAndBusyFiles)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    EXPECT_EQ(15, CUpdaterFacade().CheckVersion("2010.03.18", "", ""));
    EXPECT_EQ(15, CUpdaterFacade().CheckVersion("2010.03.18", "", folder.File("none.crz").c_str()));
    const std::string path = folder.File("busy.crz");
    WriteViews(path, {ConfigTable("2008.12.19")});
    // The holder is a second run of this test program in its --hold-open mode, which keeps the
    // file open until released.
    FileHeldByOtherProcess holder(path);
    // The test stops here if the holder could not open the file, because the 14 below would then
    // prove nothing.
    ASSERT_TRUE(holder.IsHolding());
    EXPECT_EQ(14, CUpdaterFacade().CheckVersion("2010.03.18", "", path.c_str()));
    // A handed-in version needs no file.
    EXPECT_EQ(9, CUpdaterFacade().CheckVersion("2010.03.18", "2008.12.19", path.c_str()));
}

}  // namespace
