/*
 * Fills and edits the Data Editor grid, whose row 0 holds the column headings and whose last row
 * is a blank row starting with "0". The imports read a cruise object's CountTable or TreeTable, or
 * a CSV10 file through CCsv10Reader. Before adding anything, they ask through MakeRoomForImport
 * whether to replace or append when data rows exist. They then call AddStumpRow or AddTreeRow
 * between BeginRows and EndRows. Inside that bracket, WriteBlankRow fills rows already grown;
 * outside it, each call writes the current last row and then calls OnAddRow.
 */
#include "data/DataEditorDlg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/FileTools.h"
#include "data/Csv10Reader.h"
#include "data/FixedText.h"
#include "resources/data_resource.h"
#include "dialogs/QuestionDlg.h"

BEGIN_MESSAGE_MAP(CDataEditorDlg, CGridDlg)
    ON_COMMAND(ID_IMPORT_CRUISE_OBJECT, OnImportCruiseObject)
    ON_COMMAND(ID_IMPORT_CSV10, OnImportCsv)
    ON_COMMAND(ID_EXPORT_CSV, OnExportCsv)
END_MESSAGE_MAP()

namespace {
// Set as CFileTools' program title, which ShowUpdaterMessage puts into its out-of-date messages.
const char kProgramTitle[] = "Korvane Program.";
const DWORD kCsvImportFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_SHAREAWARE;
const char kCsvFilter[] = "CSV File (*.csv)|*.csv||";
// Mode 1 of CQuestionDlg shows the Replace button and labels OK and Cancel as Append and Cancel;
// Replace ends the dialog with 0, so kAnswerReplace is 0 and kAnswerAppend is IDOK.
const int kQuestionAppendReplace = 1;
const int kAnswerReplace = 0;
const int kAnswerAppend = IDOK;

// The imports' number formats: "%5.0f" for counts, "%5.1f" for diameters
// and heights, "%6.1f" for volumes and logs.
CString CountText(double value)
{
    return FixedText(value, 5, 0);
}

CString SizeText(double value)
{
    return FixedText(value, 5, 1);
}

CString VolumeText(double value)
{
    return FixedText(value, 6, 1);
}

}  // namespace

CDataEditorDlg::CDataEditorDlg(CWnd* pParentWnd) : CGridDlg(IDD_DATA_EDITOR, true, pParentWnd)
{
}

std::vector<CString> CDataEditorDlg::Headings() const
{
    std::vector<CString> headings;
    for (int col = 0; col < m_Grid.GetColumnCount(); ++col)
        headings.push_back(m_Grid.GetItemText(0, col));
    return headings;
}

// Each column gets the text of the cell whose heading equals its own. Cells that match no heading
// are dropped, and columns with no cell keep their text; for example, AddStumpRow on a grid
// without a Plot column writes the other four values and drops the plot.
void CDataEditorDlg::WriteBlankRow(const Cell* cells, int nCells)
{
    // m_nBlankRow is 0 or more only between BeginRows and EndRows; EndRows sets it back to -1.
    const bool bAdding = m_nBlankRow >= 0;
    std::vector<CString> single;
    // Both branches are lvalues, so the reference binds to m_headings or to single without a copy;
    // inside a batch the headings are read from row 0 once, not once per row.
    const std::vector<CString>& headings = bAdding ? m_headings : (single = Headings());
    const int row = bAdding ? m_nBlankRow : m_Grid.GetRowCount() - 1;
    for (int col = 0; col < static_cast<int>(headings.size()); ++col) {
        for (int i = 0; i < nCells; ++i) {
            if (headings[col] == cells[i].heading) {
                m_Grid.SetItemText(row, col, cells[i].text);
                break;
            }
        }
    }
    if (!bAdding) {
        // Outside a batch the next blank row comes from OnAddRow.
        OnAddRow();
        return;
    }
    ++m_nBlankRow;  // the next row made room for becomes the blank row
    // Only column 0 of the new blank row is set; its other cells stay as BeginRows' SetRowCount
    // left them.
    m_Grid.SetItemText(m_nBlankRow, 0, "0");
}

