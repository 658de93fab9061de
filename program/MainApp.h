#pragma once
// CMainApp: the application object. The program is its main dialog: it
// runs modally from InitInstance and the process ends when it closes.
#include "platform/framework/Framework.h"

class CMainApp : public CWinApp {
public:
    CMainApp();
    ~CMainApp() override = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
