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

// Equal texts, compared inline: key cells are short, and compared once a row.
bool SameText(const char* a, const char* b)
{
    for (; *a == *b; ++a, ++b) {
        if (*a == '\0')
            return true;
    }
    return false;
}

std::string Folded(const char* text)
{
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return folded;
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

// Visits every cell of a column as prop.Get reads it: by one scan that
// keeps no text, or by rows when the scan finds the file changed.
template <typename Visit>
void VisitColumn(const c4_View& view, const c4_StringProp& prop, Visit visit)
{
    if (view.ScanText(prop, visit))
        return;
    for (int r = 0; r < view.GetSize(); ++r)
        visit(r, prop.Get(view[r]));
}

// The cells of a view's columns compared as SortOn compares text, each
// column read on first use. A cell's key holds its first seven bytes
// folded and its length up to 8: keys order as CompareNoCase orders the
// cells, and two equal keys of fewer than 8 bytes are equal cells; only
// equal keys of longer cells need the texts, which are read then.
class CTextOrder {
public:
    explicit CTextOrder(const c4_View& view)
        : m_view(view), m_keys(static_cast<size_t>(view.NumProperties())), m_texts(m_keys.size())
    {
    }

    static uint64_t Key(const char* text)
    {
        uint64_t key = 0;
        int i = 0;
        for (; i < 7 && text[i] != '\0'; ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 'A' && c <= 'Z')
                c += 32;
            key = key << 8 | c;
        }
        const int length = i == 7 && text[7] != '\0' ? 8 : i;
        return (key << (8 * (7 - i))) << 8 | static_cast<uint64_t>(length);
    }
    static bool Decides(uint64_t key) { return (key & 0xff) < 8; }

    const std::vector<uint64_t>& Keys(int column)
    {
        std::vector<uint64_t>& keys = m_keys[static_cast<size_t>(column)];
        if (keys.empty() && m_view.GetSize() > 0) {
            keys.resize(static_cast<size_t>(m_view.GetSize()));
            VisitColumn(m_view, Prop(column), [&keys](int row, const char* text) { keys[row] = Key(text); });
        }
        return keys;
    }
    // The rest of the comparison of two cells whose keys are equal.
    int CompareEqualKeys(int column, uint64_t key, int a, int b)
    {
        if (Decides(key))
            return 0;
        std::vector<const char*>& texts = m_texts[static_cast<size_t>(column)];
        if (texts.empty())
            texts = ColumnText(m_view, Prop(column));
        return CompareNoCase(texts[a], texts[b]);
    }
    int Compare(int column, int a, int b)
    {
        const std::vector<uint64_t>& keys = Keys(column);
        if (keys[a] != keys[b])
            return keys[a] < keys[b] ? -1 : 1;
        return CompareEqualKeys(column, keys[a], a, b);
    }

private:
    c4_StringProp Prop(int column) const { return c4_StringProp(m_view.NthProperty(column).Name()); }

    c4_View m_view;
    std::vector<std::vector<uint64_t>> m_keys;
    std::vector<std::vector<const char*>> m_texts;
};

// The cells of a key column as small numbers: an id per distinct text (as
// stored), and per id the rank of its folded text among them, so that
// ranks order as CompareNoCase orders the cells and equal ranks are the
// cells GroupBy puts in one group.
struct CKeyColumn {
    std::vector<int> ids;  // per row
    std::vector<std::string> texts;
    std::vector<int> ranks;
    int nRanks = 0;

    int Rank(int row) const { return ranks[static_cast<size_t>(ids[static_cast<size_t>(row)])]; }
    const char* Text(int row) const { return texts[static_cast<size_t>(ids[static_cast<size_t>(row)])].c_str(); }
};

CKeyColumn ReadKeyColumn(const c4_View& view, const c4_StringProp& prop)
{
    CKeyColumn column;
    column.ids.resize(static_cast<size_t>(view.GetSize()));
    // Species and products are few: the texts are searched in turn while
    // they are, then by a map (plots can be thousands).
    const size_t kFewTexts = 16;
    std::unordered_map<std::string, int> idOfText;
    auto idOf = [&](const char* text) {
        if (column.texts.size() <= kFewTexts) {
            for (size_t id = 0; id < column.texts.size(); ++id)
                if (SameText(text, column.texts[id].c_str()))
                    return static_cast<int>(id);
        } else {
            const auto found = idOfText.find(text);
            if (found != idOfText.end())
                return found->second;
        }
        const int id = static_cast<int>(column.texts.size());
        column.texts.emplace_back(text);
        if (column.texts.size() == kFewTexts + 1) {
            for (size_t t = 0; t < column.texts.size(); ++t)
                idOfText.emplace(column.texts[t], static_cast<int>(t));
        } else if (column.texts.size() > kFewTexts + 1) {
            idOfText.emplace(text, id);
        }
        return id;
    };
    int last = -1;  // cells come mostly in runs of one text
    VisitColumn(view, prop, [&](int row, const char* text) {
        if (last < 0 || !SameText(text, column.texts[static_cast<size_t>(last)].c_str()))
            last = idOf(text);
        column.ids[static_cast<size_t>(row)] = last;
    });
    std::vector<std::string> folded;
    for (const std::string& text : column.texts)
        folded.push_back(Folded(text.c_str()));
    std::vector<std::string> sorted = folded;
    std::sort(sorted.begin(), sorted.end());  // bytes unsigned, as CompareNoCase
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const std::string& text : folded)
        column.ranks.push_back(static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), text) - sorted.begin()));
    column.nRanks = static_cast<int>(sorted.size());
    return column;
}

