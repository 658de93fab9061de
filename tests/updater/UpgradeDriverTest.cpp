// The upgrade driver: its result codes, the whole ladder with its log rows,
// stop versions, older configuration columns and what a failure leaves.
#include "storage/DataFile.h"
#include "tests/updater/CruiseObjects.h"
#include "tests/updater/OtherProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/TestMain.h"
#include "tests/ui/UiDriver.h"
#include "updater/UpdaterFacade.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

namespace {

// The MessageLog texts of a full climb, one per step and in step order. Tests take prefixes of it
// for climbs that stop early.
const char* const kLadderLog[] = {
    "Updated version from 01.15.2004 to 10.31.2004 by updater 2010.03.18",
    "Updated version from 10.31.2004 to 04.01.2005 by updater 2010.03.18",
    "Updated version from 04.01.2005 to 02.20.2007 by updater 2010.03.18",
    "Updated version from 02.20.2007 to 2008.12.19 by updater 2010.03.18",
    "Updated version from 2008.12.19 to 2010.03.18 by updater 2010.03.18",
};

// Reads a name through a Win32 query such as GetUserNameA. A failed call gives an empty string.
std::string SystemName(BOOL(WINAPI* query)(LPSTR, LPDWORD))
{
    char buffer[256];
    DWORD size = sizeof buffer;
    return query(buffer, &size) ? buffer : "";
}

std::string VersionOf(const std::string& path)
{
    // The version is the Value of the first General/StructureVersion row. A file without such a
    // row gives an empty string.
    for (const auto& row : ReadView(path, "GlobalConfigurationTable", Numbers::Exact).rows)
        if (row[0] == "General" && row[1] == "StructureVersion")
            return row[2];
    return "";
}

// The updater's rows of the MessageLog: Msg of each.
std::vector<std::string> UpdaterMessages(const std::string& path)
{
    std::vector<std::string> messages;
    // The Program cell (index 6) tells the updater's rows from any others, and Msg is cell 1.
    for (const auto& row : ReadView(path, "MessageLog", Numbers::Exact).rows)
        if (row[6] == "Dervell")
            messages.push_back(row[1]);
    return messages;
}

// Everything a reader sees in the file: its structure and every view's rows,
// without the times of the log rows.
std::string Content(const std::string& path)
{
    // Walks the structure string and reads the rows of every top-level view. depth counts open
    // brackets, and at depth 0 the characters build the view name, which ',' and ']' clear. For
    // "A[x:S],B[y:I]" the name is "A" when the first '[' comes, the bracketed part is skipped, and
    // "B" is read at the second '['. Bracketed parts one level deeper are never read as views.
    const std::string structure = ReadStructure(path);
    std::string content = structure + "\n";
    int depth = 0;
    std::string name;
    for (char c : structure) {
        if (c == '[' && depth++ == 0) {
            for (auto row : ReadView(path, name, Numbers::Exact).rows) {
                if (name == "MessageLog")
                    row[2] = row[3] = "";
                for (const std::string& cell : row)
                    content += cell + "|";
                content += "\n";
            }
        }
        if (c == ']')
            --depth;
        if (depth == 0)
            name = c == ',' || c == ']' ? "" : name + c;
    }
    return content;
}

// "--upgrade-killed <writes> <path>": an upgrade whose process is killed at
// the storage's write or flush after that many.
const UINT kKilled = 86;

// A child-process role: argv[2] is the write budget and argv[3] the file. When the budget runs
// out, the process is terminated at once with kKilled, so no destructor, commit or cleanup runs
// after that write. If the budget is never spent, the exit code is Update's result.
int UpgradeKilledMain(int argc, char** argv)
{
    if (argc != 4)
        return 1;
    mk::DataFile::SetWriteBudget(std::strtol(argv[2], nullptr, 10));
    mk::DataFile::WhenBudgetSpent([] { TerminateProcess(GetCurrentProcess(), kKilled); });
    return CUpdaterFacade().Update(argv[3], "");
}

// Registered during static initialization, so RunTestProcess can start this role by its flag.
[[maybe_unused]] const bool kUpgradeKilledRegistered = RegisterTestProcessRole("--upgrade-killed", &UpgradeKilledMain);

class UpgradeDriverTest : public testing::Test {
protected:
    // An empty stop runs the ladder to its top.
    int Update(const std::string& stop = "") { return CUpdaterFacade().Update(m_path.c_str(), stop.c_str()); }

