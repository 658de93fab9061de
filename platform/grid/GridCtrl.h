#pragma once
// CGridCtrl: the table control of the data dialogs. A window of class
// "MFCGridCtrl" (a custom control in a dialog template, bound with
// DDX_GridControl, or made with Create) showing rows and columns of text
// cells, the first rows and columns fixed as headings. Cells live in the
// object, not the window: a caller fills the grid before the dialog opens
// and reads it after the dialog has gone.
//
// Notifications to the parent (WM_NOTIFY with an NM_GRIDVIEW): the focus
// cell changed, click, double click, the end of an in-place edit that
// changed a cell (a result below 0 refuses the new text), and a request for
// display information before each visible cell is drawn.
#include <memory>
#include <vector>

#include "platform/framework/DC.h"
#include "platform/framework/Font.h"
#include "platform/framework/Point.h"
#include "platform/framework/Rect.h"
#include "platform/framework/Size.h"
#include "platform/framework/String.h"
#include "platform/framework/Wnd.h"
#include "platform/grid/CellID.h"
#include "platform/grid/GridAxis.h"
#include "platform/grid/GridCell.h"
#include "platform/grid/GridDefaultCell.h"
#include "platform/grid/InPlaceEdit.h"

class CDataExchange;
class CPrintDialog;

#define GRIDCTRL_CLASSNAME "MFCGridCtrl"

constexpr int GVN_SELCHANGED = -101;
constexpr int GVN_ENDLABELEDIT = -106;
constexpr int GVN_GETDISPINFO = -150;

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow;
    int iColumn;
};

// Which cells AutoSize and AutoSizeColumns measure.
constexpr UINT GVS_DEFAULT = 0;  // all
constexpr UINT GVS_HEADER = 1;   // the fixed rows only
constexpr UINT GVS_DATA = 2;     // the other rows only
constexpr UINT GVS_BOTH = 3;     // all

class CGridCtrl : public CWnd {
public:
    explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    static BOOL RegisterWindowClass();
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
                DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
    // Takes over an existing "MFCGridCtrl" window, such as a dialog's.
    BOOL Bind(HWND hWnd);

