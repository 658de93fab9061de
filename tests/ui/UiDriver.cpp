/*
 * Runs a scripted list of user actions against the modal dialogs and message boxes that a test
 * opens. The builder methods append Steps to m_steps. Run then installs a 10 ms thread timer and a
 * CBT hook and calls the action, whose modal loops dispatch the timer. Each Tick looks for the
 * window of the next step, advances the step index and performs the step. When a step times out,
 * or windows are still open after the script has ended, the driver records a failure and sets
 * m_aborting, and every later tick ends one window in front. The static callbacks find the running
 * driver through the thread-local t_driver.
 */
#include "tests/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// Identifier of a message box's text control, on Windows and on Wine.
const int kBoxTextId = 0xFFFF;

// The driver whose Run is active on this thread. The static timer and hook callbacks receive no
// pointer of their own and reach the driver only through this.
thread_local CUiDriver* t_driver = nullptr;

bool IsDialogClass(HWND hWnd)
{
    char name[16] = "";
    ::GetClassNameA(hWnd, name, sizeof name);
    // #32770 is the system dialog class, which message boxes also use, so IsMessageBox tells the
    // two apart.
    return lstrcmpA(name, "#32770") == 0;
}

bool IsPopupMenu(HWND hWnd)
{
    char name[16] = "";
    ::GetClassNameA(hWnd, name, sizeof name);
    // #32768 is the system class of menu windows.
    return lstrcmpA(name, "#32768") == 0;
}

// The pop-up menu window open on this thread, if any.
HWND OpenPopupMenu()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd) && IsPopupMenu(hWnd)) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                // Returning FALSE stops the enumeration at the first visible menu.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool IsMessageBox(HWND hWnd)
{
    return ::GetDlgItem(hWnd, kBoxTextId) != nullptr;
}

// Visible, enabled dialogs of this thread: the ones a user could act on.
std::vector<HWND> FrontWindows()
{
    // A modal child disables its owner, so when dialogs are stacked only the innermost one passes
    // the enabled test.
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && IsDialogClass(hWnd))
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Finds visible static icon controls and compares each handle with the shared system icons.
// LoadIconA with a null instance returns the system's shared handle, so equal handles identify the
// icon. Returns 0 when nothing matches.
UINT IconOfBox(HWND hBox)
{
    struct Known {
        LPCSTR id;
        UINT type;
    };
    static const Known known[] = {{IDI_HAND, MB_ICONSTOP},
                                  {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                                  {IDI_ASTERISK, MB_ICONINFORMATION},
                                  {IDI_QUESTION, MB_ICONQUESTION}};
    for (HWND child = ::GetWindow(hBox, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const LONG_PTR style = ::GetWindowLongPtrA(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) != SS_ICON || !(style & WS_VISIBLE))
            continue;
        const HICON hIcon = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
        for (const Known& k : known) {
            if (hIcon != nullptr && hIcon == ::LoadIconA(nullptr, k.id))
                return k.type;
        }
    }
    return 0;
}

std::vector<int> ButtonsOfBox(HWND hBox)
{
    std::vector<int> ids;
    // The result follows the order of this fixed list, not the order of the buttons on screen.
    for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE}) {
        HWND hButton = ::GetDlgItem(hBox, id);
        if (hButton != nullptr && ::IsWindowVisible(hButton))
            ids.push_back(id);
    }
    return ids;
}

// Only factors above 1.0 take effect, so the variable can lengthen the timeout but never shorten
// it. An unparsable value gives atof 0 and leaves the timeout unchanged. For example, 5000 ms with
// a factor of 3 becomes 15000 ms.
DWORD ScaledTimeout(DWORD dwTimeoutMs)
{
    const char* factor = std::getenv("KORVANE_UI_TIMEOUT_FACTOR");
    const double scale = factor != nullptr ? std::atof(factor) : 1.0;
    return scale > 1.0 ? static_cast<DWORD>(dwTimeoutMs * scale) : dwTimeoutMs;
}

std::string IconName(UINT icon)
{
    switch (icon) {
    case MB_ICONSTOP:
        return "stop";
    case MB_ICONEXCLAMATION:
        return "exclamation";
    case MB_ICONINFORMATION:
        return "information";
    case MB_ICONQUESTION:
        return "question";
    default:
        return "none";
    }
}

}  // namespace

