#pragma once
// A visible top-level window holding one grid (control id 1019), which
// records the grid's notifications and sends keys and clicks to it as the
// user's keyboard and mouse would.
#include <vector>

#include "platform/grid/GridCtrl.h"

constexpr int kGridId = 1019;

struct CGridNotice {
    int code;
    int row;
    int col;
};

class CGridTestHost : public CWnd {
public:
    CGridTestHost(int nRows, int nCols, int nFixedRows = 1, int nWidth = 600, int nHeight = 400);
    ~CGridTestHost() override;

    CGridCtrl grid;
    std::vector<CGridNotice> notices;
    LRESULT endEditResult = 0;         // what the host answers to the end of an edit
    std::vector<CPoint> contextMenus;  // screen points of WM_CONTEXTMENU
    int displayRequests = 0;           // asked before each cell is drawn, so counted only

    int Count(int nCode) const;
    void Forget() { notices.clear(); }

    // Input goes to the window with the keyboard focus, as typing would.
    static void Type(const char* text);
    static void Key(UINT nVirtKey);
    void Click(int nRow, int nCol);  // in the middle of the cell
    void DoubleClick(int nRow, int nCol);
    CPoint CellCentre(int nRow, int nCol) const;
    static void Pump();  // runs the messages that are waiting (painting)

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
