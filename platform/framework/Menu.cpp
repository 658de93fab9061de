/*
 * Objects that attach a menu handle, directly or through the create and load calls, own it and
 * destroy it in the destructor. FromHandle keeps one wrapper per handle and thread in t_menus.
 */
#include "platform/framework/Menu.h"

#include <memory>
#include <unordered_map>

#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

namespace {
thread_local std::unordered_map<HMENU, std::unique_ptr<CMenu>> t_menus;
}

CMenu::~CMenu()
{
    if (m_bOwned)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    auto& slot = t_menus[hMenu];
    // Each handle's wrapper is built once and then reused. Setting m_hMenu directly skips Attach,
    // which would mark the wrapper as owner.
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    m_bOwned = true;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    m_bOwned = false;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return Attach(::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    HMENU hMenu = Detach();
    // A wrapper made by FromHandle may be this very object: leave it be.
    const auto it = t_menus.find(hMenu);
    if (it != t_menus.end() && it->second.get() != this)
        t_menus.erase(it);
    return ::DestroyMenu(hMenu);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lpRect);
}
