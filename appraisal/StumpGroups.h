#pragma once
// The stumps of StumpPredict in the groups of the descriptive and volume
// pages: GroupBy on Species, then GroupBy on EstProd within each species,
// with the groups, their keys and the rows inside each group in exactly the
// order those two GroupBy calls give. Built from one sort and row indexes
// into the view, without copying the rows into subviews.
#include <vector>

#include "platform/framework/String.h"
#include "mk4.h"

struct CStumpGroup {
    CString strSpecies;     // the species group's key
    CString strProduct;     // the product group's key
    std::vector<int> rows;  // indexes into the grouped view, in group order
};

std::vector<CStumpGroup> GroupStumps(const c4_View& predict);

// The groups of GroupBy on Species alone, made from GroupStumps' groups of
// the same view: each species' product groups merged into its one group.
std::vector<std::vector<int>> SpeciesGroupsOf(const c4_View& predict, const std::vector<CStumpGroup>& groups);

// Both of the above, from one reading of the cells that they compare.
struct CStumpGroups {
    std::vector<CStumpGroup> products;
    std::vector<std::vector<int>> species;
};
CStumpGroups GroupStumpsAndSpecies(const c4_View& predict);

// The rows of a view grouped as GroupBy on one text column groups them:
// one list of row indexes per group, groups and rows in GroupBy's order.
std::vector<std::vector<int>> GroupRowsBy(const c4_View& view, const c4_StringProp& key);