    // Each test gets its own folder as its current folder, and the backups of m_path land there.
    CTempFolder m_folder{CTempFolder::Current::Enter};
    std::string m_path = m_folder.File("unit7.crz");
};

TEST_F(UpgradeDriverTest, OldestFileClimbsTheWholeLadderWithALogRowPerStep)
{
    WriteOldCruiseObject(m_path, "01.15.2004");
    // Taken before the upgrade. The backup name carries the start version reordered, so 01.15.2004
    // gives unit7_v20040115.crz.BAK.
    const std::string original = ReadFileBytes(m_path);
    ASSERT_EQ(0, Update());

    EXPECT_EQ("2010.03.18", VersionOf(m_path));
    const ViewData log = ReadView(m_path, "MessageLog", Numbers::Exact);
    // One row was there before the upgrade and five are added, so the loop starts at row 1.
    ASSERT_EQ(6u, log.rows.size());
    // The Note is expected as "<user> on <computer>".
    const std::string note = SystemName(GetUserNameA) + " on " + SystemName(GetComputerNameA);
    for (int i = 0; i < 5; ++i) {
        const auto& row = log.rows[i + 1];
        EXPECT_EQ("", row[0]);
        EXPECT_EQ(kLadderLog[i], row[1]);
        // The date is two digits, two digits and four digits, and the time is 00:00 to 23:59.
        EXPECT_TRUE(std::regex_match(row[2], std::regex(R"(\d\d/\d\d/\d{4})"))) << row[2];
        EXPECT_TRUE(std::regex_match(row[3], std::regex(R"(([01]\d|2[0-3]):[0-5]\d)"))) << row[3];
        EXPECT_EQ("I", row[4]);
        EXPECT_EQ(note, row[5]);
        EXPECT_EQ("Dervell", row[6]);
    }
    // The backup is the file as it was.
    EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_v20040115.crz.BAK")));
}

TEST_F(UpgradeDriverTest, OneCallGivesWhatFiveStepsGive)
{
    WriteOldCruiseObject(m_path, "01.15.2004");
    ASSERT_EQ(0, Update());
    const std::string stepwise = m_folder.File("stepwise.crz");
    WriteOldCruiseObject(stepwise, "01.15.2004");
    // The empty last stop climbs from 2008.12.19 to the top, so the five calls run the same steps
    // as the single call above.
    for (const char* stop : {"10.31.2004", "04.01.2005", "02.20.2007", "2008.12.19", ""})
        ASSERT_EQ(0, CUpdaterFacade().Update(stepwise.c_str(), stop));

    EXPECT_EQ(ReadDictionary(stepwise), ReadDictionary(m_path));
    EXPECT_EQ(ReadStructure(stepwise), ReadStructure(m_path));
    // The upgraded file is a storage file with the structure the steps give.
    EXPECT_EQ("GlobalConfigurationTable[Block:S,Key:S,Value:S]," + std::string(kDictionaryLayout) +
                  ","
                  "CruiseTable[SaleName:S,Region:S,Remarks:S],"
                  "SubPopulationTable[Stratum:S,MrchHtT:S,MrchHtLL:I,UOMS:S,DBH:F],"
                  "CountTable[Freq:I,SumKPI:I],"
                  "PlotTable[Plot:I,GeospatialLink:S,SlopePct:S],"
                  "TreeTable[TreeNum:I,Species:S,ContrSpec:S,Stratum:S,TotCubicVol:F,GeospatialLink:S,"
                  "GBDFTVolSP:F,NBDFTVolSP:F,GBDFTVolRP:F,CompoundSelection:I],"
                  "WeightEquationTable[Species:S,WgtEqFactor:F,WgtEqPercent:F,WgtEqPercent2:F,WgtEqFactor2:F,"
                  "WgtEqLiveDead:S],"
                  "MessageLog[MsgNum:S,Msg:S,Date:S,Time:S,Level:S,Note:S,Program:S]",
              ReadStructure(m_path));
    // Untouched tables keep every row and cell.
    EXPECT_EQ(OldTables()[2].rows, ReadView(m_path, "CountTable", Numbers::Exact).rows);
}

TEST_F(UpgradeDriverTest, StopVersionEndsTheLadderEarly)
{
    WriteOldCruiseObject(m_path, "01.15.2004");
    // Stopping at 04.01.2005 runs two steps, so only the first two ladder texts are logged.
    EXPECT_EQ(0, Update("04.01.2005"));
    EXPECT_EQ("04.01.2005", VersionOf(m_path));
    EXPECT_EQ((std::vector<std::string>{kLadderLog[0], kLadderLog[1]}), UpdaterMessages(m_path));
}

TEST_F(UpgradeDriverTest, StopAtTheFilesOwnVersionRunsNoStepAfterTheBackup)
{
    WriteOldCruiseObject(m_path, "10.31.2004");
    const std::string original = ReadFileBytes(m_path);
    // Even a call with no step to run writes a backup, and it leaves the file byte for byte.
    EXPECT_EQ(0, Update("10.31.2004"));
    EXPECT_EQ(original, ReadFileBytes(m_path));
    EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_v20041031.crz.BAK")));
}

TEST_F(UpgradeDriverTest, CurrentUnknownAndUnreadableVersionsChangeNothing)
{
    struct Case {
        const char* name;
        std::vector<ViewData> tables;
        int result;
        const char* backup;
    };
    // Results: 6 for the current version, 5 for a version off the ladder, and 4 when the version
    // cannot be settled. The backup takes the version text whenever a row holds one, even a
    // duplicated one, and vUnknown when there is no configuration table.
    const std::vector<Case> cases = {
        {"current", {ConfigTable("2010.03.18"), DictionaryTable(OldDictionary())}, 6, "unit7_v20100318.crz.BAK"},
        {"not on the ladder",
         {ConfigTable("06.30.2006"), DictionaryTable(OldDictionary())},
         5,
         "unit7_v20060630.crz.BAK"},
        {"two version rows",
         {{"GlobalConfigurationTable[Block:S,Key:S,Value:S]",
           {{"General", "StructureVersion", "01.15.2004"}, {"General", "StructureVersion", "01.15.2004"}}},
          DictionaryTable(OldDictionary())},
         4,
         "unit7_v20040115.crz.BAK"},
        {"no configuration table", {DictionaryTable(OldDictionary())}, 4, "unit7_vUnknown.crz.BAK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case keeps the backups of different cases apart.
        CTempFolder folder{CTempFolder::Current::Enter};
        const std::string path = folder.File("unit7.crz");
        WriteViews(path, c.tables);
        const std::string original = ReadFileBytes(path);
        EXPECT_EQ(c.result, CUpdaterFacade().Update(path.c_str(), ""));
        EXPECT_EQ(original, ReadFileBytes(path));
        EXPECT_EQ(original, ReadFileBytes(folder.File(c.backup)));
    }
}

TEST_F(UpgradeDriverTest, FileThatIsNoStorageIsRefusedUnwritten)
{
    {
        // Comma-separated text, not a storage file. The inner scope closes the stream before the
        // updater opens the file.
        std::ofstream(m_path, std::ios::binary) << "Stratum,Unit,Plot\r\n01,A,1\r\n";
    }
    const std::string original = ReadFileBytes(m_path);
    EXPECT_EQ(4, Update());
    // CheckVersion gives 13 for the same file, and neither call writes to it.
    EXPECT_EQ(13, CUpdaterFacade().CheckVersion("2010.03.18", "", m_path.c_str()));
    EXPECT_EQ(original, ReadFileBytes(m_path));
}

TEST_F(UpgradeDriverTest, MissingPathsAndFilesInUseAreRefusedBeforeTheBackup)
{
    // 1 for an empty path, 2 for a file that does not exist, 3 for a file another process holds
    // open.
    EXPECT_EQ(1, CUpdaterFacade().Update("", ""));
    EXPECT_EQ(2, CUpdaterFacade().Update(m_folder.File("none.crz").c_str(), ""));
    WriteOldCruiseObject(m_path, "01.15.2004");
    {
        FileHeldByOtherProcess holder(m_path);
        ASSERT_TRUE(holder.IsHolding());
        EXPECT_EQ(3, Update());
    }
    // None of these refusals leaves a backup.
    EXPECT_EQ(std::vector<std::string>{"unit7.crz"}, m_folder.Files());
    EXPECT_EQ("01.15.2004", VersionOf(m_path));
}

TEST_F(UpgradeDriverTest, FailingStepEndsWithSevenAndKeepsItsStartVersion)
{
    // Neither a stored ContSpec nor a dictionary row for it: step 1 fails.
    std::vector<std::string> dictionary = OldDictionary();
    // With ContSpec's dictionary row gone and TreeTable lacking a ContSpec column, step 1 finds
    // nothing to rename.
    dictionary.erase(
        std::remove_if(dictionary.begin(), dictionary.end(),
                       [](const std::string& line) { return line.find("|ContSpec|") != std::string::npos; }),
        dictionary.end());
    std::vector<ViewData> tables = OldTables();
    tables[4] = {"TreeTable[TreeNum:I,Species:S]", {{"1", "122"}}};
    WriteCruiseObject(m_path, "01.15.2004", dictionary, tables);
    const std::string original = ReadFileBytes(m_path);

    // 7 for a failing step. The version stays and no updater row is logged.
    EXPECT_EQ(7, Update());
    EXPECT_EQ("01.15.2004", VersionOf(m_path));
    EXPECT_TRUE(UpdaterMessages(m_path).empty());
    EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_v20040115.crz.BAK")));
}

TEST_F(UpgradeDriverTest, FailureHalfWayUpLeavesTheOriginal)
{
    // Step 2 cannot rename MerchHtType: no such column and no dictionary row.
    std::vector<std::string> dictionary = OldDictionary();
    dictionary.erase(
        std::remove_if(dictionary.begin(), dictionary.end(),
                       [](const std::string& line) { return line.find("|MerchHtType|") != std::string::npos; }),
        dictionary.end());
    std::vector<ViewData> tables = OldTables();
    tables.erase(tables.begin() + 1);  // no SubPopulationTable
    WriteCruiseObject(m_path, "01.15.2004", dictionary, tables);
    const std::string original = ReadFileBytes(m_path);

    // Step 1 had succeeded before step 2 failed, yet the file is unchanged and no temporary file
    // remains. The file changes only when every step succeeds.
    EXPECT_EQ(7, Update());
    EXPECT_EQ(original, ReadFileBytes(m_path));
    EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_v20040115.crz.BAK")));
    EXPECT_EQ((std::vector<std::string>{"unit7.crz", "unit7_v20040115.crz.BAK"}), m_folder.Files());
}

TEST_F(UpgradeDriverTest, WritesFailingAtAnyPointLeaveTheOriginalBesideItsBackup)
{
    WriteOldCruiseObject(m_path, "01.15.2004");
    const std::string original = ReadFileBytes(m_path);
    // The writes of the whole ladder, counted on a copy.
    const long kPlenty = 1000000;
    // A large budget lets the ladder finish, and the drop in the budget gives the number of writes
    // and flushes it made.
    mk::DataFile::SetWriteBudget(kPlenty);
    ASSERT_EQ(0, Update());
    const long writes = kPlenty - mk::DataFile::WriteBudget();
    mk::DataFile::SetWriteBudget(-1);
    // More than five writes keep the budgets below at distinct points.
    ASSERT_GT(writes, 5);

    // Another current folder: the backup still goes beside the file.
    CTempFolder elsewhere{CTempFolder::Current::Enter};
    // With a budget of every write, the one flush at the end fails.
    for (long budget : {0L, 1L, writes / 5, writes / 2, writes - writes / 5, writes - 1, writes}) {
        // Each budget starts from a new old file in an empty folder, so nothing from the previous
        // budget is present.
        CTempFolder::RemoveTree(m_folder.Path());
        ASSERT_TRUE(CreateDirectoryA(m_folder.Path().c_str(), nullptr));
        WriteOldCruiseObject(m_path, "01.15.2004");
        // Receives the full path of the backup that the call makes.
        CString backup;
        mk::DataFile::SetWriteBudget(budget);
        const int result = CUpdaterFacade().Update(m_path.c_str(), "", backup);
        mk::DataFile::SetWriteBudget(-1);
        EXPECT_EQ(7, result) << "after write " << budget;
        EXPECT_EQ(original, ReadFileBytes(m_path)) << "after write " << budget;
        // The backup lies in m_folder although the current folder is elsewhere.
        EXPECT_EQ(m_folder.File("unit7_v20040115.crz.BAK"), std::string(backup));
        EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_v20040115.crz.BAK")));
        EXPECT_EQ((std::vector<std::string>{"unit7.crz", "unit7_v20040115.crz.BAK"}), m_folder.Files());
    }
    // Nothing was written into the current folder.
    EXPECT_TRUE(elsewhere.Files().empty());
}

TEST_F(UpgradeDriverTest, UpgradeKilledAnywhereLeavesTheOriginalAndTheNextOneEndsIt)
{
    WriteOldCruiseObject(m_path, "01.15.2004");
    const std::string original = ReadFileBytes(m_path);
    // The temporary copy's name is the file's path with ".tmp" added.
    const std::string copy = m_path + ".tmp";
    const long kPlenty = 1000000;
    mk::DataFile::SetWriteBudget(kPlenty);
    ASSERT_EQ(0, Update());
    const long writes = kPlenty - mk::DataFile::WriteBudget();
    mk::DataFile::SetWriteBudget(-1);
    const std::string upgraded = ReadFileBytes(m_path);
    // Compared by Content rather than by bytes, because log times differ between runs.
    const std::string content = Content(m_path);

    // What a kill leaves beside the file, besides the copy that a killed
    // process leaves at each of its writes (below). Empty bytes: the file
    // itself, under a second name.
    struct Leftover {
        const char* name;
        const char* file;
        std::string bytes;
        bool readOnly;
    };
    const std::string bak = "unit7_v20040115.crz.BAK";
    // Each case is one state a kill could leave. The fourth field marks the leftover read-only,
    // and empty bytes stand for a hard link to the file under the backup's name.
    const std::vector<Leftover> leftovers = {
        {"copy cut short", "unit7.crz.tmp", upgraded.substr(0, upgraded.size() / 2), false},
        {"copy just made", "unit7.crz.tmp", original, true},
        {"copy whole, not yet moved", "unit7.crz.tmp", upgraded, false},
        {"backup cut short", "unit7_v20040115.crz.BAK.tmp", original.substr(0, original.size() / 3), false},
        {"backup cut short, read-only", "unit7_v20040115.crz.BAK.tmp", original.substr(0, 100), true},
        {"backup named, copy not yet moved", "unit7_v20040115.crz.BAK", "", false},
    };
    CTempFolder elsewhere{CTempFolder::Current::Enter};
    // Empties and recreates m_folder, then writes the old file again.
    const auto fresh = [&] {
        CTempFolder::RemoveTree(m_folder.Path());
        ASSERT_TRUE(CreateDirectoryA(m_folder.Path().c_str(), nullptr));
        WriteOldCruiseObject(m_path, "01.15.2004");
    };
    // The next upgrade gives what one upgrade gives, and the original is in
    // every backup.
    const auto upgradedAgain = [&](const std::string& what, const std::vector<std::string>& files) {
        ASSERT_EQ(0, Update()) << what;
        EXPECT_EQ(content, Content(m_path)) << what;
        EXPECT_EQ(files, m_folder.Files()) << what;
        for (const std::string& file : files) {
            if (file != "unit7.crz") {
                EXPECT_EQ(original, ReadFileBytes(m_folder.File(file))) << what << ": " << file;
            }
        }
    };
    for (const Leftover& left : leftovers) {
        fresh();
        const std::string path = m_folder.File(left.file);
        // The link gives the backup name the same data as the file, as if a kill came after the
        // backup was named but before the copy moved.
        if (left.bytes.empty()) {
            ASSERT_TRUE(CreateHardLinkA(path.c_str(), m_path.c_str(), nullptr));
        } else {
            ASSERT_TRUE(WriteFileBytes(path, left.bytes));
        }
        if (left.readOnly)
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        if (left.file == bak) {
            // In that case the upgraded copy already stands whole beside the file.
            ASSERT_TRUE(WriteFileBytes(copy, upgraded));
        }
        // The linked name is taken, so the next upgrade's backup gets the name with "1" appended,
        // and upgradedAgain expects the original in both.
        upgradedAgain(left.name, left.file == bak ? std::vector<std::string>{"unit7.crz", bak, bak + "1"}
                                                  : std::vector<std::string>{"unit7.crz", bak});
    }
    // Every fifth write or flush of the storage (a process each, so every
    // commit of the ladder is cut in some place) and the last flush before
    // the copy moves.
    ASSERT_GT(writes, 100);
    std::vector<long> kills;
    // k runs 0, 5, 10 and on below writes, and writes itself is added. For 123 writes that is 0 to
    // 120, then 123.
    for (long k = 0; k < writes; k += 5)
        kills.push_back(k);
    kills.push_back(writes);
    for (long k : kills) {
        const std::string at = "killed after write " + std::to_string(k);
        fresh();
        // The path is quoted so a folder name with spaces stays one argument.
        ASSERT_EQ(kKilled, RunTestProcess("--upgrade-killed " + std::to_string(k) + " \"" + m_path + "\"")) << at;
        EXPECT_EQ(original, ReadFileBytes(m_path)) << at;
        // After any kill the file is as it was and only the temporary copy lies beside it.
        EXPECT_EQ((std::vector<std::string>{"unit7.crz", "unit7.crz.tmp"}), m_folder.Files()) << at;
        // The next upgrade clears the temporary copy and leaves the file and one backup.
        upgradedAgain(at, {"unit7.crz", bak});
    }
    fresh();
    // A budget one above the count is never spent, so the child finishes and exits with Update's
    // 0.
    EXPECT_EQ(0u, RunTestProcess("--upgrade-killed " + std::to_string(writes + 1) + " \"" + m_path + "\""));
    EXPECT_EQ(content, Content(m_path));
}

TEST_F(UpgradeDriverTest, ReadOnlyFileIsLeftAsItWas)
{
    WriteOldCruiseObject(m_path, "01.15.2004");
    const std::string original = ReadFileBytes(m_path);
    // A read-only file fails with 7, but its backup is still written.
    ASSERT_TRUE(SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(7, Update());
    EXPECT_EQ(original, ReadFileBytes(m_path));
    EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_v20040115.crz.BAK")));
    EXPECT_EQ((std::vector<std::string>{"unit7.crz", "unit7_v20040115.crz.BAK"}), m_folder.Files());
    // Attributes are reset so the test leaves no read-only files in its folder; the backup came
    // out read-only as well.
    SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesA(m_folder.File("unit7_v20040115.crz.BAK").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(UpgradeDriverTest, TheLadderWaitsForTheDiskOnceAtTheEnd)
{
    WriteOldCruiseObject(m_path, "01.15.2004");
    const long before = mk::DataFile::Flushes();
    ASSERT_EQ(0, Update());
    // Exactly one flush for all five steps.
    EXPECT_EQ(1, mk::DataFile::Flushes() - before);
}

TEST_F(UpgradeDriverTest, CruiseObjectWithoutDictionaryIsNotStepped)
{
    // A configuration table without a DataDictionary is refused with 7 and left unwritten.
    WriteViews(m_path, {ConfigTable("2008.12.19")});
    const std::string original = ReadFileBytes(m_path);
    EXPECT_EQ(7, Update());
    EXPECT_EQ(original, ReadFileBytes(m_path));
}

TEST_F(UpgradeDriverTest, OlderConfigurationColumnsAreRenamedFirstAndStayBeside)
{
    std::vector<ViewData> tables = {
        {"GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S]",
         {{"General", "StructureVersion", "2008.12.19"}, {"General", "CreatedBy", "field recorder"}}},
        DictionaryTable(OldDictionary())};
    WriteViews(m_path, tables);
    const std::string original = ReadFileBytes(m_path);
    // CheckVersion gives 9 for the old column names and 8 once the new columns are there.
    EXPECT_EQ(9, CUpdaterFacade().CheckVersion("2010.03.18", "", m_path.c_str()));

    ASSERT_EQ(0, Update());
    const ViewData config = ReadView(m_path, "GlobalConfigurationTable", Numbers::Exact);
    // The new columns are appended after the old ones, which stay.
    EXPECT_EQ("GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S,Block:S,Key:S,Value:S]", config.layout);
    // The old Value keeps 2008.12.19, and only the new columns show 2010.03.18.
    const Rows expected = {{"General", "StructureVersion", "2008.12.19", "General", "StructureVersion", "2010.03.18"},
                           {"General", "CreatedBy", "field recorder", "General", "CreatedBy", "field recorder"}};
    EXPECT_EQ(expected, config.rows);
    // The backup name is vUnknown because the version stood under the old column names when the
    // backup was made.
    EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_vUnknown.crz.BAK")));
    EXPECT_EQ(8, CUpdaterFacade().CheckVersion("2010.03.18", "", m_path.c_str()));
}

TEST_F(UpgradeDriverTest, RealCruiseObjectGainsTheBiomassRows)
{
    ASSERT_TRUE(CopyFileA(FixturePath("cruise-object.mk").c_str(), m_path.c_str(), FALSE));
    // Cleared so the copy can be written whatever attributes the fixture has.
    SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::string original = ReadFileBytes(m_path);
    const std::vector<std::string> dictionaryBefore = ReadDictionary(m_path);
    const ViewData treesBefore = ReadView(m_path, "TreeTable", Numbers::Exact);
    const ViewData countsBefore = ReadView(m_path, "CountTable", Numbers::Exact);
    EXPECT_EQ(9, CUpdaterFacade().CheckVersion("2010.03.18", "", m_path.c_str()));

    CUiDriver quiet;  // no step: a box here fails the script
    // Update runs inside the driver, which records a failure for any message box.
    ASSERT_EQ(0, quiet.Run([&] { return static_cast<INT_PTR>(Update()); }));
    EXPECT_TRUE(quiet.Succeeded()) << quiet.Failures();
    EXPECT_EQ("2010.03.18", VersionOf(m_path));
    // No LogTable or QAEquationTable rows follow: every new row goes to the end.
    const std::vector<std::string> dictionary = ReadDictionary(m_path);
    // 20 added rows: the 13 WeightEquationTable rows and 7 TreeTable rows of step 5.
    ASSERT_EQ(dictionaryBefore.size() + 20, dictionary.size());
    // The old rows stay, in order, as the new dictionary's prefix.
    EXPECT_TRUE(std::equal(dictionaryBefore.begin(), dictionaryBefore.end(), dictionary.begin()));
    EXPECT_EQ(Added("WeightEquationTable", "S", "Biomass product", "BioPr", "Y", 0, "", "", "N"),
              dictionary[dictionaryBefore.size()]);
    EXPECT_EQ(Added("TreeTable", "D", "Biomass foliage", "WgtBFT", "N", 7, "", "", "N"), dictionary.back());
    EXPECT_EQ(treesBefore.rows, ReadView(m_path, "TreeTable", Numbers::Exact).rows);
    EXPECT_EQ(countsBefore.rows, ReadView(m_path, "CountTable", Numbers::Exact).rows);
    EXPECT_EQ(3u, ReadView(m_path, "MessageLog", Numbers::Exact).rows.size());
    // The backup name shows that the fixture was read as 2008.12.19, so only the last step runs.
    EXPECT_EQ(original, ReadFileBytes(m_folder.File("unit7_v20081219.crz.BAK")));
    EXPECT_TRUE(quiet.Boxes().empty());
}

}  // namespace