// The rows of a view in the order of view.SortOn(the key columns), with
// the key columns' cells as CKeyColumns.
struct CKeyedOrder {
    std::vector<int> rows;
    std::vector<CKeyColumn> keys;
};

// The rows in the order of their keys' ranks, rows of equal ranks in
// their order: one stable counting sort per key, the last key first.
std::vector<int> RowsByRanks(const std::vector<CKeyColumn>& keys, int nRows)
{
    std::vector<int> rows(static_cast<size_t>(nRows)), sorted(rows.size());
    for (int r = 0; r < nRows; ++r)
        rows[static_cast<size_t>(r)] = r;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        std::vector<int> starts(static_cast<size_t>(key->nRanks) + 1, 0);
        for (int r : rows)
            ++starts[static_cast<size_t>(key->Rank(r)) + 1];
        for (size_t k = 1; k < starts.size(); ++k)
            starts[k] += starts[k - 1];
        for (int r : rows)
            sorted[static_cast<size_t>(starts[static_cast<size_t>(key->Rank(r))]++)] = r;
        rows.swap(sorted);
    }
    return rows;
}

// The order of view.SortOn(the key columns) for a view of text columns,
// found faster: the rows are first put into their groups of equal keys by
// the keys' ranks, and only the rows inside one group are sorted on the
// other columns and their position. Views with other columns go to the
// library.
CKeyedOrder SortedTextRows(const c4_View& view, const std::vector<const char*>& keyNames, CTextOrder& order)
{
    const int nRows = view.GetSize(), nColumns = view.NumProperties();
    CKeyedOrder sorted;
    std::vector<int> keys;
    for (const char* pszName : keyNames) {
        keys.push_back(view.FindPropIndexByName(pszName));
        sorted.keys.push_back(ReadKeyColumn(view, c4_StringProp(pszName)));
    }
    bool bAllText = std::find(keys.begin(), keys.end(), -1) == keys.end();
    for (int c = 0; c < nColumns; ++c)
        bAllText = bAllText && view.NthProperty(c).Type() == 'S';
    if (!bAllText) {
        c4_View keyView;
        for (int k : keys)
            keyView.AddProperty(view.NthProperty(k));
        sorted.rows = SortedRows(view, keyView);
        return sorted;
    }

    const std::vector<int> byKeys = RowsByRanks(sorted.keys, nRows);
    std::vector<int> others;
    for (int c = 0; c < nColumns; ++c)
        if (std::find(keys.begin(), keys.end(), c) == keys.end())
            others.push_back(c);
    // The rows of a group are sorted as entries that carry the keys of the
    // first two other columns, so that most comparisons stay inside the
    // entries instead of reaching into columns all over memory.
    const size_t nInEntry = std::min<size_t>(2, others.size());
    const std::vector<uint64_t>* entryKeys[2] = {};
    for (size_t k = 0; k < nInEntry; ++k)
        entryKeys[k] = &order.Keys(others[k]);
    struct Entry {
        uint64_t key[2];
        int row;
    };
    auto before = [&](const Entry& a, const Entry& b) {
        for (size_t c = 0; c < others.size(); ++c) {
            int o;
            if (c < nInEntry) {
                if (a.key[c] != b.key[c])
                    return a.key[c] < b.key[c];
                o = order.CompareEqualKeys(others[c], a.key[c], a.row, b.row);
            } else {
                o = order.Compare(others[c], a.row, b.row);
            }
            if (o != 0)
                return o < 0;
        }
        return a.row < b.row;
    };
    auto sameGroup = [&](int a, int b) {
        for (const CKeyColumn& key : sorted.keys)
            if (key.Rank(a) != key.Rank(b))
                return false;
        return true;
    };
    std::vector<Entry> entries;
    sorted.rows.reserve(static_cast<size_t>(nRows));
    for (size_t first = 0; first < byKeys.size();) {
        size_t end = first + 1;
        while (end < byKeys.size() && sameGroup(byKeys[first], byKeys[end]))
            ++end;
        entries.clear();
        for (size_t i = first; i < end; ++i) {
            Entry e = {{0, 0}, byKeys[i]};
            for (size_t k = 0; k < nInEntry; ++k)
                e.key[k] = (*entryKeys[k])[static_cast<size_t>(e.row)];
            entries.push_back(e);
        }
        // Stable: entries of equal keys stay in the order of their rows.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.key[0] != b.key[0] ? a.key[0] < b.key[0] : a.key[1] < b.key[1];
        });
        // Entries whose keys leave their order open are sorted again on the
        // cells: those of one first key that does not decide, and those of
        // equal keys, which the later columns decide.
        for (auto e = entries.begin(); e != entries.end();) {
            auto run = e + 1;
            const bool bFirstDecides = CTextOrder::Decides(e->key[0]);
            while (run != entries.end() && run->key[0] == e->key[0] && (!bFirstDecides || run->key[1] == e->key[1]))
                ++run;
            if (run - e > 1)
                std::sort(e, run, before);
            e = run;
        }
        for (const Entry& e : entries)
            sorted.rows.push_back(e.row);
        first = end;
    }
    return sorted;
}

