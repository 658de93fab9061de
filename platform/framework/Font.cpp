/*
 * Builds fonts through GDI and passes each new handle to CGdiObject::Attach. A FALSE result
 * therefore covers a failed creation, a null LOGFONT and an object that already holds a handle.
 */
#include "platform/framework/Font.h"

#include <cstdlib>

#include "platform/framework/DC.h"

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return lpLogFont != nullptr && Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    HDC hDC = pDC != nullptr ? pDC->GetSafeHdc() : ::GetDC(nullptr);
    // With no DC given, the screen DC is borrowed here and released again once the height is
    // known; a screen DC that cannot be had gives FALSE.
    if (hDC == nullptr)
        return FALSE;
    LOGFONTA font = {};
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, lpszFaceName != nullptr ? lpszFaceName : "", LF_FACESIZE);
    // Tenths of a point to pixels, then to the DC's logical units.
    POINT points[2] = {{0, 0}, {0, ::GetDeviceCaps(hDC, LOGPIXELSY) * nPointSize / 720}};
    ::DPtoLP(hDC, points, 2);
    // A negative height asks GDI for the character height, not the cell height. abs keeps the sign
    // right when the mapping mode's y axis points up. Example: at 96 dpi, nPointSize 120 gives
    // 96*120/720 = 16 pixels, which becomes -16 in MM_TEXT.
    font.lfHeight = -std::abs(points[1].y - points[0].y);
    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&font);
}
