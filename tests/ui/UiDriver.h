#pragma once
// Drives the program's real dialogs from inside a test, as a user would.
// A test lists steps, then calls Run with the code that opens the first
// dialog; a thread timer fires inside every modal loop and performs each
// step once its window is in front:
//
//   CUiDriver ui;
//   ui.Type("New Korvane Case", IDC_CASE_NAME, "Sale 12")
//     .Click("New Korvane Case", IDC_SAVE)
//     .AnswerBox("Need to supply name of zarnet case", "ERROR", MB_ICONSTOP, IDOK);
//   ui.Run([&] { return dlg.DoModal(); });
//   EXPECT_TRUE(ui.Succeeded()) << ui.Failures();
//
// A step that finds no window in time fails, and from then on every window
// in front is ended, so a test can never hang. A script that ends while
// dialogs are still open fails too.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// One message box as the driver read it before answering it.
struct CMessageBoxSeen {
    std::string text;
    std::string title;
    UINT icon;                 // MB_ICONSTOP, MB_ICONEXCLAMATION, MB_ICONINFORMATION, MB_ICONQUESTION or 0
    std::vector<int> buttons;  // identifiers of the buttons it offered (IDOK, IDYES, ...)
    int answer;                // the button pressed
};

class CUiDriver {
public:
    // Each step waits up to its timeout for its window; on a slow machine the
    // environment variable KORVANE_UI_TIMEOUT_FACTOR (e.g. 3) multiplies it.
    explicit CUiDriver(DWORD dwStepTimeoutMs = 5000);
    ~CUiDriver();
    CUiDriver(const CUiDriver&) = delete;
    CUiDriver& operator=(const CUiDriver&) = delete;

    // Dialog steps. The caption names the dialog; the step waits until such
    // a dialog is visible and enabled (so not behind a nested one).
    CUiDriver& Type(const char* caption, int nIDControl, const char* text);
    CUiDriver& Click(const char* caption, int nIDButton);
    CUiDriver& Key(const char* caption, UINT nVirtKey);     // to the control with the focus
    CUiDriver& Command(const char* caption, UINT nIDItem);  // item of the window's menu
    CUiDriver& SysCommand(const char* caption, UINT nIDItem);
    // A context-menu request: a right click on the control's centre, or
    // with identifier 0 the keyboard's menu key (the point is -1, -1).
    CUiDriver& ContextMenu(const char* caption, int nIDControl);
    // An item of the pop-up menu that is open (TrackPopupMenu); the command
    // goes to the dialog with the caption, as a user's choice would.
    CUiDriver& PopupCommand(const char* caption, UINT nIDItem);
    CUiDriver& PopupCancel();               // closes the open pop-up menu without a choice
    CUiDriver& Close(const char* caption);  // the close box
    CUiDriver& Inspect(const char* caption, std::function<void(HWND)> check);

    // Message-box steps: press a button; the expecting form also fails the
    // test when the text, title or icon differ.
    CUiDriver& AnswerBox(int nIDButton);
    CUiDriver& AnswerBox(const char* text, const char* title, UINT icon, int nIDButton);

    // Runs the action with the script; returns what the action returns.
    INT_PTR Run(const std::function<INT_PTR()>& action);

    bool Succeeded() const { return m_failures.empty(); }
    std::string Failures() const;
    const std::vector<CMessageBoxSeen>& Boxes() const { return m_boxes; }
    // Captions of every dialog and message box created during Run, in order
    // (message boxes get theirs later, so they show as "").
    const std::vector<std::string>& Created() const { return m_created; }

    // Called once by the tests' main(): a message box that comes up while no
    // script runs fails the running test and is closed, so that no test can
    // hang on one and every box is answered through a script.
    static void GuardStrayMessageBoxes();

    // Helpers for Inspect callbacks.
    static std::string TextOf(HWND hWnd);
    static std::string ControlText(HWND hDlg, int nIDControl);
    static bool IsEnabled(HWND hDlg, int nIDControl);
    static bool IsVisible(HWND hDlg, int nIDControl);

private:
    enum class Action {
        Type,
        Click,
        Key,
        Command,
        SysCommand,
        ContextMenu,
        PopupCommand,
        PopupCancel,
        Close,
        Inspect,
        AnswerBox
    };
    struct Step {
        Action action = Action::Inspect;
        std::string caption;  // dialog caption; unused for message boxes
        int id = 0;           // control, button, key or menu item
        std::string text;     // typed text, or the expected box text
        std::string title;    // expected box title
        UINT icon = 0;
        bool expect = false;  // box text, title and icon are checked
        std::function<void(HWND)> check;
        DWORD started = 0;
    };

    static Step MakeStep(Action action, const char* caption, int id);
    CUiDriver& Add(Step step);
    std::string Describe(const Step& step) const;
    HWND FindTarget(const Step& step) const;
    void Perform(const Step& step, HWND hWnd);
    void AnswerMessageBox(const Step& step, HWND hBox);
    void Fail(const std::string& message);
    void Tick();
    void EndFrontWindow();

    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD);
    static void CALLBACK GuardProc(HWND, UINT, UINT_PTR, DWORD);
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);

    DWORD m_dwTimeout;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    DWORD m_lastStepDone = 0;
    bool m_aborting = false;
    bool m_running = false;
    std::vector<std::string> m_failures;
    std::vector<CMessageBoxSeen> m_boxes;
    std::vector<std::string> m_created;
    UINT_PTR m_timer = 0;
    HHOOK m_hook = nullptr;
};
