/*
 * Tests the dialog framework by scripting modal dialogs through a UI driver whose steps find
 * windows by caption. CTestDlg exchanges a float, a string and a check box through DDX, routes a
 * button, a menu command and the context menu through its message map, and counts each call in
 * public members the tests read afterwards. Other tests cover refusing text that is not a number,
 * ending a dialog with the close box or Enter, message-box titles, driver steps that time out or
 * leave a dialog open, and profile values kept in the application's INI file.
 */
#include <gtest/gtest.h>

#include "tests/platform/framework/TestDialog.h"
#include "tests/ui/UiTest.h"
#include "platform/framework/Framework.h"

namespace {

const char kCaption[] = "Framework Test";

// The initial member values are what DDX shows when the dialog opens, and the controls' contents
// are read back into them on OK. The counters record how often each handler ran.
class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(IDD_FRAMEWORK_TEST) {}

    float m_fNumber = 7.0f;
    CString m_strText = "start";
    int m_nCheck = 1;
    CButton m_btnCount;
    int m_nClicks = 0;
    int m_nCommands = 0;
    int m_nInitCalls = 0;
    HWND m_lastMenuWindow = nullptr;
    CPoint m_lastMenuPoint;

protected:
    // If the number is refused, the text field is still exchanged afterwards, as the refusal test
    // shows.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_TEST_BUTTON, m_btnCount);
        DDX_Text(pDX, IDC_TEST_NUMBER, m_fNumber);
        DDX_Text(pDX, IDC_TEST_TEXT, m_strText);
        DDX_Check(pDX, IDC_TEST_CHECK, m_nCheck);
    }
    BOOL OnInitDialog() override
    {
        ++m_nInitCalls;
        return CDialog::OnInitDialog();
    }
    void OnCount() { ++m_nClicks; }
    // Records the window and the point as they arrive. A point of (-1,-1) means the menu was
    // opened from the keyboard, so the menu is placed 5 pixels inside the client area, in screen
    // coordinates.
    void OnContextMenu(CWnd* pWnd, CPoint point)
    {
        m_lastMenuWindow = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
        m_lastMenuPoint = point;
        if (point.x == -1 && point.y == -1) {
            CRect rc;
            GetClientRect(&rc);
            ClientToScreen(&rc);
            point = CPoint(rc.left + 5, rc.top + 5);
        }
        CMenu menu;
        menu.LoadMenu(IDM_TEST_MENU);
        // The dialog is the owner, so a chosen item arrives as a command that the message map
        // routes to OnMenuCount.
        menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    void OnMenuCount() { ++m_nCommands; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_BN_CLICKED(IDC_TEST_BUTTON, OnCount)
ON_COMMAND(IDM_TEST_COMMAND, OnMenuCount)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

class Dialog : public CUiTest {};

}  // namespace

// The initial values appear in the controls. The typed " 12.25 " with its spaces parses to 12.25,
// and the click unchecks the box so the member becomes 0. After closing, the dialog's and the
// button's handles are cleared.
TEST_F(Dialog, ExchangesDataBothWays)
{
    CTestDlg dlg;
    ui.Inspect(kCaption,
               [](HWND hDlg) {
                   EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_TEST_NUMBER), "7");
                   EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_TEST_TEXT), "start");
                   EXPECT_EQ(::IsDlgButtonChecked(hDlg, IDC_TEST_CHECK), BST_CHECKED);
               })
        .Type(kCaption, IDC_TEST_NUMBER, " 12.25 ")
        .Type(kCaption, IDC_TEST_TEXT, "typed")
        .Click(kCaption, IDC_TEST_CHECK)
        .Click(kCaption, IDOK);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDOK);
    EXPECT_FLOAT_EQ(dlg.m_fNumber, 12.25f);
    EXPECT_STREQ(dlg.m_strText, "typed");
    EXPECT_EQ(dlg.m_nCheck, 0);
    EXPECT_EQ(dlg.m_nInitCalls, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_btnCount.m_hWnd, nullptr);  // released with the dialog
}

TEST_F(Dialog, TextThatIsNoNumberIsRefusedAndKeepsTheMember)
{
    // An empty field and trailing letters are refused just like plain letters. The warning box is
    // answered, and the member keeps its 3.5.
    for (const char* text : {"abc", "", "12abc"}) {
        CTestDlg dlg;
        dlg.m_fNumber = 3.5f;
        CUiDriver script;
        script.Type(kCaption, IDC_TEST_NUMBER, text)
            .Type(kCaption, IDC_TEST_TEXT, "after")
            .Click(kCaption, IDOK)
            .AnswerBox("Please enter a number.", "framework_tests", MB_ICONEXCLAMATION, IDOK);
        // DoModal still returns IDOK once the warning box has been answered.
        EXPECT_EQ(script.Run([&] { return dlg.DoModal(); }), IDOK) << text;
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        EXPECT_FLOAT_EQ(dlg.m_fNumber, 3.5f) << text;
        EXPECT_STREQ(dlg.m_strText, "after");  // the exchange goes on
    }
}

// Two button clicks and one menu command must arrive through the message map before Escape closes
// the dialog with IDCANCEL.
TEST_F(Dialog, MessageMapRoutesButtonsMenusAndKeys)
{
    CTestDlg dlg;
    ui.Click(kCaption, IDC_TEST_BUTTON)
        .Click(kCaption, IDC_TEST_BUTTON)
        .Command(kCaption, IDM_TEST_COMMAND)
        .Inspect(kCaption,
                 [&](HWND) {
                     EXPECT_EQ(dlg.m_nClicks, 2);
                     EXPECT_EQ(dlg.m_nCommands, 1);
                     // The button's handle maps back to the member, so DDX_Control attached it
                     // permanently.
                     EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_btnCount.m_hWnd), &dlg.m_btnCount);
                 })
        .Key(kCaption, VK_ESCAPE);
    EXPECT_EQ(Drive([&] { return dlg.DoModal(); }), IDCANCEL);
}

