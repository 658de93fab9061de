#pragma once
// CReportTextView: a read-only view of a long text in one fixed-pitch font,
// one screen line per text line (no wrapping), with both scroll bars, the
// mouse wheel, a caret, selection by mouse and Shift+keys, Ctrl+A and
// Ctrl+C. It keeps the text's lines as offsets into one buffer and lays out
// and paints only the lines in sight, so its cost does not grow with the
// text. Each character takes one column: tabs are not expanded here.
//
// The window class (kClassName) is registered by Register; a dialog
// template names it. It answers these messages as the edit control does:
// WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETFONT, WM_GETFONT, WM_COPY,
// WM_VSCROLL and WM_HSCROLL (32-bit thumb positions), EM_GETLINECOUNT,
// EM_GETFIRSTVISIBLELINE, EM_GETSEL, EM_SETSEL, EM_LINESCROLL, EM_SCROLLCARET,
// EM_POSFROMCHAR (wParam the character, returns MAKELONG(x, y)) and
// EM_CHARFROMPOS. Lines end at a line feed; the text copied to the clipboard
// ends them with carriage return and line feed.
#include "platform/framework/Framework.h"

class CReportTextView : public CWnd {
public:
    static const char kClassName[];
    static bool Register();  // once per process; later calls do nothing
};
