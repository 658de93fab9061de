#include "platform/framework/Support.h"

void AfxEnableControlContainer() {}

BOOL AfxInitRichEdit()
{
    static HMODULE hRichEdit = ::LoadLibraryA("RICHED32.DLL");
    return hRichEdit != nullptr;
}
