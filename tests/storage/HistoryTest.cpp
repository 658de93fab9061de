// A long seeded history of edits on one file, committed one set at a time,
// sometimes after reopening it: after every commit the file reads back cell
// for cell as a plain model of the same edits says.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/storage/Dump.h"

namespace {

struct Item {
  int k;
  std::string t;
};

// One view: text or integer columns, and for "plots" one subview per row.
struct ModelView {
  std::string name;
  // Pairs of a column name and its type letter, 'S' or 'I'; new columns are appended here by
  // EditOnce.
  std::vector<std::pair<std::string, char>> cols;
  // Every cell is held as text, integers as their decimal string, so the file can be compared cell
  // by cell through Read.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::vector<Item>> items;  // plots only

  bool HasItems() const { return name == "plots"; }
  // For example, plots with cols {{"name",'S'}} gives "plots[" + "name:S" + ",items[k:I,t:S]]";
  // trees gives "trees[num:S,species:S,dbh:I]".
  std::string Description() const {
    std::string d = name + "[";
    for (size_t c = 0; c < cols.size(); ++c)
      d += (c ? "," : "") + cols[c].first + ":" + cols[c].second;
    return d + (HasItems() ? ",items[k:I,t:S]]" : "]");
  }
};

c4_ViewProp pItems("items");
c4_IntProp pK("k");
c4_StringProp pT("t");

class History {
 public:
  // The fixed seed makes the same history on every run; the three views are declared first, then
  // filled with 300, 20 and 10 rows.
  explicit History(const std::string& path) : _path(path), _rnd(20261216) {
    _s.reset(new c4_Storage(_path.c_str(), 1));
    _m = {{"trees", {{"num", 'S'}, {"species", 'S'}, {"dbh", 'I'}}, {}, {}},
          {"plots", {{"name", 'S'}}, {}, {}},
          {"log", {{"msg", 'S'}}, {}, {}}};
    for (ModelView& v : _m)
      _s->GetAs(v.Description().c_str());
    Insert(0, 0, 300);
    Insert(1, 0, 20);
    Insert(2, 0, 10);
  }

  bool Commit() { return _s->Commit(); }

  void Edit() {
    if (Pick(0, 5) == 0) {
      // The old storage is destroyed before the new one opens, and the file must then match the
      // model, since the last commit wrote every edit.
      _s.reset();
      _s.reset(new c4_Storage(_path.c_str(), 1));
      ExpectFileAsModel("after a reopen");
    }
    for (int n = Pick(1, 3); n > 0; --n)
      EditOnce();
  }

  // Reads through its own storage opened in mode 0, so only what was committed is seen, never the
  // edits held by _s.
  void ExpectFileAsModel(const std::string& when) const {
    c4_Storage s(_path.c_str(), 0);
    ASSERT_EQ(static_cast<int>(_m.size()), s.NumProperties()) << when;
    for (const ModelView& m : _m) {
      c4_View v = s.View(m.name.c_str());
      ASSERT_EQ(static_cast<int>(m.rows.size()), v.GetSize()) << when << ", " << m.name;
      for (size_t r = 0; r < m.rows.size(); ++r) {
        for (size_t c = 0; c < m.cols.size(); ++c)
          ASSERT_EQ(m.rows[r][c], Read(v, m.cols[c], static_cast<int>(r)))
              << when << ", " << m.name << "." << m.cols[c].first << " row " << r;
        if (!m.HasItems()) continue;
        c4_View sub = pItems(v[static_cast<int>(r)]);
        ASSERT_EQ(static_cast<int>(m.items[r].size()), sub.GetSize()) << when << ", items of row " << r;
        for (size_t i = 0; i < m.items[r].size(); ++i) {
          ASSERT_EQ(m.items[r][i].k, static_cast<t4_i32>(pK(sub[static_cast<int>(i)]))) << when;
          ASSERT_EQ(m.items[r][i].t, static_cast<const char*>(pT(sub[static_cast<int>(i)]))) << when;
        }
      }
    }
  }

 private:
  // Both bounds are inclusive: Pick(0, 5) == 0 is one chance in six.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rnd); }

  std::string NewText(const ModelView& m) {
    // Log messages are one time in five a text of 10001 to 12000 copies of one letter; other texts
    // are 0 to 9 copies of one digit, so empty texts occur.
    if (m.name == "log" && Pick(0, 4) == 0)
      return std::string(Pick(10001, 12000), static_cast<char>('a' + Pick(0, 25)));
    return std::string(Pick(0, 9), static_cast<char>('0' + Pick(0, 9)));
  }
  std::string NewCell(const ModelView& m, int c) {
    return m.cols[c].second == 'I' ? std::to_string(Pick(-100000, 100000)) : NewText(m);
  }

  static std::string Read(const c4_View& v, const std::pair<std::string, char>& col, int r) {
    // Integers are turned back to decimal text, so they compare with the model's strings; texts
    // are copied out.
    if (col.second == 'I') return std::to_string(static_cast<t4_i32>(c4_IntProp(col.first.c_str())(v[r])));
    return static_cast<const char*>(c4_StringProp(col.first.c_str())(v[r]));
  }

  // The model and the storage change together; std::stoi parses back integer text that always came
  // from std::to_string.
  void Set(int i, int r, int c, const std::string& text) {
    ModelView& m = _m[i];
    m.rows[r][c] = text;
    c4_View v = _s->View(m.name.c_str());
    if (m.cols[c].second == 'I') {
      c4_IntProp(m.cols[c].first.c_str())(v[r]) = std::stoi(text);
    } else {
      c4_StringProp(m.cols[c].first.c_str())(v[r]) = text.c_str();
    }
  }

