// File size after a history of commits: seeded random edits of a case-like
// file (a tree table of 18 string columns, a plot table, a message log with
// long texts), committed one edit set at a time, sometimes after closing
// and reopening the file. For each history it prints the final file size,
// the size of a compact file holding the same content (written into a new
// storage with one commit) and their ratio, and the time spent in the
// commits. Every history is checked against an in-memory model of it after
// every reopen and at the end, cell by cell; a difference fails the run.
//
//   storage_history_bench [--rows N] [--seeds K] [--dir DIR] [--lengths 10,30,100]
//
// It uses only the public storage API, so the same source built against
// another version of the library runs the same histories, e.g. from a
// checkout of that version with this file and bench/LoadAverage.h copied in:
//   g++ -O2 -DNDEBUG -std=c++17 -I storage/include -I storage -I .
//       bench/HistoryBench.cpp storage/*.cpp -o history_bench_other
// (one command).
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/LoadAverage.h"
#include "mk4.h"

namespace {

// Same numbers on every platform and library (std distributions are not).
class Random {
public:
    explicit Random(uint64_t seed) : _s(Mix(seed)) {}
    uint64_t Next() { return Mix(_s += 0x9e3779b97f4a7c15ull); }
    // In [lo, hi].
    int Between(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Next() % (hi - lo + 1)); }

private:
    static uint64_t Mix(uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    uint64_t _s;
};

struct ModelColumn {
    std::string name;
    char type;  // 'S' or 'I'
};

struct ModelView {
    std::string name;
    std::vector<ModelColumn> cols;
    std::vector<std::vector<std::string>> rows;  // I cells as decimal text

    std::string Description() const
    {
        std::string d = name + "[";
        for (size_t c = 0; c < cols.size(); ++c)
            d += (c ? "," : "") + cols[c].name + ":" + cols[c].type;
        return d + "]";
    }
};

const char* const kTreeColumns[] = {"TreeNum",  "Species", "Prod",    "StumpDiam", "Dbhob",   "Tht",
                                    "MerchHt",  "TotCuft", "GrsCuft", "NetCuft",   "GrsBdft", "NetBdft",
                                    "TwdCubic", "TwdBdft", "Cords",   "TwdCords",  "NlogsP",  "NlogsS"};

std::string Digits(Random& rnd, int length)
{
    std::string s;
    for (int i = 0; i < length; ++i)
        s += static_cast<char>('0' + rnd.Between(0, 9));
    if (length > 2)
        s[length - 2] = '.';
    return s;
}

std::string Text(Random& rnd, int length)
{
    std::string s;
    for (int i = 0; i < length; ++i)
        s += static_cast<char>('a' + rnd.Between(0, 25));
    return s;
}

std::string NewCell(Random& rnd, const ModelView& v, int c)
{
    if (v.cols[c].type == 'I')
        return std::to_string(rnd.Between(-100000, 100000));
    if (v.name == "MessageLog" && c == 1)
        return Text(rnd, rnd.Between(0, 9) == 0 ? rnd.Between(200, 20000) : rnd.Between(10, 80));
    return Digits(rnd, rnd.Between(1, 7));
}

// One storage and its model, edited together.
class History {
public:
    History(std::string path, int rows, uint64_t seed) : _path(std::move(path)), _rnd(seed)
    {
        std::remove(_path.c_str());
        _storage.reset(new c4_Storage(_path.c_str(), 1));
        ModelView trees{"TreeTable", {}, {}};
        for (const char* n : kTreeColumns)
            trees.cols.push_back({n, 'S'});
        _model.push_back(trees);
        _model.push_back(ModelView{"Plots", {{"PlotNum", 'S'}, {"Trees", 'I'}, {"Remarks", 'S'}}, {}});
        _model.push_back(ModelView{"MessageLog", {{"MsgNum", 'S'}, {"Msg", 'S'}}, {}});
        for (ModelView& v : _model)
            _storage->GetAs(v.Description().c_str());
        AddRows(0, 0, rows);
        AddRows(1, 0, 200);
        AddRows(2, 0, 30);
    }

    bool Commit()
    {
        auto start = std::chrono::steady_clock::now();
        bool ok = _storage->Commit();
        commitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return ok;
    }

    // One to three edits, as one commit's worth, sometimes in a storage
    // opened again (so the next commit works from what the file says).
    bool Edit()
    {
        if (_rnd.Between(0, 5) == 0) {
            _storage.reset();
            _storage.reset(new c4_Storage(_path.c_str(), 1));
            if (!Check("after a reopen"))
                return false;
        }
        int edits = _rnd.Between(1, 3);
        for (int i = 0; i < edits; ++i)
            if (!EditOnce())
                return false;
        return true;
    }

