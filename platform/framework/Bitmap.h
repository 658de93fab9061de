#pragma once
// CBitmap: a device-dependent bitmap, as drawn into through a memory DC.
#include "platform/framework/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
};
