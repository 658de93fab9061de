// CCruiseDatabase: rows appended to the cruise object's MessageLog.
#include "updater/CruiseDatabase.h"
#include "updater/UpdaterCodes.h"

#include <windows.h>

// Appends one row to MessageLog holding the message, the local date as MM/DD/YYYY, the time as
// HH:MM, the level, the note and the program. MsgNum is not set here. Returns 0, or
// kDatabaseFailed when no slot can be had.
int CCruiseDatabase::WriteMessageLog(CString message, CString level, CString note, CString program)
{
    bool openedHere = false;
    int slot = FindViewIndex("MessageLog");
    if (slot < 0) {
        slot = OpenAView("MessageLog", s_nOpenMode);
        openedHere = true;
    }
    // When the table cannot be opened, a free slot takes it by its full layout. openedHere is
    // already true, so this slot is closed at the end as well.
    if (slot < 0) {
        slot = ReserveSlot("MessageLog");
        if (slot < 0)
            return kDatabaseFailed;
        m_Views[slot] = m_pStorage->GetAs("MessageLog[MsgNum:S,Msg:S,Date:S,Time:S,Level:S,Note:S,Program:S]");
    }

    SYSTEMTIME now;
    GetLocalTime(&now);
    CString date;
    // For example, 5 March 2009 at 14:07 gives "03/05/2009" and "14:07".
    date.Format("%02d/%02d/%d", now.wMonth, now.wDay, now.wYear);
    CString time;
    time.Format("%02d:%02d", now.wHour, now.wMinute);

    const int row = AddRow(slot, -1);
    const char* columns[] = {"Msg", "Date", "Time", "Level", "Note", "Program"};
    const CString values[] = {message, date, time, level, note, program};
    // A column that the view lacks is skipped, and its value is lost without any error.
    for (int i = 0; i < 6; ++i) {
        const int col = FindColumn(slot, columns[i]);
        if (col >= 0)
            SetString(slot, row, col, values[i]);
    }

    // The row is committed before a slot opened here is closed.
    Commit();
    if (openedHere)
        CloseView(slot);
    return 0;
}
