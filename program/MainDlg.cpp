/*
 * Runs the main dialog: it adds the About entry to the system menu, paints the icon while
 * minimized, and creates or opens case files through the case buttons. A new case, or an opened
 * one without a description, gets its description written into row 0 of the cruise table. Both
 * open and new commit the storage, and a case whose commit fails is cleared and left with the case
 * buttons off. The data-management dialog gets only the stored path; the regression and report
 * dialogs get a storage opened here from it, which outlives them.
 */
#include "program/MainDlg.h"

#include "program/AboutDlg.h"
#include "casefile/CaseViews.h"
#include "workspace/FileTools.h"
#include "workspace/NewCaseDlg.h"
#include "data_management/DataManagementDlg.h"
#include "mk4.h"
#include "regression/RegressionMainDlg.h"
#include "reports/ReportDlg.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_DONE, OnDone)
ON_BN_CLICKED(IDC_OPEN_STUDY, OnOpenStudy)
ON_BN_CLICKED(IDC_NEW_STUDY, OnNewStudy)
ON_BN_CLICKED(IDC_DATA_MANAGEMENT, OnDataManagement)
ON_BN_CLICKED(IDC_REGRESSION_ANALYSIS, OnRegressionAnalysis)
ON_BN_CLICKED(IDC_CREATE_REPORTS, OnCreateReports)
END_MESSAGE_MAP()

CMainDlg::CMainDlg(CWnd* pParent) : CDialog(IDD_KORVANE_DIALOG, pParent)
{
    // One icon serves the title bar, the minimized window and the drag image, so it is loaded once
    // here.
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds each button member to its control so EnableCaseButtons can reach them; the binding
    // happens during CDialog::OnInitDialog, before which the members hold no window.
    DDX_Control(pDX, IDC_CREATE_REPORTS, m_btnCreateReports);
    DDX_Control(pDX, IDC_REGRESSION_ANALYSIS, m_btnRegressionAnalysis);
    DDX_Control(pDX, IDC_OPEN_STUDY, m_btnOpenStudy);
    DDX_Control(pDX, IDC_NEW_STUDY, m_btnNewStudy);
    DDX_Control(pDX, IDC_DONE, m_btnDone);
    DDX_Control(pDX, IDC_DATA_MANAGEMENT, m_btnDataManagement);
}

BOOL CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    // A missing string resource leaves the system menu without the About entry, so OnSysCommand
    // then never sees its ID.
    if (!strAboutMenu.IsEmpty()) {
        if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

void CMainDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command ID itself, so they are masked off before
    // comparing.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CMainDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    // Only while minimized: the background is erased as an icon and the icon drawn centred; e.g. a
    // 36-pixel-wide client and a 32-pixel icon give x = (36 - 32 + 1) / 2 = 2.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    ::DrawIcon(hDC, (rect.Width() - cxIcon + 1) / 2, (rect.Height() - cyIcon + 1) / 2, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
}

HCURSOR CMainDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CMainDlg::OnDone()
{
    EndDialog(IDOK);
}

void CMainDlg::EnableCaseButtons(BOOL bEnable)
{
    // These are the three buttons that need a case; Open, New and Done are left as they are.
    m_btnDataManagement.EnableWindow(bEnable);
    m_btnRegressionAnalysis.EnableWindow(bEnable);
    m_btnCreateReports.EnableWindow(bEnable);
}

void CMainDlg::WriteCaseDescription(c4_View& cruiseTable, const CNewCaseDlg& dlg)
{
    c4_StringProp pSaleName("SaleName"), pRegion("Region"), pForest("Forest"), pDistrict("District"),
        pCalYear("CalYear"), pDescription("Description");
    // Overwrites row 0 in place; the caller must have given the view at least one row first.
    c4_RowRef row = cruiseTable[0];
    pSaleName(row) = dlg.m_strCaseName;
    pRegion(row) = dlg.m_strRegion;
    pForest(row) = dlg.m_strForest;
    pDistrict(row) = dlg.m_strDistrict;
    pCalYear(row) = dlg.m_strCalendarYear;
    pDescription(row) = dlg.m_strDescription;
}