// GroupBy orders its groups and the rows of each group as SortOn of the
// keys does (the keys, then every other column, then the row position), so
// one SortOn on Species and EstProd puts every product group's rows in the
// order of the nested GroupBy. Groups are runs of keys that are equal
// without regard to case. A product group's key is then its first row's
// EstProd, as in the nested GroupBy; a species group's key is its first
// row's Species in an order without EstProd in front, which differs only
// when one species is spelt in different cases: that rare case asks the
// library for GroupBy's own keys.
std::vector<CStumpGroup> GroupStumps(const c4_View& predict, CTextOrder& order)
{
    std::vector<CStumpGroup> groups;
    const c4_StringProp pSpecies("Species");
    const int nRows = predict.GetSize();
    if (nRows == 0)
        return groups;
    const CKeyedOrder sorted = SortedTextRows(predict, {"Species", "EstProd"}, order);
    const std::vector<int>& rows = sorted.rows;
    const CKeyColumn &species = sorted.keys[0], &products = sorted.keys[1];

    c4_View speciesKeys;  // GroupBy's keys, fetched only when a species is spelt two ways
    int nSpeciesGroup = 0;
    for (int first = 0; first < nRows; ++nSpeciesGroup) {
        const int speciesRow = rows[first];
        int end = first + 1;
        bool bOneSpelling = true;
        for (; end < nRows && species.Rank(rows[end]) == species.Rank(speciesRow); ++end)
            bOneSpelling = bOneSpelling && species.ids[rows[end]] == species.ids[speciesRow];
        CString strSpecies = species.Text(speciesRow);
        if (!bOneSpelling) {
            if (speciesKeys.GetSize() == 0)
                speciesKeys = predict.Counts(pSpecies, c4_IntProp("Rows"));
            strSpecies = pSpecies.Get(speciesKeys[nSpeciesGroup]);
        }
        for (int p = first; p < end;) {
            CStumpGroup group;
            group.strSpecies = strSpecies;
            group.strProduct = products.Text(rows[p]);
            int q = p;
            for (const int rank = products.Rank(rows[p]); q < end && products.Rank(rows[q]) == rank;)
                group.rows.push_back(rows[q++]);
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
std::vector<std::vector<int>> SpeciesGroupsOf(const c4_View& predict, const std::vector<CStumpGroup>& groups,
                                              CTextOrder& order)
{
    const int nRows = predict.GetSize(), nColumns = predict.NumProperties();
    const int nSpecies = predict.FindPropIndexByName("Species");
    bool bAllText = nSpecies >= 0;
    for (int c = 0; c < nColumns; ++c)
        bAllText = bAllText && predict.NthProperty(c).Type() == 'S';
    if (!bAllText)
        return GroupRowsBy(predict, c4_StringProp("Species"));

    auto before = [&](int a, int b) {
        for (int c = 0; c < nColumns; ++c) {
            if (c == nSpecies)
                continue;
            const int o = order.Compare(c, a, b);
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

}  // namespace

CStumpGroups GroupStumpsAndSpecies(const c4_View& predict)
{
    CTextOrder order(predict);
    CStumpGroups groups;
    groups.products = GroupStumps(predict, order);
    groups.species = SpeciesGroupsOf(predict, groups.products, order);
    return groups;
}

std::vector<std::vector<int>> GroupRowsBy(const c4_View& view, const c4_StringProp& key)
{
    std::vector<std::vector<int>> groups;
    CTextOrder order(view);
    const CKeyedOrder sorted = SortedTextRows(view, {key.Name()}, order);
    const CKeyColumn& keys = sorted.keys[0];
    int groupRank = -1;
    for (int row : sorted.rows) {
        if (groups.empty() || keys.Rank(row) != groupRank) {
            groups.emplace_back();
            groupRank = keys.Rank(row);
        }
        groups.back().push_back(row);
    }
    return groups;
}
