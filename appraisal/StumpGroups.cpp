#include "appraisal/StumpGroups.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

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

// The first eight bytes of a text, letters folded, as one number that
// orders as CompareNoCase orders the texts' first eight bytes.
uint64_t FoldedPrefix(const char* text)
{
    uint64_t prefix = 0;
    int i = 0;
    for (; i < 8 && text[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z')
            c += 32;
        prefix = prefix << 8 | c;
    }
    return i == 0 ? 0 : prefix << (8 * (8 - i));
}

// The cells of a text column in the view's order (read in that order, as
// the storage reads fastest); valid while the view is unchanged.
std::vector<const char*> ColumnText(const c4_View& view, const c4_StringProp& prop)
{
    std::vector<const char*> cells(view.GetSize());
    for (int r = 0; r < view.GetSize(); ++r)
        cells[r] = prop.Get(view[r]);
    return cells;
}

// The cells of a column that SortedTextRows read, taken from its lists, or
// read now.
std::vector<const char*> TakeColumnText(const c4_View& view, const c4_StringProp& prop,
                                        std::vector<std::vector<const char*>>& text)
{
    const int c = view.FindPropIndexByName(prop.Name());
    if (c >= 0 && static_cast<size_t>(c) < text.size() && !text[c].empty())
        return std::move(text[c]);
    return ColumnText(view, prop);
}

// Case-folded text, the key of a group.
std::string FoldedKey(const std::vector<const char*>& cells, int row)
{
    std::string key(cells[row]);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return key;
}

// The order of view.SortOn(the key columns) for a view of text columns,
// found faster: the rows are first put into their groups of equal keys,
// and only the rows inside one group are sorted on the other columns and
// their position. Views with other columns go to the library. The cells
// it read stay in `text`, one list per column (empty: not read).
std::vector<int> SortedTextRows(const c4_View& view, const std::vector<const char*>& keyNames,
                                std::vector<std::vector<const char*>>& text)
{
    const int nRows = view.GetSize(), nColumns = view.NumProperties();
    std::vector<int> keys;
    for (const char* pszName : keyNames)
        keys.push_back(view.FindPropIndexByName(pszName));
    bool bAllText = std::find(keys.begin(), keys.end(), -1) == keys.end();
    for (int c = 0; c < nColumns; ++c)
        bAllText = bAllText && view.NthProperty(c).Type() == 'S';
    if (!bAllText) {
        c4_View keyView;
        for (int k : keys)
            keyView.AddProperty(view.NthProperty(k));
        return SortedRows(view, keyView);
    }

    text.assign(nColumns, {});  // fetched when first compared
    auto column = [&](int c) -> const std::vector<const char*>& {
        if (text[c].empty()) {
            const c4_StringProp p(view.NthProperty(c).Name());
            text[c].resize(nRows);
            for (int r = 0; r < nRows; ++r)
                text[c][r] = p.Get(view[r]);
        }
        return text[c];
    };
    auto compareKeys = [&](int a, int b) {
        for (int k : keys) {
            const int o = CompareNoCase(column(k)[a], column(k)[b]);
            if (o != 0)
                return o;
        }
        return 0;
    };

    // Groups by their first row. A row is tried against the group of the
    // row before it, then against each group while they are few (species
    // and products), then by its folded key (plots can be thousands).
    const size_t kFewGroups = 16;
    std::vector<int> firstRows;
    std::vector<std::vector<int>> members;
    std::unordered_map<std::string, int> groupOfKey;
    auto foldedKey = [&](int r) {
        std::string key;
        for (int k : keys) {
            key += FoldedKey(column(k), r);
            key += '\0';
        }
        return key;
    };
    int last = -1;
    for (int r = 0; r < nRows; ++r) {
        if (last < 0 || compareKeys(firstRows[last], r) != 0) {
            last = -1;
            if (firstRows.size() <= kFewGroups) {
                for (size_t g = 0; g < firstRows.size() && last < 0; ++g) {
                    if (compareKeys(firstRows[g], r) == 0)
                        last = static_cast<int>(g);
                }
            } else {
                const auto found = groupOfKey.find(foldedKey(r));
                if (found != groupOfKey.end())
                    last = found->second;
            }
            if (last < 0) {
                last = static_cast<int>(firstRows.size());
                firstRows.push_back(r);
                members.emplace_back();
                if (firstRows.size() == kFewGroups + 1) {
                    for (size_t g = 0; g < firstRows.size(); ++g)
                        groupOfKey.emplace(foldedKey(firstRows[g]), static_cast<int>(g));
                } else if (firstRows.size() > kFewGroups + 1) {
                    groupOfKey.emplace(foldedKey(r), last);
                }
            }
        }
        members[last].push_back(r);
    }
    std::vector<size_t> groupOrder(firstRows.size());
    for (size_t g = 0; g < groupOrder.size(); ++g)
        groupOrder[g] = g;
    std::sort(groupOrder.begin(), groupOrder.end(),
              [&](size_t a, size_t b) { return compareKeys(firstRows[a], firstRows[b]) < 0; });

    std::vector<int> others;
    for (int c = 0; c < nColumns; ++c)
        if (std::find(keys.begin(), keys.end(), c) == keys.end())
            others.push_back(c);
    // The rows of a group are sorted as entries that carry the first eight
    // characters of the first two other columns, so that most comparisons
    // stay inside the entries instead of reaching into the cell texts all
    // over memory; equal prefixes compare the texts.
    struct Entry {
        uint64_t prefix[2];
        int row;
    };
    const size_t nPrefixes = std::min<size_t>(2, others.size());
    std::vector<Entry> entries;
    std::vector<int> order;
    order.reserve(nRows);
    for (size_t g : groupOrder) {
        entries.clear();
        for (int r : members[g]) {  // ascending: ties keep their position
            Entry e = {{0, 0}, r};
            for (size_t p = 0; p < nPrefixes; ++p)
                e.prefix[p] = FoldedPrefix(column(others[p])[r]);
            entries.push_back(e);
        }
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            for (size_t c = 0; c < others.size(); ++c) {
                if (c < nPrefixes && a.prefix[c] != b.prefix[c])
                    return a.prefix[c] < b.prefix[c];
                const std::vector<const char*>& cells = column(others[c]);
                const int o = CompareNoCase(cells[a.row], cells[b.row]);
                if (o != 0)
                    return o < 0;
            }
            return false;
        });
        for (const Entry& e : entries)
            order.push_back(e.row);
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
    std::vector<std::vector<const char*>> text;
    const std::vector<int> order = SortedTextRows(predict, {"Species", "EstProd"}, text);
    const std::vector<const char*> speciesCells = TakeColumnText(predict, pSpecies, text),
                                   productCells = TakeColumnText(predict, pEstProd, text);
    text.clear();
    // The keys in the sorted order.
    auto species = [&](int i) { return speciesCells[order[i]]; };
    auto products = [&](int i) { return productCells[order[i]]; };

    c4_View speciesKeys;  // GroupBy's keys, fetched only when a species is spelt two ways
    int nSpeciesGroup = 0;
    for (int first = 0; first < nRows; ++nSpeciesGroup) {
        int end = first + 1;
        bool bOneSpelling = true;
        while (end < nRows && EqualNoCase(species(end), species(first))) {
            bOneSpelling = bOneSpelling && std::strcmp(species(end), species(first)) == 0;
            ++end;
        }
        CString strSpecies = species(first);
        if (!bOneSpelling) {
            if (speciesKeys.GetSize() == 0)
                speciesKeys = predict.Counts(pSpecies, c4_IntProp("Rows"));
            strSpecies = pSpecies.Get(speciesKeys[nSpeciesGroup]);
        }
        for (int p = first; p < end;) {
            CStumpGroup group;
            group.strSpecies = strSpecies;
            group.strProduct = products(p);
            int q = p;
            while (q < end && EqualNoCase(products(q), products(p)))
                group.rows.push_back(order[q++]);
            groups.push_back(std::move(group));
            p = q;
        }
        first = end;
    }
    return groups;
}

