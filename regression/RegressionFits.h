#pragma once
// The sample of one Do Regression and the four model forms fitted on it,
// without any window: the page's FitModels gathers and fits through it, then
// shows the results; tests and the benchmark use it directly. Portable: both
// build trees have it.
//
// Forms are indexed as the results dialog numbers them: 0 linear,
// 1 quadratic, 2 logarithmic, 3 power (or the fixed-cube form in its place).
// A form that cannot be fitted, or whose numbers are not finite, is not
// available: its texts read "n/a", its coefficients 0, and it is never the
// best form. A statistic that is undefined on its own (the quadratic MSE of
// exactly three trees, or one too large for single precision) reads "n/a"
// while the coefficients stay; a form without a finite MSE is never the best
// form, and the page does not store it.
#include <string>
#include <vector>

#include "mk4.h"

class olsSvd;

class CRegressionFits {
public:
    enum Check { kSampleOk = 0, kNegativeValues, kTooManyZeros, kTooFewTrees };
    enum Form { kNone = -1, kLinear = 0, kQuadratic = 1, kLog = 2, kPower = 3, kForms = 4 };

    struct FormFit {
        bool bAvailable = false;
        double b0 = 0.0, b1 = 0.0, b2 = 0.0;
        float fMse = 0.0f, fRsq = 0.0f;
        bool bMseDefined = false;
        std::string strMse, strR2;
        // The trees the form was fitted on: their number and the range of
        // their stump diameters (the log and power forms leave out those at
        // or below 0).
        int nSample = 0;
        float fMinX = 100.0f, fMaxX = 0.0f;
    };

    // Reads StumpDiam and the field of every row (ReadSampleCell), replaces
    // zero values by 0.01 and keeps the ranges. Returns the first sample
    // check that fails.
    Check Gather(const c4_View& work, const char* field);
    // A cell of the comparison cruise as the fits read it, as atof reads it
    // (the fits take it in single precision): a text that is not a number,
    // a value beyond single precision and one whose square is, which could
    // enter no sum of squares, read as 0.
    static double ReadSampleCell(const char* pszText);
    // The four forms, their texts and the best form. Needs a sample that
    // passed the checks.
    void Fit();

    // The coefficients, MSE and R-squared of one form from a fit made on its
    // design (cForm: 'L' linear, 'Q' quadratic, 'G' logarithmic, 'P' power
    // on ln y, '3' the fixed cube).
    static void ReadOls(const olsSvd& ols, char cForm, double& b0, double& b1, double& b2, float& fMse, float& fRsq);

    // The sample, in row order (x stump diameters, y the values used).
    std::vector<float> m_x, m_y;
    float m_fMinDiam = 100.0f, m_fMaxDiam = 0.0f, m_fMinValue = 5000.0f, m_fMaxValue = 0.0f;
    int m_bAllPositive = 1;
    int m_nNegative = 0;
    int m_nZero = 0;

    FormFit m_forms[kForms];
    bool m_bFixedCube = false;  // the power slot holds y = b0 x^3
    int m_nBest = kNone;        // kNone when no form has a finite MSE

    static const char* const kNotAvailable;  // "n/a"
};
