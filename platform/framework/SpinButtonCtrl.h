#pragma once
// CSpinButtonCtrl: the up-down control, usually beside a buddy edit box.
#include <windows.h>
#include <commctrl.h>

#include "platform/framework/Wnd.h"

class CSpinButtonCtrl : public CWnd {
public:
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, nLower, nUpper); }
    int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
};
