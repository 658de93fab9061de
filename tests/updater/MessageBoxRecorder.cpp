/*
 * Records and dismisses message boxes. A thread timer fires every 20 ms and enumerates the
 * thread's top-level windows. Each visible window that has the message text control and is not
 * answered yet is recorded (caption, text, whether an icon shows) and sent an OK click. The timer
 * has no window, so its callback runs only while the thread dispatches messages, for example in a
 * box's modal loop. Take hands over the records and clears both global lists.
 */
#include "tests/updater/MessageBoxRecorder.h"

#include <windows.h>

namespace {

std::vector<ShownMessageBox> g_shown;
std::vector<HWND> g_answered;  // a box takes a moment to close after its answer

// Message boxes are recognised by their text control.
const int kMessageTextId = 0xFFFF;

// Sets the flag for a visible Static child with icon style and an icon loaded. It returns TRUE so
// that every child is examined.
BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
    char className[16] = "";
    GetClassNameA(child, className, sizeof className);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
        SendMessageA(child, STM_GETICON, 0, 0) != 0)
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

BOOL CALLBACK AnswerBox(HWND window, LPARAM) {
    HWND textControl = GetDlgItem(window, kMessageTextId);
    // Hidden windows are skipped, so a box is recorded only once it shows.
    if (textControl == nullptr || !IsWindowVisible(window))
        return TRUE;
    for (HWND answered : g_answered)
        if (answered == window)
            return TRUE;
    g_answered.push_back(window);
    ShownMessageBox box;
    char buffer[4096] = "";
    // The caption and the text are cut to 4095 characters by the buffer.
    GetWindowTextA(window, buffer, sizeof buffer);
    box.caption = buffer;
    GetWindowTextA(textControl, buffer, sizeof buffer);
    box.text = buffer;
    box.hasIcon = false;
    EnumChildWindows(window, FindIcon, reinterpret_cast<LPARAM>(&box.hasIcon));
    g_shown.push_back(box);
    // Posted, not sent: the box's own modal loop handles the IDOK click after Tick returns, which
    // is why the window stays listed in g_answered.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0);
}

}  // namespace

void MessageBoxRecorder::Start() {
    // A null window with id 0 makes a new timer on every call.
    SetTimer(nullptr, 0, 20, Tick);
}

std::vector<ShownMessageBox> MessageBoxRecorder::Take() {
    std::vector<ShownMessageBox> shown;
    shown.swap(g_shown);
    // The answered windows are cleared with the records, so the list does not grow from test to
    // test.
    g_answered.clear();
    return shown;
}
