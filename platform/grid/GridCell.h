#pragma once
// CGridCell: one cell of the grid, its text and its own colour and font
// where they differ from the default cell's. Kept small: a table holds
// hundreds of thousands of them.
#include <memory>

#include "platform/framework/String.h"
#include "platform/grid/GridCellBase.h"

class CGridCell : public CGridCellBase {
public:
    CGridCell() = default;
    CGridCell(const CGridCell& other);
    CGridCell(CGridCell&&) noexcept = default;
    CGridCell& operator=(const CGridCell& other);
    CGridCell& operator=(CGridCell&&) noexcept = default;

    void SetText(LPCSTR szText) override { m_strText = szText; }
    LPCSTR GetText() const override { return m_strText; }
    const CString& Text() const { return m_strText; }
    void SetBackClr(COLORREF crBack) override { m_crBack = crBack; }
    COLORREF GetBackClr() const override { return m_crBack; }
    void SetFont(const LOGFONTA* plf) override;
    const LOGFONTA* GetFont() const override { return m_pFont.get(); }

private:
    CString m_strText;
    COLORREF m_crBack = CLR_DEFAULT;
    std::unique_ptr<LOGFONTA> m_pFont;
};
