#pragma once
// Start-up switches of the framework.
#include <windows.h>

// Dialogs may hold custom controls; nothing to prepare for that.
void AfxEnableControlContainer();
// Loads the rich-edit control 1.0 (RICHED32.DLL) once; FALSE if it is missing.
BOOL AfxInitRichEdit();
