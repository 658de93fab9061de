/*
 * Copies a cell's text, colour and font; the copy gets its own font allocation, so two cells never
 * share one.
 */
#include "platform/grid/GridCell.h"

CGridCell::CGridCell(const CGridCell& other) : CGridCellBase(), m_strText(other.m_strText), m_crBack(other.m_crBack)
{
    SetFont(other.GetFont());
}

CGridCell& CGridCell::operator=(const CGridCell& other)
{
    if (this != &other) {
        m_strText = other.m_strText;
        m_crBack = other.m_crBack;
        SetFont(other.GetFont());
    }
    return *this;
}

void CGridCell::SetFont(const LOGFONTA* plf)
{
    // A null font drops the cell's own font.
    if (plf == nullptr)
        m_pFont.reset();
    else
        m_pFont = std::make_unique<LOGFONTA>(*plf);
}
