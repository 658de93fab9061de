#include "reports/StumpGroups.h"

#include <algorithm>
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

// Orders as the storage library orders text: ASCII letters folded, bytes unsigned.
int CompareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

// The order of view.SortOn((Species, EstProd)) for a view of text columns,
// found faster: the rows are first put into their (Species, EstProd) groups,
// which are few, and only the rows inside one group are sorted on the other
// columns and their position. Views with other columns go to the library.
std::vector<int> SortedStumps(const c4_View& view, const c4_StringProp& pSpecies, const c4_StringProp& pEstProd)
{
    const int nRows = view.GetSize(), nColumns = view.NumProperties();
    const int nSpecies = view.FindPropIndexByName("Species"), nEstProd = view.FindPropIndexByName("EstProd");
    bool bAllText = nSpecies >= 0 && nEstProd >= 0;
    for (int c = 0; c < nColumns; ++c)
        bAllText = bAllText && view.NthProperty(c).Type() == 'S';
    if (!bAllText)
        return SortedRows(view, (pSpecies, pEstProd));

    std::vector<std::vector<const char*>> text(nColumns);  // fetched when first compared
    auto column = [&](int c) -> const std::vector<const char*>& {
        if (text[c].empty()) {
            const c4_StringProp p(view.NthProperty(c).Name());
            text[c].resize(nRows);
            for (int r = 0; r < nRows; ++r)
                text[c][r] = p.Get(view[r]);
        }
        return text[c];
    };
    const std::vector<const char*>& species = column(nSpecies);
    const std::vector<const char*>& products = column(nEstProd);

    // Groups by their first row; a row joins the first group equal to it.
    std::vector<int> firstRows;
    std::vector<std::vector<int>> members;
    for (int r = 0; r < nRows; ++r) {
        size_t g = 0;
        while (g < firstRows.size() && (CompareNoCase(species[firstRows[g]], species[r]) != 0 ||
                                        CompareNoCase(products[firstRows[g]], products[r]) != 0))
            ++g;
        if (g == firstRows.size()) {
            firstRows.push_back(r);
            members.emplace_back();
        }
        members[g].push_back(r);
    }
    std::vector<size_t> groupOrder(firstRows.size());
    for (size_t g = 0; g < groupOrder.size(); ++g)
        groupOrder[g] = g;
    std::sort(groupOrder.begin(), groupOrder.end(), [&](size_t a, size_t b) {
        const int o = CompareNoCase(species[firstRows[a]], species[firstRows[b]]);
        return o != 0 ? o < 0 : CompareNoCase(products[firstRows[a]], products[firstRows[b]]) < 0;
    });

    std::vector<int> others;
    for (int c = 0; c < nColumns; ++c)
        if (c != nSpecies && c != nEstProd)
            others.push_back(c);
    std::vector<int> order;
    order.reserve(nRows);
    for (size_t g : groupOrder) {
        std::vector<int>& rows = members[g];  // ascending: ties keep their position
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            for (int c : others) {
                const std::vector<const char*>& cells = column(c);
                const int o = CompareNoCase(cells[a], cells[b]);
                if (o != 0)
                    return o < 0;
            }
            return false;
        });
        order.insert(order.end(), rows.begin(), rows.end());
    }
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
    const std::vector<int> order = SortedStumps(predict, pSpecies, pEstProd);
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
