/*
 * Builds RECTs from edges, another RECT or a corner plus a size, and forwards tests and moves to
 * the Win32 rectangle functions.
 */
#pragma once
// CRect: a RECT with the usual helpers.
#include "platform/framework/Point.h"
#include "platform/framework/Size.h"

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& rc)
    {
        left = rc.left;
        top = rc.top;
        right = rc.right;
        bottom = rc.bottom;
    }
    CRect(POINT topLeft, SIZE size)
    {
        left = topLeft.x;
        top = topLeft.y;
        // Right and bottom are exclusive: corner (2,3) with size 4x5 gives (2,3,6,8).
        right = left + size.cx;
        bottom = top + size.cy;
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Integer division truncates, so (0,0,5,5) centres on (2,2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // TRUE when the width or height is zero or negative.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) { ::OffsetRect(this, pt.x, pt.y); }
    // Moves each edge inward: (0,0,10,10) deflated by 2,3 becomes (2,3,8,7).
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
};
