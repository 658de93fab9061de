/*
 * Maps window handles to CWnd objects per thread and routes their messages. SubclassWindow, or the
 * creation hook, installs AfxWndProc. AfxWndProc looks up the permanent object, pushes the message
 * on a stack so that Default can replay it, and calls the virtual WindowProc. OnWndMsg sends
 * commands and notifications to the command-target lookup and other messages to the message map;
 * anything unhandled goes to the procedure that was replaced. Handles without a permanent object
 * get temporary wrappers, owned by a table that is pruned of dead windows. After WM_NCDESTROY the
 * object is detached and PostNcDestroy runs.
 */
#include "platform/framework/Wnd.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/DataExchange.h"
#include "platform/framework/Menu.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/WaitCursor.h"

namespace {

// One message being dispatched by AfxWndProc, kept so that Default can pass it on unchanged.
struct CurrentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// All of this is per thread: windows belong to the thread that made them.
thread_local std::unordered_map<HWND, CWnd*> t_permanent;
// Each temporary wrapper is owned here until its handle is attached or the entry is purged after
// its window died.
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporary;
// A stack rather than a single slot, because handlers may send messages that re-enter AfxWndProc.
thread_local std::vector<CurrentMessage> t_messages;
// The object the next created window is attached to; the hook consumes it on first use.
thread_local CWnd* t_pWndInit = nullptr;
// Installed once per thread; UnhookWindowCreate only clears the target, so the hook stays and
// ignores creations while t_pWndInit is null.
thread_local HHOOK t_hCreateHook = nullptr;

void PurgeDeadTemporaries()
{
    // Runs only when the table holds more than 256 entries, dropping wrappers whose windows no
    // longer exist.
    for (auto it = t_temporary.begin(); it != t_temporary.end();) {
        if (!::IsWindow(it->first))
            it = t_temporary.erase(it);
        else
            ++it;
    }
}

LRESULT CALLBACK CreateHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND comes before the window gets WM_NCCREATE and WM_CREATE, so subclassing here
    // lets the message map see them. The target is cleared first, so child windows created during
    // this creation are not attached to the same object.
    if (nCode == HCBT_CREATEWND && t_pWndInit != nullptr) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(t_hCreateHook, nCode, wParam, lParam);
}

}  // namespace

