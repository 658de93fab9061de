#pragma once
// A sample of trees as the fitting hands it to the Regression Results
// dialog: the four forms fitted by least squares (normal equations in long
// double), their texts formatted as shown, and the best form.
#include <vector>

class CRegressionResultsDlg;

struct CSample {
    std::vector<float> x;  // stump diameters
    std::vector<float> y;  // dependent values

    // n trees with diameters spread from xmin to xmax (both included) and
    // y = a + b x + c x^2 with a little deterministic scatter.
    static CSample Make(int n, float xmin, float xmax, double a, double b, double c, double scatter);
};

// Fills everything the fitting hands in; the arrays stay the sample's.
void FillResults(CRegressionResultsDlg& dlg, const CSample& sample, const char* szTitle);