CUiDriver::CUiDriver(DWORD dwStepTimeoutMs) : m_dwTimeout(ScaledTimeout(dwStepTimeoutMs)) {}

// Clears the thread pointer only while it still names this driver, so destroying some other driver
// does not cut off the running one.
CUiDriver::~CUiDriver()
{
    if (t_driver == this)
        t_driver = nullptr;
}

std::string CUiDriver::TextOf(HWND hWnd)
{
    const int length = ::GetWindowTextLengthA(hWnd);
    // One extra char leaves room for the terminator that GetWindowTextA writes; the string is then
    // cut to the count actually copied, and to empty when the call returns 0.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(hWnd, &text[0], length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string CUiDriver::ControlText(HWND hDlg, int nIDControl)
{
    HWND hControl = ::GetDlgItem(hDlg, nIDControl);
    return hControl != nullptr ? TextOf(hControl) : std::string();
}

bool CUiDriver::IsEnabled(HWND hDlg, int nIDControl)
{
    HWND hControl = ::GetDlgItem(hDlg, nIDControl);
    return hControl != nullptr && ::IsWindowEnabled(hControl);
}

bool CUiDriver::IsVisible(HWND hDlg, int nIDControl)
{
    HWND hControl = ::GetDlgItem(hDlg, nIDControl);
    return hControl != nullptr && ::IsWindowVisible(hControl);
}

CUiDriver::Step CUiDriver::MakeStep(Action action, const char* caption, int id)
{
    Step step;
    step.action = action;
    step.caption = caption;
    step.id = id;
    return step;
}

// Returns the driver so that step calls can be chained.
CUiDriver& CUiDriver::Add(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

CUiDriver& CUiDriver::Type(const char* caption, int nIDControl, const char* text)
{
    Step s = MakeStep(Action::Type, caption, nIDControl);
    s.text = text;
    return Add(std::move(s));
}

CUiDriver& CUiDriver::Click(const char* caption, int nIDButton)
{
    return Add(MakeStep(Action::Click, caption, nIDButton));
}

CUiDriver& CUiDriver::Key(const char* caption, UINT nVirtKey)
{
    return Add(MakeStep(Action::Key, caption, static_cast<int>(nVirtKey)));
}

CUiDriver& CUiDriver::Command(const char* caption, UINT nIDItem)
{
    return Add(MakeStep(Action::Command, caption, static_cast<int>(nIDItem)));
}

CUiDriver& CUiDriver::SysCommand(const char* caption, UINT nIDItem)
{
    return Add(MakeStep(Action::SysCommand, caption, static_cast<int>(nIDItem)));
}

CUiDriver& CUiDriver::ContextMenu(const char* caption, int nIDControl)
{
    return Add(MakeStep(Action::ContextMenu, caption, nIDControl));
}

CUiDriver& CUiDriver::PopupCommand(const char* caption, UINT nIDItem)
{
    return Add(MakeStep(Action::PopupCommand, caption, static_cast<int>(nIDItem)));
}

CUiDriver& CUiDriver::PopupCancel()
{
    return Add(MakeStep(Action::PopupCancel, "", 0));
}

CUiDriver& CUiDriver::Close(const char* caption)
{
    return Add(MakeStep(Action::Close, caption, 0));
}

CUiDriver& CUiDriver::Inspect(const char* caption, std::function<void(HWND)> check)
{
    Step s = MakeStep(Action::Inspect, caption, 0);
    s.check = std::move(check);
    return Add(std::move(s));
}

CUiDriver& CUiDriver::AnswerBox(int nIDButton)
{
    return Add(MakeStep(Action::AnswerBox, "", nIDButton));
}

CUiDriver& CUiDriver::AnswerBox(const char* text, const char* title, UINT icon, int nIDButton)
{
    Step s = MakeStep(Action::AnswerBox, "", nIDButton);
    s.text = text;
    s.title = title;
    s.icon = icon;
    s.expect = true;
    return Add(std::move(s));
}

std::string CUiDriver::Describe(const Step& step) const
{
    std::ostringstream out;
    // The step number comes from the step's position inside m_steps, so the step must be an
    // element of m_steps and not a copy.
    out << "step " << (&step - m_steps.data()) + 1 << " (";
    switch (step.action) {
    case Action::Type:
        out << "type \"" << step.text << "\" into " << step.id;
        break;
    case Action::Click:
        out << "click " << step.id;
        break;
    case Action::Key:
        out << "key " << step.id;
        break;
    case Action::Command:
        out << "menu command " << step.id;
        break;
    case Action::SysCommand:
        out << "system menu command " << step.id;
        break;
    case Action::ContextMenu:
        out << "context menu on " << step.id;
        break;
    case Action::PopupCommand:
        out << "pop-up menu command " << step.id;
        break;
    case Action::PopupCancel:
        out << "close the pop-up menu";
        break;
    case Action::Close:
        out << "close";
        break;
    case Action::Inspect:
        out << "inspect";
        break;
    case Action::AnswerBox:
        out << "answer message box";
        if (step.expect)
            out << " \"" << step.text << "\"";
        break;
    }
    // Message-box steps carry no caption.
    if (step.action != Action::AnswerBox)
        out << " in \"" << step.caption << "\"";
    out << ")";
    return out.str();
}

HWND CUiDriver::FindTarget(const Step& step) const
{
    // Cancelling needs only an open menu, and the menu window itself is the target.
    if (step.action == Action::PopupCancel)
        return OpenPopupMenu();
    // A pop-up command waits until a menu is open, then targets the dialog named by its caption.
    if (step.action == Action::PopupCommand && OpenPopupMenu() == nullptr)
        return nullptr;
    for (HWND hWnd : FrontWindows()) {
        // Takes the first front message box whatever it shows; the expecting form compares the
        // text only later, in AnswerMessageBox.
        if (step.action == Action::AnswerBox) {
            if (IsMessageBox(hWnd))
                return hWnd;
            continue;
        }
        if (IsMessageBox(hWnd) || TextOf(hWnd) != step.caption)
            continue;
        // Steps that act on a control pass over a dialog with the right caption that lacks the
        // control. A context menu with identifier 0 targets the dialog itself.
        const bool needsControl = step.action == Action::Type || step.action == Action::Click ||
                                  (step.action == Action::ContextMenu && step.id != 0);
        if (!needsControl || ::GetDlgItem(hWnd, step.id) != nullptr)
            return hWnd;
    }
    return nullptr;
}

void CUiDriver::Fail(const std::string& message)
{
    m_failures.push_back(message);
}

void CUiDriver::Perform(const Step& step, HWND hWnd)
{
    HWND hControl = step.id != 0 ? ::GetDlgItem(hWnd, step.id) : nullptr;
    switch (step.action) {
    case Action::Type:
        if (!::IsWindowVisible(hControl) || !::IsWindowEnabled(hControl)) {
            Fail(Describe(step) + ": the control cannot be typed into");
            return;
        }
        ::SetFocus(hControl);
        ::SendMessageA(hControl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.text.c_str()));
        return;
    case Action::Click:
        if (!::IsWindowVisible(hControl) || !::IsWindowEnabled(hControl)) {
            Fail(Describe(step) + ": the button is hidden or disabled");
            return;
        }
        ::SendMessageA(hControl, BM_CLICK, 0, 0);
        return;
    case Action::Key: {
        HWND hFocus = ::GetFocus();
        // The key goes to the focused window when it belongs to this dialog, and to the dialog
        // otherwise. It is posted, so the modal loop handles it as it would a real key. The lParam
        // holds a repeat count of 1 and the scan code in bits 16–23; the key-up also sets bits 30
        // and 31.
        HWND hTarget = hFocus != nullptr && (hFocus == hWnd || ::IsChild(hWnd, hFocus)) ? hFocus : hWnd;
        const UINT scan = ::MapVirtualKeyA(static_cast<UINT>(step.id), MAPVK_VK_TO_VSC);
        ::PostMessageA(hTarget, WM_KEYDOWN, static_cast<WPARAM>(step.id), 1 | (scan << 16));
        ::PostMessageA(hTarget, WM_KEYUP, static_cast<WPARAM>(step.id), 1 | (scan << 16) | 0xC0000000u);
        return;
    }
    case Action::Command:
    case Action::SysCommand: {
        const bool system = step.action == Action::SysCommand;
        HMENU hMenu = system ? ::GetSystemMenu(hWnd, FALSE) : ::GetMenu(hWnd);
        // GetMenuState returns -1 for a missing item, and a window with no menu is treated the
        // same way.
        const UINT state = hMenu != nullptr ? ::GetMenuState(hMenu, static_cast<UINT>(step.id), MF_BYCOMMAND)
                                            : static_cast<UINT>(-1);
        if (state == static_cast<UINT>(-1) || (state & (MF_DISABLED | MF_GRAYED))) {
            Fail(Describe(step) + ": no such enabled menu item");
            return;
        }
        ::PostMessageA(hWnd, system ? WM_SYSCOMMAND : WM_COMMAND, static_cast<WPARAM>(step.id), 0);
        return;
    }
    case Action::ContextMenu: {
        LPARAM point = MAKELPARAM(-1, -1);
        if (hControl != nullptr) {
            RECT rc;
            ::GetWindowRect(hControl, &rc);
            // GetWindowRect gives screen coordinates. For example, left 100 and right 200 put the
            // point's x at 150.
            point = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        }
        ::PostMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hControl != nullptr ? hControl : hWnd), point);
        return;
    }
    case Action::PopupCommand: {
        // The menu is read from the open menu window, and menu tracking is ended before the
        // command is posted, so the dialog receives WM_COMMAND after the menu has closed.
        HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageA(OpenPopupMenu(), MN_GETHMENU, 0, 0));
        const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(step.id), MF_BYCOMMAND);
        ::EndMenu();
        if (state == static_cast<UINT>(-1) || (state & (MF_DISABLED | MF_GRAYED))) {
            Fail(Describe(step) + ": no such enabled item in the pop-up menu");
            return;
        }
        ::PostMessageA(hWnd, WM_COMMAND, static_cast<WPARAM>(step.id), 0);
        return;
    }
    case Action::PopupCancel:
        ::EndMenu();
        return;
    case Action::Close:
        ::PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    case Action::Inspect:
        step.check(hWnd);
        return;
    case Action::AnswerBox:
        AnswerMessageBox(step, hWnd);
        return;
    }
}