// GroupBy on Species orders a species' rows on every other column, EstProd
// among them, then their position; each product group of that species is
// already in this order (its EstProd keys are equal), and rows of two
// product groups differ in EstProd, so merging the groups gives the order.
std::vector<std::vector<int>> SpeciesGroupsOf(const c4_View& predict, const std::vector<CStumpGroup>& groups)
{
    const int nRows = predict.GetSize(), nColumns = predict.NumProperties();
    const int nSpecies = predict.FindPropIndexByName("Species");
    bool bAllText = nSpecies >= 0;
    for (int c = 0; c < nColumns; ++c)
        bAllText = bAllText && predict.NthProperty(c).Type() == 'S';
    if (!bAllText)
        return GroupRowsBy(predict, c4_StringProp("Species"));

    std::vector<std::vector<const char*>> text(nColumns);  // fetched when first compared
    auto before = [&](int a, int b) {
        for (int c = 0; c < nColumns; ++c) {
            if (c == nSpecies)
                continue;
            if (text[c].empty())
                text[c] = ColumnText(predict, c4_StringProp(predict.NthProperty(c).Name()));
            const int o = CompareNoCase(text[c][a], text[c][b]);
            if (o != 0)
                return o < 0;
        }
        return a < b;
    };
    std::vector<std::vector<int>> species;
    std::vector<int> merged;
    for (size_t g = 0; g < groups.size() && nRows > 0;) {
        std::vector<int> rows = groups[g].rows;
        size_t h = g + 1;
        for (; h < groups.size() && EqualNoCase(groups[h].strSpecies, groups[g].strSpecies); ++h) {
            merged.clear();
            merged.reserve(rows.size() + groups[h].rows.size());
            std::merge(rows.begin(), rows.end(), groups[h].rows.begin(), groups[h].rows.end(),
                       std::back_inserter(merged), before);
            rows.swap(merged);
        }
        species.push_back(std::move(rows));
        g = h;
    }
    return species;
}

std::vector<std::vector<int>> GroupRowsBy(const c4_View& view, const c4_StringProp& key)
{
    std::vector<std::vector<int>> groups;
    std::vector<std::vector<const char*>> text;
    const std::vector<int> order = SortedTextRows(view, {key.Name()}, text);
    const std::vector<const char*> keys = TakeColumnText(view, key, text);
    text.clear();
    const char* pszGroupKey = nullptr;
    for (int row : order) {
        const char* pszKey = keys[row];
        if (pszGroupKey == nullptr || !EqualNoCase(pszKey, pszGroupKey)) {
            groups.emplace_back();
            pszGroupKey = pszKey;
        }
        groups.back().push_back(row);
    }
    return groups;
}