// Grows the grid once by the most rows the batch may add and starts the batch at the existing
// blank row; more than nMaxRows writes before EndRows would run past the last row. Example: rows 0
// to 2 (heading, one data row, blank row) and BeginRows(5) give 8 rows with m_nBlankRow 2; two
// writes leave it at 4, and EndRows cuts the grid to 5 rows: heading, three data rows and the
// blank row.
void CDataEditorDlg::BeginRows(int nMaxRows)
{
    m_headings = Headings();
    m_nBlankRow = m_Grid.GetRowCount() - 1;
    m_Grid.SetRowCount(m_Grid.GetRowCount() + nMaxRows);
}

void CDataEditorDlg::EndRows()
{
    // Rows made room for but not used go again.
    m_Grid.SetRowCount(m_nBlankRow + 1);
    // Back to -1 so later single AddStumpRow or AddTreeRow calls take WriteBlankRow's OnAddRow
    // path.
    m_nBlankRow = -1;
    // Focus lands on the blank row.
    m_Grid.SetFocusCell(m_Grid.GetRowCount() - 1, 0);
    m_Grid.Refresh();
}

void CDataEditorDlg::AddStumpRow(const CString& plot, const CString& stumpNum, const CString& species, float count,
                                 float stumpDiam)
{
    const Cell cells[] = {
        {"Plot", plot},
        {"StumpNum", stumpNum},
        {"Species", species},
        {"Count", CountText(count)},
        {"StumpDiam", SizeText(stumpDiam)},
    };
    WriteBlankRow(cells, sizeof cells / sizeof cells[0]);
}

void CDataEditorDlg::AddTreeRow(const CString& treeNum, const CString& species, const CString& prod, float dbh,
                                float stumpDiam, float totalHeight, float merchHeight, double totalCubic,
                                double grossBoardFoot, double netBoardFoot, double grossCubic, double netCubic,
                                double topwoodBoardFoot, double topwoodCubic, double cords, double topwoodCords,
                                double logs, double topwoodLogs)
{
    // Keyed by the grid's headings, so a grid lacking one of these columns just drops that value.
    const Cell cells[] = {
        {"TreeNum", treeNum},
        {"Species", species},
        {"Prod", prod},
        {"StumpDiam", SizeText(stumpDiam)},
        {"Dbhob", SizeText(dbh)},
        {"Tht", SizeText(totalHeight)},
        {"MerchHt", SizeText(merchHeight)},
        {"TotCuft", VolumeText(totalCubic)},
        {"GrsCuft", VolumeText(grossCubic)},
        {"NetCuft", VolumeText(netCubic)},
        {"GrsBdft", VolumeText(grossBoardFoot)},
        {"NetBdft", VolumeText(netBoardFoot)},
        {"TwdCubic", VolumeText(topwoodCubic)},
        {"TwdBdft", VolumeText(topwoodBoardFoot)},
        {"Cords", VolumeText(cords)},
        {"TwdCords", VolumeText(topwoodCords)},
        {"NlogsP", VolumeText(logs)},
        {"NlogsS", VolumeText(topwoodLogs)},
    };
    WriteBlankRow(cells, sizeof cells / sizeof cells[0]);
}

bool CDataEditorDlg::MakeRoomForImport()
{
    if (m_Grid.GetRowCount() <= 2)  // only the heading and the blank row
        return true;
    CQuestionDlg question(nullptr);
    question.m_nMode = kQuestionAppendReplace;
    question.m_strMessage = "Warning:  Data Exists.";
    // Replace returns 0, Append IDOK and Cancel IDCANCEL; any other result, such as a failed
    // DoModal, counts as cancelled.
    const INT_PTR answer = question.DoModal();
    if (answer == kAnswerReplace) {
        m_Grid.DeleteNonFixedRows();
        AppendBlankRow();
        return true;
    }
    return answer == kAnswerAppend;
}

