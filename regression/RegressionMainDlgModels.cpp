// CRegressionMainDlg: fitting the four forms of one variable, showing them
// and storing the accepted model.
#include "dialogs/QuestionDlg.h"
#include "casefile/CaseSettings.h"
#include "platform/olsq/matrix.h"
#include "platform/olsq/olsSvd.h"
#include "regression/RegressionColumns.h"
#include "regression/RegressionFits.h"
#include "regression/RegressionMainDlg.h"
#include "regression/RegressionResultsDlg.h"

namespace {

// Maps the model name the results dialog keeps on OK to its form index. Any text other than
// "Quadratic", "Log" or "Power", "Linear" included, gives the linear form; FitModels rules out
// "None" before calling.
int FormOfModel(const CString& model)
{
    if (model == "Quadratic")
        return CRegressionFits::kQuadratic;
    if (model == "Log")
        return CRegressionFits::kLog;
    if (model == "Power")
        return CRegressionFits::kPower;
    return CRegressionFits::kLinear;
}

}  // namespace

// Hands Y and X to ols and reads the form back through CRegressionFits::ReadOls, so Y and X must
// already be laid out for cForm's design, such as ln y for 'P'.
void CRegressionMainDlg::RunOls(olsSvd& ols, matrix& Y, matrix& X, char cForm, double& b0, double& b1, double& b2,
                                float& fMse, float& fRsq)
{
    ols.assign(Y, X);
    CRegressionFits::ReadOls(ols, cForm, b0, b1, b2, fMse, fRsq);
}

// Gathers the sample of field from work and returns 0 after a message when a check fails.
// Otherwise it fits, shows the results dialog and stores the accepted model under label. Returns
// IDCANCEL when the dialog is not closed with OK, and IDOK otherwise, even when nothing was
// stored.
int CRegressionMainDlg::FitModels(c4_View work, CString field, CString label, CString title)
{
    CWaitCursor wait;
    CRegressionResultsDlg results(nullptr);
    results.m_strTitle = title + " over Stump Diam";

    CRegressionFits fits;
    const CRegressionFits::Check check = fits.Gather(work, field);
    // The page keeps the gathered ranges even when a check fails.
    m_bAllPositive = fits.m_bAllPositive;
    m_fMinDiam = fits.m_fMinDiam;
    m_fMaxDiam = fits.m_fMaxDiam;
    m_fMinValue = fits.m_fMinValue;
    m_fMaxValue = fits.m_fMaxValue;
    const char* message = nullptr;
    // The built text lives in negative so that message, a bare pointer into it, stays valid until
    // MessageBox below.
    CString negative;
    switch (check) {
    case CRegressionFits::kNegativeValues:
        negative = "ERROR\n\nOne or More " + field + "s Have Negative Values.";
        message = negative;
        break;
    case CRegressionFits::kTooManyZeros:
        message = "ERROR\n\nNot Enough Volumes Have Non-Zero Values.";
        break;
    case CRegressionFits::kTooFewTrees:
        message = "Not Enough Samples in the Selected Group to Complete the Analysis.";
        break;
    case CRegressionFits::kSampleOk:
        break;
    }
    if (message != nullptr) {
        MessageBox(message, "ERROR", MB_OK | MB_ICONSTOP);
        return 0;
    }
    fits.Fit();

    const CRegressionFits::FormFit& linear = fits.m_forms[CRegressionFits::kLinear];
    const CRegressionFits::FormFit& quadratic = fits.m_forms[CRegressionFits::kQuadratic];
    const CRegressionFits::FormFit& logForm = fits.m_forms[CRegressionFits::kLog];
    const CRegressionFits::FormFit& power = fits.m_forms[CRegressionFits::kPower];
    results.m_dLinearB0 = linear.b0;
    results.m_dLinearB1 = linear.b1;
    results.m_dLogB0 = logForm.b0;
    results.m_dLogB1 = logForm.b1;
    results.m_dPowerA = power.b0;
    results.m_dPowerB = power.b1;
    results.m_dQuadB0 = quadratic.b0;
    results.m_dQuadB1 = quadratic.b1;
    results.m_dQuadB2 = quadratic.b2;
    results.m_strLinearMse = linear.strMse.c_str();
    results.m_strLinearR2 = linear.strR2.c_str();
    results.m_strLogMse = logForm.strMse.c_str();
    results.m_strLogR2 = logForm.strR2.c_str();
    results.m_strPowerMse = power.strMse.c_str();
    results.m_strPowerR2 = power.strR2.c_str();
    results.m_strQuadMse = quadratic.strMse.c_str();
    results.m_strQuadR2 = quadratic.strR2.c_str();
    // m_nBest is kNone (-1) when no form has a finite MSE, and the dialog then checks no form.
    results.m_nBestForm = fits.m_nBest;
    results.m_nPoints = static_cast<int>(fits.m_x.size());
    // These are pointers into the vectors of fits, which lives past DoModal, so the chart's points
    // stay valid while the dialog is shown.
    results.m_pStumpDiams = fits.m_x.data();
    results.m_pValues = fits.m_y.data();
    // The axes take the range of every gathered tree, not the narrower range a log or power fit
    // used.
    results.m_fMinX = m_fMinDiam;
    results.m_fMaxX = m_fMaxDiam;
    results.m_fMinY = m_fMinValue;
    results.m_fMaxY = m_fMaxValue;
    results.m_strYLabel = title;

    wait.Restore();
    const INT_PTR result = results.DoModal();
    // Any close but OK stores nothing, and OnOK then does not go on to the secondary model.
    if (result != IDOK)
        return IDCANCEL;
    if (results.m_strModelName != "None") {
        const CRegressionFits::FormFit& chosen = fits.m_forms[FormOfModel(results.m_strModelName)];
        // The dialog lets a form be checked even when it shows n/a; such a form is refused here,
        // so its zero coefficients and n/a texts never reach RegrTable.
        if (chosen.bAvailable && chosen.bMseDefined) {
            // Stored with the sample the form was fitted on.
            const int nGathered = m_nTrees;
            // StoreRegression reads the sample size and diameter range from the members, so they
            // hold the chosen form's sample during the call. For example, 12 gathered trees with
            // two left out of the log fit store Sample "10", and m_nTrees then goes back to 12.
            // The next FitModels sets the range again.
            m_nTrees = chosen.nSample;
            m_fMinDiam = chosen.fMinX;
            m_fMaxDiam = chosen.fMaxX;
            StoreRegression(label, results.m_strModelName, results.m_dChosenB0, results.m_dChosenB1,
                            results.m_dChosenB2, results.m_strChosenR2, results.m_strChosenMse);
            m_nTrees = nGathered;
        } else {
            // Too few trees with a stump diameter above 0 for this form, or
            // an error too large to be a fit.
            MessageBox(
                "The " + results.m_strModelName + " Model Could Not Be Fitted To These Trees.\nNo Model Was Stored.",
                "ERROR", MB_OK | MB_ICONSTOP);
        }
    }
    return IDOK;
}

