#pragma once
// CPrintDialog: the system's print (or print setup) dialog. A full dialog
// returns a DC for the chosen printer, which then belongs to the caller;
// the dialog frees only its device settings.
#include <windows.h>
#include <commdlg.h>

#include "platform/framework/Dialog.h"

class CPrintDialog : public CDialog {
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    INT_PTR DoModal() override;  // IDOK or IDCANCEL

    HDC GetPrinterDC() const { return m_pd.hDC; }
    HDC CreatePrinterDC();  // from the chosen device settings; NULL on failure
    CString GetDeviceName() const;
    CString GetDriverName() const;
    int GetCopies() const;

    PRINTDLGA m_pd;

private:
    CString DevNamesPart(int part) const;
    void FreeDeviceSettings();
    BOOL AnswerFromSeam();

    BOOL m_bPrintSetupOnly;
    DWORD m_dwCallerFlags;
};
