#pragma once
// CGridDefaultCell: the look of every cell of one kind (ordinary, fixed
// row, fixed column, both) that does not set its own. Without a font of
// its own it uses the grid window's font.
#include "platform/framework/Font.h"
#include "platform/grid/GridCellBase.h"

class CGridDefaultCell : public CGridCellBase {
public:
    explicit CGridDefaultCell(COLORREF crSystemBack) : m_crSystemBack(crSystemBack) {}

    void SetText(LPCSTR) override {}  // default cells show no text
    LPCSTR GetText() const override { return ""; }
    void SetBackClr(COLORREF crBack) override { m_crBack = crBack; }
    COLORREF GetBackClr() const override { return m_crBack; }
    void SetFont(const LOGFONTA* plf) override;
    const LOGFONTA* GetFont() const override { return m_bHasFont ? &m_lf : nullptr; }

    // What drawing uses: the colour set, or the system colour of this kind.
    COLORREF GetEffectiveBackClr() const { return m_crBack == CLR_DEFAULT ? m_crSystemBack : m_crBack; }
    // The font made from the LOGFONT; NULL when the grid's font applies.
    HFONT GetFontHandle();

private:
    COLORREF m_crSystemBack;
    COLORREF m_crBack = CLR_DEFAULT;
    LOGFONTA m_lf = {};
    bool m_bHasFont = false;
    CFont m_font;
};
