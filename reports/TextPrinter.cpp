#include "reports/TextPrinter.h"

namespace {

// The framework's string id of the application title; this program's
// resources hold none, so documents go out without a name.
const UINT kAppTitleString = 57344;

}  // namespace

CTextPrinter::CTextPrinter()
{
    for (int& nStyle : m_nStyles)
        nStyle = -1;
}

CTextPrinter::~CTextPrinter()
{
    // The DCs go before the fonts (members), which cannot be deleted while
    // a DC still holds one of them.
    ReleasePrinter();
}

int CTextPrinter::BeginJob(LPCSTR lpszDeviceName)
{
    if (m_hDC != nullptr)
        return -1;  // one job per object
    m_pPrintDialog = std::make_unique<CPrintDialog>(FALSE, PD_DISABLEPRINTTOFILE, nullptr);
    HDC hDC = nullptr;
    if (lpszDeviceName != nullptr) {
        if (!m_dcNamed.CreateDC(nullptr, lpszDeviceName, nullptr, nullptr)) {
            m_nLastError = ErrorCreateDC;
            m_pPrintDialog.reset();
            return -1;
        }
        hDC = m_dcNamed.GetSafeHdc();
    } else {
        // The copy count chosen in the dialog is not used: every page once.
        if (m_pPrintDialog->DoModal() != IDOK) {
            m_pPrintDialog.reset();
            return -1;
        }
        hDC = m_pPrintDialog->GetPrinterDC();
    }
    if (!Attach(hDC)) {
        m_dcNamed.DeleteDC();
        m_pPrintDialog.reset();
        return -1;
    }
    m_hPrinterDC = hDC;
    m_bPrinting = TRUE;
    m_pPrintDialog.reset();
    return 0;
}

int CTextPrinter::BeginDocument()
{
    CString strTitle;
    if (!strTitle.LoadString(kAppTitleString))
        strTitle.Empty();
    DOCINFOA info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = strTitle;
    if (m_hDC == nullptr || StartDoc(&info) <= 0)
        return -1;
    m_bDocumentStarted = true;
    m_nPageWidth = GetDeviceCaps(HORZRES);
    m_nPageHeight = GetDeviceCaps(VERTRES);
    return 0;
}

int CTextPrinter::EndJob()
{
    // A spooler that cannot write the job (a full disk, a missing port
    // folder) says so only here.
    bool bEnded = false;
    if (m_bDocumentStarted && m_nLastError == 0) {
        bEnded = EndDoc() > 0;
        if (!bEnded)
            m_nLastError = ErrorEndDoc;
        m_bDocumentStarted = false;
    }
    ReleasePrinter();  // abandons a document that a page error left open
    return bEnded ? 0 : -1;
}

// Also used when a job ends early: a document still open is abandoned.
void CTextPrinter::ReleasePrinter()
{
    if (m_hDC != nullptr) {
        if (m_bDocumentStarted)
            AbortDoc();
        m_bDocumentStarted = false;
        if (m_hOriginalFont != nullptr)
            ::SelectObject(m_hDC, m_hOriginalFont);
        m_hOriginalFont = nullptr;
        // A DC made from a device name belongs to m_dcNamed.
        if (m_hDC == m_dcNamed.GetSafeHdc())
            Detach();
        else
            DeleteDC();
    }
    m_dcNamed.DeleteDC();
    m_hPrinterDC = nullptr;
    m_nCurrentSet = -1;
}

int CTextPrinter::ToDeviceX(int nPoints) const
{
    return ::MulDiv(nPoints, GetDeviceCaps(LOGPIXELSX), 72);
}

int CTextPrinter::ToDeviceY(int nPoints) const
{
    return ::MulDiv(nPoints, GetDeviceCaps(LOGPIXELSY), 72);
}

