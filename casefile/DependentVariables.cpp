#include "casefile/DependentVariables.h"

const DependentVariable kDependentVariables[] = {
    {"DBH", "Dbhob", "", "Dbhob", nullptr, VariableKind::Dbh},
    {"Total Height", "Tht", "", "Totht", nullptr, VariableKind::PerTree},
    {"Merch Height", "MerchHt", "", "MerchHt", nullptr, VariableKind::PerTree},
    {"Total Cubic Volume", "TotCuft", "", "TotCuft", nullptr, VariableKind::Volume},
    {"Merch Cubic Volume Gross", "GrsCuft", "TwdCubic", "GrsCuft", "GrsTwdCuft", VariableKind::Volume},
    {"Merch Cubic Volume Net", "NetCuft", "TwdCubic", "NetCuft", "NetTwdCuft", VariableKind::Volume},
    {"Board Foot Volume Gross", "GrsBdft", "TwdBdft", "GrsBdft", "GrsTwdBdft", VariableKind::Volume},
    {"Board Foot Volume Net", "NetBdft", "TwdBdft", "NetBdft", "NetTwdBdft", VariableKind::Volume},
    // Cords has a topwood field, but its secondary model is not offered.
    {"Cords", "Cords", "TwdCords", "Cords", nullptr, VariableKind::Volume},
    {"Number of Logs", "NlogsP", "NlogsS", "NlogsP", "NlogsS", VariableKind::Logs},
};
const int kDependentVariableCount = sizeof kDependentVariables / sizeof kDependentVariables[0];

std::string SecondaryLabel(const DependentVariable& variable)
{
    return std::string(variable.label) + " Secondary";
}
