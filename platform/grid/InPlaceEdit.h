#pragma once
// CInPlaceEdit: the edit box that the grid puts over a cell while its text
// is typed. It keeps every key for itself and hands the keys that end an
// edit (Tab, Enter, Escape, Up, Down) and the loss of focus to the grid.
#include "platform/framework/Rect.h"
#include "platform/framework/Wnd.h"

class CGridCtrl;

class CInPlaceEdit : public CWnd {
public:
    explicit CInPlaceEdit(CGridCtrl& grid) : m_grid(grid) {}

    // nFirstChar 0: edit the text with the caret at its end; otherwise the
    // typed character replaces it.
    BOOL Open(const CRect& rect, HFONT hFont, LPCSTR szText, UINT nFirstChar);
    CString GetText() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGridCtrl& m_grid;
};
