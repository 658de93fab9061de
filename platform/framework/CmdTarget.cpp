/*
 * Holds the root message map and the search through a chain of maps. Each derived map links to its
 * base through pfnGetBaseMap, and FindMessageEntry walks that chain from the most derived map
 * down. The root map has only the terminating entry, so every search ends there. OnCmdMsg uses the
 * search to dispatch commands.
 */
#include "platform/framework/CmdTarget.h"

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    const bool keyed = nMessage == WM_COMMAND || nMessage == WM_NOTIFY;
    // The derived map is searched before its base, so a derived entry hides a base entry for the
    // same message; the base map at the root has a null pfnGetBaseMap, which ends the walk.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage != nMessage)
                continue;
            // Commands and notifications also need the same code and an identifier inside the
            // inclusive range: an entry for 100 to 105 matches 103 but not 106. Any other message
            // takes the first entry with that message.
            if (!keyed || (e->nCode == nCode && e->nID <= nID && nID <= e->nLastID))
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam)
{
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (entry == nullptr)
        return FALSE;
    LRESULT result = 0;
    // The handler's result is not used: TRUE only says that a handler ran.
    entry->pfn(this, wParam, lParam, &result);
    return TRUE;
}
