#pragma once
// CReportDlg: the Report dialog. It holds the open case storage and runs
// the report engine (appraisal/ReportEngine.h) on it: its buttons, the
// messages of the engine's outcomes, the wait cursor and the viewer.
#include "platform/framework/Framework.h"
#include "mk4.h"
#include "appraisal/ReportEngine.h"

class CReportDlg : public CDialog {
public:
    explicit CReportDlg(CWnd* pParent = nullptr);
    ~CReportDlg() override = default;

    // The case storage; opened and deleted by the creator.
    c4_Storage* m_pStorage = nullptr;

    // False, after the sampling design dialog's message, when a fixed-plot
    // design's plot size or acres cannot expand the stumps.
    bool CheckFixedPlotDesign();
    // Runs the stump prediction: 0, or -1 when it refused (its message has
    // been shown and nothing was written).
    int PredictStumps();
    void ShowPredictedValues();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // Buttons.
    void OnMakeReports();
    void OnViewPredictedValues();

    DECLARE_MESSAGE_MAP()

private:
    // The message of a refused prediction; false when it was not refused.
    bool ShowRefusal(CReportEngine::Outcome outcome);
    // The message of a prediction refused or not stored; true when the
    // stumps were predicted.
    bool ShowPrediction(CReportEngine::Outcome outcome);
};
