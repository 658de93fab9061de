/*
 * Binds a list box and a spin control to wrapper members through DDX_Control and drives them from
 * an Inspect step while the modal dialog is open. The list box sorts and allows multiple
 * selection, and the spin control uses 32-bit range and position. A separate test repeats the
 * CWaitCursor nesting and Restore checks. The last test creates a CWnd subclass through CreateEx
 * on a class registered with DefWindowProcA. Its message map counts WM_CREATE and WM_DESTROY,
 * PostNcDestroy sets a flag, and the test checks the handle mapping, the client size and the
 * cleanup. A CreateEx with an unregistered class must fail and leave no handle.
 */
#include <gtest/gtest.h>

#include "tests/platform/framework/TestDialog.h"
#include "tests/ui/UiTest.h"
#include "platform/framework/Framework.h"

namespace {

const char kCaption[] = "Controls Test";

class CControlsDlg : public CDialog {
public:
    CControlsDlg() : CDialog(IDD_CONTROLS_TEST) {}

    CListBox m_list;
    CSpinButtonCtrl m_spin;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_TEST_LIST, m_list);
        DDX_Control(pDX, IDC_TEST_SPIN, m_spin);
    }
};

class Controls : public CUiTest {};

}  // namespace

TEST_F(Controls, ListAndSpinWorkThroughTheirClasses)
{
    CControlsDlg dlg;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          for (const char* item : {"263     01", "122     02", "202     01"})
              dlg.m_list.AddString(item);
          EXPECT_EQ(dlg.m_list.GetCount(), 3);
          CString first;
          dlg.m_list.GetText(0, first);
          EXPECT_STREQ(first, "122     02");  // the list sorts
          dlg.m_list.SetSel(0);
          dlg.m_list.SetSel(2);
          EXPECT_EQ(dlg.m_list.GetSelCount(), 2);
          // The buffer has room for three indices, but only two items are selected, so two are
          // filled.
          int selected[3] = {};
          EXPECT_EQ(dlg.m_list.GetSelItems(3, selected), 2);
          EXPECT_EQ(selected[1], 2);
          EXPECT_EQ(dlg.m_list.FindStringExact(-1, "202     01"), 1);

          // 70000 does not fit in 16 bits, so the buddy's text shows that the 32-bit calls carried
          // the full value.
          dlg.m_spin.SetRange32(0, 100000);
          dlg.m_spin.SetPos32(70000);
          EXPECT_EQ(CUiDriver::ControlText(hDlg, IDC_TEST_BUDDY), "70000");
      }).Click(kCaption, IDOK);
    Drive([&] { return dlg.DoModal(); });
}

TEST(WaitCursor, ShowsTheHourglassWhileItLives)
{
    const HCURSOR hWait = ::LoadCursorA(nullptr, IDC_WAIT);
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    {
        CWaitCursor wait;
        EXPECT_TRUE(CWaitCursor::IsActive());
        EXPECT_EQ(::GetCursor(), hWait);
        {
            CWaitCursor nested;
        }
        EXPECT_TRUE(CWaitCursor::IsActive());
        ::SetCursor(nullptr);
        wait.Restore();
        EXPECT_EQ(::GetCursor(), hWait);
    }
    EXPECT_FALSE(CWaitCursor::IsActive());
    EXPECT_NE(::GetCursor(), hWait);
}

namespace {

// Counts creation and destruction messages through its message map. PostNcDestroy only sets
// m_bFinal, which records that the last destruction step ran.
class CCountingWnd : public CWnd {
public:
    int m_nCreates = 0;
    int m_nDestroys = 0;
    bool m_bFinal = false;

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        ++m_nCreates;
        // Passes the message on to the base class, whose return value decides whether creation
        // goes ahead.
        return CWnd::OnCreate(lpcs);
    }
    void OnDestroy()
    {
        ++m_nDestroys;
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override { m_bFinal = true; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

}  // namespace

// The window class uses DefWindowProcA directly, yet OnCreate is still counted once. The
// RegisterClassA result is not checked, so registering the class again in a later run is harmless.
TEST(Window, CreateExSeesCreationAndDestruction)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = "KorvaneTestWindow";
    ::RegisterClassA(&wc);

    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "KorvaneTestWindow", "counting", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
    EXPECT_EQ(wnd.m_nCreates, 1);
    // The handle maps back to this object, so CreateEx attached it as a permanent mapping.
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    CRect client;
    wnd.GetClientRect(&client);
    // A WS_POPUP window with no other styles has no frame, so its client size equals the 50x40
    // rectangle passed in.
    EXPECT_EQ(client.Size(), CSize(50, 40));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_nDestroys, 1);
    EXPECT_TRUE(wnd.m_bFinal);
    // After DestroyWindow, the destroy handler has run once, PostNcDestroy has run, and the handle
    // is cleared.
    EXPECT_EQ(wnd.m_hWnd, nullptr);

    CCountingWnd bad;
    // An unregistered class makes CreateEx fail, and m_hWnd stays null.
    EXPECT_FALSE(bad.CreateEx(0, "NoSuchClass", "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    EXPECT_EQ(bad.m_hWnd, nullptr);
}