// For each selected group, adds a row when this label has none for the pair, or overwrites the
// existing row if the user agrees. The sample size and range come from the members FitModels set
// for the chosen form.
void CRegressionMainDlg::StoreRegression(CString label, CString model, double b0, double b1, double b2, CString r2,
                                         CString mse)
{
    namespace col = RegrColumns;
    const std::vector<Group> groups = SelectedGroups();
    c4_View pairs = (col::Species, col::Prod);
    pairs.SetSize(static_cast<int>(groups.size()));
    CString modelList;
    // modelList joins every pooled pair as species-product with "/", so pairs (A, 1) and (B, 2)
    // give "A-1/B-2"; each stored row gets the whole list.
    for (size_t i = 0; i < groups.size(); ++i) {
        col::Species(pairs[static_cast<int>(i)]) = groups[i].species;
        col::Prod(pairs[static_cast<int>(i)]) = groups[i].product;
        if (i > 0)
            modelList += "/";
        modelList += groups[i].species + "-" + groups[i].product;
    }

    CString sample, textB0, textB1, textB2, minx, maxx;
    sample.Format("%d", m_nTrees);
    textB0.Format("%-5.6f", b0);
    textB1.Format("%-5.6f", b1);
    textB2.Format("%-5.6f", b2);
    minx.Format("%5.1f", static_cast<double>(m_fMinDiam));
    maxx.Format("%5.1f", static_cast<double>(m_fMaxDiam));
    // A new row gets the thresholds right-justified (7 gives "  7.0") and a replaced row gets them
    // left-justified ("7.0  "); both are five characters wide.
    CString minsawNew, nonsawNew, minsawReplaced, nonsawReplaced;
    minsawNew.Format("%5.1f", static_cast<double>(m_fMinsaw));
    nonsawNew.Format("%5.1f", static_cast<double>(m_fNonsaw));
    minsawReplaced.Format("%-5.1f", static_cast<double>(m_fMinsaw));
    nonsawReplaced.Format("%-5.1f", static_cast<double>(m_fNonsaw));

    for (int i = 0; i < pairs.GetSize(); ++i) {
        const CString species(col::Species(pairs[i]));
        const CString product(col::Prod(pairs[i]));
        // A row matches on label, species and product together; a negative index means the pair
        // has no model for this variable yet.
        const int found = m_RegrTable.Find(col::Depend[label] + col::Species[species] + col::Prod[product]);
        if (found < 0) {
            c4_Row row;
            col::Depend(row) = label;
            col::Species(row) = species;
            col::Prod(row) = product;
            col::ModelList(row) = modelList;
            col::Model(row) = model;
            col::Sample(row) = sample;
            col::R2(row) = r2;
            col::Mse(row) = mse;
            col::b0(row) = textB0;
            col::b1(row) = textB1;
            col::b2(row) = textB2;
            col::Minx(row) = minx;
            col::Maxx(row) = maxx;
            col::Minsaw(row) = minsawNew;
            col::Nonsaw(row) = nonsawNew;
            m_RegrTable.Add(row);
            continue;
        }
        CQuestionDlg question(nullptr);
        question.m_nMode = 0;
        question.m_strMessage = "Regression Model Exists For Species " + species + " and Product " + product +
                                ".  Replace with this regression model?";
        // Only a result of 1 replaces the row; any other answer leaves the stored model as it was.
        if (question.DoModal() != 1)
            continue;
        // Depend, Species and Prod stay as found, and every other column is overwritten.
        const c4_RowRef row = m_RegrTable[found];
        col::ModelList(row) = modelList;
        col::Model(row) = model;
        col::Sample(row) = sample;
        col::Minx(row) = minx;
        col::Maxx(row) = maxx;
        col::R2(row) = r2;
        col::Mse(row) = mse;
        col::b0(row) = textB0;
        col::b1(row) = textB1;
        col::b2(row) = textB2;
        col::Minsaw(row) = minsawReplaced;
        col::Nonsaw(row) = nonsawReplaced;
    }

    // The setting is written only on the change from 0, the value OnInitDialog read from Modified,
    // so later stores leave it alone.
    if (m_bModelsModified == 0) {
        m_bModelsModified = 1;
        CCaseSettings(m_GlobalConfig).SetRegrModified(true);
    }
}
