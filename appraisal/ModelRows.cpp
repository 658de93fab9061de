#include "appraisal/ModelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "casefile/CellNumber.h"

namespace {

const c4_StringProp pProd("Prod"), pModel("Model"), pB0("b0"), pB1("b1"), pB2("b2"), pMinx("Minx"), pMaxx("Maxx"),
    pMinsaw("Minsaw"), pNonsaw("Nonsaw");

}  // namespace

ModelRow ReadStoredModel(const c4_RowRef& row)
{
    ModelRow m;
    // The form names compare exactly: "linear" is no model.
    const char* model = pModel(row);
    if (strcmp(model, "Linear") == 0)
        m.form = ModelForm::Linear;
    else if (strcmp(model, "Quadratic") == 0)
        m.form = ModelForm::Quadratic;
    else if (strcmp(model, "Log") == 0)
        m.form = ModelForm::Log;
    else if (strcmp(model, "Power") == 0)
        m.form = ModelForm::Power;
    m.b0 = ReadCellNumber(pB0(row));
    m.b1 = ReadCellNumber(pB1(row));
    m.b2 = ReadCellNumber(pB2(row));
    m.minx = ReadCellNumber(pMinx(row));
    m.maxx = ReadCellNumber(pMaxx(row));
    m.prod = (const char*)pProd(row);
    m.minsaw = (const char*)pMinsaw(row);
    m.nonsaw = (const char*)pNonsaw(row);
    m.fMinsaw = ReadCellNumber(m.minsaw.c_str());
    m.fNonsaw = ReadCellNumber(m.nonsaw.c_str());
    return m;
}

std::vector<ModelRow> ReadModelRows(const c4_View& rows, int nRows)
{
    std::vector<ModelRow> result;
    const int n = std::min(nRows, rows.GetSize());
    result.reserve(std::max(n, 0));
    for (int i = 0; i < n; ++i)
        result.push_back(ReadStoredModel(rows[i]));
    return result;
}

float EvaluateModelRow(const ModelRow& m, float x)
{
    switch (m.form) {
    case ModelForm::Linear:
        return m.b1 * x + m.b0;
    case ModelForm::Quadratic:
        return (m.b2 * x + m.b1) * x + m.b0;
    case ModelForm::Log:
        return static_cast<float>(m.b1 * std::log(static_cast<double>(x)) + m.b0);
    case ModelForm::Power:
        return static_cast<float>(m.b0 * std::pow(static_cast<double>(x), static_cast<double>(m.b1)));
    case ModelForm::Other:
        break;
    }
    return 0.0f;
}

// The diameter groups of a set of rows: of the rows sharing a Minx the
// first one, ordered by Minx. Two or three rows give the groups the
// halfway rule was made for; more rows (one per product, or rows added in
// the review grid) extend it to as many groups as there are distinct Minx.
std::vector<int> DiameterGroupOrder(const std::vector<ModelRow>& rows)
{
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        bool shared = false;
        for (int j : order)
            shared = shared || rows[j].minx == rows[i].minx;
        if (!shared)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].minx < rows[b].minx; });
    return order;
}

// The group whose stump-diameter range holds d: the boundary between two
// neighbouring groups lies halfway between the lower one's Maxx and the
// upper one's Minx, the upper boundaries are tested first, and a diameter
// below every range gets the lowest group. One row applies only above its
// Minx.
int PickDiameterGroup(const std::vector<ModelRow>& rows, const std::vector<int>& order, float fDiam)
{
    if (rows.empty())
        return -1;
    const double d = fDiam;
    if (rows.size() == 1)
        return d > static_cast<double>(rows[0].minx) ? 0 : -1;
    for (size_t k = order.size() - 1; k >= 1; --k) {
        const ModelRow& lower = rows[order[k - 1]];
        const ModelRow& upper = rows[order[k]];
        const double boundary = static_cast<double>(lower.maxx) +
                                (static_cast<double>(upper.minx) - static_cast<double>(lower.maxx)) * 0.5;
        if (d > boundary)
            return order[k];
    }
    return order[0];
}

int PickProduct(const std::vector<ModelRow>& rows, const std::string& product)
{
    if (rows.size() == 1 && (rows[0].prod.empty() || rows[0].prod == product))
        return 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].prod == product)
            return static_cast<int>(i);
    }
    return -1;
}
