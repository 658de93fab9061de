#pragma once
// CGridAxis: one direction of the grid, rows or columns: the size of each,
// how many of the first ones are fixed (always in view), and the scroll
// position, the first ordinary one in view. Extents passed in are those of
// the whole client area in that direction, fixed part included.
#include <cstddef>
#include <vector>

class CGridAxis {
public:
    int Count() const { return static_cast<int>(m_sizes.size()); }
    int FixedCount() const { return m_nFixed; }
    void SetFixedCount(int nFixed) { m_nFixed = nFixed; }
    int Size(int nIndex) const { return m_sizes[static_cast<std::size_t>(nIndex)]; }
    void SetSize(int nIndex, int nSize) { m_sizes[static_cast<std::size_t>(nIndex)] = nSize; }
    void SetCount(int nCount, int nNewSize);
    void Insert(int nIndex, int nSize);
    void Erase(int nIndex);
    int FixedExtent() const;

    int ScrollPos() const { return m_nFirst; }  // index of the first ordinary one in view
    void SetScrollPos(int nFirst) { m_nFirst = nFirst; }
    // How many of the last ordinary ones fit (at least one): a scroll page.
    int PageAtEnd(int nExtent) const;
    // Keeps the scroll position between the first ordinary one and the one
    // that shows the last page full.
    void Clamp(int nExtent);
    // Scrolls so that nIndex is wholly in view, if it is ordinary.
    void ScrollToShow(int nIndex, int nExtent);

    // In the order shown: the fixed ones, then the ordinary ones from the
    // scroll position on.
    int FirstShown() const { return m_nFixed > 0 ? 0 : m_nFirst; }
    int NextShown(int nIndex) const { return nIndex + 1 == m_nFixed ? m_nFirst : nIndex + 1; }
    bool IsScrolledOut(int nIndex) const { return nIndex >= m_nFixed && nIndex < m_nFirst; }
    // Where nIndex starts in view; -1 when it is scrolled out or beyond nExtent.
    int Offset(int nIndex, int nExtent) const;
    // What lies at a client position; -1 for nothing.
    int IndexAt(int nPos) const;
    // Whose far border is within nSlack of the position; -1 for none.
    int BorderAt(int nPos, int nSlack) const;

private:
    std::vector<int> m_sizes;
    int m_nFixed = 0;
    int m_nFirst = 0;
};
