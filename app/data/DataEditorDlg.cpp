#include "data/DataEditorDlg.h"

#include <cstdio>
#include <cstdlib>

#include "FileTools.h"
#include "data/Csv10Reader.h"
#include "data_resource.h"
#include "QuestionDlg.h"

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
const int kAnswerReplace = 0;
const int kAnswerAppend = IDOK;

CString Formatted(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}
}  // namespace

CDataEditorDlg::CDataEditorDlg(CWnd* pParentWnd) : CGridDlg(IDD_DATA_EDITOR, true, pParentWnd)
{
}

void CDataEditorDlg::WriteBlankRow(const Cell* cells, int nCells)
{
    const int row = m_Grid.GetRowCount() - 1;
    const int nColumns = m_Grid.GetColumnCount();
    for (int col = 0; col < nColumns; ++col) {
        const CString heading = m_Grid.GetItemText(0, col);
        for (int i = 0; i < nCells; ++i) {
            if (heading == cells[i].heading) {
                m_Grid.SetItemText(row, col, cells[i].text);
                break;
            }
        }
    }
    OnAddRow();
}

void CDataEditorDlg::AddStumpRow(const CString& plot, const CString& stumpNum, const CString& species, float count,
                                 float stumpDiam)
{
    const Cell cells[] = {
        {"Plot", plot},
        {"StumpNum", stumpNum},
        {"Species", species},
        {"Count", Formatted("%5.0f", count)},
        {"StumpDiam", Formatted("%5.1f", stumpDiam)},
    };
    WriteBlankRow(cells, sizeof cells / sizeof cells[0]);
}

void CDataEditorDlg::AddTreeRow(const CString& treeNum, const CString& species, const CString& prod, float dbh,
                                float stumpDiam, float totalHeight, float merchHeight, double totalCubic,
                                double grossBoardFoot, double netBoardFoot, double grossCubic, double netCubic,
                                double topwoodBoardFoot, double topwoodCubic, double cords, double topwoodCords,
                                double logs, double topwoodLogs)
{
    const Cell cells[] = {
        {"TreeNum", treeNum},
        {"Species", species},
        {"Prod", prod},
        {"StumpDiam", Formatted("%5.1f", stumpDiam)},
        {"Dbhob", Formatted("%5.1f", dbh)},
        {"Tht", Formatted("%5.1f", totalHeight)},
        {"MerchHt", Formatted("%5.1f", merchHeight)},
        {"TotCuft", Formatted("%6.1f", totalCubic)},
        {"GrsCuft", Formatted("%6.1f", grossCubic)},
        {"NetCuft", Formatted("%6.1f", netCubic)},
        {"GrsBdft", Formatted("%6.1f", grossBoardFoot)},
        {"NetBdft", Formatted("%6.1f", netBoardFoot)},
        {"TwdCubic", Formatted("%6.1f", topwoodCubic)},
        {"TwdBdft", Formatted("%6.1f", topwoodBoardFoot)},
        {"Cords", Formatted("%6.1f", cords)},
        {"TwdCords", Formatted("%6.1f", topwoodCords)},
        {"NlogsP", Formatted("%6.1f", logs)},
        {"NlogsS", Formatted("%6.1f", topwoodLogs)},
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
    const INT_PTR answer = question.DoModal();
    if (answer == kAnswerReplace) {
        m_Grid.DeleteNonFixedRows();
        AppendBlankRow();
        return true;
    }
    return answer == kAnswerAppend;
}

void CDataEditorDlg::SetGridRedraw(bool bRedraw)
{
    // Many rows at once: paint once at the end, not after every row.
    m_Grid.SendMessage(WM_SETREDRAW, bRedraw ? TRUE : FALSE);
    if (bRedraw)
        m_Grid.Invalidate(TRUE);
}

void CDataEditorDlg::OnImportCruiseObject()
{
    CFileTools tools;
    tools.m_strProgramTitle = kProgramTitle;
    CString path;
    if (tools.SelectFile(TRUE, path, "cruise") != 0)
        return;

    // Only read: the cruise object is never committed here.
    c4_Storage cruise(path, 1);
    const bool bTally = m_bStump && m_strDesign == "Tally";
    c4_View view = cruise.View(bTally ? "CountTable" : "TreeTable");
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

    SetGridRedraw(false);
    const int nRows = view.GetSize();
    for (int i = 0; i < nRows; ++i) {
        const c4_RowRef row = view[i];
        CString plot, stumpNum;
        float count = 0.0f;
        float stumpDiam = 0.0f;
        if (bTally) {
            count = static_cast<float>(static_cast<int32_t>(pCount(row)));
            const CString sg(pSG(row));
            // The stump diameter is the number the size group begins with.
            stumpDiam = static_cast<float>(std::atof(sg.IsEmpty() ? CString(pStratum(row)) : sg));
        } else {
            if (!bHundred)
                plot = pPlot(row);
            stumpNum = pTree(row);
            count = static_cast<float>(pTreeCnt(row));
            stumpDiam = static_cast<float>(pDRCOB(row));
        }
        if (stumpDiam <= 0.0f)
            continue;
        AddStumpRow(plot, stumpNum, CString(pSp(row)), count, stumpDiam);
    }
    SetGridRedraw(true);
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

    SetGridRedraw(false);
    int nWithoutStump = 0;
    const int nRows = view.GetSize();
    for (int i = 0; i < nRows; ++i) {
        const c4_RowRef row = view[i];
        const float stumpDiam = static_cast<float>(pDRCOB(row));
        if (stumpDiam <= 0.0f)
            ++nWithoutStump;
        AddTreeRow(CString(pTree(row)), CString(pSp(row)), CString(pProdP(row)), static_cast<float>(pDBH(row)),
                   stumpDiam, static_cast<float>(pTotHt(row)), static_cast<float>(pMrchHtP(row)), pTotCubic(row),
                   pGBDFT(row), pNBDFT(row), pGCUFT(row), pNCUFT(row), pNBDFTSP(row), pNCUFTSP(row),
                   pCordPP(row), pCordSP(row), pLogs(row), pTopLogs(row));
    }
    SetGridRedraw(true);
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
    if (extension != "csv")
        return;
    ImportCsv10(dialog.GetPathName());
}

void CDataEditorDlg::ImportCsv10(const CString& path)
{
    if (!MakeRoomForImport())
        return;
    FILE* pFile = std::fopen(path, "rb");
    if (pFile == nullptr)
        return;
    int nUnreadable = 0;
    {
        CWaitCursor wait;
        SetGridRedraw(false);
        CCsv10Reader reader(pFile);
        CCsv10Reader::Record record;
        while (reader.Next(record)) {
            const std::string* f = record.fields;
            auto number = [&](int i) { return std::atof(f[i].c_str()); };
            AddTreeRow(f[0], f[1], f[2], static_cast<float>(number(4)), static_cast<float>(number(3)),
                       static_cast<float>(number(5)), static_cast<float>(number(6)), number(7), number(10),
                       number(11), number(8), number(9), number(13), number(12), number(14), number(15),
                       number(16), number(17));
        }
        nUnreadable = reader.Unreadable();
        std::fclose(pFile);
        SetGridRedraw(true);
    }
    if (nUnreadable > 0) {
        CString message;
        message.Format("Warning:\n %d records of the file could not be read and were not imported.", nUnreadable);
        MessageBox(message, "Warning", MB_OK | MB_ICONEXCLAMATION);
    }
}
