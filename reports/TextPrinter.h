#pragma once
// CTextPrinter: plain text lines on a printer. It takes a printer DC from
// the print dialog or from a device name, starts the document and its
// pages, keeps the current vertical position, converts margins, indents and
// line spacing from points to printer units (x with LOGPIXELSX, y with
// LOGPIXELSY) and starts a new page by itself when the next line would run
// into the bottom margin. Lines are never wrapped.
//
// One object serves one job: BeginJob, BeginDocument, AddFontSet,
// SetMargins, SetLineSpacing, then per page BeginPage, PrintLine...,
// FinishPage; last EndJob.
#include <memory>

#include "platform/framework/DC.h"
#include "platform/framework/Font.h"
#include "platform/framework/PrintDialog.h"
#include "platform/framework/Rect.h"
#include "platform/framework/String.h"

class CTextPrinter : public CDC {
public:
    enum { kFontSets = 10, kFontStyles = 4 };
    // Styles of a font set.
    enum { StyleNormal = 0, StyleBold = 1, StyleSecondNormal = 2, StyleSecondBold = 3 };
    // PrintLine flags; other bits have no effect.
    enum { LineCentred = 1, LineRight = 4, LineNoAdvance = 8 };
    // Last error codes.
    enum { ErrorStartPage = 7, ErrorCreateDC = 8, ErrorEndPage = 9, ErrorEndDoc = 10 };

    CTextPrinter();
    ~CTextPrinter() override;

    // No device name: the user chooses the printer in the print dialog.
    // 0, or -1 when there is no printer DC (cancelled or failed).
    int BeginJob(LPCSTR lpszDeviceName = nullptr);
    int BeginDocument();  // 0, or -1 when the document cannot be started
    // Ends the document and lets go of the printer DC: 0, or -1 when the
    // printer did not take the whole document (error 10, or an earlier
    // page error, after which the document is abandoned).
    int EndJob();

    int SetMargins(int nTop, int nBottom, int nLeft, int nRight);  // points; -1 keeps a margin
    void SetLineSpacing(int nPoints);
    int AddFontSet(LPCSTR lpszFaceName, int nSize, int nSecondSize);  // its index, or -1 when full
    void SelectFontSet(int nSet);
    void SelectFontStyle(int nSet, int nStyle);

    int BeginPage();   // 0, or -1 with error 7
    int FinishPage();  // 0, or -1 with error 9
    void PrintLine(const CString& strText, int nFlags, int nIndent);
    void NewPage();

    int GetLastError() const { return m_nLastError; }
    int GetCurrentPosition() const { return m_nCurrentY; }  // printer units from the page top
    int GetPageWidth() const { return m_nPageWidth; }
    int GetPageHeight() const { return m_nPageHeight; }

private:
    int ToDeviceX(int nPoints) const;
    int ToDeviceY(int nPoints) const;
    void ReleasePrinter();

    int m_nFontSets = 0;
    int m_nPageWidth = 0;  // HORZRES and VERTRES
    int m_nPageHeight = 0;
    CFont m_Fonts[kFontSets][kFontStyles];
    CRect m_rcMargins;         // points: left, top, right, bottom
    int m_nStyles[kFontSets];  // selected style of each set, -1 until it exists
    int m_nCurrentY = 0;
    int m_nLineSpacing = 0;  // points
    int m_nLastError = 0;
    HDC m_hPrinterDC = nullptr;                    // the DC in use, attached to this object
    CDC m_dcNamed;                                 // owns a DC made from a device name
    std::unique_ptr<CPrintDialog> m_pPrintDialog;  // only while BeginJob runs
    int m_nCurrentSet = -1;

    HGDIOBJ m_hOriginalFont = nullptr;  // selected back before the DC goes
    bool m_bDocumentStarted = false;
};
