#pragma once
// A realistic case: 300 predicted stumps of five species (one without a DBH
// model), both products, tally counts, a few stumps without species and a
// few negative predictions, as the prediction writes them; and the models
// that gave them. Made from integers alone, so that the rows do not depend
// on any floating-point formatting.
#include <string>
#include <vector>

extern const char kRealisticColumns[];
std::vector<std::string> RealisticStumps();
std::vector<std::string> RealisticModels();
