#pragma once
// CCmdTarget: the base of every class with a message map. A map is a table
// of entries, each binding a message (or a command or notification code with
// a control identifier) to a small dispatcher that unpacks the parameters and
// calls the member function; derived maps are searched before their bases.
#include <windows.h>

class CCmdTarget;

// Calls the bound member; stores the message result in *pResult.
typedef void (*AFX_PMSG)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message; WM_COMMAND and WM_NOTIFY also match code and id
    UINT nCode;     // notification code
    UINT nID;       // first control or command identifier
    UINT nLastID;   // last identifier of a range
    AFX_PMSG pfn;   // NULL ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

    // Runs the handler for a command or control notification; FALSE when none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam);

protected:
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// In a class body: the class has a message map (see MessageMap.h).
#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;
