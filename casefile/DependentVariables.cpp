#include "casefile/DependentVariables.h"

#include <cstring>

const DependentVariable kDependentVariables[kDependentVariableCount] = {
    {"DBH", "Dbhob", "", "Dbhob", nullptr, VariableKind::Dbh, 1},
    {"Total Height", "Tht", "", "Totht", nullptr, VariableKind::PerTree, 1},
    {"Merch Height", "MerchHt", "", "MerchHt", nullptr, VariableKind::PerTree, 1},
    {"Total Cubic Volume", "TotCuft", "", "TotCuft", nullptr, VariableKind::Volume, 1},
    {"Merch Cubic Volume Gross", "GrsCuft", "TwdCubic", "GrsCuft", "GrsTwdCuft", VariableKind::Volume, 1},
    {"Merch Cubic Volume Net", "NetCuft", "TwdCubic", "NetCuft", "NetTwdCuft", VariableKind::Volume, 1},
    {"Board Foot Volume Gross", "GrsBdft", "TwdBdft", "GrsBdft", "GrsTwdBdft", VariableKind::Volume, 1},
    {"Board Foot Volume Net", "NetBdft", "TwdBdft", "NetBdft", "NetTwdBdft", VariableKind::Volume, 1},
    // Cords has a topwood field, but its secondary model is not offered.
    // Small trees hold a few hundredths of a cord: tenths would sum them as 0.
    {"Cords", "Cords", "TwdCords", "Cords", nullptr, VariableKind::Volume, 4},
    {"Number of Logs", "NlogsP", "NlogsS", "NlogsP", "NlogsS", VariableKind::Logs, 1},
};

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
    return "";
}
