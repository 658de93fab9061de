/*
 * Holds one grid direction's sizes, fixed count and scroll position, and converts between indexes
 * and client positions. Positions are found by walking the shown order and adding sizes as it
 * goes: the fixed ones first, then the ordinary ones from the scroll position. Clamp and
 * ScrollToShow move the scroll position so that the last page stays full or a given index comes
 * into view.
 */
#include "platform/grid/GridAxis.h"

#include <algorithm>
#include <cstdlib>

void CGridAxis::SetCount(int nCount, int nNewSize)
{
    m_sizes.resize(static_cast<size_t>(nCount), nNewSize);
    // Shrinking below the fixed count shrinks the fixed count too; the scroll position is left for
    // Clamp.
    m_nFixed = std::min(m_nFixed, nCount);
}

void CGridAxis::Insert(int nIndex, int nSize)
{
    m_sizes.insert(m_sizes.begin() + nIndex, nSize);
    // An insertion among the fixed ones becomes fixed too.
    if (nIndex < m_nFixed)
        ++m_nFixed;
}

void CGridAxis::Erase(int nIndex)
{
    m_sizes.erase(m_sizes.begin() + nIndex);
    if (nIndex < m_nFixed)
        --m_nFixed;
}

int CGridAxis::FixedExtent() const
{
    int extent = 0;
    for (int i = 0; i < m_nFixed; ++i)
        extent += Size(i);
    return extent;
}

int CGridAxis::PageAtEnd(int nExtent) const
{
    int room = nExtent - FixedExtent();
    int count = 0;
    for (int i = Count() - 1; i >= m_nFixed; --i) {
        room -= Size(i);
        if (room < 0)
            break;
        ++count;
    }
    // Example: extent 100, fixed 20 and the last sizes 30, 30, 30 leave 80 of room; two fit and
    // the third overflows, so the page is 2.
    return std::max(count, 1);
}

void CGridAxis::Clamp(int nExtent)
{
    const int ordinary = Count() - m_nFixed;
    // The largest scroll position is the one that starts the last full page, never below the first
    // ordinary index.
    const int last = m_nFixed + std::max(0, ordinary - PageAtEnd(nExtent));
    m_nFirst = std::clamp(m_nFirst, m_nFixed, last);
}

void CGridAxis::ScrollToShow(int nIndex, int nExtent)
{
    if (nIndex < m_nFixed || nIndex >= Count())
        return;
    if (nIndex < m_nFirst) {
        m_nFirst = nIndex;
        return;
    }
    // The first that still lets nIndex end inside the extent.
    const int room = nExtent - FixedExtent();
    int used = Size(nIndex);
    int first = nIndex;
    // Walks backwards while the earlier one still fits in the room left beside the fixed part.
    while (first > m_nFixed && used + Size(first - 1) <= room) {
        --first;
        used += Size(first);
    }
    // Only scrolls forward here; an index already in view keeps the current position.
    m_nFirst = std::max(m_nFirst, first);
}

int CGridAxis::Offset(int nIndex, int nExtent) const
{
    if (nIndex < 0 || nIndex >= Count() || IsScrolledOut(nIndex))
        return -1;
    int pos = 0;
    for (int i = FirstShown(); i != nIndex && pos < nExtent; i = NextShown(i))
        pos += Size(i);
    // Also -1 when the walk reaches nExtent before it gets to nIndex.
    return pos < nExtent ? pos : -1;
}

int CGridAxis::IndexAt(int nPos) const
{
    if (nPos < 0)
        return -1;
    for (int i = FirstShown(), end = 0; i < Count(); i = NextShown(i)) {
        end += Size(i);
        if (nPos < end)
            return i;
    }
    return -1;
}

int CGridAxis::BorderAt(int nPos, int nSlack) const
{
    for (int i = FirstShown(), end = 0; i < Count(); i = NextShown(i)) {
        end += Size(i);
        if (std::abs(nPos - end) <= nSlack)
            return i;
        // Stops once the running end is past the slack window.
        if (end > nPos + nSlack)
            break;
    }
    return -1;
}
