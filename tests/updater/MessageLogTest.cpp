// CCruiseDatabase: rows appended to the MessageLog.
#include "updater/CruiseDatabase.h"
#include "tests/updater/CruiseObjects.h"
#include "tests/support/TempFolder.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

// Local date as month/day/year with month and day zero-padded, for example 03/07/2010, the form
// the Date column is compared with.
std::string Today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%d", now.wMonth, now.wDay, now.wYear);
    return text;
}

// WriteMessageLog on a file without a MessageLog creates the seven-column view and appends. After
// the writes the database holds no open MessageLog view (index -1), yet the rows are in the file
// after Close.
TEST(MessageLog, CreatedWhenMissingThenAppendedTo)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const std::string path = folder.File("log.crz");
    WriteViews(path, {ConfigTable("2008.12.19")});
    CCruiseDatabase database;
    database.Open(path.c_str(), 0);
    EXPECT_EQ(0, database.WriteMessageLog("first", "I", "ann on desk", "Dervell"));
    EXPECT_EQ(0, database.WriteMessageLog("second", "W", "", "other"));
    EXPECT_EQ(-1, database.FindViewIndex("MessageLog"));
    database.Close(0);

    // Committed by the log writer itself.
    const ViewData log = ReadView(path, "MessageLog", Numbers::Exact);
    EXPECT_EQ("MessageLog[MsgNum:S,Msg:S,Date:S,Time:S,Level:S,Note:S,Program:S]", log.layout);
    ASSERT_EQ(2u, log.rows.size());
    const auto& row = log.rows[0];
    // MsgNum is left empty.
    EXPECT_EQ("", row[0]);
    EXPECT_EQ("first", row[1]);
    EXPECT_EQ(Today(), row[2]);
    // Only the shape of the time is checked: five characters with a colon at index 2, as in
    // "14:05", since the value depends on the clock.
    ASSERT_EQ(5u, row[3].size());
    EXPECT_EQ(':', row[3][2]);
    EXPECT_EQ("I", row[4]);
    EXPECT_EQ("ann on desk", row[5]);
    EXPECT_EQ("Dervell", row[6]);
    EXPECT_EQ("second", log.rows[1][1]);
}

// A log that has only Msg, Level and Program keeps its old row first. The new row fills just those
// columns: the note is dropped and no column is added.
TEST(MessageLog, ColumnsTheLogLacksAreSkipped)
{
    CTempFolder folder{CTempFolder::Current::Enter};
    const std::string path = folder.File("log.crz");
    WriteViews(path, {{"MessageLog[Msg:S,Level:S,Program:S]", {{"old", "I", "recorder"}}}});
    CCruiseDatabase database;
    database.Open(path.c_str(), 0);
    database.WriteMessageLog("new", "I", "a note", "Dervell");
    database.Close(0);
    EXPECT_EQ((Rows{{"old", "I", "recorder"}, {"new", "I", "Dervell"}}),
              ReadView(path, "MessageLog", Numbers::Exact).rows);
}

}  // namespace