CWnd::~CWnd()
{
    // Unhooks only while the table still maps this handle to this object; a handle now bound
    // elsewhere is left alone.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        if (m_pfnSuper != nullptr)
            UnsubclassWindow();
        else
            Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    const auto it = t_permanent.find(hWnd);
    return it != t_permanent.end() ? it->second : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    // operator[] adds an empty slot the first time a handle is seen; the slot is filled below.
    auto& slot = t_temporary[hWnd];
    if (!slot) {
        if (t_temporary.size() > 256)
            PurgeDeadTemporaries();
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

BOOL CWnd::Attach(HWND hWnd)
{
    // Refuses a null handle and an object already bound to a window; any other object's entry for
    // the handle is overwritten.
    if (hWnd == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_hWnd = hWnd;
    t_permanent[hWnd] = this;
    // From now on the permanent object answers FromHandle, and any temporary wrapper for this
    // handle is destroyed.
    t_temporary.erase(hWnd);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        t_permanent.erase(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attaches first, so that AfxWndProc finds the object for the very first message through the
    // new procedure.
    if (!Attach(hWnd))
        return FALSE;
    // The previous procedure is kept for DefWindowProc to call and for UnsubclassWindow to
    // restore.
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper != nullptr && m_hWnd != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // An object already bound to a window cannot create another one.
    if (m_hWnd != nullptr)
        return FALSE;
    HWND hWndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    // A child's menu handle is its control identifier.
    HMENU hMenuOrId = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    HookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, hWndParent, hMenuOrId,
                                  AfxGetInstanceHandle(), lpParam);
    // Clears the target even when no window was made, so the next unrelated creation is not
    // attached to this object.
    UnhookWindowCreate();
    if (hWnd == nullptr && m_hWnd != nullptr)
        Detach();  // creation failed after the hook attached us
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    // Returns FALSE for an object without a window; detaching happens later, when WM_NCDESTROY
    // passes through AfxWndProc.
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

HWND CWnd::GetSafeOwner(CWnd* pParent)
{
    if (pParent != nullptr && pParent->m_hWnd != nullptr)
        return pParent->m_hWnd;
    CWnd* pMain = AfxGetMainWnd();
    // GetLastActivePopup prefers an open popup of the main window over the main window itself; a
    // disabled result, such as a window under a modal box, gives null.
    HWND hWnd = pMain != nullptr && pMain->m_hWnd != nullptr ? ::GetLastActivePopup(pMain->m_hWnd)
                                                             : ::GetActiveWindow();
    return hWnd != nullptr && ::IsWindowEnabled(hWnd) ? hWnd : nullptr;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // A control without a permanent object comes back as a temporary wrapper, and an unknown
    // identifier gives null.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetWindowText(CString& rString) const
{
    const int length = ::GetWindowTextLengthA(m_hWnd);
    // length + 1 leaves room for the terminating null; ReleaseBuffer takes the count actually
    // copied.
    const int copied = ::GetWindowTextA(m_hWnd, rString.GetBuffer(length + 1), length + 1);
    rString.ReleaseBuffer(copied);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = GetStyle();
    // Example: style 0101 in binary, removing 0100 and adding 0010, gives 0011.
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    // With no change there is no write, and FALSE tells the caller that nothing changed.
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
    // SetWindowPos is called only when flags are given, to apply the new style; the position,
    // size, z-order and activation stay as they are.
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // Centres over the given window, else the owner; if that is missing, hidden or minimised, it
    // centres on the work area.
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    CRect area;
    if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    CRect rc;
    GetWindowRect(&rc);
    // Example: an area of 0,0 to 1000,800 and a 300x200 window give a top-left corner of 350,300.
    const CPoint centre = area.CenterPoint();
    ::SetWindowPos(m_hWnd, nullptr, centre.x - rc.Width() / 2, centre.y - rc.Height() / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) const
{
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(), nType);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Returns FALSE when DoDataExchange leaves the exchange object marked as failed.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.m_bFailed;
}

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Searches from the innermost message for this window, skipping nested messages for other windows;
// outside any dispatch it returns 0.
LRESULT CWnd::Default()
{
    for (auto it = t_messages.rbegin(); it != t_messages.rend(); ++it) {
        if (it->hWnd == m_hWnd)
            return DefWindowProc(it->message, it->wParam, it->lParam);
    }
    return 0;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A handled command returns 0; an unhandled one falls through to DefWindowProc via WindowProc.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, pResult);
    // While any wait cursor is active on this thread, permanent windows keep the hourglass, and
    // returning TRUE stops the default cursor being set.
    if (message == WM_SETCURSOR && CWaitCursor::IsActive()) {
        CWaitCursor::Show();
        *pResult = TRUE;
        return TRUE;
    }
    // Plain messages are matched on the message number alone, with the code and identifier 0.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    *pResult = 0;
    // Handlers may write their own result through pResult; 0 stands for those that don't.
    entry->pfn(this, wParam, lParam, pResult);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // LOWORD is the command or control identifier, and HIWORD is the notification code (0 for
    // menus, 1 for accelerators).
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), wParam, lParam);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, static_cast<UINT>(header->code),
                                                     static_cast<UINT>(header->idFrom));
    if (entry == nullptr)
        return FALSE;
    *pResult = 0;
    // The handler gets the sending control's identifier as wParam, whatever the sender put there.
    entry->pfn(this, static_cast<WPARAM>(header->idFrom), lParam, pResult);
    return TRUE;
}

void CWnd::OnFinalNcDestroy()
{
    if (m_pfnSuper != nullptr)
        UnsubclassWindow();
    else
        Detach();
    // Runs last, once the object no longer holds a handle.
    PostNcDestroy();
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows missing from the permanent table get only default handling.
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    t_messages.push_back({hWnd, message, wParam, lParam});
    const LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    t_messages.pop_back();
    // Only if the handler left this object registered. After WM_NCDESTROY the handle is gone, so
    // its mapping has to be dropped.
    if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == pWnd)
        pWnd->OnFinalNcDestroy();
    return result;
}

void CWnd::HookWindowCreate(CWnd* pWnd)
{
    // A WH_CBT hook for this thread only, installed on the first creation.
    if (t_hCreateHook == nullptr)
        t_hCreateHook = ::SetWindowsHookExA(WH_CBT, CreateHookProc, nullptr, ::GetCurrentThreadId());
    t_pWndInit = pWnd;
}

void CWnd::UnhookWindowCreate()
{
    t_pWndInit = nullptr;
}
