/*
 * Gets the window's DC when built, and releases it rather than deleting it when destroyed.
 */
#include "platform/framework/ClientDC.h"

#include "platform/framework/Wnd.h"

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
