/*
 * Wraps edit control messages. SetSel selects a character range and, unless told otherwise,
 * scrolls the caret into view.
 */
#pragma once
// CEdit: single- and multi-line edit controls.
#include "platform/framework/Wnd.h"

class CEdit : public CWnd {
public:
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE)
    {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
        if (!bNoScroll)
            SendMessage(EM_SCROLLCARET);
    }
};
