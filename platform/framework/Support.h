#pragma once
// Start-up switches of the framework.
#include <windows.h>

// Dialogs may hold custom controls; nothing to prepare for that.
void AfxEnableControlContainer();