void CDataEditorDlg::OnImportCruiseObject()
{
    CFileTools tools;
    tools.m_strProgramTitle = kProgramTitle;
    CString path;
    // Any nonzero result from SelectFile ends the import.
    if (tools.SelectFile(TRUE, path, "cruise") != 0)
        return;

    // Only read: the cruise object is never committed here.
    c4_Storage cruise(path, 1);
    // Only stump data of a Tally design comes from CountTable; stump data of other designs and all
    // tree data come from TreeTable.
    const bool bTally = m_bStump && m_strDesign == "Tally";
    c4_View view = cruise.View(bTally ? "CountTable" : "TreeTable");
    // This check runs before MakeRoomForImport, so an empty table never asks about, or deletes,
    // existing rows.
    if (view.GetSize() == 0) {
        MessageBox(m_bStump ? "No stump information found in Cruise Object"
                            : "No tree information found in Cruise Object.",
                   "WARNING", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!MakeRoomForImport())
        return;
    if (m_bStump)
        ImportStumps(view);
    else
        ImportTrees(view);
}

void CDataEditorDlg::ImportStumps(c4_View& view)
{
    const c4_StringProp pTree("Tree"), pSp("Sp"), pPlot("Plot"), pSG("SG"), pStratum("Stratum");
    const c4_FloatProp pTreeCnt("TreeCnt"), pDRCOB("DRCOB");
    const c4_LongProp pCount("Count");
    const bool bTally = m_strDesign == "Tally";
    const bool bHundred = m_strDesign == "100";

    const int nRows = view.GetSize();
    // The grid grows by every table row; EndRows trims the rows that skipped stumps leave unused.
    BeginRows(nRows);
    for (int i = 0; i < nRows; ++i) {
        const c4_RowRef row = view[i];
        CString plot, stumpNum;
        float count = 0.0f;
        float stumpDiam = 0.0f;
        if (bTally) {
            // Count is a long column, taken through int32_t to float.
            count = static_cast<float>(static_cast<int32_t>(pCount(row)));
            // atof reads only the number at the start of the text: a size group "12-14" gives 12,
            // and empty or non-numeric text gives 0, which the check below skips. Stratum is read
            // when SG is empty.
            const CString sg(pSG(row));
            // The stump diameter is the number the size group begins with.
            stumpDiam = static_cast<float>(std::atof(sg.IsEmpty() ? CString(pStratum(row)) : sg));
        } else {
            // In the "100" design the plot cell stays empty.
            if (!bHundred)
                plot = pPlot(row);
            stumpNum = pTree(row);
            count = static_cast<float>(pTreeCnt(row));
            stumpDiam = static_cast<float>(pDRCOB(row));
        }
        // Stumps without a positive diameter never reach the grid, whereas ImportTrees keeps such
        // trees and only counts them.
        if (stumpDiam <= 0.0f)
            continue;
        AddStumpRow(plot, stumpNum, CString(pSp(row)), count, stumpDiam);
    }
    EndRows();
    m_Grid.Invalidate(TRUE);
    MessageBox("Data Imported.\nNote:  Rows with no stump diameters ignored.", "Information",
               MB_OK | MB_ICONEXCLAMATION);
}

void CDataEditorDlg::ImportTrees(c4_View& view)
{
    const c4_StringProp pTree("Tree"), pSp("Sp"), pProdP("ProdP");
    const c4_FloatProp pDBH("DBH"), pDRCOB("DRCOB"), pTotHt("TotHt"), pMrchHtP("MrchHtP");
    const c4_DoubleProp pTotCubic("TotCubicVol"), pGBDFT("GBDFTVolPP"), pNBDFT("NBDFTVolPP"),
        pGCUFT("GCUFTVolPP"), pNCUFT("NCUFTVolPP"), pNBDFTSP("NBDFTVolSP"), pNCUFTSP("NCUFTVolSP"),
        pCordPP("CordVolPP"), pCordSP("CordVolSP"), pLogs("NLogMS"), pTopLogs("NLogTop");

    int nWithoutStump = 0;
    const int nRows = view.GetSize();
    BeginRows(nRows);
    for (int i = 0; i < nRows; ++i) {
        const c4_RowRef row = view[i];
        const float stumpDiam = static_cast<float>(pDRCOB(row));
        // Such trees are still imported; the count feeds only the warning below.
        if (stumpDiam <= 0.0f)
            ++nWithoutStump;
        AddTreeRow(CString(pTree(row)), CString(pSp(row)), CString(pProdP(row)), static_cast<float>(pDBH(row)),
                   stumpDiam, static_cast<float>(pTotHt(row)), static_cast<float>(pMrchHtP(row)), pTotCubic(row),
                   pGBDFT(row), pNBDFT(row), pGCUFT(row), pNCUFT(row), pNBDFTSP(row), pNCUFTSP(row),
                   pCordPP(row), pCordSP(row), pLogs(row), pTopLogs(row));
    }
    EndRows();
    if (nWithoutStump > 0) {
        CString message;
        message.Format("Warning:\n %d Records found without stump diameter measurement.", nWithoutStump);
        MessageBox(message, nullptr, MB_OK);
    }
}

void CDataEditorDlg::OnImportCsv()
{
    // The CSV10 import fills tree columns only, through AddTreeRow, so stump grids refuse it.
    if (m_bStump) {
        MessageBox("Not available for Stump Data at this time", "Warning", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CFileDialog dialog(TRUE, "csv", nullptr, kCsvImportFlags, kCsvFilter, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    CString extension = dialog.GetFileExt();
    extension.MakeLower();
    // The extension is compared in lower case: "DATA.CSV" passes, and a file with any other
    // extension ends the import without a message.
    if (extension != "csv")
        return;
    ImportCsv10(dialog.GetPathName());
}

void CDataEditorDlg::ImportCsv10(const CString& path)
{
    if (!MakeRoomForImport())
        return;
    // Binary mode keeps the CR of CR LF line ends, which CCsv10Reader::Parse removes itself.
    FILE* pFile = std::fopen(path, "rb");
    if (pFile == nullptr)
        return;
    int nUnreadable = 0;
    {
        // The wait cursor lives in this block only, so it is restored before the warning box
        // appears.
        CWaitCursor wait;
        // All records are read first, so BeginRows grows the grid by exactly their count and
        // EndRows has nothing to trim.
        std::vector<CCsv10Reader::Record> records;
        CCsv10Reader reader(pFile);
        CCsv10Reader::Record record;
        while (reader.Next(record))
            records.push_back(record);
        // Counts the lines that failed the reader's checks; the heading and an exported blank row
        // are not among them.
        nUnreadable = reader.Unreadable();
        std::fclose(pFile);

        BeginRows(static_cast<int>(records.size()));
        for (const CCsv10Reader::Record& r : records) {
            const std::string* f = r.fields;
            auto number = [f](int i) { return std::atof(f[i].c_str()); };
            // The file's order differs from AddTreeRow's: field 3 is the stump diameter and 4 the
            // DBH, 8 and 9 the gross and net cubic feet come before 10 and 11 the board feet, and
            // 13 the topwood board feet follows 12 the topwood cubic feet. Fields that are not
            // numbers become 0 through atof.
            AddTreeRow(f[0], f[1], f[2], static_cast<float>(number(4)), static_cast<float>(number(3)),
                       static_cast<float>(number(5)), static_cast<float>(number(6)), number(7), number(10),
                       number(11), number(8), number(9), number(13), number(12), number(14), number(15),
                       number(16), number(17));
        }
        EndRows();
    }
    if (nUnreadable > 0) {
        CString message;
        message.Format("Warning:\n %d records of the file could not be read and were not imported.", nUnreadable);
        MessageBox(message, "Warning", MB_OK | MB_ICONEXCLAMATION);
    }
}
