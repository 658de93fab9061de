/*
 * Lists each dependent variable with its display label, its column names, a kind and a last count.
 * LabelOfColumn maps a column name back to a label. It scans the table in order, so the first
 * entry whose column or secondaryColumn matches decides.
 */
#include "casefile/DependentVariables.h"

#include <cstring>

#include "casefile/PredictColumns.h"

namespace {

using P = PredictColumns;
// A reference to the predict column names, indexed by PredictColumns values.
constexpr const auto& kColumn = kPredictColumnNames;

}  // namespace

// Entries without a secondary predict column carry nullptr there, which LabelOfColumn skips. The
// last field is 1 for every variable but Cords, which has 4.
const DependentVariable kDependentVariables[kDependentVariableCount] = {
    {"DBH", "Dbhob", "", kColumn[P::Dbhob], nullptr, VariableKind::Dbh, 1},
    {"Total Height", "Tht", "", kColumn[P::Totht], nullptr, VariableKind::PerTree, 1},
    {"Merch Height", "MerchHt", "", kColumn[P::MerchHt], nullptr, VariableKind::PerTree, 1},
    {"Total Cubic Volume", "TotCuft", "", kColumn[P::TotCuft], nullptr, VariableKind::Volume, 1},
    {"Merch Cubic Volume Gross", "GrsCuft", "TwdCubic", kColumn[P::GrsCuft], kColumn[P::GrsTwdCuft],
     VariableKind::Volume, 1},
    {"Merch Cubic Volume Net", "NetCuft", "TwdCubic", kColumn[P::NetCuft], kColumn[P::NetTwdCuft], VariableKind::Volume,
     1},
    {"Board Foot Volume Gross", "GrsBdft", "TwdBdft", kColumn[P::GrsBdft], kColumn[P::GrsTwdBdft], VariableKind::Volume,
     1},
    {"Board Foot Volume Net", "NetBdft", "TwdBdft", kColumn[P::NetBdft], kColumn[P::NetTwdBdft], VariableKind::Volume,
     1},
    // Cords has a topwood field, but its secondary model is not offered.
    // Small trees hold a few hundredths of a cord: tenths would sum them as 0.
    {"Cords", "Cords", "TwdCords", kColumn[P::Cords], nullptr, VariableKind::Volume, 4},
    {"Number of Logs", "NlogsP", "NlogsS", kColumn[P::NlogsP], kColumn[P::NlogsS], VariableKind::Logs, 1},
};

// "Number of Logs" gives "Number of Logs Secondary".
std::string SecondaryLabel(const DependentVariable& variable)
{
    return std::string(variable.label) + " Secondary";
}

std::string LabelOfColumn(const char* column)
{
    for (const DependentVariable& v : kDependentVariables) {
        if (std::strcmp(v.column, column) == 0)
            return v.label;
        if (v.secondaryColumn != nullptr && std::strcmp(v.secondaryColumn, column) == 0)
            return SecondaryLabel(v);
    }
    // A name that no entry has gives the empty label.
    return "";
}
