// Every label, button and check box text of the program's dialogs shows
// whole at the dialog's first size: measured with the control's own font in
// the room the control leaves for its text.
#include <gtest/gtest.h>

#include <string>

#include "platform/grid/GridCtrl.h"
#include "platform/textview/ReportTextView.h"
#include "resources/data_resource.h"
#include "resources/regression_resource.h"
#include "resources/regression_results_resource.h"
#include "resources/report_viewer_resource.h"
#include "resources/reports_resource.h"
#include "resources/resource.h"

namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

std::string ClassOf(HWND hWnd)
{
    char name[64] = "";
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

std::string TextOf(HWND hWnd)
{
    char text[512] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// The room the text needs, laid out as the control lays it out: labels
// wrap at their width, buttons keep one line.
CSize TextRoom(HWND hControl, const std::string& text, int nWidth, UINT nFormat)
{
    HDC hDC = ::GetDC(hControl);
    HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageA(hControl, WM_GETFONT, 0, 0)));
    RECT rc = {0, 0, nWidth, 0};
    ::DrawTextA(hDC, text.c_str(), static_cast<int>(text.size()), &rc, nFormat | DT_CALCRECT);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hControl, hDC);
    return CSize(rc.right - rc.left, rc.bottom - rc.top);
}

// The texts of one dialog that do not fit, as "id 'text' needs WxH in WxH".
std::string CutTexts(HWND hDlg)
{
    std::string cut;
    for (HWND h = ::GetWindow(hDlg, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        const std::string text = TextOf(h);
        if (text.empty())
            continue;
        const LONG style = ::GetWindowLongA(h, GWL_STYLE);
        CRect client;
        ::GetClientRect(h, &client);
        CSize room = client.Size();
        CSize needed;
        if (ClassOf(h) == "Static") {
            const LONG type = style & SS_TYPEMASK;
            if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP)
                continue;
            const UINT prefix = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
            needed = TextRoom(h, text, room.cx, (type == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK) | prefix);
        } else if (ClassOf(h) == "Button") {
            const LONG type = style & BS_TYPEMASK;
            needed = TextRoom(h, text, room.cx, DT_SINGLELINE);
            if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
                room.cx -= ::GetSystemMetrics(SM_CXMENUCHECK) + 4;  // the box and its gap
            else if (type == BS_GROUPBOX)
                room.cx -= 16;  // the frame's corners around the caption
            else
                room.cx -= 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);  // the raised edge
            room.cy = needed.cy;                                     // centred on one line
        } else {
            continue;
        }
        if (needed.cx > room.cx || needed.cy > room.cy) {
            cut += std::to_string(::GetDlgCtrlID(h)) + " '" + text + "' needs " + std::to_string(needed.cx) + "x" +
                   std::to_string(needed.cy) + " in " + std::to_string(room.cx) + "x" + std::to_string(room.cy) + "; ";
        }
    }
    return cut;
}

}  // namespace

TEST(DialogTexts, EveryTextShowsWholeAtTheFirstSize)
{
    CGridCtrl::RegisterWindowClass();
    CReportTextView::Register();
    const struct {
        const char* name;
        UINT id;
    } dialogs[] = {
        {"About", IDD_ABOUTBOX},
        {"main", IDD_KORVANE_DIALOG},
        {"New case", IDD_NEW_CASE},
        {"Question", IDD_QUESTION},
        {"Data Management", IDD_DATA_MANAGEMENT},
        {"sampling design", IDD_SAMPLING_DESIGN},
        {"Data Editor", IDD_DATA_EDITOR},
        {"View Data", IDD_VIEW_DATA},
        {"Regression Analysis", IDD_REGRESSION_MAIN},
        {"Regression Results", IDD_REGRESSION_RESULTS},
        {"Report dialog", IDD_REPORT_DIALOG},
        {"Report Viewer", IDD_REPORT_VIEWER},
    };
    for (const auto& dialog : dialogs) {
        HWND hDlg = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(dialog.id), nullptr,
                                         PlainDialogProc, 0);
        ASSERT_NE(hDlg, nullptr) << dialog.name;
        EXPECT_EQ(CutTexts(hDlg), "") << dialog.name;
        ::DestroyWindow(hDlg);
    }
}