void CMainDlg::OnOpenStudy()
{
    CFileTools tools;
    tools.m_strProgramTitle = "Korvane Program.";
    CString strPath;
    // Only a result of 0 from the chooser followed by an OpenCase that gives 0 keeps the path;
    // anything else clears it and disables the case buttons, even if a case was open before.
    const int result = tools.SelectFile(TRUE, strPath, "zarnet");
    m_strCasePath = strPath;
    if (result == 0 && OpenCase(m_strCasePath) == 0) {
        EnableCaseButtons(TRUE);
    } else {
        m_strCasePath = "";
        EnableCaseButtons(FALSE);
    }
}

int CMainDlg::OpenCase(CString strPath)
{
    c4_Storage storage(strPath, 1);
    c4_View cruiseTable = storage.GetAs(CRUISE_TABLE_VIEW);
    // Taken before the dialog, so a case described just now is not greeted; the greeting below is
    // only for cases that already had row 0.
    const bool bDescribed = cruiseTable.GetSize() > 0;
    if (!bDescribed) {
        MessageBox("Missing Cruise Information.", "WARNING", MB_OK | MB_ICONEXCLAMATION);
        CNewCaseDlg dlg;
        dlg.m_bFileKnown = TRUE;
        // On Cancel nothing is written, yet the commit below still runs and a successful commit
        // still returns 0, so the case opens without a description.
        if (dlg.DoModal() == IDOK) {
            cruiseTable.SetSize(1);
            WriteCaseDescription(cruiseTable, dlg);
        }
    }
    // Every working dialog writes the case: one that cannot be written (a
    // read-only file or medium, a file replaced meanwhile) is not opened.
    // A description that did not reach the disk is asked for again next
    // time, as after Cancel.
    if (!storage.Commit()) {
        MessageBox("The File " + strPath + " could not be saved.\nThe case was not opened.", "File Error",
                   MB_OK | MB_ICONSTOP);
        return 1;
    }
    if (bDescribed) {
        c4_StringProp pSaleName("SaleName");
        const CString strSaleName(static_cast<const char*>(pSaleName(cruiseTable[0])));
        MessageBox("Zarnet Case: " + strSaleName + "   \nhas been opened.", nullptr, MB_OK | MB_ICONINFORMATION);
    }
    return 0;
}

void CMainDlg::OnNewStudy()
{
    CNewCaseDlg dlg;
    dlg.m_bFileKnown = FALSE;
    if (dlg.DoModal() != IDOK) {
        m_strCasePath = "";
        EnableCaseButtons(FALSE);
        return;
    }
    m_strCasePath = dlg.m_strCasePath;
    bool bSaved = false;
    {
        // The storage lives only in this block, so it is destroyed before the message box and the
        // button changes below.
        c4_Storage storage(m_strCasePath, 1);
        c4_View cruiseTable = storage.GetAs(CRUISE_TABLE_VIEW);
        // Only an empty table gets a row: an existing row 0 is overwritten rather than a second
        // description added.
        if (cruiseTable.GetSize() == 0)
            cruiseTable.SetSize(1);
        WriteCaseDescription(cruiseTable, dlg);
        bSaved = storage.Commit();
    }
    // A case that did not reach the disk must not look open.
    if (!bSaved) {
        MessageBox("The File " + m_strCasePath + " could not be saved.", "File Error", MB_OK | MB_ICONSTOP);
        m_strCasePath = "";
        EnableCaseButtons(FALSE);
        return;
    }
    EnableCaseButtons(TRUE);
}

void CMainDlg::OnDataManagement()
{
    CDataManagementDlg dlg;
    // Only the path is passed here, not an open storage.
    dlg.m_strCasePath = m_strCasePath;
    dlg.DoModal();
}

void CMainDlg::OnRegressionAnalysis()
{
    c4_Storage* pStorage = new c4_Storage(m_strCasePath, 1);
    {
        // The page and its views go before the storage.
        CRegressionMainDlg page;
        page.m_pStorage = pStorage;
        page.DoModal();
    }
    delete pStorage;
}

void CMainDlg::OnCreateReports()
{
    // Declared before the dialog so it is destroyed after it, as locals go in reverse order; the
    // dialog's pointer never outlives the storage.
    c4_Storage storage(m_strCasePath, 1);
    CReportDlg dlg;
    dlg.m_pStorage = &storage;
    dlg.DoModal();
}
