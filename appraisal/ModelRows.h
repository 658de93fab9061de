#pragma once
// RegrTable rows as the stump prediction evaluates them, shared with the
// appraisal page, which must map stump diameters to DBHs exactly as the
// prediction did. Portable: no window, so the native tree builds it too.
#include <string>
#include <vector>

#include "mk4.h"

enum class ModelForm { Linear, Quadratic, Log, Power, Other };

// One RegrTable row, read once.
struct ModelRow {
    ModelForm form = ModelForm::Other;
    float b0 = 0, b1 = 0, b2 = 0;
    float minx = 0, maxx = 0;
    std::string prod;
    std::string minsaw, nonsaw;      // threshold texts as stored
    float fMinsaw = 0, fNonsaw = 0;  // and their numbers
};

ModelRow ReadStoredModel(const c4_RowRef& row);
// The first nRows rows of the view.
std::vector<ModelRow> ReadModelRows(const c4_View& rows, int nRows);

// The model's value at stump diameter x; may be infinite or not a number
// (Log or Power at x <= 0, absurd coefficients): the caller decides.
float EvaluateModelRow(const ModelRow& m, float x);

// The diameter groups of a set of rows (the first row of each distinct
// Minx, ordered by Minx) and the group whose stump-diameter range holds a
// diameter; -1 when a single row does not apply there.
std::vector<int> DiameterGroupOrder(const std::vector<ModelRow>& rows);
int PickDiameterGroup(const std::vector<ModelRow>& rows, const std::vector<int>& order, float fDiam);

// The row of a product ("01", "02"): the one row when it has no product or
// that one, else the first row of the product; -1 when there is none.
int PickProduct(const std::vector<ModelRow>& rows, const std::string& product);

// The DBH row of a stump: a single row serves every diameter, several rows
// are diameter groups.
inline int PickDbhRow(const std::vector<ModelRow>& rows, const std::vector<int>& order, float fDiam)
{
    return rows.size() == 1 ? 0 : PickDiameterGroup(rows, order, fDiam);
}