    // Whether the file holds what the model says, cell for cell.
    bool Check(const std::string& when) const
    {
        c4_Storage s(_path.c_str(), 0);
        if (s.NumProperties() != static_cast<int>(_model.size()))
            return Fail(when, "number of views");
        for (const ModelView& m : _model) {
            c4_View v = s.View(m.name.c_str());
            if (v.GetSize() != static_cast<int>(m.rows.size()))
                return Fail(when, m.name + " rows");
            for (size_t c = 0; c < m.cols.size(); ++c) {
                for (size_t r = 0; r < m.rows.size(); ++r) {
                    if (Read(v, m.cols[c], static_cast<int>(r)) != m.rows[r][c])
                        return Fail(when, m.name + "." + m.cols[c].name + " row " + std::to_string(r));
                }
            }
        }
        return true;
    }

    // The same content written into a new file with one commit.
    long CompactSize(const std::string& path) const
    {
        std::remove(path.c_str());
        {
            c4_Storage s(path.c_str(), 1);
            for (const ModelView& m : _model) {
                c4_View v = s.GetAs(m.Description().c_str());
                v.SetSize(static_cast<int>(m.rows.size()));
                for (size_t r = 0; r < m.rows.size(); ++r)
                    for (size_t c = 0; c < m.cols.size(); ++c)
                        Write(v, m.cols[c], static_cast<int>(r), m.rows[r][c]);
            }
            if (!s.Commit())
                return -1;
        }
        return FileSize(path);
    }

    static long FileSize(const std::string& path)
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return -1;
        std::fseek(f, 0, SEEK_END);
        long n = std::ftell(f);
        std::fclose(f);
        return n;
    }

    double commitSeconds = 0;

private:
    static bool Fail(const std::string& when, const std::string& what)
    {
        std::fprintf(stderr, "%s: the file differs from the model: %s\n", when.c_str(), what.c_str());
        return false;
    }

    static std::string Read(const c4_View& v, const ModelColumn& col, int r)
    {
        if (col.type == 'I')
            return std::to_string(static_cast<t4_i32>(c4_IntProp(col.name.c_str())(v[r])));
        return static_cast<const char*>(c4_StringProp(col.name.c_str())(v[r]));
    }

    static void Write(c4_View& v, const ModelColumn& col, int r, const std::string& text)
    {
        if (col.type == 'I')
            c4_IntProp(col.name.c_str())(v[r]) = std::atoi(text.c_str());
        else
            c4_StringProp(col.name.c_str())(v[r]) = text.c_str();
    }

    c4_View View(int i) { return _storage->View(_model[i].name.c_str()); }

    void SetCell(int i, int r, int c, const std::string& text)
    {
        _model[i].rows[r][c] = text;
        c4_View v = View(i);
        Write(v, _model[i].cols[c], r, text);
    }

    void AddRows(int i, int at, int count)
    {
        ModelView& m = _model[i];
        c4_View v = View(i);
        v.InsertAt(at, c4_Row(), count);
        m.rows.insert(m.rows.begin() + at, count, std::vector<std::string>());
        for (int r = at; r < at + count; ++r) {
            m.rows[r].resize(m.cols.size(), "");
            for (size_t c = 0; c < m.cols.size(); ++c) {
                if (m.cols[c].type == 'I')
                    m.rows[r][c] = "0";
                SetCell(i, r, static_cast<int>(c), NewCell(_rnd, m, static_cast<int>(c)));
            }
        }
    }

    void RemoveRows(int i, int at, int count)
    {
        View(i).RemoveAt(at, count);
        _model[i].rows.erase(_model[i].rows.begin() + at, _model[i].rows.begin() + at + count);
    }

    int PickView() { return _rnd.Between(0, static_cast<int>(_model.size()) - 1); }

