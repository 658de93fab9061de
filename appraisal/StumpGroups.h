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

// The product groups (GroupBy on Species, then on EstProd) and the
// species groups (GroupBy on Species alone: each species' product groups
// merged into its one group), from one reading of the cells they compare.
struct CStumpGroups {
    std::vector<CStumpGroup> products;
    std::vector<std::vector<int>> species;
};
CStumpGroups GroupStumpsAndSpecies(const c4_View& predict);

// The rows of a view grouped as GroupBy on one text column groups them:
// one list of row indexes per group, groups and rows in GroupBy's order.
std::vector<std::vector<int>> GroupRowsBy(const c4_View& view, const c4_StringProp& key);
