#pragma once
// The Data Editor: an editable grid of the stump table or the comparison
// cruise, filled further by the imports from a cruise object or a CSV10
// report, with the CSV export.
#include "data/GridDlg.h"
#include "mk4.h"

class CDataEditorDlg : public CGridDlg {
public:
    explicit CDataEditorDlg(CWnd* pParentWnd = nullptr);
    ~CDataEditorDlg() override = default;

    bool m_bStump = false;  // the grid holds stump rows
    CString m_strDesign;    // the case's sampling design

    void ImportCsv10(const CString& path);

    // Write the values into the blank row by the column headings, then
    // append a new blank row.
    void AddStumpRow(const CString& plot, const CString& stumpNum, const CString& species, float count,
                     float stumpDiam);
    void AddTreeRow(const CString& treeNum, const CString& species, const CString& prod, float dbh,
                    float stumpDiam, float totalHeight, float merchHeight, double totalCubic,
                    double grossBoardFoot, double netBoardFoot, double grossCubic, double netCubic,
                    double topwoodBoardFoot, double topwoodCubic, double cords, double topwoodCords,
                    double logs, double topwoodLogs);

protected:
    void OnImportCruiseObject();
    void OnImportCsv();

private:
    struct Cell {
        const char* heading;
        CString text;
    };
    void WriteBlankRow(const Cell* cells, int nCells);
    // Asks before an import adds to rows already there; false: cancelled.
    bool MakeRoomForImport();
    void ImportStumps(c4_View& view);
    void ImportTrees(c4_View& view);
    void SetGridRedraw(bool bRedraw);

    DECLARE_MESSAGE_MAP()
};
