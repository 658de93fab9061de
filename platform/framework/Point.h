/*
 * Fills POINT coordinates from integers, another POINT or a packed LPARAM, with offset and
 * equality.
 */
#pragma once
// CPoint: a POINT with constructors and arithmetic.
#include <windows.h>

class CPoint : public POINT {
public:
    CPoint()
    {
        x = 0;
        y = 0;
    }
    CPoint(int initX, int initY)
    {
        x = initX;
        y = initY;
    }
    CPoint(POINT pt)
    {
        x = pt.x;
        y = pt.y;
    }
    // Each half is read as signed 16 bits, so a packed x of 0xFFFF becomes -1 rather than 65535.
    explicit CPoint(LPARAM lParam)
    {
        x = static_cast<short>(LOWORD(lParam));
        y = static_cast<short>(HIWORD(lParam));
    }
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
};