    bool EditOnce()
    {
        int i = PickView();
        ModelView& m = _model[i];
        int rows = static_cast<int>(m.rows.size());
        int what = _rnd.Between(0, 17);
        if (rows == 0 && what < 12)
            what = 12;
        if (std::getenv("HISTORY_TRACE"))
            std::fprintf(stderr, "view %d (%d rows): edit %d\n", i, rows, what);
        switch (what) {
        case 0:
        case 1:
        case 2:
        case 3: {  // a few cells, same length
            for (int k = _rnd.Between(1, 20); k > 0; --k) {
                int r = _rnd.Between(0, rows - 1), c = _rnd.Between(0, static_cast<int>(m.cols.size()) - 1);
                std::string t = m.rows[r][c];
                if (m.cols[c].type == 'I')
                    t = std::to_string(_rnd.Between(-100000, 100000));
                else if (!t.empty())
                    t[_rnd.Between(0, static_cast<int>(t.size()) - 1)] = static_cast<char>('0' + _rnd.Between(0, 9));
                SetCell(i, r, c, t);
            }
            return true;
        }
        case 4:
        case 5:
        case 6: {  // a few cells, any length
            for (int k = _rnd.Between(1, 20); k > 0; --k) {
                int r = _rnd.Between(0, rows - 1), c = _rnd.Between(0, static_cast<int>(m.cols.size()) - 1);
                SetCell(i, r, c, NewCell(_rnd, m, c));
            }
            return true;
        }
        case 7:
        case 8: {  // many cells of one column
            int c = _rnd.Between(0, static_cast<int>(m.cols.size()) - 1);
            for (int r = 0; r < rows; ++r)
                if (_rnd.Between(0, 2) == 0)
                    SetCell(i, r, c, NewCell(_rnd, m, c));
            return true;
        }
        case 9: {  // rows removed at the end
            int n = _rnd.Between(1, std::min(200, rows));
            RemoveRows(i, rows - n, n);
            return true;
        }
        case 10: {  // rows removed in the middle
            int at = _rnd.Between(0, rows - 1);
            RemoveRows(i, at, _rnd.Between(1, std::min(200, rows - at)));
            return true;
        }
        case 11: {  // a view emptied and refilled
            int n = std::max(1, rows + _rnd.Between(-rows / 10, rows / 10));
            RemoveRows(i, 0, rows);
            AddRows(i, 0, n);
            return true;
        }
        case 12:
        case 13:
        case 14: {  // rows added at the end
            AddRows(i, rows, _rnd.Between(1, 500));
            return true;
        }
        case 15: {  // rows added in the middle
            AddRows(i, _rnd.Between(0, rows), _rnd.Between(1, 100));
            return true;
        }
        case 16: {  // a column added
            char type = _rnd.Between(0, 1) ? 'S' : 'I';
            m.cols.push_back({"Added" + std::to_string(++_added), type});
            for (auto& row : m.rows)
                row.push_back(type == 'I' ? "0" : "");
            _storage->GetAs(m.Description().c_str());
            int c = static_cast<int>(m.cols.size()) - 1;
            for (int r = 0; r < rows; ++r)
                if (_rnd.Between(0, 3) == 0)
                    SetCell(i, r, c, NewCell(_rnd, m, c));
            return true;
        }
        default: {  // a view added
            if (_model.size() >= 8)
                return true;
            _model.push_back(
                ModelView{"Extra" + std::to_string(++_added), {{"Key", 'S'}, {"Count", 'I'}, {"Note", 'S'}}, {}});
            _storage->GetAs(_model.back().Description().c_str());
            AddRows(static_cast<int>(_model.size()) - 1, 0, _rnd.Between(50, 2000));
            return true;
        }
        }
    }

    std::string _path;
    Random _rnd;
    std::unique_ptr<c4_Storage> _storage;
    std::vector<ModelView> _model;
    int _added = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    int rows = 20000, seeds = 3;
    std::string dir = ".";
    std::vector<int> lengths = {10, 30, 100};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rows" && i + 1 < argc) {
            rows = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (a == "--lengths" && i + 1 < argc) {
            lengths.clear();
            for (const char* p = argv[++i]; *p;) {
                lengths.push_back(std::max(1, std::atoi(p)));
                while (*p && *p != ',')
                    ++p;
                if (*p)
                    ++p;
            }
        } else {
            std::fprintf(stderr,
                         "usage: storage_history_bench [--rows N] [--seeds K] [--dir DIR] [--lengths 10,30,100]\n");
            return 2;
        }
    }
    std::printf("tree table of %d rows; load average before: %s\n", rows, LoadAverage().c_str());
    std::printf("%-8s %5s %12s %12s %7s %9s\n", "commits", "seed", "file", "compact", "ratio", "commit s");
    double ratios = 0;
    int histories = 0;
    for (int length : lengths) {
        for (int seed = 1; seed <= seeds; ++seed) {
            std::string path = dir + "/history-bench.mk";
            History h(path, rows, static_cast<uint64_t>(length) * 1000 + seed);
            std::string name = std::to_string(length) + " commits, seed " + std::to_string(seed);
            for (int k = 0; k < length; ++k) {
                if ((k > 0 && !h.Edit()) || !h.Commit()) {
                    std::fprintf(stderr, "%s: commit %d failed\n", name.c_str(), k);
                    return 1;
                }
                if (std::getenv("HISTORY_TRACE"))
                    std::fprintf(stderr, "commit %d: %ld bytes\n", k, History::FileSize(path));
            }
            if (!h.Check(name))
                return 1;
            long size = History::FileSize(path), compact = h.CompactSize(dir + "/history-bench-compact.mk");
            if (compact <= 0) {
                std::fprintf(stderr, "%s: the compact file could not be written\n", name.c_str());
                return 1;
            }
            double ratio = static_cast<double>(size) / compact;
            ratios += ratio;
            ++histories;
            std::printf("%-8d %5d %12ld %12ld %7.3f %9.3f\n", length, seed, size, compact, ratio, h.commitSeconds);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("mean ratio %.3f; peak memory %.1f MB; load average after: %s\n", ratios / histories,
                usage.ru_maxrss / 1024.0, LoadAverage().c_str());
    return 0;
}
