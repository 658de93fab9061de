// Temporary: Make Reports is written on its own branch and replaces this
// file; until then the button does nothing, so that the dialog links.
#include "reports/ReportDlg.h"

void CReportDlg::OnMakeReports() {}