// The first menu comes from the button, so the recorded window is the button. The second is opened
// at target 0, so the window is the dialog and the point is (-1,-1). The third asks for an item
// that is not in the menu, so the driver reports a failure and the command count stays 1.
TEST_F(Dialog, ContextMenusAreChosenFromOrClosed)
{
    CTestDlg dlg;
    ui.ContextMenu(kCaption, IDC_TEST_BUTTON)
        .PopupCommand(kCaption, IDM_TEST_COMMAND)
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     EXPECT_EQ(dlg.m_nCommands, 1);
                     EXPECT_EQ(dlg.m_lastMenuWindow, ::GetDlgItem(hDlg, IDC_TEST_BUTTON));
                 })
        .ContextMenu(kCaption, 0)
        .PopupCancel()
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     EXPECT_EQ(dlg.m_nCommands, 1);
                     EXPECT_EQ(dlg.m_lastMenuWindow, hDlg);
                     EXPECT_EQ(dlg.m_lastMenuPoint, CPoint(-1, -1));
                 })
        .ContextMenu(kCaption, 0)
        .PopupCommand(kCaption, IDM_TEST_COMMAND + 100)  // not in the menu: a failure
        .Click(kCaption, IDCANCEL);
    ui.Run([&] { return dlg.DoModal(); });
    EXPECT_EQ(dlg.m_nCommands, 1);
    EXPECT_NE(ui.Failures().find("no such enabled item"), std::string::npos) << ui.Failures();
}

// The close box ends the dialog with IDCANCEL, and Enter presses the default button, giving IDOK.
TEST_F(Dialog, CloseBoxCancelsAndEnterIsTheDefaultButton)
{
    CTestDlg closed;
    ui.Close(kCaption);
    EXPECT_EQ(Drive([&] { return closed.DoModal(); }), IDCANCEL);

    CTestDlg entered;
    CUiDriver script;
    script.Key(kCaption, VK_RETURN);
    EXPECT_EQ(script.Run([&] { return entered.DoModal(); }), IDOK);
    EXPECT_TRUE(script.Succeeded()) << script.Failures();
}

// A message box without a title of its own shows the application name; an explicit title is kept.
// The driver records each box it answered.
TEST_F(Dialog, MessageBoxesCarryTheApplicationTitle)
{
    CWnd noWindow;
    ui.AnswerBox("one", "framework_tests", MB_ICONINFORMATION, IDOK)
        .AnswerBox("two", "Own Title", MB_ICONSTOP, IDNO)
        .AnswerBox("three", "framework_tests", MB_ICONQUESTION, IDCANCEL);
    Drive([&] {
        EXPECT_EQ(AfxMessageBox("one", MB_OK | MB_ICONINFORMATION), IDOK);
        EXPECT_EQ(noWindow.MessageBox("two", "Own Title", MB_YESNO | MB_ICONSTOP), IDNO);
        EXPECT_EQ(noWindow.MessageBox("three", nullptr, MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
        return 0;
    });
    ASSERT_EQ(ui.Boxes().size(), 3u);
    // The YESNO box lists its buttons in order: Yes, then No.
    EXPECT_EQ(ui.Boxes()[1].buttons, (std::vector<int>{IDYES, IDNO}));
}

// A step whose window never appears fails with "timed out" and ends the dialog with IDCANCEL. A
// script that finishes while the dialog is still open reports "still open".
TEST(Driver, AStepThatFindsNoWindowFailsWithoutHanging)
{
    CTestDlg dlg;
    CUiDriver script(300);
    script.Click("No Such Dialog", IDOK);
    EXPECT_EQ(script.Run([&] { return dlg.DoModal(); }), IDCANCEL);  // ended by the driver
    EXPECT_FALSE(script.Succeeded());
    EXPECT_NE(script.Failures().find("timed out"), std::string::npos) << script.Failures();

    CTestDlg left;
    CUiDriver open(300);
    open.Inspect(kCaption, [](HWND) {});
    open.Run([&] { return left.DoModal(); });
    EXPECT_NE(open.Failures().find("still open"), std::string::npos) << open.Failures();
}

// Profile calls go to an INI file named after the application. With no folder in that name, the
// file is found in the Windows directory.
TEST(Profile, IntegersAndStringsGoToTheApplicationsIniFile)
{
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(AfxGetAppName(), "framework_tests");
    EXPECT_STREQ(app->m_pszProfileName, "framework_tests.INI");
    ::WritePrivateProfileStringA("test", nullptr, nullptr, app->m_pszProfileName);
    EXPECT_EQ(static_cast<int>(app->GetProfileInt("test", "CX", 17)), 17);
    EXPECT_TRUE(app->WriteProfileInt("test", "CX", -5));
    EXPECT_EQ(static_cast<int>(app->GetProfileInt("test", "CX", 0)), -5);
    EXPECT_TRUE(app->WriteProfileString("test", "Name", "fir"));
    EXPECT_STREQ(app->GetProfileString("test", "Name"), "fir");
    char path[MAX_PATH];
    ::GetWindowsDirectoryA(path, MAX_PATH);
    EXPECT_NE(::GetFileAttributesA((std::string(path) + "\\framework_tests.INI").c_str()), INVALID_FILE_ATTRIBUTES);
}
