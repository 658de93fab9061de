/*
 * Builds a visible top-level window around one grid, brings it to the front, and feeds it keys,
 * characters and mouse messages as the user would. The window class uses DefWindowProcA, and
 * subclassing routes its messages through WindowProc. WindowProc counts display requests without
 * recording them, records every other grid notice with its cell, and answers the end of an edit
 * with endEditResult. Keys and characters go to whichever window holds the focus, so an open
 * editor gets them instead of the grid. Clicks go straight to the grid at a cell's centre, and
 * Pump runs waiting messages before a check.
 */
#include "tests/platform/grid/GridTestHost.h"

#include <gtest/gtest.h>

namespace {

const char kHostClass[] = "GridTestHost";

void RegisterHostClass()
{
    WNDCLASSA existing = {};
    // The class is registered once per process; later hosts find it and reuse it.
    if (::GetClassInfoA(::GetModuleHandleA(nullptr), kHostClass, &existing))
        return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    // A system colour index plus one is how Win32 names a system colour brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    ::RegisterClassA(&wc);
}

}  // namespace

CGridTestHost::CGridTestHost(int nRows, int nCols, int nFixedRows, int nWidth, int nHeight)
    : grid(nRows, nCols, nFixedRows, 0)
{
    RegisterHostClass();
    HWND hWnd = ::CreateWindowExA(0, kHostClass, "Grid Test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, nWidth, nHeight,
                                  nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    // Subclassing routes the window's messages through this object's WindowProc.
    SubclassWindow(hWnd);
    // Keys go to the active window; a busy desktop may take a moment.
    for (int tries = 0; tries < 200 && ::GetForegroundWindow() != hWnd; ++tries) {
        ::SetForegroundWindow(hWnd);
        Pump();
        ::Sleep(10);
    }
    EXPECT_EQ(::GetForegroundWindow(), hWnd)
        << "the grid's window did not come to the front; typed keys would go astray";
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(8, 8);
    // kGridId is the control id that WindowProc matches in WM_NOTIFY's wParam.
    grid.Create(client, this, kGridId);
    grid.SetFocus();
    Pump();
}

CGridTestHost::~CGridTestHost()
{
    // The window is destroyed here while the grid member is still alive, and the messages this
    // raises are run.
    DestroyWindow();
    Pump();
}

int CGridTestHost::Count(int nCode) const
{
    int count = 0;
    for (const CGridNotice& notice : notices)
        count += notice.code == nCode ? 1 : 0;
    return count;
}

void CGridTestHost::Type(const char* text)
{
    for (const char* p = text; *p != '\0'; ++p)
        ::SendMessageA(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
}

void CGridTestHost::Key(UINT nVirtKey)
{
    // The focus is taken once, before the key-down, because the key may end an edit and destroy
    // that window.
    HWND hFocus = ::GetFocus();
    ::SendMessageA(hFocus, WM_KEYDOWN, nVirtKey, 1);
    if (::IsWindow(hFocus))
        ::SendMessageA(hFocus, WM_KEYUP, nVirtKey, 0xC0000001);
}

CPoint CGridTestHost::CellCentre(int nRow, int nCol) const
{
    CRect rect;
    grid.GetCellRect(nRow, nCol, &rect);
    return rect.CenterPoint();
}

void CGridTestHost::Click(int nRow, int nCol)
{
    const CPoint point = CellCentre(nRow, nCol);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void CGridTestHost::DoubleClick(int nRow, int nCol)
{
    // A real double-click arrives as down, up, double-click, up.
    Click(nRow, nCol);
    const CPoint point = CellCentre(nRow, nCol);
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

void CGridTestHost::Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

LRESULT CGridTestHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && wParam == kGridId) {
        const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
        const int code = static_cast<int>(nm->hdr.code);
        // Display requests come for each cell drawn, so they are answered TRUE and counted rather
        // than recorded.
        if (code == GVN_GETDISPINFO) {
            ++displayRequests;
            return TRUE;
        }
        notices.push_back({code, nm->iRow, nm->iColumn});
        return code == GVN_ENDLABELEDIT ? endEditResult : 0;
    }
    if (message == WM_CONTEXTMENU) {
        // CPoint(lParam) splits the low and high words into screen x and y.
        contextMenus.push_back(CPoint(lParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
