// CCruiseDatabase: opening and closing, slots, the view list, the status box
// of a closed object, NextToken and the in-use test.
#include "updater/CruiseDatabase.h"
#include "tests/updater/CruiseObjects.h"
#include "tests/updater/OtherProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/UiDriver.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <fstream>

namespace {

class CruiseDatabaseTest : public testing::Test {
protected:
    // ASSERT in SetUp stops the test when Open fails, so every test starts with an open object and
    // two views: A with two strings, B with one integer.
    void SetUp() override
    {
        WriteViews(m_path, {{"A[x:S]", {{"a0"}, {"a1"}}}, {"B[y:I]", {{"1"}}}});
        ASSERT_EQ(0, m_database.Open(m_path.c_str(), 0));
    }

    CTempFolder m_folder{CTempFolder::Current::Enter};
    std::string m_path = m_folder.File("views.crz");
    CCruiseDatabase m_database;
};

TEST_F(CruiseDatabaseTest, ViewListNamesTheStoredViews)
{
    EXPECT_EQ(0, m_database.ViewExists("A"));
    EXPECT_EQ(2, m_database.ViewExists("b"));  // "A, B": B's scan begins at the blank
    EXPECT_EQ(-1, m_database.ViewExists("C"));
}

TEST_F(CruiseDatabaseTest, ViewExistsFindsNamesWithoutRegardToCase)
{
    WriteViews(m_path, {ConfigTable("2008.12.19"), DictionaryTable({})});
    CCruiseDatabase database;
    database.Open(m_path.c_str(), 0);
    // The list here begins with "GlobalConfigurationTable", which is 24 characters, so the next
    // name's scan starts at the blank at 25. The lookup ignores case.
    EXPECT_EQ(25, database.ViewExists("datadictionary"));
}

TEST_F(CruiseDatabaseTest, OpenAViewTakesTheLowestFreeSlotAndReopensByName)
{
    // The first free slots are 0 and 1, and slot 0 gives access to A's two rows.
    EXPECT_EQ(0, m_database.OpenAView("A", 0));
    EXPECT_EQ(1, m_database.OpenAView("B", 0));
    EXPECT_EQ(2u, (unsigned)m_database.m_Views[0].GetSize());
    // Opening A again closes its slot first, then takes the lowest free one.
    EXPECT_EQ(0, m_database.OpenAView("A", 0));
    EXPECT_EQ(0, m_database.FindViewIndex("A"));
    // A name the storage lacks takes no slot, even after closing one of that name.
    EXPECT_EQ(2, m_database.ReserveSlot("C"));
    EXPECT_EQ(-1, m_database.OpenAView("C", 0));
    EXPECT_EQ(-1, m_database.FindViewIndex("C"));
    EXPECT_EQ(2, m_database.ReserveSlot("D"));
}

TEST_F(CruiseDatabaseTest, SlotsRunOutAtTwentyFive)
{
    // Slots 0 to 24 are all reserved, so the 26th request fails. OpenAView then fails and leaves
    // no slot under B.
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(i, m_database.ReserveSlot("X"));
    EXPECT_EQ(-1, m_database.ReserveSlot("Y"));
    EXPECT_EQ(-1, m_database.OpenAView("B", 0));
    EXPECT_EQ(-1, m_database.FindViewIndex("B"));
}

TEST_F(CruiseDatabaseTest, HighestSlotOfANameWins)
{
    // X holds slots 0 and 2. FindView reports the higher one, and CloseViewByName closes that one,
    // so slot 0 remains.
    m_database.ReserveSlot("X");
    m_database.ReserveSlot("Y");
    m_database.ReserveSlot("X");
    int slot = -1;
    EXPECT_TRUE(m_database.FindView("X", &slot));
    EXPECT_EQ(2, slot);
    EXPECT_EQ(0, m_database.CloseViewByName("X"));
    EXPECT_EQ(0, m_database.FindViewIndex("X"));
    EXPECT_FALSE(m_database.FindView("x", &slot));  // slot names are case-sensitive
}

TEST_F(CruiseDatabaseTest, CloseViewCodes)
{
    // Out-of-range slots and unknown names give 2, an unused slot gives 1, and a slot open under a
    // view gives 0 on its first close.
    EXPECT_EQ(2, m_database.CloseView(25));
    EXPECT_EQ(2, m_database.CloseView(-1));
    EXPECT_EQ(1, m_database.CloseView(3));
    EXPECT_EQ(2, m_database.CloseViewByName("nobody"));
    const int slot = m_database.OpenAView("A", 0);
    EXPECT_EQ(0, m_database.CloseView(slot));
    EXPECT_EQ(1, m_database.CloseView(slot));
}

TEST_F(CruiseDatabaseTest, ClosedObjectRefusesWithMinusTwo)
{
    // A driver with no scripted answers fails its run on any message box. These calls must
    // therefore refuse without one.
    CUiDriver quiet;  // no step: a box here fails the script
    quiet.Run([&] {
        EXPECT_EQ(0, m_database.Close(0));
        EXPECT_EQ(-2, m_database.Close(0));
        EXPECT_EQ(-2, m_database.OpenAView("A", 0));
        EXPECT_EQ(-2, m_database.CloseView(0));
        EXPECT_EQ(-1, m_database.ViewExists("A"));
        return 0;
    });
    EXPECT_TRUE(quiet.Succeeded()) << quiet.Failures();
    EXPECT_TRUE(quiet.Boxes().empty());

    CUiDriver ui;
    // One answer for each of the four refusals below, each of which shows a box.
    ui.AnswerBox(IDOK).AnswerBox(IDOK).AnswerBox(IDOK).AnswerBox(IDOK);
    int slot = 0;
    ui.Run([&] {
        EXPECT_EQ(-2, m_database.Commit());
        EXPECT_EQ(-2, m_database.BuildViewList());
        EXPECT_EQ(-2, m_database.ReserveSlot("X"));
        // FindView returns false and writes -2 into the slot.
        EXPECT_FALSE(m_database.FindView("A", &slot));
        return 0;
    });
    EXPECT_TRUE(ui.Succeeded()) << ui.Failures();
    EXPECT_EQ(-2, slot);
    const std::vector<CMessageBoxSeen>& boxes = ui.Boxes();
    ASSERT_EQ(4u, boxes.size());
    // The contexts follow the order of the calls above.
    const char* contexts[] = {"Committing ata", "Building List of Views", "In Get View Index", "Checking for view"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::string("Internal Error.\nPlease Contact Developer.\nError # -2\n") + contexts[i], boxes[i].text);
        EXPECT_EQ(0u, boxes[i].icon);
    }
}

