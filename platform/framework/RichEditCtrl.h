/*
 * Wraps the rich-edit selection, text, scrolling and format messages as member calls sent to the
 * control's window.
 */
#pragma once
// CRichEditCtrl: the rich-edit control 1.0 (load it with AfxInitRichEdit).
#include <windows.h>
#include <richedit.h>

#include "platform/framework/Wnd.h"

class CRichEditCtrl : public CWnd {
public:
    void SetSel(long nStartChar, long nEndChar)
    {
        // Offsets count characters from the start of the text; cpMin is the start and cpMax the
        // end of the range.
        CHARRANGE range = {nStartChar, nEndChar};
        SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    void GetSel(long& nStartChar, long& nEndChar) const
    {
        CHARRANGE range = {0, 0};
        SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        nStartChar = range.cpMin;
        nEndChar = range.cpMax;
    }
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE)
    {
        // bCanUndo goes in wParam; nonzero lets the user undo the replacement.
        SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
    }
    long GetTextLength() const { return static_cast<long>(SendMessage(WM_GETTEXTLENGTH)); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    // EM_LINESCROLL takes the horizontal character count in wParam and the vertical line count in
    // lParam.
    void LineScroll(int nLines, int nChars = 0) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
    void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const
    {
        // cbSize must be set before the message, which fills in the control's default character
        // format.
        cf.cbSize = sizeof cf;
        return static_cast<DWORD>(SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
    }
};
