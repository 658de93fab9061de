/*
 * Builds each class's message map as a static, zero-terminated table of entries plus a map record
 * that points at the base class's map function. BEGIN_MESSAGE_MAP defines GetMessageMap and opens
 * GetThisMessageMap. The entry macros then add one entry each, and END_MESSAGE_MAP closes the
 * table and the function, so the three must come in that order with only entries between them.
 * Every entry stores the message, the notification code, the first and last control ID, and a
 * dispatcher that casts the target to the class and unpacks wParam and lParam for its handler.
 */
#pragma once
// Message-map macros. A class declares DECLARE_MESSAGE_MAP() and defines
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_SIZE()
//       ON_BN_CLICKED(1014, OnSave)
//   END_MESSAGE_MAP()
// Each entry's dispatcher is a captureless lambda inside the class's own
// static function, so it may call protected handlers.
#include "platform/framework/CmdTarget.h"
#include "platform/framework/Point.h"
#include "platform/framework/Wnd.h"

// The macros are laid out as the message-map entries they build.
// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                              \
    {                                                                            \
        typedef theClass ThisClass [[maybe_unused]];                                            \
        typedef baseClass TheBaseClass;                                          \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The all-zero entry with a null dispatcher ends the table; the map record pairs the base class's
// map function with these entries, so the base chain is kept.
#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, 0, nullptr}};                                              \
        static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                             \
    }

// static_cast does no run-time check, so a dispatcher must only be called for an object of this
// class or of one derived from it.
#define AFX_THIS(t) static_cast<ThisClass*>(t)
// The void casts keep each lambda free of unused-parameter warnings, since a body uses only some
// of its arguments. With no capture, the lambda converts to the plain function pointer the table
// stores.
#define AFX_ENTRY(msg, code, id, last, body)                                     \
    {msg, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(last), \
     [](CCmdTarget* t, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {         \
         (void)t; (void)wParam; (void)lParam; (void)pResult; body; }},

// Commands and control notifications.
#define ON_COMMAND(id, fn) AFX_ENTRY(WM_COMMAND, 0, id, id, AFX_THIS(t)->fn())
// Covers IDs id through idLast; the handler learns which one fired from the low word of wParam.
#define ON_COMMAND_RANGE(id, idLast, fn) \
    AFX_ENTRY(WM_COMMAND, 0, id, idLast, AFX_THIS(t)->fn(LOWORD(wParam)))
#define ON_CONTROL(code, id, fn) AFX_ENTRY(WM_COMMAND, code, id, id, AFX_THIS(t)->fn())
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
// lParam carries the NMHDR of the notification, and the handler writes its answer through pResult.
#define ON_NOTIFY(code, id, fn) \
    AFX_ENTRY(WM_NOTIFY, code, id, id, AFX_THIS(t)->fn(reinterpret_cast<NMHDR*>(lParam), pResult))
// The handler's return value becomes the message result.
#define ON_MESSAGE(msg, fn) AFX_ENTRY(msg, 0, 0, 0, *pResult = AFX_THIS(t)->fn(wParam, lParam))

// Window messages.
#define ON_WM_CREATE() \
    AFX_ENTRY(WM_CREATE, 0, 0, 0, *pResult = AFX_THIS(t)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, AFX_THIS(t)->OnDestroy())
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, AFX_THIS(t)->OnClose())
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, AFX_THIS(t)->OnPaint())
#define ON_WM_SIZE() \
    AFX_ENTRY(WM_SIZE, 0, 0, 0, \
              AFX_THIS(t)->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_GETMINMAXINFO() \
    AFX_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, AFX_THIS(t)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
// CPoint(lParam) keeps the packed screen coordinates signed, so points left of or above the
// primary monitor stay negative.
#define ON_WM_NCHITTEST() \
    AFX_ENTRY(WM_NCHITTEST, 0, 0, 0, *pResult = AFX_THIS(t)->OnNcHitTest(CPoint(lParam)))
#define ON_WM_SYSCOMMAND() \
    AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, AFX_THIS(t)->OnSysCommand(static_cast<UINT>(wParam), lParam))
#define ON_WM_QUERYDRAGICON() \
    AFX_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, \
              *pResult = reinterpret_cast<LRESULT>(AFX_THIS(t)->OnQueryDragIcon()))
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, AFX_THIS(t)->OnTimer(static_cast<UINT_PTR>(wParam)))
#define ON_WM_SHOWWINDOW() \
    AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, AFX_THIS(t)->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
#define ON_WM_CONTEXTMENU() \
    AFX_ENTRY(WM_CONTEXTMENU, 0, 0, 0, \
              AFX_THIS(t)->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam)))
#define ON_WM_SETFOCUS() \
    AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, AFX_THIS(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS() \
    AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, AFX_THIS(t)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
// Mouse handlers get the key-state flags from wParam and the signed client point from lParam.
#define AFX_MOUSE_ENTRY(msg, fn) \
    AFX_ENTRY(msg, 0, 0, 0, AFX_THIS(t)->fn(static_cast<UINT>(wParam), CPoint(lParam)))
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// Key handlers get the key or character code, the repeat count from the low word of lParam and the
// flag bits from its high word.
#define AFX_KEY_ENTRY(msg, fn) \
    AFX_ENTRY(msg, 0, 0, 0, \
              AFX_THIS(t)->fn(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// clang-format on
