/*
 * Sends STM_SETICON and STM_GETICON to a static control.
 */
#pragma once
// CStatic: labels and icons.
#include "platform/framework/Wnd.h"

class CStatic : public CWnd {
public:
    HICON SetIcon(HICON hIcon)
    {
        // Returns the icon the control held before.
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};
