#pragma once
// The diameter classes of the appraisal page for one species: its one-inch
// DBH classes, the stump diameters its DBH model maps into each, and the
// class each of its stumps is counted in. Portable: no window, so the native
// tree builds it too.
//
// Where the model rises with the stump diameter over the diameters the
// stumps have (each diameter group over its own stumps, and no jump where
// the groups meet), the ranges follow one another, each inverted from the
// class's DBH bounds and starting a tenth above the one before, and a stump
// counts in the class whose printed range holds its diameter. Where the
// model turns or jumps among the stumps, inverted bounds would mean
// nothing: each class then holds the stump diameters, between the smallest
// and the largest stump, whose unrounded DBH lies in the class (class i:
// above i - 0.5 up to i + 0.5), and a stump counts in the class of its
// unrounded DBH, whose range is widened to its diameter where need be. In
// both cases no stump counts twice and each counted stump's diameter lies
// in its class's printed range.
#include <vector>

#include "appraisal/ModelRows.h"

// A class: its DBH in whole inches and its stump diameters, multiples of
// 0.1; both not a number when no stump diameter maps into the class.
struct DiameterClass {
    int dbhClass;
    float fMin, fMax;
};

struct DiameterClassing {
    std::vector<DiameterClass> classes;
    std::vector<int> classOfStump;  // per stump: index into classes; -1: counted nowhere
    bool bChained = false;          // the ranges are inverted from the classes' DBH bounds
};

// The stumps of one species: their diameters, whether the prediction gave
// each a DBH, and the smallest and largest DBH stored (99 and 0 for none).
struct SpeciesStumps {
    std::vector<float> diams;
    std::vector<bool> hasDbh;
    float fMinDbh = 99, fMaxDbh = 0;

    void Add(float fDiam, bool bHasDbh, float fStoredDbh);
};

// The classes from the species' DBH rows (none: no classes) and where each
// stump counts.
DiameterClassing ClassifyStumps(const std::vector<ModelRow>& rows, const SpeciesStumps& stumps);

// A diameter at the 0.1-inch resolution of the class ranges, in tenths, as
// the page compares a stump's diameter with a range.
double DiameterTenths(float value);
