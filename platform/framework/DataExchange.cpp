/*
 * Implements the DDX_ functions that DoDataExchange calls. Each one checks m_bFailed first and
 * finds its control through PrepareCtrl. A missing control, or one that cannot be subclassed,
 * marks the exchange failed, and every later call in the same pass then does nothing. Numbers are
 * written with printf formats. They are read back by parsing the whole text. Text that does not
 * parse brings up a prompt but does not fail the exchange.
 */
#include "platform/framework/DataExchange.h"

#include <cfloat>
#include <cstdlib>

#include "platform/framework/MessageBox.h"
#include "platform/framework/Wnd.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // The control is looked up among the dialog's children; not finding it fails the whole
    // exchange, not just this call.
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (hWndCtrl == nullptr)
        Fail();
    return hWndCtrl;
}

namespace {

// The control's text, or false when the exchange already failed.
bool ReadText(CDataExchange* pDX, int nIDC, CString& text)
{
    // Once a control was missing, reading is skipped, so the member keeps its value.
    if (pDX->m_bFailed)
        return false;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return false;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    return true;
}

void WriteText(CDataExchange* pDX, int nIDC, const char* text)
{
    if (pDX->m_bFailed)
        return;
    if (HWND hWndCtrl = pDX->PrepareCtrl(nIDC))
        ::SetWindowTextA(hWndCtrl, text);
}

// The whole text is one number, allowing blanks around it.
bool EndsCleanly(const char* start, const char* end)
{
    // With no digits consumed the text is not a number, so empty text is rejected as well.
    if (end == start)
        return false;
    // strtod and strtol skip leading blanks themselves; trailing blanks and tabs are allowed here,
    // so "12 " is accepted but "12a" is not.
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

bool Parse(const CString& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return EndsCleanly(text, end);
}

bool Parse(const CString& text, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return EndsCleanly(text, end);
}

// Numbers: a text that does not parse is answered with the prompt and
// leaves the member as it was; the exchange goes on.
template <typename Number, typename Parsed>
void ExchangeNumber(CDataExchange* pDX, int nIDC, Number& value, const char* prompt, const CString& shown)
{
    if (!pDX->m_bSaveAndValidate) {
        WriteText(pDX, nIDC, shown);
        return;
    }
    CString text;
    if (!ReadText(pDX, nIDC, text))
        return;
    Parsed parsed = 0;
    // Only a text that parses completely is stored; otherwise the member keeps its old value and
    // the user is asked again.
    if (Parse(text, parsed))
        value = static_cast<Number>(parsed);
    else
        AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION);
}

template <typename Integer>
void ExchangeInteger(CDataExchange* pDX, int nIDC, Integer& value, const char* format)
{
    CString shown;
    // The shown text is built from the member even when reading, but it is only used when writing
    // to the control.
    shown.Format(format, value);
    // Every integer type is parsed as a long and then cast to the member's type.
    ExchangeNumber<Integer, long>(pDX, nIDC, value, "Please enter an integer.", shown);
}

template <typename Real>
void ExchangeReal(CDataExchange* pDX, int nIDC, Real& value, int digits)
{
    CString shown;
    // The precision comes from the digits argument: with six digits, 3.14159265 is shown as
    // 3.14159.
    shown.Format("%.*g", digits, static_cast<double>(value));
    ExchangeNumber<Real, double>(pDX, nIDC, value, "Please enter a number.", shown);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    // CString text needs no parsing, so it is read or written directly; a missing control still
    // fails the exchange.
    if (pDX->m_bSaveAndValidate)
        ReadText(pDX, nIDC, value);
    else
        WriteText(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, "%d");
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, "%u");
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, "%ld");
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_DIG);
}
void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    // The check state is stored as BM_GETCHECK returns it, so a three-state box can give 2 as well
    // as 0 or 1.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control that already has a window is skipped, so calling UpdateData again does not
    // subclass it a second time.
    if (rControl.m_hWnd != nullptr || pDX->m_bFailed)
        return;
    if (!rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd))
        pDX->Fail();
}
