#pragma once
// CAboutDlg: the About box, opened from the main dialog's system menu.
#include "platform/framework/Framework.h"
#include "resources/resource.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