void CUiDriver::AnswerMessageBox(const Step& step, HWND hBox)
{
    // The box is recorded in m_boxes even when it fails the check.
    CMessageBoxSeen seen{ControlText(hBox, kBoxTextId), TextOf(hBox), IconOfBox(hBox), ButtonsOfBox(hBox), step.id};
    // A mismatch is recorded as a failure, but the button is still pressed so that the script goes
    // on.
    if (step.expect && (seen.text != step.text || seen.title != step.title || seen.icon != step.icon)) {
        Fail(Describe(step) + ": the box showed \"" + seen.text + "\", title \"" + seen.title + "\", icon " +
             IconName(seen.icon) + "; expected title \"" + step.title + "\", icon " + IconName(step.icon));
    }
    m_boxes.push_back(seen);
    HWND hButton = ::GetDlgItem(hBox, step.id);
    // Without the requested button the box is ended with IDCANCEL, so the test does not stay stuck
    // on it.
    if (hButton == nullptr || !::IsWindowVisible(hButton)) {
        Fail(Describe(step) + ": the box has no button " + std::to_string(step.id));
        ::EndDialog(hBox, IDCANCEL);
        return;
    }
    ::SendMessageA(hButton, BM_CLICK, 0, 0);
}

// Ends one thing per tick: an open menu first, otherwise the first enabled front dialog. Later
// ticks take the next one, so stacked dialogs close from the innermost outward.
void CUiDriver::EndFrontWindow()
{
    if (OpenPopupMenu() != nullptr) {
        ::EndMenu();
        return;
    }
    const std::vector<HWND> windows = FrontWindows();
    if (!windows.empty())
        ::EndDialog(windows.front(), IDCANCEL);
}