    // Counts. Fixed rows and columns are the first ones.
    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedCols);
    int GetRowCount() const { return m_rowAxis.Count(); }
    int GetColumnCount() const { return m_colAxis.Count(); }
    int GetFixedRowCount() const { return m_rowAxis.FixedCount(); }
    int GetFixedColumnCount() const { return m_colAxis.FixedCount(); }

    // Cells.
    BOOL SetItemText(int nRow, int nCol, LPCSTR str);
    CString GetItemText(int nRow, int nCol) const;
    CGridCellBase* GetCell(int nRow, int nCol) const;
    BOOL IsValid(int nRow, int nCol) const;
    // The font a cell is drawn with: its own, its default cell's or the grid's.
    const LOGFONTA* GetItemFont(int nRow, int nCol) const;
    COLORREF GetItemBkColour(int nRow, int nCol) const;

    // Rows: nRow -1 appends; the heading goes into column 0. Returns the
    // new row's index, or -1.
    int InsertRow(LPCSTR strHeading, int nRow = -1);
    BOOL DeleteRow(int nRow);
    void DeleteNonFixedRows();

    CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;

    // Behaviour.
    void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetHandleTabKey(BOOL bHandleTab = TRUE) { m_bHandleTabKey = bHandleTab; }
    BOOL GetHandleTabKey() const { return m_bHandleTabKey; }
    void SetFixedColumnSelection(BOOL bSelect) { m_bFixedColumnSelection = bSelect; }
    BOOL GetFixedColumnSelection() const { return m_bFixedColumnSelection; }
    void SetColumnResize(BOOL bResize = TRUE) { m_bAllowColumnResize = bResize; }
    BOOL GetColumnResize() const { return m_bAllowColumnResize; }

    // Sizes in pixels.
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetColumnWidth(int nCol) const;
    BOOL SetRowHeight(int nRow, int nHeight);
    int GetRowHeight(int nRow) const;

    // Focus. A focus cell is never fixed: a fixed position moves to the
    // nearest ordinary cell. SetFocusCell returns the previous focus cell.
    CCellID GetFocusCell() const { return m_focus; }
    CCellID SetFocusCell(int nRow, int nCol);
    CCellID SetFocusCell(CCellID cell) { return SetFocusCell(cell.row, cell.col); }
    // Client coordinates; an invalid id outside the cells.
    CCellID GetCellFromPt(CPoint point) const;
    BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;  // FALSE when not in view
    BOOL EnsureVisible(int nRow, int nCol);
    CCellID GetTopLeftNonFixedCell() const { return CCellID(m_rowAxis.ScrollPos(), m_colAxis.ScrollPos()); }

    // Sizing and drawing.
    void AutoSize(UINT nAutoSizeStyle = GVS_DEFAULT);
    // nDataRows >= 0 measures only that many rows after the fixed ones:
    // enough to size a long table by its first rows.
    void AutoSizeColumns(UINT nAutoSizeStyle = GVS_DEFAULT, int nDataRows = -1);
    void AutoSizeRows();
    // The client area the cells would have with neither scroll bar shown.
    CSize RoomWithoutScrollBars() const;
    void Refresh();

    // In-place editing.
    BOOL EditCell(int nRow, int nCol, UINT nFirstChar = 0);  // 0 keeps the text
    BOOL IsEditing() const { return m_edit.GetSafeHwnd() != nullptr; }
    // Ends an open edit; bCommit keeps the typed text. nMoveKey (VK_TAB,
    // VK_UP, VK_DOWN; 0 for none) then moves the focus, as that key would.
    void EndEditing(bool bCommit = true, UINT nMoveKey = 0, bool bShift = false);

    // Shows the print dialog (pPrntDialog, or a standard one) and prints
    // every cell, page by page, to the chosen printer. FALSE when the
    // printer failed (a cancelled dialog is no failure).
    BOOL Print(CPrintDialog* pPrntDialog = nullptr);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK ClassWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    void OnPaint();
    struct CPaintState {
        bool bHasFocus = false;
        HFONT kindFonts[2][2] = {};  // [fixed row][fixed column]
        HFONT current = nullptr;     // selected into the DC
    };
    void DrawCell(CDC& dc, int nRow, int nCol, const CRect& rect, CPaintState& state);
    void OnScroll(int nBar, UINT nCode);
    void OnMouseWheel(int nDelta);
    void OnKeyDown(UINT nChar);
    void OnChar(UINT nChar);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnLButtonDblClk(CPoint point);
    void OnMouseMove(CPoint point);
    BOOL OnSetCursor();

    // Layout.
    CSize ClientExtent() const;
    int ColumnBorderAt(CPoint point) const;  // column whose right border is under the point, or -1
    void UpdateScrollBars();
    HFONT GridFont() const;
    int DefaultRowHeight() const;
    int MeasureTextWidth(HDC hDC, const CString& text) const;

    // Focus moves that the user makes.
    void MoveFocusByUser(int nRow, int nCol);
    void MoveToNextCell(bool bBackwards);
    LRESULT SendNotify(int nCode, int nRow, int nCol) const;

    std::vector<std::vector<CGridCell>> m_rows;  // each as long as there are columns
    CGridAxis m_rowAxis;
    CGridAxis m_colAxis;
    int m_nDefColWidth;
    int m_nDefRowHeight;

    // [fixed row][fixed column]
    std::unique_ptr<CGridDefaultCell> m_defaultCells[2][2];
    mutable LOGFONTA m_lfGrid = {};

    BOOL m_bEditable = TRUE;
    BOOL m_bHandleTabKey = TRUE;
    BOOL m_bFixedColumnSelection = TRUE;
    BOOL m_bAllowColumnResize = TRUE;

    CCellID m_focus;

    CInPlaceEdit m_edit;
    CCellID m_editCell;
    CString m_strEditOriginal;
    bool m_bEnding = false;

    int m_nResizingCol = -1;  // column whose width is being dragged
    int m_nResizeStartX = 0;
    int m_nResizeStartWidth = 0;
    CCellID m_pressedCell;
};

// Binds a dialog's "MFCGridCtrl" control to the grid object.
void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);
