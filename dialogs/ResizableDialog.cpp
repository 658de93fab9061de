/*
 * Moves or stretches the anchored controls by the change in window size, draws a size grip, and
 * keeps the window at least its created size. When m_bSaveSize is set, the size the user gave is
 * stored in the application profile under a section named after the template ID and restored on
 * the next opening. OnCreate records the minimum size, OnSize turns each size change into deltas
 * for MoveAnchored, and OnDestroy saves the size and resets the state. SetOpeningSize lets a
 * derived dialog choose a size without it counting as the user's.
 */
#include "dialogs/ResizableDialog.h"

BEGIN_MESSAGE_MAP(CResizableDialog, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_NCHITTEST()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_WM_CREATE()
END_MESSAGE_MAP()

CResizableDialog::CResizableDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nIDTemplate(nIDTemplate)
{
}

void CResizableDialog::AddAnchor(UINT nID, UINT nFlags)
{
    // Each anchor packs the flags into the high 16 bits and the control ID into the low 16: flags
    // 3 with ID 1001 give 3*65536+1001 = 197609. Flags with none of their low 16 bits set are not
    // stored.
    if ((nFlags & 0xFFFF) == 0)
        return;
    m_arrAnchors.push_back(static_cast<DWORD>(nFlags * 65536 + (nID & 0xFFFF)));
}

void CResizableDialog::GetSectionName(CString& strSection)
{
    // The section is the template ID in hexadecimal: template 130 gives "82".
    strSection.Format("%x", m_nIDTemplate);
}

BOOL CResizableDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_bSaveSize) {
        CString strSection;
        GetSectionName(strSection);
        const int cx = static_cast<int>(AfxGetApp()->GetProfileInt(strSection, "CX", 0));
        const int cy = static_cast<int>(AfxGetApp()->GetProfileInt(strSection, "CY", 0));
        // The size message this sends moves the anchored controls.
        if (cx != 0 && cy != 0)
            RestoreSize(cx, cy);
    }
    return FALSE;
}

BOOL CResizableDialog::GetWorkArea(CRect& rcWork) const
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return FALSE;
    rcWork = monitor.rcWork;
    return TRUE;
}

void CResizableDialog::RestoreSize(int cx, int cy)
{
    // Set before the work-area lookup, so it also records a stored size applied without monitor
    // information.
    m_bRestoredSize = TRUE;
    // A size stored on a larger screen, or a damaged profile, must not put
    // the close box and the grip out of reach: the window stays within the
    // work area, and moves only when it would not fit where it is.
    CRect work;
    if (!GetWorkArea(work)) {
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, cx, cy, SWP_NOMOVE);
        return;
    }
    // Example: a stored 1600x1000 on a 1280x984 work area at the origin, with the window's left
    // edge at 200, becomes 1280x984. Since 200+1280 passes the right edge, x becomes 0.
    cx = cx < work.Width() ? cx : work.Width();
    cy = cy < work.Height() ? cy : work.Height();
    CRect rc;
    GetWindowRect(&rc);
    int x = rc.left + cx > work.right ? work.right - cx : rc.left;
    int y = rc.top + cy > work.bottom ? work.bottom - cy : rc.top;
    x = x < work.left ? work.left : x;
    y = y < work.top ? work.top : y;
    const UINT flags = x == rc.left && y == rc.top ? SWP_NOMOVE : 0;
    ::SetWindowPos(m_hWnd, HWND_TOP, x, y, cx, cy, flags);
}

void CResizableDialog::SetOpeningSize(int cx, int cy)
{
    CRect work;
    if (GetWorkArea(work)) {
        cx = cx < work.Width() ? cx : work.Width();
        cy = cy < work.Height() ? cy : work.Height();
        ::SetWindowPos(m_hWnd, HWND_TOP, work.left + (work.Width() - cx) / 2, work.top + (work.Height() - cy) / 2, cx,
                       cy, 0);
    } else {
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, cx, cy, SWP_NOMOVE);
    }
    // The controls have moved with it, but the user has sized nothing yet.
    m_bResized = FALSE;
}

int CResizableDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This creation size becomes the smallest size the user can drag to, in OnGetMinMaxInfo.
    m_nCreateWidth = lpCreateStruct->cx;
    m_nCreateHeight = lpCreateStruct->cy;
    return 0;
}

void CResizableDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // A zero width means OnCreate has not run for this showing, or OnDestroy cleared it, so the
    // default limits apply.
    if (m_nCreateWidth == 0) {
        CDialog::OnGetMinMaxInfo(lpMMI);
        return;
    }
    lpMMI->ptMinTrackSize.x = m_nCreateWidth;
    lpMMI->ptMinTrackSize.y = m_nCreateHeight;
}

void CResizableDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED)
        return;
    // The deltas are taken against the previous size message, not the creation size.
    const int dx = cx - m_nLastCx;
    const int dy = cy - m_nLastCy;
    m_nLastDx = dx;
    m_nLastDy = dy;
    // The first size message only tells the starting size.
    if (m_nLastCx != 0) {
        // Any later size message counts here, restoring, maximising and SetOpeningSize's included;
        // SetOpeningSize clears the flag again afterwards.
        m_bResized = TRUE;
        MoveAnchored(dx, dy);
    }
    m_nLastCx = cx;
    m_nLastCy = cy;
    // m_rcGrip is the corner drawn at the last paint; invalidating it erases the old grip.
    if (m_bSizeGrip)
        InvalidateRect(&m_rcGrip, TRUE);
}

void CResizableDialog::MoveAnchored(int dx, int dy)
{
    for (const DWORD anchor : m_arrAnchors) {
        const UINT nFlags = anchor >> 16;
        CWnd* pControl = GetDlgItem(static_cast<int>(anchor & 0xFFFF));
        if (pControl == nullptr || nFlags == 0)
            continue;
        CRect rc;
        pControl->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // A stretching control can still shift through MoveRight or MoveDown, but KeepCentred is
        // ignored for it. For other controls, KeepCentred moves half the delta on each axis that
        // has no move flag: a 40-pixel widening shifts it 20.
        if (nFlags & (StretchWidth | StretchHeight)) {
            if (nFlags & StretchWidth)
                rc.right += dx;
            if (nFlags & MoveRight)
                rc.OffsetRect(dx, 0);
            if (nFlags & StretchHeight)
                rc.bottom += dy;
            if (nFlags & MoveDown)
                rc.OffsetRect(0, dy);
        } else {
            if (nFlags & MoveRight)
                rc.OffsetRect(dx, 0);
            else if (nFlags & KeepCentred)
                rc.OffsetRect(dx / 2, 0);
            if (nFlags & MoveDown)
                rc.OffsetRect(0, dy);
            else if (nFlags & KeepCentred)
                rc.OffsetRect(0, dy / 2);
        }
        pControl->MoveWindow(&rc, TRUE);
        pControl->Invalidate();
    }
}

void CResizableDialog::OnDestroy()
{
    // The size is saved only when the user has resized since opening; SetOpeningSize clears
    // m_bResized so that its chosen size is not stored.
    if (m_bSaveSize && m_bResized && m_nLastCx != 0 && m_nLastCy != 0) {
        // The restored size, not the maximised one: a window closed
        // maximised reopens at the size the user gave it.
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        CRect rc;
        if (::GetWindowPlacement(m_hWnd, &placement))
            rc = placement.rcNormalPosition;
        else
            GetWindowRect(&rc);
        CString strSection;
        GetSectionName(strSection);
        AfxGetApp()->WriteProfileInt(strSection, "CX", rc.Width());
        AfxGetApp()->WriteProfileInt(strSection, "CY", rc.Height());
    }
    // A dialog object may be shown again: start from a clean state.
    m_nLastCx = m_nLastCy = 0;
    m_nCreateWidth = m_nCreateHeight = 0;
    m_bResized = FALSE;
    m_bRestoredSize = FALSE;
    CDialog::OnDestroy();
}

CRect CResizableDialog::GripSquare(const CRect& rcOuter) const
{
    CRect rc = rcOuter;
    // The grip takes a square one scroll-bar size in from the bottom-right corner.
    rc.left = rc.right - ::GetSystemMetrics(SM_CXHSCROLL);
    rc.top = rc.bottom - ::GetSystemMetrics(SM_CYVSCROLL);
    return rc;
}

void CResizableDialog::OnPaint()
{
    CDialog::OnPaint();
    if (!m_bSizeGrip)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    m_rcGrip = GripSquare(rcClient);
    // Drawn on a separate DC after CDialog has painted, so the grip sits above the dialog's own
    // painting.
    HDC hDC = ::GetDC(m_hWnd);
    ::DrawFrameControl(hDC, &m_rcGrip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    ::ReleaseDC(m_hWnd, hDC);
}

LRESULT CResizableDialog::OnNcHitTest(CPoint point)
{
    const LRESULT hit = CDialog::OnNcHitTest(point);
    // Reporting HTBOTTOMRIGHT over the grip lets a drag there resize the window. The window
    // rectangle is used because the point arrives in screen coordinates.
    if (hit == HTCLIENT && m_bSizeGrip) {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        if (GripSquare(rcWindow).PtInRect(point))
            return HTBOTTOMRIGHT;
    }
    return hit;
}