void CUiDriver::Tick()
{
    // Once aborting, every tick ends a window until the action returns.
    if (m_aborting) {
        EndFrontWindow();
        return;
    }
    const DWORD now = ::GetTickCount();
    // After the last step the driver waits for the dialogs to close. While nothing is open it
    // keeps refreshing m_lastStepDone, so the timeout counts only the time that windows stay open.
    if (m_next >= m_steps.size()) {
        if (FrontWindows().empty()) {
            m_lastStepDone = now;
        } else if (now - m_lastStepDone > m_dwTimeout) {
            std::string open;
            for (HWND hWnd : FrontWindows())
                open += " \"" + TextOf(hWnd) + "\"";
            Fail("the script ended with windows still open:" + open);
            m_aborting = true;
        }
        return;
    }
    Step& step = m_steps[m_next];
    // A step's timeout counts from the first tick at which it is the current step, not from the
    // start of Run.
    if (step.started == 0)
        step.started = now;
    HWND hWnd = FindTarget(step);
    if (hWnd == nullptr) {
        if (now - step.started > m_dwTimeout) {
            std::string front;
            for (HWND h : FrontWindows())
                front += " \"" + (IsMessageBox(h) ? ControlText(h, kBoxTextId) : TextOf(h)) + "\"";
            Fail(Describe(step) + " timed out; in front:" + (front.empty() ? " nothing" : front));
            m_aborting = true;
        }
        return;
    }
    // Advance first: the action may open a nested modal loop that ticks on.
    ++m_next;
    // Restarts the end-of-script timeout whenever a step is performed.
    m_lastStepDone = now;
    Perform(step, hWnd);
}

