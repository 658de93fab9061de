#include "reports/StumpGroups.h"

#include <cstring>

namespace {

// Equal as the storage library compares keys: ASCII letters folded.
bool EqualNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a + 32) : *a;
        const char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b + 32) : *b;
        if (x != y)
            return false;
        if (x == 0)
            return true;
    }
}

// Indexes into the view of the rows of view.SortOn(keys), in that order.
std::vector<int> SortedRows(const c4_View& view, const c4_View& keys)
{
    const c4_View sorted = view.SortOn(keys);
    std::vector<int> order(sorted.GetSize());
    for (int i = 0; i < sorted.GetSize(); ++i)
        order[i] = view.GetIndexOf(sorted[i]);
    return order;
}

}  // namespace

// GroupBy orders its groups and the rows of each group as SortOn of the
// keys does (the keys, then every other column, then the row position), so
// one SortOn on Species and EstProd puts every product group's rows in the
// order of the nested GroupBy. Groups are runs of keys that are equal
// without regard to case. A product group's key is then its first row's
// EstProd, as in the nested GroupBy; a species group's key is its first
// row's Species in an order without EstProd in front, which differs only
// when one species is spelt in different cases: that rare case asks the
// library for GroupBy's own keys.
std::vector<CStumpGroup> GroupStumps(const c4_View& predict)
{
    std::vector<CStumpGroup> groups;
    const c4_StringProp pSpecies("Species"), pEstProd("EstProd");
    const int nRows = predict.GetSize();
    if (nRows == 0)
        return groups;
    const std::vector<int> order = SortedRows(predict, (pSpecies, pEstProd));
    std::vector<const char*> species(nRows), products(nRows);
    for (int i = 0; i < nRows; ++i) {
        const c4_RowRef row = predict[order[i]];
        species[i] = pSpecies.Get(row);
        products[i] = pEstProd.Get(row);
    }

    c4_View speciesKeys;  // GroupBy's keys, fetched only when a species is spelt two ways
    int nSpeciesGroup = 0;
    for (int first = 0; first < nRows; ++nSpeciesGroup) {
        int end = first + 1;
        bool bOneSpelling = true;
        while (end < nRows && EqualNoCase(species[end], species[first])) {
            bOneSpelling = bOneSpelling && std::strcmp(species[end], species[first]) == 0;
            ++end;
        }
        CString strSpecies = species[first];
        if (!bOneSpelling) {
            if (speciesKeys.GetSize() == 0)
                speciesKeys = predict.Counts(pSpecies, c4_IntProp("Rows"));
            strSpecies = pSpecies.Get(speciesKeys[nSpeciesGroup]);
        }
        for (int p = first; p < end;) {
            CStumpGroup group;
            group.strSpecies = strSpecies;
            group.strProduct = products[p];
            int q = p;
            while (q < end && EqualNoCase(products[q], products[p]))
                group.rows.push_back(order[q++]);
            groups.push_back(std::move(group));
            p = q;
        }
        first = end;
    }
    return groups;
}

std::vector<std::vector<int>> GroupRowsBy(const c4_View& view, const c4_StringProp& key)
{
    std::vector<std::vector<int>> groups;
    const std::vector<int> order = SortedRows(view, c4_View(key));
    const char* pszGroupKey = nullptr;
    for (int row : order) {
        const char* pszKey = key.Get(view[row]);
        if (pszGroupKey == nullptr || !EqualNoCase(pszKey, pszGroupKey)) {
            groups.emplace_back();
            pszGroupKey = pszKey;
        }
        groups.back().push_back(row);
    }
    return groups;
}
