/*
 * Open creates a child edit window over a cell's rectangle and subclasses it so that WindowProc
 * sees its messages. It then sets the font and the starting text, shows the window and gives it
 * focus. WindowProc passes the keys that end an edit, and the loss of focus, to the grid's
 * EndEditing: Escape discards the edit, and the other keys and focus loss keep it.
 */
#include "platform/grid/InPlaceEdit.h"

#include "platform/grid/GridCtrl.h"

namespace {
// For a child window, the HMENU argument carries its control id.
constexpr int kEditId = 1;
}

BOOL CInPlaceEdit::Open(const CRect& rect, HFONT hFont, LPCSTR szText, UINT nFirstChar)
{
    HWND hWnd = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT, rect.left, rect.top,
                                  rect.Width(), rect.Height(), m_grid.GetSafeHwnd(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), ::GetModuleHandleA(nullptr),
                                  nullptr);
    if (hWnd == nullptr || !SubclassWindow(hWnd))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    if (nFirstChar != 0) {
        // The typed character becomes the whole text, and the caret goes after it.
        const char typed[2] = {static_cast<char>(nFirstChar), '\0'};
        SetWindowText(typed);
        SendMessage(EM_SETSEL, 1, 1);
    } else {
        SetWindowText(szText);
        const int length = GetWindowTextLength();
        SendMessage(EM_SETSEL, static_cast<WPARAM>(length), static_cast<LPARAM>(length));
    }
    ShowWindow(SW_SHOW);
    SetFocus();
    return TRUE;
}

CString CInPlaceEdit::GetText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

LRESULT CInPlaceEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Without this a dialog would take Tab, Enter and Escape for itself.
        return DLGC_WANTALLKEYS | CWnd::WindowProc(message, wParam, lParam);
    case WM_KEYDOWN: {
        // GetKeyState is negative while Shift is held; the result is passed on with Tab, Up and
        // Down.
        const bool shift = ::GetKeyState(VK_SHIFT) < 0;
        switch (wParam) {
        case VK_TAB:
        case VK_UP:
        case VK_DOWN:
            m_grid.EndEditing(true, static_cast<UINT>(wParam), shift);
            return 0;
        case VK_RETURN:
            m_grid.EndEditing(true);
            return 0;
        case VK_ESCAPE:
            m_grid.EndEditing(false);
            return 0;
        default:
            break;
        }
        break;
    }
    case WM_CHAR:
        // The WM_CHAR that follows these keys is swallowed, since their WM_KEYDOWN already acted.
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE)
            return 0;  // handled on key down; no beep
        break;
    case WM_KILLFOCUS: {
        // Default processing runs first, then the edit ends and its text is kept.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        m_grid.EndEditing(true);
        return result;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