int CTextPrinter::SetMargins(int nTop, int nBottom, int nLeft, int nRight)
{
    if (nTop != -1)
        m_rcMargins.top = nTop;
    if (nBottom != -1)
        m_rcMargins.bottom = nBottom;
    if (nLeft != -1)
        m_rcMargins.left = nLeft;
    if (nRight != -1)
        m_rcMargins.right = nRight;
    m_nCurrentY = ToDeviceY(m_rcMargins.top);
    return 0;
}

void CTextPrinter::SetLineSpacing(int nPoints)
{
    m_nLineSpacing = nPoints;
}

int CTextPrinter::AddFontSet(LPCSTR lpszFaceName, int nSize, int nSecondSize)
{
    if (m_nFontSets >= kFontSets)
        return -1;
    const int nSet = m_nFontSets;
    LOGFONTA font = {};
    font.lfHeight = -ToDeviceY(nSize);  // negative: the character height
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = FIXED_PITCH;
    lstrcpynA(font.lfFaceName, lpszFaceName != nullptr ? lpszFaceName : "", LF_FACESIZE);
    m_Fonts[nSet][StyleNormal].CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_Fonts[nSet][StyleBold].CreateFontIndirect(&font);
    font.lfWeight = FW_NORMAL;
    font.lfHeight = -ToDeviceY(nSecondSize);
    m_Fonts[nSet][StyleSecondNormal].CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_Fonts[nSet][StyleSecondBold].CreateFontIndirect(&font);

    m_nStyles[nSet] = StyleNormal;
    m_nCurrentSet = nSet;
    ++m_nFontSets;
    SelectFontStyle(nSet, StyleNormal);
    return nSet;
}

void CTextPrinter::SelectFontSet(int nSet)
{
    if (nSet < 0 || nSet >= m_nFontSets)
        return;
    m_nCurrentSet = nSet;
    SelectFontStyle(nSet, m_nStyles[nSet]);
}

void CTextPrinter::SelectFontStyle(int nSet, int nStyle)
{
    if (nSet < 0 || nSet >= m_nFontSets || nStyle < 0 || nStyle >= kFontStyles || m_hDC == nullptr)
        return;
    const HGDIOBJ hPrevious = ::SelectObject(m_hDC, static_cast<HFONT>(m_Fonts[nSet][nStyle]));
    if (m_hOriginalFont == nullptr)
        m_hOriginalFont = hPrevious;
    m_nStyles[nSet] = nStyle;
}

int CTextPrinter::BeginPage()
{
    if (m_hDC == nullptr || StartPage() <= 0) {
        m_nLastError = ErrorStartPage;
        return -1;
    }
    m_nCurrentY = ToDeviceY(m_rcMargins.top);
    return 0;
}

int CTextPrinter::FinishPage()
{
    if (EndPage() <= 0) {
        m_nLastError = ErrorEndPage;
        return -1;
    }
    return 0;
}

void CTextPrinter::NewPage()
{
    if (FinishPage() == 0)
        BeginPage();
}

void CTextPrinter::PrintLine(const CString& strText, int nFlags, int nIndent)
{
    int x = ToDeviceX(m_rcMargins.left);
    const int nPrintable = m_nPageWidth - ToDeviceX(m_rcMargins.left) - ToDeviceX(m_rcMargins.right);
    // An empty line is as high as a line with a letter on it.
    const CSize size = GetTextExtent(strText.IsEmpty() ? CString("A") : strText);
    if (nFlags & LineCentred)
        x += m_nPageWidth / 2 - size.cx / 2;
    if (nFlags & LineRight)
        x += nPrintable - size.cx;
    x += ToDeviceX(nIndent);

    const int nAdvance = ToDeviceY(m_nLineSpacing) + size.cy;
    if (m_nCurrentY + nAdvance > m_nPageHeight - ToDeviceY(m_rcMargins.bottom)) {
        NewPage();
        if (m_nLastError == ErrorStartPage || m_nLastError == ErrorEndPage)
            return;  // no page to draw on
    }
    TextOut(x, m_nCurrentY, strText);
    if (!(nFlags & LineNoAdvance))
        m_nCurrentY += nAdvance;
}
