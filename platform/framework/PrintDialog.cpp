/*
 * Fills a PRINTDLGA for the system print dialog and, when the test seam is armed, answers it from
 * the seam instead. Either path leaves the chosen printer in the hDevNames block and, for a full
 * dialog, a DC in m_pd.hDC. The name and copy accessors lock these global blocks only for one read
 * each. Device settings are freed on each seam answer and in the destructor, while the DC is left
 * to the caller.
 */
#include "platform/framework/PrintDialog.h"

#include <cstring>

#include "platform/framework/PrintDialogSeam.h"

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bPrintSetupOnly(bPrintSetupOnly), m_dwCallerFlags(dwFlags)
{
    std::memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    // A full dialog asks for a DC on the chosen printer; a setup-only dialog asks for the settings
    // alone.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    // The largest value the WORD field holds, so no page limit applies.
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog()
{
    FreeDeviceSettings();
}

void CPrintDialog::FreeDeviceSettings()
{
    if (m_pd.hDevMode != nullptr)
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames != nullptr)
        ::GlobalFree(m_pd.hDevNames);
    // Nulling the handles keeps a later call, such as the destructor after a seam answer, from
    // freeing them again.
    m_pd.hDevMode = m_pd.hDevNames = nullptr;
}

INT_PTR CPrintDialog::DoModal()
{
    if (CPrintDialogSeam::IsArmed())
        return AnswerFromSeam() ? IDOK : IDCANCEL;
    m_pd.hwndOwner = GetSafeOwner(m_pParentWnd);
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

// What PrintDlg leaves behind for the chosen printer: its names and, for a
// full dialog, a DC on it. A printer that cannot be opened fails as
// PrintDlg itself would.
BOOL CPrintDialog::AnswerFromSeam()
{
    CString printer;
    if (!CPrintDialogSeam::Take({m_bPrintSetupOnly, m_dwCallerFlags}, printer))
        return FALSE;
    HDC hDC = nullptr;
    // The DC is opened before the old settings are freed, so a printer that cannot be opened
    // leaves them as they were.
    if (m_pd.Flags & PD_RETURNDC) {
        hDC = ::CreateDCA("WINSPOOL", printer, nullptr, nullptr);
        if (hDC == nullptr)
            return FALSE;
    }
    FreeDeviceSettings();
    const char driver[] = "winspool";
    // The layout is the header, the driver string, the device string, and then an empty port
    // string that the zero-filled GHND block terminates. For printer "P1" the offsets are 8, 17
    // and 20, and 21 bytes are allocated.
    const size_t offDriver = sizeof(DEVNAMES);
    const size_t offDevice = offDriver + sizeof driver;
    const size_t offPort = offDevice + static_cast<size_t>(printer.GetLength()) + 1;
    m_pd.hDevNames = ::GlobalAlloc(GHND, offPort + 1);
    if (auto* names = static_cast<DEVNAMES*>(::GlobalLock(m_pd.hDevNames))) {
        char* base = reinterpret_cast<char*>(names);
        names->wDriverOffset = static_cast<WORD>(offDriver);
        names->wDeviceOffset = static_cast<WORD>(offDevice);
        names->wOutputOffset = static_cast<WORD>(offPort);
        std::memcpy(base + offDriver, driver, sizeof driver);
        std::memcpy(base + offDevice, static_cast<const char*>(printer), printer.GetLength() + 1);
        ::GlobalUnlock(m_pd.hDevNames);
    }
    m_pd.hDC = hDC;
    m_pd.nCopies = 1;
    return TRUE;
}

HDC CPrintDialog::CreatePrinterDC()
{
    const CString device = GetDeviceName();
    if (device.IsEmpty())
        return nullptr;
    const DEVMODEA* mode = m_pd.hDevMode != nullptr ? static_cast<DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    m_pd.hDC = ::CreateDCA(GetDriverName(), device, nullptr, mode);
    if (mode != nullptr)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

CString CPrintDialog::DevNamesPart(int part) const
{
    if (m_pd.hDevNames == nullptr)
        return CString();
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (names == nullptr)
        return CString();
    // part indexes this array: 0 is the driver, 1 the device, 2 the output port.
    const WORD offsets[] = {names->wDriverOffset, names->wDeviceOffset, names->wOutputOffset};
    // The text is copied before the block is unlocked, so the result does not point into the
    // global memory.
    const CString text(reinterpret_cast<const char*>(names) + offsets[part]);
    ::GlobalUnlock(m_pd.hDevNames);
    return text;
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesPart(0);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesPart(1);
}

int CPrintDialog::GetCopies() const
{
    // With this flag the copy count lives in the DEVMODE; nCopies is the fallback when there is
    // none.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        if (const auto* mode = m_pd.hDevMode != nullptr ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode))
                                                        : nullptr) {
            const int copies = mode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return copies;
        }
    }
    return m_pd.nCopies;
}
