#pragma once
// Samples for the fitting as Do Regression hands them over, without any
// window: both build trees have these.
#include <string>
#include <vector>

#include "mk4.h"

std::string Format(const char* format, double value);
// A work view as Do Regression hands it to the fitting: StumpDiam and
// GrsCuft texts, row by row.
c4_View WorkView(const std::vector<std::string>& diameters, const std::vector<std::string>& values);
