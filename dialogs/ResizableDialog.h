#pragma once
// CResizableDialog: base of the dialogs the user can resize. Derived
// constructors anchor controls to the dialog's edges; the base moves and
// stretches them, keeps the dialog at least as large as it was created,
// draws a size grip and remembers the window size in the profile, in a
// section named after the template identifier in hexadecimal.
#include <vector>

#include "platform/framework/Framework.h"

class CResizableDialog : public CDialog {
public:
    // Anchor flags, combinable.
    enum {
        MoveRight = 1,      // with the right edge
        MoveDown = 2,       // with the bottom edge
        StretchWidth = 4,   // right side follows the right edge
        StretchHeight = 8,  // bottom side follows the bottom edge
        KeepCentred = 16    // moved by half the change; not with stretching
    };

    CResizableDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CResizableDialog() override = default;

    void AddAnchor(UINT nID, UINT nFlags);
    BOOL OnInitDialog() override;
    virtual void GetSectionName(CString& strSection);

protected:
    int m_nLastDx = 0;  // what the last size message added to the client area
    int m_nLastDy = 0;
    int m_nCreateWidth = 0;  // window size at creation: the smallest it may get
    int m_nCreateHeight = 0;
    BOOL m_bSaveSize = TRUE;
    BOOL m_bSizeGrip = TRUE;
    int m_nLastCx = 0;  // client size at the last size message
    int m_nLastCy = 0;
    BOOL m_bResized = FALSE;
    std::vector<DWORD> m_arrAnchors;  // flags in the high word, control identifier in the low word
    UINT m_nIDTemplate;
    CRect m_rcGrip;  // client coordinates, as last drawn

    // TRUE once OnInitDialog has given the window its remembered size.
    BOOL m_bRestoredSize = FALSE;
    // A size the dialog picks for itself as it opens, kept within the work
    // area and centred in it. It is not the user's: it is not remembered.
    void SetOpeningSize(int cx, int cy);
    // The work area of the dialog's monitor; FALSE when it is not known.
    BOOL GetWorkArea(CRect& rcWork) const;

    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnDestroy();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()

private:
    void MoveAnchored(int dx, int dy);
    // Sets the remembered window size, kept within the work area.
    void RestoreSize(int cx, int cy);
    CRect GripSquare(const CRect& rcOuter) const;
};
