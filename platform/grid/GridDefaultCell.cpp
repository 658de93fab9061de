/*
 * Keeps a default cell's LOGFONT and builds its font handle only when first asked for after each
 * SetFont, which deletes the previous one.
 */
#include "platform/grid/GridDefaultCell.h"

void CGridDefaultCell::SetFont(const LOGFONTA* plf)
{
    m_font.DeleteObject();
    m_bHasFont = plf != nullptr;
    if (m_bHasFont)
        m_lf = *plf;
}

HFONT CGridDefaultCell::GetFontHandle()
{
    if (!m_bHasFont)
        return nullptr;
    if (m_font.m_hObject == nullptr)
        m_font.CreateFontIndirect(&m_lf);
    return m_font;
}
