/*
 * Makes a bitmap compatible with the given DC's device; a null DC gives FALSE and creates nothing.
 */
#include "platform/framework/Bitmap.h"

#include "platform/framework/DC.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC != nullptr && Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}
