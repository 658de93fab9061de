/*
 * Checks a resizable dialog subclass whose constructor registers anchors for its controls, driving
 * each modal run through a UI script that finds the window by caption, inspects it and clicks OK.
 * ControlsOf records the control rectangles in dialog client coordinates before and after a
 * resize, and each test compares them against the offsets its anchor should produce. The dialog's
 * outer size is saved as CX and CY in a profile section and is read back on a later DoModal of the
 * same object. The fixture erases that section in SetUp, so every test starts with no size stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "dialogs/ResizableDialog.h"
#include "tests/dialogs/ResizableTestDialog.h"
#include "tests/ui/UiTest.h"

namespace {

// The script steps use this caption to find the dialog window.
const char kCaption[] = "Resizable Test";
// Profile section where the dialog keeps CX and CY. It is erased in SetUp, and again in the
// partial-size loop, so that cases do not leak into one another.
const char kSection[] = "238c";  // 9100 in hexadecimal

// Registers five anchors, but the IDOK entry carries no low-word flags and is dropped. That is why
// Anchors() reports 4 and IDOK stays where it is after a resize.
class CTestResizable : public CResizableDialog {
public:
    CTestResizable() : CResizableDialog(IDD_RESIZABLE_TEST)
    {
        // The test's expectations show how each flag behaves: stretch moves the right and bottom
        // edges by the full growth, corner moves by the full growth, centred moves by half, and
        // bottom moves only vertically.
        AddAnchor(IDC_TEST_STRETCH, StretchWidth | StretchHeight);
        AddAnchor(IDC_TEST_CORNER, MoveRight | MoveDown);
        AddAnchor(IDC_TEST_CENTRED, KeepCentred);
        AddAnchor(IDC_TEST_BOTTOM, MoveDown);
        AddAnchor(IDOK, 0x10000);  // no flags in the low word: ignored
    }
    // Exposes the base class's anchor list so the test can count how many registrations were kept.
    size_t Anchors() const { return m_arrAnchors.size(); }
};

typedef std::map<int, CRect> Layout;

// Converts each control's screen rectangle into dialog client coordinates by mapping its two
// corner points. The values therefore change only when the dialog resizes, not when it moves.
Layout ControlsOf(HWND hDlg)
{
    Layout layout;
    for (int id : {IDC_TEST_STRETCH, IDC_TEST_CORNER, IDC_TEST_CENTRED, IDC_TEST_BOTTOM, IDOK}) {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(hDlg, id), &rc);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rc), 2);
        // Keyed by control id, so before[id] and after[id] always refer to the same control.
        layout[id] = rc;
    }
    return layout;
}

// Returns the outer screen rectangle, frame included, so its size is the same outer size the
// dialog stores as CX and CY.
CRect WindowOf(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

// Resizes while keeping the top-left corner and the z order. For example, a 300x200 window grown
// by 101,50 becomes 401x250.
void Grow(HWND hDlg, int dx, int dy)
{
    const CRect rc = WindowOf(hDlg);
    ::SetWindowPos(hDlg, nullptr, 0, 0, rc.Width() + dx, rc.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
}

// Reads an integer from the dialog's section and returns 0 when the key is absent, so 0 means
// nothing was written.
int Profile(const char* key)
{
    return static_cast<int>(AfxGetApp()->GetProfileInt(kSection, key, 0));
}

// Each test reuses the dlg member for every DoModal it runs, so a size stored by one run reaches
// the next run.
class Resizable : public CUiTest {
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        // A null key removes the whole section, including both CX and CY.
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
    }
    CTestResizable dlg;
};

}  // namespace

// Grows the dialog by 101x50 while it is open, checks where each anchored control moved, then
// reopens the same object to confirm that the saved size is restored.
TEST_F(Resizable, AnchoredControlsFollowTheEdgesAndTheSizeIsRemembered)
{
    EXPECT_EQ(dlg.Anchors(), 4u);
    Layout before, after;
    CRect template_, grown;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          template_ = WindowOf(hDlg);
          before = ControlsOf(hDlg);
          Grow(hDlg, 101, 50);
          after = ControlsOf(hDlg);
          grown = WindowOf(hDlg);
      }).Click(kCaption, IDOK);
    Drive([&] { return dlg.DoModal(); });

    const CRect& s0 = before[IDC_TEST_STRETCH];
    const CRect& s1 = after[IDC_TEST_STRETCH];
    // The top-left corner stays fixed, while the right and bottom edges move by the full 101 and
    // 50.
    EXPECT_EQ(s1, CRect(s0.left, s0.top, s0.right + 101, s0.bottom + 50));
    CRect corner = before[IDC_TEST_CORNER];
    corner.OffsetRect(101, 50);
    EXPECT_EQ(after[IDC_TEST_CORNER], corner);
    CRect centred = before[IDC_TEST_CENTRED];
    centred.OffsetRect(50, 25);  // half of 101, truncated
    EXPECT_EQ(after[IDC_TEST_CENTRED], centred);
    CRect bottom = before[IDC_TEST_BOTTOM];
    bottom.OffsetRect(0, 50);
    EXPECT_EQ(after[IDC_TEST_BOTTOM], bottom);
    // The IDOK anchor was ignored, so the button does not move.
    EXPECT_EQ(after[IDOK], before[IDOK]);

    // These values are read after DoModal returned, so they show what closing the dialog saved:
    // the outer size after growing.
    EXPECT_EQ(Profile("CX"), grown.Width());
    EXPECT_EQ(Profile("CY"), grown.Height());

    // Shown again, the same object opens at the remembered size.
    CUiDriver again;
    CRect restored;
    Layout reopened;
    again
        .Inspect(kCaption,
                 [&](HWND hDlg) {
                     restored = WindowOf(hDlg);
                     reopened = ControlsOf(hDlg);
                 })
        .Click(kCaption, IDOK);
    again.Run([&] { return dlg.DoModal(); });
    EXPECT_TRUE(again.Succeeded()) << again.Failures();
    EXPECT_EQ(restored.Size(), grown.Size());
    // The corner control ends up where it stood after growing, so the anchors are applied to the
    // restored size as well.
    EXPECT_EQ(reopened[IDC_TEST_CORNER], corner);
    // Confirms that the restored size differs from the template size, so the equality check above
    // really detects restoring.
    EXPECT_NE(restored.Size(), template_.Size());
}

// A plain open and close writes nothing. The dialog then opens at its template size when only one
// of CX and CY is stored.
TEST_F(Resizable, OpensAtTemplateSizeUnlessBothSizesAreStored)
{
    CRect first;
    CUiDriver plain;
    plain.Inspect(kCaption, [&](HWND hDlg) { first = WindowOf(hDlg); }).Click(kCaption, IDOK);
    plain.Run([&] { return dlg.DoModal(); });
    EXPECT_TRUE(plain.Succeeded()) << plain.Failures();
    EXPECT_EQ(Profile("CX"), 0) << "nothing is written until the user resizes";

    struct Stored {
        int cx, cy;
    } partial[] = {{first.Width() + 80, 0}, {0, first.Height() + 80}};
    for (const Stored& s : partial) {
        // Clears the section so the key written in the previous case cannot combine with this one
        // into a full pair.
        AfxGetApp()->WriteProfileString(kSection, nullptr, nullptr);
        if (s.cx)
            AfxGetApp()->WriteProfileInt(kSection, "CX", s.cx);
        if (s.cy)
            AfxGetApp()->WriteProfileInt(kSection, "CY", s.cy);
        CRect shown;
        CUiDriver script;
        script.Inspect(kCaption, [&](HWND hDlg) { shown = WindowOf(hDlg); }).Click(kCaption, IDOK);
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        EXPECT_EQ(shown.Size(), first.Size());
    }
}

// The creation size is reported as the minimum tracking size. Minimising and then restoring leaves
// every control where it was.
TEST_F(Resizable, KeepsItsCreationSizeAsTheMinimumAndIgnoresMinimising)
{
    ui.Inspect(kCaption, [&](HWND hDlg) {
          const CRect created = WindowOf(hDlg);
          MINMAXINFO info = {};
          ::SendMessageA(hDlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
          EXPECT_EQ(info.ptMinTrackSize.x, created.Width());
          EXPECT_EQ(info.ptMinTrackSize.y, created.Height());

          const Layout before = ControlsOf(hDlg);
          ::ShowWindow(hDlg, SW_MINIMIZE);
          ::ShowWindow(hDlg, SW_RESTORE);
          const Layout after = ControlsOf(hDlg);
          for (const auto& entry : before)
              EXPECT_EQ(after.at(entry.first), entry.second) << "control " << entry.first;
      }).Click(kCaption, IDOK);
    Drive([&] { return dlg.DoModal(); });
}

// WM_NCHITTEST takes screen coordinates, so the client rectangle is mapped to the screen before
// the test points are chosen.
TEST_F(Resizable, TheSizeGripCornerDragsTheLowerRightCorner)
{
    ui.Inspect(kCaption, [&](HWND hDlg) {
          CRect client;
          ::GetClientRect(hDlg, &client);
          ::MapWindowPoints(hDlg, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
          // A point 3 pixels inside the lower-right client corner must report HTBOTTOMRIGHT, while
          // the centre must report plain HTCLIENT.
          const LPARAM inGrip = MAKELPARAM(client.right - 3, client.bottom - 3);
          const LPARAM inMiddle = MAKELPARAM(client.CenterPoint().x, client.CenterPoint().y);
          EXPECT_EQ(::SendMessageA(hDlg, WM_NCHITTEST, 0, inGrip), HTBOTTOMRIGHT);
          EXPECT_EQ(::SendMessageA(hDlg, WM_NCHITTEST, 0, inMiddle), HTCLIENT);
      }).Click(kCaption, IDOK);
    Drive([&] { return dlg.DoModal(); });
}

// The section is the template id written in lower-case hexadecimal with no padding; for example,
// 159 gives "9f" and 164 gives "a4".
TEST(ResizableSection, IsTheTemplateIdentifierInLowerCaseHexadecimal)
{
    struct Case {
        UINT id;
        const char* section;
    } cases[] = {{151, "97"}, {159, "9f"}, {157, "9d"}, {164, "a4"}};
    for (const Case& c : cases) {
        // The dialog is only constructed, never shown, so GetSectionName needs nothing but the id.
        CResizableDialog dlg(c.id);
        CString section;
        dlg.GetSectionName(section);
        EXPECT_STREQ(section, c.section);
    }
}

// Grows the dialog by 60x40, maximises it and closes it. The stored size must be the grown
// restored size, not the maximised one.
TEST_F(Resizable, AWindowClosedMaximisedRemembersItsRestoredSize)
{
    CRect grown, maximised;
    ui.Inspect(kCaption, [&](HWND hDlg) {
          Grow(hDlg, 60, 40);
          grown = WindowOf(hDlg);
          ::ShowWindow(hDlg, SW_MAXIMIZE);
          maximised = WindowOf(hDlg);
      }).Click(kCaption, IDOK);
    Drive([&] { return dlg.DoModal(); });
    // Confirms that maximising changed the size, so the checks below can tell the two sizes apart.
    EXPECT_NE(maximised.Size(), grown.Size());
    EXPECT_EQ(Profile("CX"), grown.Width());
    EXPECT_EQ(Profile("CY"), grown.Height());
}

// Each stored size that is too large is clamped to the work area, and the dialog is placed so that
// it lies fully inside that area.
TEST_F(Resizable, ARememberedSizeNeverReachesBeyondTheWorkArea)
{
    RECT area;
    // Every expected value depends on the work area, so the test stops here if it cannot be read.
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    const CRect work(area);
    struct Stored {
        int cx, cy;
    } sizes[] = {
        {work.Width() + 8, work.Height() + 12},  // closed maximised before the restored size was kept
        {5000, 4000},
        {work.Width() - 10, work.Height() - 10},  // fits, but not where the dialog opens
    };
    for (const Stored& s : sizes) {
        // Labels each failure with the stored size, for example "5000x4000".
        SCOPED_TRACE(std::to_string(s.cx) + "x" + std::to_string(s.cy));
        AfxGetApp()->WriteProfileInt(kSection, "CX", s.cx);
        AfxGetApp()->WriteProfileInt(kSection, "CY", s.cy);
        CRect shown;
        CUiDriver script;
        script.Inspect(kCaption, [&](HWND hDlg) { shown = WindowOf(hDlg); }).Click(kCaption, IDOK);
        script.Run([&] { return dlg.DoModal(); });
        EXPECT_TRUE(script.Succeeded()) << script.Failures();
        // The expected width is the smaller of the stored and work-area widths; for example, a
        // stored 5000 in a 1024-wide area gives 1024.
        EXPECT_EQ(shown.Width(), std::min(s.cx, work.Width()));
        EXPECT_EQ(shown.Height(), std::min(s.cy, work.Height()));
        // The close box and the grip stay on the screen.
        EXPECT_GE(shown.left, work.left);
        EXPECT_GE(shown.top, work.top);
        EXPECT_LE(shown.right, work.right);
        EXPECT_LE(shown.bottom, work.bottom);
    }
}
