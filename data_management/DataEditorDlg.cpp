/*
 * Fills the Data Editor's grid from a cruise object's stump or tree view, or from a CSV10 file,
 * writing each record into the grid's trailing blank row by column heading. An import first
 * settles what happens to existing rows, then calls BeginRows to reserve room, WriteBlankRow once
 * per record and EndRows to trim and refresh. Between BeginRows and EndRows, m_nBlankRow and
 * m_headings are set and WriteBlankRow moves the blank row down. Outside that bracket, as for
 * AddStumpRow and AddTreeRow, it reads the headings afresh and appends a row through OnAddRow.
 */
#include "data_management/DataEditorDlg.h"

#include <cstdio>
#include <vector>

#include "workspace/FileTools.h"
#include "data_management/Csv10Reader.h"
#include "data_management/ImportFields.h"
#include "resources/data_resource.h"
#include "dialogs/QuestionDlg.h"

BEGIN_MESSAGE_MAP(CDataEditorDlg, CGridDlg)
ON_COMMAND(ID_IMPORT_CRUISE_OBJECT, OnImportCruiseObject)
ON_COMMAND(ID_IMPORT_CSV10, OnImportCsv)
ON_COMMAND(ID_EXPORT_CSV, OnExportCsv)
END_MESSAGE_MAP()

namespace {
const char kProgramTitle[] = "Korvane Program.";
const DWORD kCsvImportFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_SHAREAWARE;
const char kCsvFilter[] = "CSV File (*.csv)|*.csv||";
const int kQuestionAppendReplace = 1;
// The question dialog's answers: 0 means Replace and IDOK means Append; any other result cancels.
const int kAnswerReplace = 0;
const int kAnswerAppend = IDOK;
}  // namespace

CDataEditorDlg::CDataEditorDlg(CWnd* pParentWnd) : CGridDlg(IDD_DATA_EDITOR, true, pParentWnd) {}

std::vector<CString> CDataEditorDlg::Headings() const
{
    std::vector<CString> headings;
    for (int col = 0; col < m_Grid.GetColumnCount(); ++col)
        headings.push_back(m_Grid.GetItemText(0, col));
    return headings;
}

void CDataEditorDlg::WriteBlankRow(const CImportCells& cells)
{
    // Inside a BeginRows/EndRows bracket, the cached headings and tracked blank row are used.
    // Otherwise the headings are read now and the grid's last row is taken as the blank row.
    const bool bAdding = m_nBlankRow >= 0;
    std::vector<CString> single;
    // single only keeps the freshly read headings alive for the reference; on the adding path it
    // stays empty.
    const std::vector<CString>& headings = bAdding ? m_headings : (single = Headings());
    const int row = bAdding ? m_nBlankRow : m_Grid.GetRowCount() - 1;
    for (int col = 0; col < static_cast<int>(headings.size()); ++col) {
        // A heading with no matching cell leaves that grid cell as it was; when two cells share a
        // heading, the first one wins.
        for (const CImportCell& cell : cells) {
            if (headings[col] == cell.heading) {
                m_Grid.SetItemText(row, col, cell.text);
                break;
            }
        }
    }
    if (!bAdding) {
        OnAddRow();
        return;
    }
    // The reserved rows are empty, so the new blank row is given the same "0" in column 0 that
    // AppendBlankRow inserts.
    ++m_nBlankRow;  // the next row made room for becomes the blank row
    m_Grid.SetItemText(m_nBlankRow, 0, "0");
}

void CDataEditorDlg::BeginRows(int nMaxRows)
{
    m_headings = Headings();
    // The last row is the blank row, and nMaxRows empty rows are added after it. With a heading,
    // three data rows and the blank row (5 rows) and 10 records, m_nBlankRow is 4 and the grid
    // grows to 15 rows.
    m_nBlankRow = m_Grid.GetRowCount() - 1;
    m_Grid.SetRowCount(m_Grid.GetRowCount() + nMaxRows);
}

void CDataEditorDlg::EndRows()
{
    // Rows made room for but not used go again.
    m_Grid.SetRowCount(m_nBlankRow + 1);
    m_nBlankRow = -1;
    m_Grid.SetFocusCell(m_Grid.GetRowCount() - 1, 0);
    m_Grid.Refresh();
}

void CDataEditorDlg::AddStumpRow(const CString& plot, const CString& stumpNum, const CString& species, float count,
                                 float stumpDiam)
{
    WriteBlankRow(StumpCells(plot, stumpNum, species, count, stumpDiam));
}

void CDataEditorDlg::AddTreeRow(const CString& treeNum, const CString& species, const CString& prod, float dbh,
                                float stumpDiam, float totalHeight, float merchHeight, double totalCubic,
                                double grossBoardFoot, double netBoardFoot, double grossCubic, double netCubic,
                                double topwoodBoardFoot, double topwoodCubic, double cords, double topwoodCords,
                                double logs, double topwoodLogs)
{
    WriteBlankRow(TreeCells(treeNum, species, prod, dbh, stumpDiam, totalHeight, merchHeight, totalCubic,
                            grossBoardFoot, netBoardFoot, grossCubic, netCubic, topwoodBoardFoot, topwoodCubic, cords,
                            topwoodCords, logs, topwoodLogs));
}

