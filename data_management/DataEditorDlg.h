#pragma once
// The Data Editor: an editable grid of the stump table or the comparison
// cruise, filled further by the imports from a cruise object or a CSV10
// report, with the CSV export.
#include "data_management/GridDlg.h"
#include "data_management/ImportFields.h"
#include "mk4.h"

#include <vector>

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
    void AddTreeRow(const CString& treeNum, const CString& species, const CString& prod, float dbh, float stumpDiam,
                    float totalHeight, float merchHeight, double totalCubic, double grossBoardFoot, double netBoardFoot,
                    double grossCubic, double netCubic, double topwoodBoardFoot, double topwoodCubic, double cords,
                    double topwoodCords, double logs, double topwoodLogs);

protected:
    void OnImportCruiseObject();
    void OnImportCsv();

private:
    std::vector<CString> Headings() const;
    // Writes the cells into the blank row by heading, then makes a new blank row.
    void WriteBlankRow(const CImportCells& cells);
    // An import adds many rows: room for up to nMaxRows is made at once and
    // the grid is refreshed once at the end, not after every row.
    void BeginRows(int nMaxRows);
    void EndRows();
    // What an import does with the rows already there.
    enum class ImportRoom { Cancel, Append, Replace };
    // Asks when there are rows; Append when there are none.
    ImportRoom AskRoomForImport();
    // Replace: the rows go, a new blank row is left.
    void ClearRowsForImport();
    // Asks, and clears the rows on Replace; false: cancelled.
    bool MakeRoomForImport();
    void ImportStumps(c4_View& view, const CCruiseStumps& stumps);
    void ImportTrees(c4_View& view);

    int m_nBlankRow = -1;             // the blank row while rows are being added, else -1
    std::vector<CString> m_headings;  // the column headings while rows are being added

    DECLARE_MESSAGE_MAP()
};