void CALLBACK CUiDriver::TimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    // Ticks that arrive outside Run are ignored.
    if (t_driver != nullptr && t_driver->m_running)
        t_driver->Tick();
}

// A 50 ms thread timer that is never killed, so it fires in every message loop of the calling
// thread.
void CUiDriver::GuardStrayMessageBoxes()
{
    ::SetTimer(nullptr, 0, 50, &CUiDriver::GuardProc);
}

void CALLBACK CUiDriver::GuardProc(HWND, UINT, UINT_PTR, DWORD)
{
    // While a script runs, message boxes are left for the script to answer.
    if (t_driver != nullptr && t_driver->m_running)
        return;
    for (HWND hWnd : FrontWindows()) {
        if (!IsMessageBox(hWnd))
            continue;
        // ADD_FAILURE records a non-fatal failure in the current test, which then goes on.
        ADD_FAILURE() << "a message box came up with no script to answer it: \"" << ControlText(hWnd, kBoxTextId)
                      << "\", title \"" << TextOf(hWnd) << "\"";
        ::EndDialog(hWnd, IDCANCEL);
    }
}

LRESULT CALLBACK CUiDriver::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && t_driver != nullptr) {
        const CBT_CREATEWNDA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        const LPCSTR cls = create->lpcs->lpszClass;
        // Dialog creation passes the class as the integer atom 32770, not as a name. A caption
        // that is missing or given as a resource is recorded as "".
        if (IS_INTRESOURCE(cls) && reinterpret_cast<ULONG_PTR>(cls) == 32770) {
            const LPCSTR name = create->lpcs->lpszName;
            t_driver->m_created.push_back(name != nullptr && !IS_INTRESOURCE(name) ? name : "");
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

INT_PTR CUiDriver::Run(const std::function<INT_PTR()>& action)
{
    // The thread pointer and m_running must be set before the timer can fire.
    t_driver = this;
    m_running = true;
    m_lastStepDone = ::GetTickCount();
    m_timer = ::SetTimer(nullptr, 0, 10, &CUiDriver::TimerProc);
    m_hook = ::SetWindowsHookExA(WH_CBT, &CUiDriver::CbtProc, nullptr, ::GetCurrentThreadId());

    // The action's modal loops dispatch the timer, so the whole script runs inside this call.
    const INT_PTR result = action();

    ::UnhookWindowsHookEx(m_hook);
    ::KillTimer(nullptr, m_timer);
    m_running = false;
    t_driver = nullptr;
    // The action returned with steps left and no abort, which means the dialogs closed too early.
    if (m_next < m_steps.size() && !m_aborting)
        Fail("the dialogs closed before " + Describe(m_steps[m_next]));
    return result;
}

// Returns one failure per line.
std::string CUiDriver::Failures() const
{
    std::string all;
    for (const std::string& f : m_failures)
        all += f + "\n";
    return all;
}