  void Insert(int i, int at, int count) {
    ModelView& m = _m[i];
    _s->View(m.name.c_str()).InsertAt(at, c4_Row(), count);
    m.rows.insert(m.rows.begin() + at, count, std::vector<std::string>(m.cols.size()));
    if (m.HasItems()) m.items.insert(m.items.begin() + at, count, std::vector<Item>());
    for (int r = at; r < at + count; ++r) {
      for (size_t c = 0; c < m.cols.size(); ++c)
        m.rows[r][c] = m.cols[c].second == 'I' ? "0" : "";
      for (size_t c = 0; c < m.cols.size(); ++c)
        Set(i, r, static_cast<int>(c), NewCell(m, static_cast<int>(c)));
    }
  }

  // Callers keep at + count within the rows; the items vector is erased in step so it stays
  // parallel to rows.
  void Remove(int i, int at, int count) {
    ModelView& m = _m[i];
    _s->View(m.name.c_str()).RemoveAt(at, count);
    m.rows.erase(m.rows.begin() + at, m.rows.begin() + at + count);
    if (m.HasItems()) m.items.erase(m.items.begin() + at, m.items.begin() + at + count);
  }

  void EditItems(int r) {
    std::vector<Item>& items = _m[1].items[r];
    c4_View sub = pItems(_s->View("plots")[r]);
    // at may equal the size, meaning the end: a removal then takes the last item, an insertion
    // appends.
    int at = Pick(0, static_cast<int>(items.size()));
    // With items present: removal one time in three, a new text one in three, an insertion
    // otherwise; with none, always an insertion.
    if (!items.empty() && Pick(0, 2) == 0) {
      sub.RemoveAt(at == static_cast<int>(items.size()) ? at - 1 : at);
      items.erase(items.begin() + (at == static_cast<int>(items.size()) ? at - 1 : at));
    } else if (!items.empty() && Pick(0, 1) == 0) {
      int i = Pick(0, static_cast<int>(items.size()) - 1);
      items[i].t = NewText(_m[1]);
      pT(sub[i]) = items[i].t.c_str();
    } else {
      Item item{Pick(0, 1000), NewText(_m[1])};
      sub.InsertAt(at, pK[item.k] + pT[item.t.c_str()]);
      items.insert(items.begin() + at, item);
    }
  }

  void EditOnce() {
    int i = Pick(0, static_cast<int>(_m.size()) - 1);
    ModelView& m = _m[i];
    int rows = static_cast<int>(m.rows.size());
    // An empty view can only be appended to (case 8); picks 10 and 11 fall to the default
    // insertion at a random place.
    int what = rows == 0 ? 8 : Pick(0, 11);
    switch (what) {
      case 0:
      case 1:
        for (int n = Pick(1, 10); n > 0; --n) {
          int r = Pick(0, rows - 1), c = Pick(0, static_cast<int>(m.cols.size()) - 1);
          Set(i, r, c, NewCell(m, c));
        }
        break;
      case 2: {  // a column rewritten, its lengths kept
        int c = Pick(0, static_cast<int>(m.cols.size()) - 1);
        for (int r = 0; r < rows; ++r) {
          std::string t = m.rows[r][c];
          if (m.cols[c].second == 'I') {
            t = std::to_string(Pick(-100000, 100000));
          } else if (!t.empty()) {
            t[0] = static_cast<char>('0' + Pick(0, 9));
          }
          Set(i, r, c, t);
        }
        break;
      }
      case 3:
        if (m.HasItems()) {
          for (int n = Pick(1, 5); n > 0; --n)
            EditItems(Pick(0, rows - 1));
        }
        break;
      case 4: {
        // n is at most 30 and at most rows, and the start is picked so the n rows all exist.
        int n = Pick(1, std::min(30, rows));
        Remove(i, Pick(0, rows - n), n);
        break;
      }
      case 5: Remove(i, rows - 1, 1); break;
      case 6: {  // emptied and refilled
        Remove(i, 0, rows);
        // Refilled with 1 to rows + 10 rows, so the view never stays empty here.
        Insert(i, 0, Pick(1, rows + 10));
        break;
      }
      case 7: {  // a column added
        char type = Pick(0, 1) ? 'S' : 'I';
        // _added only grows, so every added column has a name ("c1", "c2", ...) unused in any
        // view; existing rows read as "0" or "".
        m.cols.push_back({"c" + std::to_string(++_added), type});
        for (auto& row : m.rows)
          row.push_back(type == 'I' ? "0" : "");
        // GetAs with the longer description adds the column to the stored view.
        _s->GetAs(m.Description().c_str());
        break;
      }
      case 8:
      case 9: Insert(i, rows, Pick(1, 40)); break;
      default: Insert(i, Pick(0, rows), Pick(1, 10)); break;
    }
  }

  std::string _path;
  std::mt19937 _rnd;
  std::unique_ptr<c4_Storage> _s;
  std::vector<ModelView> _m;
  int _added = 0;
};

TEST(History, EveryCommitReadsBackAsTheModel) {
  History h(TempPath("history.mk"));
  for (int k = 0; k < 150; ++k) {
    // Commit 0 writes the content from the constructor alone, with no edits.
    if (k > 0) h.Edit();
    ASSERT_TRUE(h.Commit()) << "commit " << k;
    h.ExpectFileAsModel("after commit " + std::to_string(k));
    // An ASSERT failing inside ExpectFileAsModel returns only from that function, so the loop must
    // stop here itself.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
