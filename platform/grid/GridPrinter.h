#pragma once
// CGridPrinter: prints a grid's cells on a printer, page by page. Sizes on
// paper follow the sizes on screen; the fixed rows and columns repeat on
// every page; columns that do not fit the page width go onto further pages
// (all rows of the first columns first); each page has a page number.
#include <memory>
#include <vector>

#include "platform/framework/DC.h"
#include "platform/framework/String.h"

class CGridCtrl;
class CPrintDialog;

class CGridPrinter {
public:
    explicit CGridPrinter(const CGridCtrl& grid) : m_grid(grid) {}

    enum class Outcome { Printed, Cancelled, Failed };
    // Runs the print dialog (pDialog, or a standard one) and prints to the
    // chosen printer. Failed: no printer DC, or the printer failed a step.
    Outcome Print(CPrintDialog* pDialog, const CString& strDocName);
    // Prints one document to a printer DC: FALSE unless the printer took
    // every page and the document's end.
    BOOL PrintTo(CDC& dc, const CString& strDocName);

private:
    struct Band {  // the ordinary rows or columns of one page: [first, last)
        int first;
        int last;
    };
    struct PrinterFont {
        LOGFONTA lf;
        std::unique_ptr<CFont> font;
    };

    std::vector<Band> MakeBands(bool bRows, int nRoom) const;
    void PrintPage(CDC& dc, const Band& rows, const Band& cols, int nPage, int nPages);
    void PrintRow(CDC& dc, int nRow, const Band& cols, int y);
    int Width(int nCol) const;  // printer units
    int Height(int nRow) const;
    CFont* FontFor(int nRow, int nCol);

    const CGridCtrl& m_grid;
    int m_dpiX = 0, m_dpiY = 0;  // printer
    int m_screenDpiX = 96, m_screenDpiY = 96;
    CRect m_body;  // where cells go, in printer units
    std::vector<PrinterFont> m_fonts;
};
