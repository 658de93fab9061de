/*
 * Wraps a list box window: each member sends one LB_ message through CWnd::SendMessage and casts
 * the result. List box error values such as LB_ERR (-1) come back unchanged. GetText is the only
 * member that sends two messages.
 */
#pragma once
// CListBox: single- and multiple-selection list boxes.
#include "platform/framework/Wnd.h"

class CListBox : public CWnd {
public:
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // Suits single-selection boxes; nSelect -1 clears the selection.
    int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
    int SetSel(int nIndex, BOOL bSelect = TRUE)
    {
        // LB_SETSEL takes the flag in wParam and the index in lParam, the reverse of the other
        // messages; index -1 selects or deselects every item.
        return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
    }
    int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
    // rgIndex must have room for nMaxItems ints; the result is how many were filled.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const
    {
        return static_cast<int>(
            SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
    }
    int GetTextLen(int nIndex) const
    {
        return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
    }
    void GetText(int nIndex, CString& rString) const
    {
        // The length excludes the terminating zero, so the buffer gets one more character and
        // ReleaseBuffer sets the exact length. A bad index gives LB_ERR, and the string is
        // emptied.
        const int length = GetTextLen(nIndex);
        if (length < 0) {
            rString.Empty();
            return;
        }
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(rString.GetBuffer(length + 1)));
        rString.ReleaseBuffer(length);
    }
    int AddString(LPCSTR lpszItem)
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
    }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    DWORD_PTR GetItemData(int nIndex) const
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return static_cast<int>(
            SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
    }
    int FindStringExact(int nStartAfter, LPCSTR lpszItem) const
    {
        // nStartAfter -1 searches from the first item; no match gives LB_ERR.
        return static_cast<int>(
            SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
    }
};