CDataEditorDlg::ImportRoom CDataEditorDlg::AskRoomForImport()
{
    if (m_Grid.GetRowCount() <= 2)  // only the heading and the blank row
        return ImportRoom::Append;
    CQuestionDlg question(nullptr);
    question.m_nMode = kQuestionAppendReplace;
    question.m_strMessage = "Warning:  Data Exists.";
    const INT_PTR answer = question.DoModal();
    return answer == kAnswerReplace  ? ImportRoom::Replace
           : answer == kAnswerAppend ? ImportRoom::Append
                                     : ImportRoom::Cancel;
}

void CDataEditorDlg::ClearRowsForImport()
{
    // DeleteNonFixedRows removes the blank row too, so a new one has to be appended.
    m_Grid.DeleteNonFixedRows();
    AppendBlankRow();
}

bool CDataEditorDlg::MakeRoomForImport()
{
    const ImportRoom room = AskRoomForImport();
    if (room == ImportRoom::Replace)
        ClearRowsForImport();
    return room != ImportRoom::Cancel;
}

void CDataEditorDlg::OnImportCruiseObject()
{
    CFileTools tools;
    tools.m_strProgramTitle = kProgramTitle;
    CString path;
    // Any nonzero result from SelectFile ends the import before anything is opened.
    if (tools.SelectFile(TRUE, path, "cruise") != 0)
        return;

    // Only read: the cruise object is never committed here.
    c4_Storage cruise(path, 1);
    // The stump view's name comes from the design, so CCruiseStumps is built from m_strDesign
    // before the view is looked up.
    const CCruiseStumps stumps(m_strDesign);
    c4_View view = cruise.View(m_bStump ? stumps.ViewName() : "TreeTable");
    // An empty view is reported before the user is asked about existing rows, so Replace never
    // empties the grid for nothing.
    if (view.GetSize() == 0) {
        MessageBox(
            m_bStump ? "No stump information found in Cruise Object" : "No tree information found in Cruise Object.",
            "WARNING", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!MakeRoomForImport())
        return;
    if (m_bStump)
        ImportStumps(view, stumps);
    else
        ImportTrees(view);
}

void CDataEditorDlg::ImportStumps(c4_View& view, const CCruiseStumps& stumps)
{
    const int nRows = view.GetSize();
    BeginRows(nRows);
    CImportCells cells;
    for (int i = 0; i < nRows; ++i) {
        // Stumps that Read rejects are not written; the room BeginRows reserved for them is
        // trimmed by EndRows.
        if (stumps.Read(view[i], cells))
            WriteBlankRow(cells);
    }
    EndRows();
    m_Grid.Invalidate(TRUE);
    MessageBox("Data Imported.\nNote:  Rows with no stump diameters ignored.", "Information",
               MB_OK | MB_ICONEXCLAMATION);
}

void CDataEditorDlg::ImportTrees(c4_View& view)
{
    const CCruiseTrees trees;
    int nWithoutStump = 0;
    const int nRows = view.GetSize();
    BeginRows(nRows);
    CImportCells cells;
    for (int i = 0; i < nRows; ++i) {
        // Unlike stumps, a tree is written whatever Read returns; false only counts it for the
        // warning.
        if (!trees.Read(view[i], cells))
            ++nWithoutStump;
        WriteBlankRow(cells);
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
    if (m_bStump) {
        MessageBox("Not available for Stump Data at this time", "Warning", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CFileDialog dialog(TRUE, "csv", nullptr, kCsvImportFlags, kCsvFilter, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    CString extension = dialog.GetFileExt();
    extension.MakeLower();
    // An extension other than csv, in any letter case, ends the import without a message.
    if (extension != "csv")
        return;
    ImportCsv10(dialog.GetPathName());
}

void CDataEditorDlg::ImportCsv10(const CString& path)
{
    // Opened before anything is asked: Replace must not empty the grid
    // for a file that cannot be read.
    FILE* pFile = std::fopen(path, "rb");
    if (pFile == nullptr) {
        MessageBox("The File " + path + " could not be openned.", "File Error", MB_OK | MB_ICONSTOP);
        return;
    }
    const ImportRoom room = AskRoomForImport();
    if (room == ImportRoom::Cancel) {
        std::fclose(pFile);
        return;
    }
    int nUnreadable = 0;
    {
        CWaitCursor wait;
        std::vector<CCsv10Reader::Record> records;
        // The whole file is read and closed before the grid is touched, so Replace can depend on
        // whether any record was read.
        CCsv10Reader reader(pFile);
        CCsv10Reader::Record record;
        while (reader.Next(record))
            records.push_back(record);
        // The count covers only lines after the heading that failed to parse; the exported blank
        // row is not counted.
        nUnreadable = reader.Unreadable();
        std::fclose(pFile);

        // A file that gives not one tree replaces nothing: the rows stay.
        if (room == ImportRoom::Replace && !records.empty())
            ClearRowsForImport();
        BeginRows(static_cast<int>(records.size()));
        for (const CCsv10Reader::Record& r : records)
            WriteBlankRow(TreeCellsFromCsv(r));
        EndRows();
    }
    if (nUnreadable > 0) {
        CString message;
        message.Format("Warning:\n %d records of the file could not be read and were not imported.", nUnreadable);
        MessageBox(message, "Warning", MB_OK | MB_ICONEXCLAMATION);
    }
}