TEST_F(CruiseDatabaseTest, StatusBoxOfSuccess)
{
    CUiDriver ui;
    ui.AnswerBox(IDOK);
    ui.Run([] {
        CCruiseDatabase::ShowStatus("Checking for view", 0);
        return 0;
    });
    EXPECT_TRUE(ui.Succeeded()) << ui.Failures();
    const std::vector<CMessageBoxSeen>& boxes = ui.Boxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Operation completed successfully.\nChecking for view", boxes[0].text);
}

TEST_F(CruiseDatabaseTest, DestroyingAnOpenObjectDoesNotCommit)
{
    // The file's bytes before another object writes and appends through its own slot and is then
    // destroyed without Close or Commit.
    const std::string original = ReadFileBytes(m_path);
    {
        CCruiseDatabase database;
        database.Open(m_path.c_str(), 0);
        const int slot = database.OpenAView("A", 0);
        database.SetString(slot, 0, 0, "changed");
        database.AddRow(slot, -1);
    }
    EXPECT_EQ(original, ReadFileBytes(m_path));
    // The fixture's object still commits normally after the other object has gone.
    EXPECT_EQ(0, m_database.Commit());
}

TEST_F(CruiseDatabaseTest, CommitStoresWhatTheSlotsChanged)
{
    const int slot = m_database.OpenAView("A", 0);
    m_database.SetString(slot, 1, 0, "changed");
    EXPECT_EQ(0, m_database.Commit());
    m_database.Close(0);
    EXPECT_EQ((Rows{{"a0"}, {"changed"}}), ReadView(m_path, "A", Numbers::Exact).rows);
}

TEST(CruiseDatabaseFiles, CommitOfAFileThatIsNoStorageFails)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const std::string path = folder.File("notes.crz");
    {
        // A file with the usual extension whose content is plain text.
        std::ofstream(path, std::ios::binary) << "not a cruise object";
    }
    CCruiseDatabase database;
    database.Open(path.c_str(), 0);
    // Commit returns -1, and the text file stays as written.
    EXPECT_EQ(-1, database.Commit());
    database.Close(0);
    EXPECT_EQ("not a cruise object", ReadFileBytes(path));
}

TEST(CruiseDatabaseFiles, FileInUseByAnotherProgram)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const std::string path = folder.File("busy.crz");
    WriteViews(path, {ConfigTable("2008.12.19")});
    // An unopened file and a file that does not exist both count as not in use.
    EXPECT_EQ(0, CCruiseDatabase::IsFileInUse(path.c_str()));
    EXPECT_EQ(0, CCruiseDatabase::IsFileInUse(folder.File("none.crz").c_str()));
    {
        // While another process holds the file, it is in use, and Open returns -5 and leaves the
        // object closed.
        FileHeldByOtherProcess holder(path);
        ASSERT_TRUE(holder.IsHolding());
        EXPECT_EQ(-1, CCruiseDatabase::IsFileInUse(path.c_str()));
        CCruiseDatabase database;
        EXPECT_EQ(-5, database.Open(path.c_str(), 0));
        EXPECT_EQ(-2, database.CloseView(0));  // still closed
    }
    // Another handle that shares everything counts as well.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, handle);
    EXPECT_EQ(-1, CCruiseDatabase::IsFileInUse(path.c_str()));
    CloseHandle(handle);
    EXPECT_EQ(0, CCruiseDatabase::IsFileInUse(path.c_str()));
}

TEST(CruiseDatabaseTokens, NextTokenSplitsAtTheFirstDelimiter)
{
    // The token ends at the first delimiter and loses surrounding blanks. The rest keeps its
    // leading blank. With no delimiter, the whole text is the token and the rest is empty. A
    // leading delimiter gives an empty token.
    const struct {
        const char* source;
        const char* delimiters;
        const char* token;
        const char* rest;
    } cases[] = {
        {"a=b", "=", "a", "b"},
        {"whole", ",", "whole", ""},
        {" Block = General , Key=x", "=", "Block", " General , Key=x"},
        {" General , Key=x", ",", "General", " Key=x"},
        {"A, B, C", ",[]:", "A", " B, C"},
        {",x", ",", "", "x"},
    };
    for (const auto& c : cases) {
        CString source = c.source;
        CString token;
        CCruiseDatabase::NextToken(source, token, c.delimiters);
        EXPECT_EQ(c.token, std::string(token)) << c.source;
        EXPECT_EQ(c.rest, std::string(source)) << c.source;
    }
}

}  // namespace
