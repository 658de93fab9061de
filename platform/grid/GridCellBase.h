#pragma once
// CGridCellBase: what every grid cell offers. A colour of CLR_DEFAULT and
// a font of NULL mean "as the grid's default cell for this kind of cell".
#include <windows.h>
#include <commctrl.h>  // CLR_DEFAULT, NM_CLICK, NM_DBLCLK

class CGridCellBase {
public:
    CGridCellBase() = default;
    virtual ~CGridCellBase() = default;

    virtual void SetText(LPCSTR szText) = 0;
    virtual LPCSTR GetText() const = 0;
    virtual void SetBackClr(COLORREF crBack) = 0;
    virtual COLORREF GetBackClr() const = 0;
    virtual void SetFont(const LOGFONTA* plf) = 0;  // copied; NULL for the default
    virtual const LOGFONTA* GetFont() const = 0;
};
