// Yardstick for prediction_bench (bench/PredictionBench.cpp): its work as a
// plain native loop, bench/prediction_yardstick.py ported to straightforward
// C++ over the standard library alone, one stump after another. For N
// stumps (first argument, default 100,000) of the benchmark's case, the
// second argument choosing the negative values as prediction_bench's does,
// it reads the models from their text, predicts every stump's DBH, product
// and 14 further values (single precision, double for Log and Power),
// writes the 22 text cells of each row into a file one column after
// another (each cell ended by a 0, each column followed by its cell sizes),
// reads the numbers the pages use back from that text, groups the stumps,
// and appends the same pages: byte for byte the python's file. It covers
// the benchmark's case, as the python does, and stops where a case would
// need more. Prints its CPU time (process time, making the case excluded)
// and the peak memory of the run above the memory before it (Linux).
//   prediction_loop 100000 [every|tenth|none] [file kept]
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kSpecies[] = {"DF", "WH", "RC", "PP", "LP"};

enum class Form { Linear, Quadratic, Log, Power, Other };
const char* const kForms[] = {"Linear", "Quadratic", "Log", "Power"};

enum class Kind { Tree, Volume, Logs };
struct Variable {
    const char* label;
    const char* column;
    Kind kind;
    int primary;  // the primary value's variable for topwood, or -1
    int decimals;
};
// The variables after the DBH, in the order of their StumpPredict columns.
const Variable kPredicted[] = {
    {"Total Height", "Totht", Kind::Tree, -1, 1},
    {"Merch Height", "MerchHt", Kind::Tree, -1, 1},
    {"Total Cubic Volume", "TotCuft", Kind::Volume, -1, 1},
    {"Merch Cubic Volume Gross", "GrsCuft", Kind::Volume, -1, 1},
    {"Merch Cubic Volume Net", "NetCuft", Kind::Volume, -1, 1},
    {"Board Foot Volume Gross", "GrsBdft", Kind::Volume, -1, 1},
    {"Board Foot Volume Net", "NetBdft", Kind::Volume, -1, 1},
    {"Cords", "Cords", Kind::Volume, -1, 4},
    {"Number of Logs", "NlogsP", Kind::Logs, -1, 1},
    {"Merch Cubic Volume Gross Secondary", "GrsTwdCuft", Kind::Volume, 3, 1},
    {"Merch Cubic Volume Net Secondary", "NetTwdCuft", Kind::Volume, 4, 1},
    {"Board Foot Volume Gross Secondary", "GrsTwdBdft", Kind::Volume, 5, 1},
    {"Board Foot Volume Net Secondary", "NetTwdBdft", Kind::Volume, 6, 1},
    {"Number of Logs Secondary", "NlogsS", Kind::Logs, 8, 1},
};
const int kVariables = 14;
const int kFirstVolume = 2;  // the pages' volume columns: TotCuft to NlogsS
const int kVolumes = 12;
const int kFirstSecondary = 7;  // among the volumes
// The three header words of each volume column, eleven characters each.
const char* const kHeadWords[kVolumes][3] = {
    {"       Sum ", "      Total", "      Cubic"}, {"       Sum ", "      Gross", "      Cubic"},
    {"       Sum ", "       Net ", "      Cubic"}, {"       Sum ", "      Gross", "      Bdft "},
    {"       Sum ", "       Net ", "      Bdft "}, {"           ", "       Sum ", "      Cords"},
    {"       Est ", "       Num ", "       Logs"}, {"       Sum ", "      Gross", "      Cubic"},
    {"       Sum ", "       Net ", "      Cubic"}, {"       Sum ", "      Gross", "      Bdft "},
    {"       Sum ", "       Net ", "      Bdft "}, {"       Est ", "       Num ", "       Logs"},
};

// A RegrTable row's texts, in the order of its columns.
enum RegrColumn {
    kDepend,
    kRegrSpecies,
    kProd,
    kModelList,
    kModel,
    kSample,
    kR2,
    kMse,
    kB0,
    kB1,
    kB2,
    kMinx,
    kMaxx,
    kMinsaw,
    kNonsaw,
    kRegrColumns
};
using RegrRow = std::vector<std::string>;

struct Stumps {
    std::vector<std::string> plot, stumpNum, species, stumpDiam, count;
};

[[noreturn]] void NotCovered(const char* what)
{
    throw std::runtime_error(what);
}

// --- The case, as prediction_bench writes it (not timed) ----------------

void AddModel(std::vector<RegrRow>& regr, const char* depend, const std::string& species, const char* prod,
              const char* form, const char* b0, const char* b1, const char* b2, const char* minx, const char* maxx)
{
    regr.push_back({depend, species, prod, species + "-01", form, "40", "0.9000", "1.50000", b0, b1, b2, minx, maxx,
                    "  7.0", "  3.0"});
}

std::vector<RegrRow> CaseRegression(const std::string& mode)
{
    std::vector<RegrRow> regr;
    for (const std::string species : kSpecies) {
        AddModel(regr, "DBH", species, "01", "Linear", "0.500000", "0.800000", "0.000000", "  6.0", " 16.0");
        AddModel(regr, "DBH", species, "02", "Linear", "1.000000", "0.780000", "0.000000", " 14.0", " 40.0");
        int form = 0;
        for (const Variable& variable : kPredicted) {
            const std::string label = variable.label;
            for (const std::string prod : {"01", "02"}) {
                if (mode == "every") {
                    const std::string name = kForms[form++ % 4];
                    const bool power = name == "Power", quadratic = name == "Quadratic";
                    const bool negative = label == "Cords" && prod == "02";
                    AddModel(regr, variable.label, species, prod.c_str(), name.c_str(),
                             power ? (negative ? "-0.050000" : "0.050000") : "1.000000",
                             power ? "2.000000" : "0.900000", quadratic ? "0.010000" : "0.000000", "  6.0", " 40.0");
                    continue;
                }
                const bool secondary = label.find("Secondary") != std::string::npos;
                const bool negative = mode == "tenth" && label == "Board Foot Volume Net";
                AddModel(regr, variable.label, species, prod.c_str(), "Linear",
                         secondary ? "2.000000" : (negative ? "-8.100000" : "1.000000"),
                         secondary ? "1.000000" : "0.900000", "0.000000", "  6.0", " 40.0");
            }
        }
    }
    return regr;
}

Stumps CaseStumps(int n)
{
    Stumps stumps;
    for (int i = 0; i < n; ++i) {
        stumps.plot.push_back(std::to_string(i / 20 + 1));
        stumps.stumpNum.push_back(std::to_string(i + 1));
        stumps.species.push_back(kSpecies[(i / 7) % 5]);
        // "%.1f" of 6.0 + k / 10.0 is the tenths 60 + k.
        const int tenths = 60 + i * 37 % 300;
        stumps.stumpDiam.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
        stumps.count.push_back(i % 3 != 0 ? "1" : "2");
    }
    return stumps;
}

// --- Text ------------------------------------------------------------------

// Texts compare as the storage compares them: ASCII letters folded.
std::string Fold(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

__attribute__((format(printf, 1, 2))) std::string Printf(const char* format, ...)
{
    va_list arguments, copy;
    va_start(arguments, format);
    va_copy(copy, arguments);
    std::vector<char> text(std::vsnprintf(nullptr, 0, format, copy) + 1);
    va_end(copy);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    return text.data();
}

// The whole text as a number, blanks around it aside, as float() reads it.
bool ReadWhole(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    if (end == start)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r' || *end == '\f' || *end == '\v')
        ++end;
    return *end == '\0';
}

// A stored model's number: 0 when the text is not one or not finite in
// single precision.
float CellNumber(const std::string& text)
{
    double whole = 0;
    if (!ReadWhole(text, whole))
        return 0;
    const float value = static_cast<float>(whole);
    return std::isfinite(value) ? value : 0;
}

const double kScale[] = {1, 10, 100, 1000, 10000};

// printf's "%<width>.<decimals>f" of a float into text (room for 64): the
// float times a power of ten is an exact double, and rounding it halves to
// even rounds as printf does. Width 0 leaves the cell empty. Returns the
// length.
int FormatCell(char* text, float value, int decimals, int width)
{
    if (width == 0) {
        text[0] = '\0';
        return 0;
    }
    const double units = std::nearbyint(std::fabs(static_cast<double>(value) * kScale[decimals]));
    if (!(units < 9007199254740992.0))
        return std::snprintf(text, 64, "%*.*f", width, decimals, static_cast<double>(value));
    unsigned long long rest = static_cast<unsigned long long>(units);
    char digits[32];
    int length = 0;
    for (int d = 0; d < decimals; ++d) {
        digits[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    if (decimals > 0)
        digits[length++] = '.';
    do {
        digits[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (std::signbit(value))
        digits[length++] = '-';
    int at = 0;
    while (at + length < width)
        text[at++] = ' ';
    while (length > 0)
        text[at++] = digits[--length];
    text[at] = '\0';
    return at;
}

// A cell's number as ReadCellDouble reads decimals: the digits' integer over
// a power of ten, one exact rounding to double; an empty cell reads 0.
double ReadDouble(const char* text, int length, int decimals)
{
    unsigned long long units = 0;
    bool negative = false;
    for (int i = 0; i < length; ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            units = units * 10 + static_cast<unsigned>(text[i] - '0');
        else if (text[i] == '-')
            negative = true;
    }
    const double value = static_cast<double>(units) / kScale[decimals];
    return negative ? -value : value;
}

// The same number in single precision, as ReadCellNumber reads it.
float ReadNumber(const std::string& text, int decimals)
{
    return static_cast<float>(ReadDouble(text.c_str(), static_cast<int>(text.size()), decimals));
}

// --- Models ----------------------------------------------------------------

struct Model {
    Form form;
    float b0, b1, b2, minx, maxx;
    std::string prod, minsaw, nonsaw;
    float fminsaw, fnonsaw;
};

Model ReadModel(const RegrRow& row)
{
    Model m;
    m.form = Form::Other;
    for (int f = 0; f < 4; ++f)
        if (row[kModel] == kForms[f])
            m.form = static_cast<Form>(f);
    m.b0 = CellNumber(row[kB0]);
    m.b1 = CellNumber(row[kB1]);
    m.b2 = CellNumber(row[kB2]);
    m.minx = CellNumber(row[kMinx]);
    m.maxx = CellNumber(row[kMaxx]);
    m.prod = row[kProd];
    m.minsaw = row[kMinsaw];
    m.nonsaw = row[kNonsaw];
    m.fminsaw = CellNumber(row[kMinsaw]);
    m.fnonsaw = CellNumber(row[kNonsaw]);
    return m;
}

float Evaluate(const Model& m, float x)
{
    switch (m.form) {
    case Form::Linear:
        return m.b1 * x + m.b0;
    case Form::Quadratic:
        return (m.b2 * x + m.b1) * x + m.b0;
    case Form::Log:  // in double, as the program's are
        return static_cast<float>(static_cast<double>(m.b1) * std::log(static_cast<double>(x)) + m.b0);
    case Form::Power:
        return static_cast<float>(static_cast<double>(m.b0) *
                                  std::pow(static_cast<double>(x), static_cast<double>(m.b1)));
    default:
        return 0;
    }
}

// The DBH rows' diameter groups: the first row of each Minx, by Minx.
std::vector<int> GroupOrder(const std::vector<Model>& rows)
{
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        bool seen = false;
        for (int j : order)
            seen = seen || rows[j].minx == rows[i].minx;
        if (!seen)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rows[a].minx < rows[b].minx; });
    return order;
}

// The DBH row of a diameter, of two rows or more: the upper boundaries win.
int PickGroup(const std::vector<Model>& rows, const std::vector<int>& order, float diameter)
{
    const double d = diameter;
    int picked = order[0];
    for (size_t k = 1; k < order.size(); ++k) {
        const Model &lower = rows[order[k - 1]], &upper = rows[order[k]];
        const double boundary = static_cast<double>(lower.maxx) +
                                (static_cast<double>(upper.minx) - static_cast<double>(lower.maxx)) * 0.5;
        if (d > boundary)
            picked = order[k];
    }
    return picked;
}

// The DBH the rows give at a diameter: one row serves every diameter,
// several rows are diameter groups.
float DbhOf(const std::vector<Model>& rows, const std::vector<int>& order, float x)
{
    if (rows.size() == 1)
        return Evaluate(rows[0], x);
    return Evaluate(rows[PickGroup(rows, order, x)], x);
}

int PickProduct(const std::vector<Model>& rows, const std::string& prod)
{
    if (rows.size() == 1 && (rows[0].prod.empty() || rows[0].prod == prod))
        return 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].prod == prod)
            return static_cast<int>(i);
    return -1;
}

// --- Page text ---------------------------------------------------------------

std::string AppendFixed(double value, int width, int precision)
{
    if (!std::isfinite(value))
        return Printf("%*s", width, "----");
    return Printf("%*.*f", width, precision, value);
}

// The fields of a table line as CColumnLine lays them out, appended to a text.
class CColumnLine {
public:
    explicit CColumnLine(std::string& line) : m_line(line), m_end(line.size()) {}
    void Fixed(size_t gap, double value, size_t width, int precision)
    {
        Place(gap, width, AppendFixed(value, 0, precision));
    }
    void Right(size_t gap, const std::string& text, size_t width) { Place(gap, width, text); }

private:
    void Place(size_t gap, size_t width, const std::string& text)
    {
        m_end += gap + width;
        const size_t used = m_line.size() + text.size();
        const size_t least = gap > 0 ? 1 : 0;
        m_line.append(used + least <= m_end ? m_end - used : least, ' ');
        m_line += text;
    }

    std::string& m_line;
    size_t m_end;
};

std::string StoredNumberText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    std::string t = first == std::string::npos ? "" : text.substr(first);
    t.erase(0, t.find_first_not_of("+-") == std::string::npos ? t.size() : t.find_first_not_of("+-"));
    double value = 0;
    const bool finite = !ReadWhole(text, value) || std::isfinite(value);  // atof reads a prefix, or 0
    const std::string head = Fold(t.substr(0, 3));
    if (head == "nan" || head == "inf" || t.find(".#") != std::string::npos || !finite)
        return "----";
    return text;
}

std::string Equation(const std::string& model, const std::string& b0, const std::string& b1, const std::string& b2)
{
    if (model == "Linear")
        return "= " + b0 + " + (" + b1 + "*D)";
    if (model == "Quadratic")
        return "= " + b0 + " + (" + b1 + "*D) + (" + b2 + "*D^2)";
    if (model == "Log")
        return "= " + b0 + " + " + b1 + "*(log(D))";
    if (model == "Power")
        return "= " + b0 + "*(D^" + b1 + ")";
    return "= ";
}

std::string RegressionSummary(const std::vector<RegrRow>& regr)
{
    std::string text = "\n                    REGRESSION SUMMARY REPORT FOR STUMP DIAMETERS(D)";
    std::vector<std::string> labels = {"DBH"};
    for (const Variable& variable : kPredicted) {
        if (variable.primary >= 0)
            continue;
        labels.push_back(variable.label);
        for (const Variable& secondary : kPredicted)
            if (secondary.primary >= 0 && kPredicted[secondary.primary].label == std::string(variable.label))
                labels.push_back(secondary.label);
    }
    for (const std::string& label : labels) {
        // GroupBy's order: the key, every other column, the position.
        std::vector<std::pair<std::vector<std::string>, const RegrRow*>> rows;
        for (const RegrRow& row : regr) {
            if (Fold(row[kDepend]) != Fold(label))
                continue;
            std::vector<std::string> key = {Fold(row[kModelList])};
            for (int c = 0; c < kRegrColumns; ++c)
                if (c != kModelList)
                    key.push_back(Fold(row[c]));
            rows.emplace_back(key, &row);
        }
        if (rows.empty())
            continue;
        text += "\n\n " + label;
        text += "\n     Species-Prod   Sample   MinD   MaxD  R-Square   MS Error   Equation (B0,B1,B2)\n";
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t g = 0; g < rows.size();) {
            const std::string& key = rows[g].first[0];
            std::vector<std::string> entries;
            size_t h = g;
            for (; h < rows.size() && rows[h].first[0] == key; ++h) {
                const RegrRow& r = *rows[h].second;
                std::string minx = StoredNumberText(r[kMinx]), maxx = StoredNumberText(r[kMaxx]);
                minx.erase(minx.find_last_not_of(' ') + 1);
                maxx.erase(maxx.find_last_not_of(' ') + 1);
                const std::string values = Printf("                     %4s   %5s  %5s    %6s  %9s   ",
                                                  StoredNumberText(r[kSample]).c_str(), minx.c_str(), maxx.c_str(),
                                                  StoredNumberText(r[kR2]).c_str(), StoredNumberText(r[kMse]).c_str()) +
                                           Equation(r[kModel], StoredNumberText(r[kB0]), StoredNumberText(r[kB1]),
                                                    StoredNumberText(r[kB2])) +
                                           "\n";
                if (std::find(entries.begin(), entries.end(), values) == entries.end())
                    entries.push_back(values);
            }
            for (const std::string& entry : entries)
                text += "     " + (*rows[g].second)[kModelList] + "\n" + entry;
            g = h;
        }
    }
    return text + "\n";
}

// --- Diameter classes (the program's DiameterClasses.cpp) ----------------------

const long long kMaxTenths = 1000000;  // stump diameters in tenths of an inch, 0 to 100,000 inches

float Diameter(double tenths)
{
    return static_cast<float>(tenths / 10);
}

// A diameter at the 0.1-inch resolution of the class ranges, in tenths.
double DiameterTenths(float value)
{
    return std::trunc(static_cast<double>(value) * 10 + 0.01);
}

// A diameter in tenths, clamped to lowest..kMaxTenths.
long long ClampedTenths(float value, double lowest)
{
    return static_cast<long long>(std::min(std::max(DiameterTenths(value), lowest), static_cast<double>(kMaxTenths)));
}

// The DBH class of an unrounded DBH: class i holds DBHs above i - 0.5 up to i + 0.5.
double DbhClass(float dbh)
{
    return std::ceil(static_cast<double>(dbh) - 0.5);
}

// The stump diameter at which the row gives DBH d; NaN where it cannot be
// inverted. noRoot: a quadratic has no root there.
float InvertModel(const Model& m, float d, bool& noRoot)
{
    noRoot = false;
    switch (m.form) {
    case Form::Linear:
        return (d - m.b0) / m.b1;
    case Form::Quadratic: {
        const float discriminant = m.b1 * m.b1 - 4 * m.b2 * (m.b0 - d);
        noRoot = discriminant < 0;
        return (-m.b1 + std::sqrt(discriminant)) / (2 * m.b2);
    }
    case Form::Log:
        return std::exp((d - m.b0) / m.b1);
    case Form::Power:
        return std::pow(d / m.b0, 1 / m.b1);
    default:
        return NAN;
    }
}

// A bound rounded to tenths; the class's own DBH bound where the inverted
// model gives less, or nothing usable.
float RoundedBound(float value, float fallback)
{
    if (!std::isfinite(value) || value < fallback)
        value = fallback;
    return static_cast<float>(std::trunc(value * 10.0f + 0.5f) * 0.1);
}

// Stump diameters served by one DBH row: tenths k0 to k1.
struct Piece {
    long long k0, k1;
    int row;
};

// The stump diameters cut where the prediction changes its DBH row.
std::vector<Piece> DbhPieces(const std::vector<Model>& rows, const std::vector<int>& order)
{
    std::set<long long> cutSet = {0, kMaxTenths};
    for (size_t g = 1; g < order.size(); ++g) {
        const double lower = rows[order[g - 1]].maxx, upper = rows[order[g]].minx;
        const long long boundary = static_cast<long long>(std::floor((lower + (upper - lower) * 0.5) * 10));
        for (long long k : {boundary - 1, boundary, boundary + 1})
            if (k > 0 && k < kMaxTenths)
                cutSet.insert(k);
    }
    const std::vector<long long> cuts(cutSet.begin(), cutSet.end());
    std::vector<Piece> pieces;
    for (size_t j = 0; j + 1 < cuts.size(); ++j) {  // the row changes only between a cut and the tenth after it
        const long long k0 = cuts[j], k1 = j + 2 == cuts.size() ? cuts[j + 1] : cuts[j + 1] - 1;
        const int row = rows.size() == 1 ? 0 : PickGroup(rows, order, Diameter(static_cast<double>(k0)));
        if (!pieces.empty() && pieces.back().row == row)
            pieces.back().k1 = k1;
        else
            pieces.push_back({k0, k1, row});
    }
    return pieces;
}

// Whether the row's DBH rises from stump diameter x0 to x1.
bool Increasing(const Model& m, float x0, float x1)
{
    switch (m.form) {
    case Form::Linear:
    case Form::Log:
        return m.b1 > 0;
    case Form::Power:
        return m.b0 > 0 && m.b1 > 0;
    case Form::Quadratic:
        return m.b1 + 2.0 * m.b2 * x0 > 0 && m.b1 + 2.0 * m.b2 * x1 > 0;
    default:
        return false;
    }
}

// The smallest and largest of some stump diameters in tenths; lo > hi for none.
struct TenthsRange {
    long long lo = kMaxTenths + 1, hi = -1;

    void Add(long long k)
    {
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    bool Empty() const { return lo > hi; }
};

// Whether the DBH rises over the stumps' own diameters: every row from its
// smallest to its largest stump, and neighbouring rows meeting (within half
// a tenth of DBH) where the prediction changes rows among the stumps.
bool RisesOverStumps(const std::vector<Model>& rows, const std::vector<Piece>& pieces, const TenthsRange& span,
                     const std::vector<TenthsRange>& pieceSpans)
{
    for (size_t p = 0; p < pieces.size(); ++p) {
        const TenthsRange& own = pieceSpans[p];
        if (!own.Empty() && !Increasing(rows[pieces[p].row], Diameter(static_cast<double>(own.lo)),
                                        Diameter(static_cast<double>(own.hi))))
            return false;
        if (p > 0 && span.lo < pieces[p].k0 && pieces[p].k0 <= span.hi) {
            const float x = Diameter(static_cast<double>(pieces[p].k0) - 0.5);
            const double below = Evaluate(rows[pieces[p - 1].row], x), above = Evaluate(rows[pieces[p].row], x);
            if (!(std::fabs(above - below) <= 0.05))
                return false;
        }
    }
    return true;
}

// A class: its DBH and its stump diameters, NaN when none maps into it.
struct DiameterClass {
    int dbhClass;
    float dmin, dmax;
};

// The ranges inverted from the classes' DBH bounds, each starting a tenth
// above the one before.
std::vector<DiameterClass> ChainedClasses(const std::vector<Model>& rows, const std::vector<int>& order, int first,
                                          int last, float maxDbh)
{
    std::vector<DiameterClass> classes;
    float previous = 0;  // DMax of the class before
    for (int i = first; i <= last; ++i) {
        const float lower = static_cast<float>(i) - 0.4f, upper = static_cast<float>(i) + 0.5f;
        // The row the prediction itself uses where that row gives the class's DBH.
        int row = 0;
        if (rows.size() > 1) {
            row = -1;
            for (int r = 0; r < static_cast<int>(rows.size()) && row < 0; ++r) {
                bool noRoot;
                const float x = InvertModel(rows[r], static_cast<float>(i), noRoot);
                if (std::isfinite(x) && PickGroup(rows, order, x) == r)
                    row = r;
            }
            if (row < 0)
                row = PickGroup(rows, order, static_cast<float>(i));
        }
        const Model& m = rows[row];
        bool noRoot;
        const float low = previous != 0 ? previous + 0.1f : InvertModel(m, lower, noRoot);
        float high = InvertModel(m, upper, noRoot);
        if (m.form == Form::Quadratic && noRoot)
            high = maxDbh;
        classes.push_back({i, RoundedBound(low, lower), RoundedBound(high, upper)});
        previous = classes.back().dmax;
    }
    return classes;
}

// Whether chained ranges follow one another without a gap or an overlap
// and hold every stump that has a DBH.
bool ChainHoldsStumps(const std::vector<DiameterClass>& classes, const TenthsRange& span)
{
    double previous = -1;
    for (const DiameterClass& c : classes) {
        const double lo = DiameterTenths(c.dmin), hi = DiameterTenths(c.dmax);
        if (!(lo <= hi) || (previous >= 0 && lo != previous + 1))
            return false;
        previous = hi;
    }
    return span.Empty() ||
           (DiameterTenths(classes.front().dmin) <= span.lo && span.hi <= DiameterTenths(classes.back().dmax));
}

// The pieces cut again where a row's DBH turns (a quadratic's vertex);
// Log and Power start above 0.
std::vector<Piece> MonotonePieces(const std::vector<Model>& rows, const std::vector<Piece>& pieces)
{
    std::vector<Piece> result;
    for (Piece piece : pieces) {
        const Model& m = rows[piece.row];
        if ((m.form == Form::Log || m.form == Form::Power) && piece.k0 < 1)
            piece.k0 = 1;
        if (piece.k0 > piece.k1)
            continue;
        if (m.form == Form::Quadratic && m.b2 != 0) {
            const double vertex = std::floor(-static_cast<double>(m.b1) / (2.0 * m.b2) * 10);
            if (vertex >= piece.k0 && vertex < piece.k1) {
                result.push_back({piece.k0, static_cast<long long>(vertex), piece.row});
                piece.k0 = static_cast<long long>(vertex) + 1;
            }
        }
        result.push_back(piece);
    }
    return result;
}

// The smallest and largest stump diameter (tenths) that the pieces map
// into each class first..last, searched at 0.1 inch, a class at a time.
std::vector<TenthsRange> SearchClassRanges(const std::vector<Model>& rows, const std::vector<Piece>& pieces, int first,
                                           int last)
{
    std::vector<TenthsRange> ranges(static_cast<size_t>(last - first + 1));
    for (const Piece& piece : MonotonePieces(rows, pieces)) {
        const Model& m = rows[piece.row];
        const auto classAt = [&](long long tenths) {
            return DbhClass(Evaluate(m, Diameter(static_cast<double>(tenths))));
        };
        const double c0 = classAt(piece.k0), c1 = classAt(piece.k1);
        if (std::isnan(c0) || std::isnan(c1))
            continue;
        const bool rising = c0 <= c1;
        // The first tenths of the piece whose class passes the test, or k1 + 1.
        const auto firstWhere = [&](auto test) {
            long long lo = piece.k0, hi = piece.k1 + 1;
            while (lo < hi) {
                const long long mid = lo + (hi - lo) / 2;
                if (test(classAt(mid)))
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return lo;
        };
        for (int i = first; i <= last; ++i) {
            const double c = i;
            const long long lo = rising ? firstWhere([&](double v) { return v >= c; })
                                        : firstWhere([&](double v) { return v <= c; });
            const long long hi = (rising ? firstWhere([&](double v) { return v > c; })
                                         : firstWhere([&](double v) { return v < c; })) -
                                 1;
            if (lo <= hi) {
                ranges[i - first].Add(lo);
                ranges[i - first].Add(hi);
            }
        }
    }
    return ranges;
}

struct Classing {
    std::vector<DiameterClass> classes;
    std::vector<int> classOf;  // per stump: index into classes; -1: counted nowhere
};

// The classes of a species whose stumps all have a DBH (stored DBHs from
// minDbh to maxDbh), and where each stump counts.
Classing ClassifyStumps(const std::vector<Model>& rows, const std::vector<float>& diams, float minDbh, float maxDbh)
{
    const int first = static_cast<int>(std::max(std::trunc(static_cast<double>(minDbh) - 1), -1000.0));
    const int last = static_cast<int>(std::min(std::trunc(static_cast<double>(maxDbh) + 0.5), first + 999.0));
    const std::vector<int> order = GroupOrder(rows);
    const std::vector<Piece> pieces = DbhPieces(rows, order);
    // The stumps' diameters, in all and per piece.
    TenthsRange span;
    std::vector<TenthsRange> pieceSpans(pieces.size());
    for (float diam : diams) {
        const long long k = ClampedTenths(diam, 0);
        span.Add(k);
        size_t p = 0;
        while (p + 1 < pieces.size() && pieces[p + 1].k0 <= k)
            ++p;
        pieceSpans[p].Add(k);
    }

    Classing result;
    if (RisesOverStumps(rows, pieces, span, pieceSpans)) {
        std::vector<DiameterClass> chained = ChainedClasses(rows, order, first, last, maxDbh);
        if (ChainHoldsStumps(chained, span)) {
            result.classes = chained;
            // The class whose printed range holds the stump's diameter.
            std::vector<double> lows;
            for (const DiameterClass& c : result.classes)
                lows.push_back(DiameterTenths(c.dmin));
            for (float diam : diams) {
                const double x = DiameterTenths(diam);
                const int k = static_cast<int>(std::upper_bound(lows.begin(), lows.end(), x) - lows.begin()) - 1;
                result.classOf.push_back(k >= 0 && x <= DiameterTenths(result.classes[k].dmax) ? k : -1);
            }
            return result;
        }
    }

    // Searched ranges, over the stumps' own diameters only.
    std::vector<Piece> own;
    for (Piece piece : pieces) {
        piece.k0 = std::max(piece.k0, span.lo);
        piece.k1 = std::min(piece.k1, span.hi);
        if (piece.k0 <= piece.k1)
            own.push_back(piece);
    }
    std::vector<TenthsRange> ranges = SearchClassRanges(rows, own, first, last);
    // Each stump in the class of its unrounded DBH, whose range is widened
    // to its diameter where need be.
    const int classes = last - first + 1;
    for (float diam : diams) {
        const double c = DbhClass(DbhOf(rows, order, diam));
        if (std::isnan(c))
            NotCovered("a DBH at every stump's diameter");
        const int k = static_cast<int>(std::min(std::max(c - first, 0.0), classes - 1.0));
        result.classOf.push_back(k);
        ranges[k].Add(ClampedTenths(diam, -kMaxTenths));
    }
    for (int i = first; i <= last; ++i) {
        const TenthsRange& range = ranges[i - first];
        const float dmin = range.Empty() ? NAN : static_cast<float>(static_cast<double>(range.lo) * 0.1);
        const float dmax = range.Empty() ? NAN : static_cast<float>(static_cast<double>(range.hi) * 0.1);
        result.classes.push_back({i, dmin, dmax});
    }
    return result;
}

// --- The run -------------------------------------------------------------------

// The stumps' species and their models.
struct SpeciesModels {
    std::vector<std::string> names;                       // the stumps' species, in text order
    std::vector<std::vector<std::vector<Model>>> models;  // by species, then DBH and each variable
    std::vector<int> rank;                                // each species' place with letters folded
    // Each variable's model for key species * 2 + product; null for none.
    std::vector<std::vector<const Model*>> chosen;
};

SpeciesModels ReadSpeciesModels(const std::vector<RegrRow>& regr, const std::set<std::string>& speciesNames)
{
    std::map<std::string, int> labels = {{"dbh", 0}};
    for (int l = 0; l < kVariables; ++l)
        labels[Fold(kPredicted[l].label)] = l + 1;
    std::map<std::string, std::vector<std::vector<Model>>> bySpecies;
    std::vector<bool> present(kVariables + 1, false);
    for (const RegrRow& row : regr) {
        const auto label = labels.find(Fold(row[kDepend]));
        if (label == labels.end())
            continue;
        auto& models = bySpecies[Fold(row[kRegrSpecies])];
        models.resize(kVariables + 1);
        models[label->second].push_back(ReadModel(row));
        present[label->second] = true;
    }
    if (std::find(present.begin(), present.end(), false) != present.end())
        NotCovered("a column for every variable");

    SpeciesModels result;
    result.names.assign(speciesNames.begin(), speciesNames.end());
    std::vector<std::string> folded;
    for (const std::string& name : result.names) {
        const auto models = bySpecies.find(Fold(name));
        if (models == bySpecies.end() || models->second[0].empty())
            NotCovered("every stump has a DBH model");
        result.models.push_back(models->second);
        folded.push_back(Fold(name));
    }
    for (const std::string& name : folded) {
        if (std::count(folded.begin(), folded.end(), name) != 1)
            NotCovered("one spelling a species");
        result.rank.push_back(static_cast<int>(
            std::count_if(folded.begin(), folded.end(), [&](const std::string& other) { return other < name; })));
    }
    result.chosen.resize(kVariables);
    for (int l = 0; l < kVariables; ++l) {
        for (size_t key = 0; key < 2 * result.names.size(); ++key) {
            const std::vector<Model>& rows = result.models[key / 2][l + 1];
            const int r = PickProduct(rows, key % 2 == 0 ? "01" : "02");
            result.chosen[l].push_back(r >= 0 ? &rows[r] : nullptr);
        }
    }
    return result;
}

// What the prediction gives each stump, before it becomes text.
struct Prediction {
    std::vector<int> species;  // into SpeciesModels::names
    std::vector<float> diam, count, dbh;
    std::vector<std::string> countCells;
    std::vector<int> product;                // 0 for "01", 1 for "02"
    std::vector<const std::string*> minDbh;  // the threshold text of its product
    std::vector<std::vector<float>> values;  // by variable
    std::vector<std::vector<int>> widths;    // by variable: 9, 7 for topwood above 0, 0 for an empty cell
};

Prediction PredictStumps(const Stumps& stumps, const SpeciesModels& models)
{
    const size_t n = stumps.plot.size();
    std::map<std::string, int> speciesIndex;
    std::vector<std::vector<int>> dbhOrders;
    for (size_t s = 0; s < models.names.size(); ++s) {
        speciesIndex[models.names[s]] = static_cast<int>(s);
        dbhOrders.push_back(GroupOrder(models.models[s][0]));
    }
    Prediction p;
    p.countCells = stumps.count;
    p.values.assign(kVariables, std::vector<float>(n));
    p.widths.assign(kVariables, std::vector<int>(n));
    for (size_t i = 0; i < n; ++i) {
        const int s = speciesIndex.at(stumps.species[i]);
        const std::vector<Model>& dbhRows = models.models[s][0];
        const Model& thresholds = dbhRows[0];  // the first DBH row's
        const float x = ReadNumber(stumps.stumpDiam[i], 1);
        float c = ReadNumber(stumps.count[i], 0);
        if (c <= 0) {
            p.countCells[i] = "1";
            c = 1;
        }
        const float d = DbhOf(dbhRows, dbhOrders[s], x);
        if (!std::isfinite(d))
            NotCovered("every stump has a DBH");
        const bool sawtimber = d >= thresholds.fminsaw;
        const int product = sawtimber ? 0 : 1;
        const bool kept = d >= thresholds.fnonsaw;  // below it the regression page promises no volumes
        const int key = s * 2 + product;
        p.species.push_back(s);
        p.diam.push_back(x);
        p.count.push_back(c);
        p.dbh.push_back(d);
        p.product.push_back(product);
        p.minDbh.push_back(sawtimber ? &thresholds.minsaw : &thresholds.nonsaw);
        for (int l = 0; l < kVariables; ++l) {
            const Variable& variable = kPredicted[l];
            const Model* model = models.chosen[l][key];
            float value = model != nullptr ? Evaluate(*model, x) : 0;
            if (variable.kind == Kind::Volume)
                value = value * c;
            else if (variable.kind == Kind::Logs)
                value = std::trunc(value * c + 0.5f);
            const bool keep = model != nullptr && std::isfinite(value) && (variable.kind == Kind::Tree || kept);
            if (!keep)
                value = 0;
            int width = keep ? 9 : 0;
            if (variable.primary >= 0 && value > 0) {
                // Topwood: a secondary model predicts primary and topwood
                // together; the topwood is what it gives beyond the primary.
                const float primary = p.values[variable.primary][i];
                const bool topwood = sawtimber && (variable.kind != Kind::Volume || primary > 0);
                value = topwood ? value - primary : 0;
                width = 7;
            }
            p.values[l][i] = value;
            p.widths[l][i] = width;
        }
    }
    return p;
}

// The numbers the pages use, read back from the cells' text.
struct CellNumbers {
    std::vector<float> diam, count, dbh;
    std::vector<std::vector<float>> heights;   // Totht and MerchHt
    std::vector<std::vector<double>> volumes;  // the pages' volume columns, in double as the pages sum them
};

void WriteBytes(std::FILE* out, const std::string& bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), out);
}

// A column's cell sizes (with their 0), a byte each when they fit.
void WriteCellSizes(std::FILE* out, const std::vector<unsigned>& sizes)
{
    const unsigned most = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    std::string bytes;
    for (unsigned size : sizes) {
        if (most < 256)
            bytes += static_cast<char>(size);
        else
            bytes.append(reinterpret_cast<const char*>(&size), 4);
    }
    WriteBytes(out, bytes);
}

void WriteCopied(std::FILE* out, const std::vector<std::string>& cells)
{
    std::string bytes;
    std::vector<unsigned> sizes;
    for (const std::string& cell : cells) {
        bytes += cell;
        bytes += '\0';
        sizes.push_back(static_cast<unsigned>(cell.size() + 1));
    }
    WriteBytes(out, bytes);
    WriteCellSizes(out, sizes);
}

// The 22 cells of every row into the file, one column after another; the
// numbers are read back from each column's text as it is written.
CellNumbers WriteCells(std::FILE* out, const Stumps& stumps, const Prediction& p)
{
    const size_t n = stumps.plot.size();
    WriteCopied(out, stumps.plot);
    WriteCopied(out, stumps.stumpNum);
    WriteCopied(out, stumps.species);
    WriteCopied(out, stumps.stumpDiam);
    WriteCopied(out, p.countCells);
    std::vector<std::string> products;
    for (int product : p.product)
        products.push_back(product == 0 ? "01" : "02");
    WriteCopied(out, products);

    CellNumbers numbers;
    numbers.diam = p.diam;
    numbers.count = p.count;
    numbers.heights.resize(kFirstVolume);
    numbers.volumes.resize(kVolumes);
    for (int column = -1; column < kVariables; ++column) {  // Dbhob, then the variables
        const bool topwood = column >= 0 && kPredicted[column].primary >= 0;
        const int decimals = column < 0 || topwood ? 1 : kPredicted[column].decimals;
        const std::vector<float>& value = column < 0 ? p.dbh : p.values[column];
        std::vector<double>* volume = column >= kFirstVolume ? &numbers.volumes[column - kFirstVolume] : nullptr;
        std::vector<float>* number = column < 0 ? &numbers.dbh : volume == nullptr ? &numbers.heights[column] : nullptr;
        std::string bytes;
        std::vector<unsigned> sizes;
        char text[64];
        for (size_t i = 0; i < n; ++i) {
            const int length = FormatCell(text, value[i], decimals, column < 0 ? 5 : p.widths[column][i]);
            bytes.append(text, length + 1);
            sizes.push_back(static_cast<unsigned>(length + 1));
            const double read = ReadDouble(text, length, decimals);
            if (volume != nullptr)
                volume->push_back(read);
            else
                number->push_back(static_cast<float>(read));
        }
        WriteBytes(out, bytes);
        WriteCellSizes(out, sizes);
    }
    std::vector<std::string> minDbh;
    for (const std::string* text : p.minDbh)
        minDbh.push_back(*text);
    WriteCopied(out, minDbh);
    return numbers;
}

// The stumps in the pages' orders: by species (letters folded), product,
// then Plot and StumpNum as text, which decide when each stump has its own.
struct StumpOrder {
    std::vector<int> byProduct, bySpecies;
};

StumpOrder GroupStumps(const Stumps& stumps, const Prediction& p, const SpeciesModels& models)
{
    std::vector<int> byText(stumps.plot.size());
    for (size_t i = 0; i < byText.size(); ++i)
        byText[i] = static_cast<int>(i);
    std::sort(byText.begin(), byText.end(), [&](int a, int b) {
        if (stumps.plot[a] != stumps.plot[b])
            return stumps.plot[a] < stumps.plot[b];
        return stumps.stumpNum[a] < stumps.stumpNum[b];
    });
    for (size_t i = 1; i < byText.size(); ++i)
        if (stumps.plot[byText[i]] == stumps.plot[byText[i - 1]] &&
            stumps.stumpNum[byText[i]] == stumps.stumpNum[byText[i - 1]])
            NotCovered("each stump its own number within its plot");
    StumpOrder order;
    order.byProduct = order.bySpecies = byText;
    const auto rank = [&](int i) { return models.rank[p.species[i]]; };
    std::stable_sort(order.byProduct.begin(), order.byProduct.end(),
                     [&](int a, int b) { return rank(a) * 2 + p.product[a] < rank(b) * 2 + p.product[b]; });
    std::stable_sort(order.bySpecies.begin(), order.bySpecies.end(), [&](int a, int b) { return rank(a) < rank(b); });
    return order;
}

// A group of the pages: one species and product, rows first..end of byProduct.
struct Group {
    size_t first, end;
    std::string species, product;
};

std::vector<Group> Groups(const StumpOrder& order, const Prediction& p, const SpeciesModels& models)
{
    std::vector<Group> groups;
    const auto key = [&](size_t at) {
        const int i = order.byProduct[at];
        return models.rank[p.species[i]] * 2 + p.product[i];
    };
    for (size_t at = 0; at < order.byProduct.size(); ++at) {
        if (at == 0 || key(at) != key(at - 1)) {
            const int i = order.byProduct[at];
            groups.push_back({at, at, models.names[p.species[i]], p.product[i] == 0 ? "01" : "02"});
        }
        groups.back().end = at + 1;
    }
    return groups;
}

std::string DescriptivePage(const std::vector<Group>& groups, const StumpOrder& order, const CellNumbers& numbers,
                            const Prediction& p)
{
    std::string text =
        "\n\n                    SUMMARY REPORT - DECRIPTIVE ATTRIBUTES\n"
        "\n                          Min     Max      Est    Average   Average   Average "
        "\n   Stump   Est     Min    Stump   Stump    Num      Est.      Est.      Est.  "
        "\n  Species  Prod    Dbh    Diam    Diam    Stumps    Dbh     TotalHt   MerchHt\n";
    const std::string rule = "  ---------------------------------------------------------------------------\n";
    text += rule;
    double total = 0;
    const std::vector<float>&totht = numbers.heights[0], &merchHt = numbers.heights[1];
    for (const Group& group : groups) {
        float stumpsSum = 0, dbhSum = 0, totSum = 0, merchSum = 0, dmin = 99, dmax = 0;
        for (size_t at = group.first; at < group.end; ++at) {
            const int i = order.byProduct[at];
            const float c = numbers.count[i];
            stumpsSum += c;
            dbhSum += numbers.dbh[i] * c;
            totSum += totht[i] * c;
            merchSum += merchHt[i] * c;
            dmin = std::min(dmin, numbers.diam[i]);
            dmax = std::max(dmax, numbers.diam[i]);
        }
        // The threshold's text reads as a decimal reads: the same number.
        const double minValue = CellNumber(*p.minDbh[order.byProduct[group.end - 1]]);
        CColumnLine line(text);
        line.Right(3, group.species, 6);
        line.Right(4, group.product, 2);
        line.Right(3, AppendFixed(minValue, 4, 1), 4);
        line.Right(3, AppendFixed(dmin, 5, 1), 5);
        line.Right(3, AppendFixed(dmax, 5, 1), 5);
        const std::string stumpsText = AppendFixed(std::trunc(static_cast<double>(stumpsSum) + 0.5), 1, 0);
        line.Right(3, stumpsText, 6);
        line.Right(4, AppendFixed(dbhSum / stumpsSum, 5, 1), 5);
        line.Right(5, AppendFixed(totSum / stumpsSum, 5, 1), 5);
        line.Right(5, AppendFixed(merchSum / stumpsSum, 5, 1), 5);
        text += "\n";
        total += std::strtod(stumpsText.c_str(), nullptr);
    }
    text += rule + "  Total";
    CColumnLine(text).Fixed(34, total, 6, 0);
    return text + "\n\n\n";
}

const std::string kVolumeTitle = "\n\n                    SUMMARY REPORT - VOLUME ATTRIBUTES";

// The volume page's four header lines of the primary or the secondary columns.
std::vector<std::string> VolumeHeads(bool primary)
{
    std::vector<std::string> lines = {"\n               ", "\n   Stump   Est ", "\n  Species  Prod", "  -------------"};
    for (int c = 0; c < kVolumes; ++c) {
        if ((c < kFirstSecondary) != primary)
            continue;
        for (int k = 0; k < 3; ++k)
            lines[k] += kHeadWords[c][k];
        lines[3] += "-----------";
    }
    return lines;
}

// Group sums in the stumps' order, negatives summed as 0.
std::string VolumePage(const std::vector<Group>& groups, const StumpOrder& order, const CellNumbers& numbers)
{
    const std::vector<std::string> primaryHeads = VolumeHeads(true), secondaryHeads = VolumeHeads(false);
    std::string page = kVolumeTitle + "\n                           PRIMARY PRODUCT REPORT\n";
    page += primaryHeads[0] + primaryHeads[1] + primaryHeads[2] + "\n" + primaryHeads[3] + "\n";
    std::string secondaryBody;
    std::vector<double> totals(kVolumes, 0.0);
    for (const Group& group : groups) {
        std::vector<double> sums(kVolumes, 0.0);
        for (size_t at = group.first; at < group.end; ++at)
            for (int c = 0; c < kVolumes; ++c)
                sums[c] += std::max(numbers.volumes[c][order.byProduct[at]], 0.0);
        for (double& sum : sums)
            if (std::fabs(sum) > FLT_MAX)
                sum = INFINITY;
        const bool saw = group.product == "01" || group.product == "1";
        const std::string prefix = Printf("   %6s    %2s", group.species.c_str(), group.product.c_str());
        page += prefix;
        secondaryBody += prefix;
        CColumnLine primaryLine(page), secondaryLine(secondaryBody);
        for (int c = 0; c < kVolumes; ++c) {
            if (c < kFirstSecondary)
                primaryLine.Fixed(2, sums[c], 9, 1);
            else
                secondaryLine.Fixed(2, saw ? sums[c] : 0.0, 9, 1);
            totals[c] += sums[c];
        }
        page += "\n";
        secondaryBody += "\n";
    }
    page += primaryHeads[3] + "\n  Total        ";
    CColumnLine primaryTotal(page);
    for (int c = 0; c < kFirstSecondary; ++c)
        primaryTotal.Fixed(2, totals[c], 9, 1);
    page += "\n\n\n" + kVolumeTitle + "\n                           SECONDARY PRODUCT REPORT\n";
    page += secondaryHeads[0] + secondaryHeads[1] + secondaryHeads[2] + "\n" + secondaryHeads[3] + "\n" + secondaryBody;
    page += secondaryHeads[3] + "\n  Total        ";
    CColumnLine secondaryTotal(page);
    for (int c = kFirstSecondary; c < kVolumes; ++c)
        secondaryTotal.Fixed(2, totals[c], 9, 1);
    return page + "\n\n\n";
}

// The warning page's lines, a stump's lines together, in the volume page's order.
std::string WarningLines(const StumpOrder& order, const Stumps& stumps, const CellNumbers& numbers, size_t& lineCount)
{
    std::string lines;
    char text[64];
    for (int i : order.byProduct) {
        for (int c = 0; c < kVolumes; ++c) {
            const double value = numbers.volumes[c][i];
            if (!(value < 0))
                continue;
            // A value that one decimal shows as "-0.0" is listed with four.
            FormatCell(text, static_cast<float>(value), std::fabs(value) < 0.05 ? 4 : 1, 7);
            lines += stumps.plot[i] + "\t\t" + stumps.stumpNum[i] + "\t\t" + stumps.stumpDiam[i] + "\t\t" + text +
                     "  " + kPredicted[kFirstVolume + c].label + "\n";
            ++lineCount;
        }
    }
    return lines;
}

std::string WarningPage(const std::string& lines)
{
    const std::string head =
        "\n\n              WARNING REPORT - NEGATIVE PREDICTED VOLUMES\n"
        "          Stump          Stump \n"
        "Plot      Number         Diameter         Predicted Volume\n" +
        std::string(84, '-') + "\n";
    if (lines.empty())
        return head + "No Negative Predicted Volumes Discovered\n\n\n";
    return head + lines + "\n\n\n";
}

// One appraisal page a species, rows in the species' GroupBy order.
std::vector<std::string> AppraisalPages(const StumpOrder& order, const CellNumbers& numbers, const Prediction& p,
                                        const SpeciesModels& models)
{
    const std::string rule = "  --------------------------------" + std::string(11 * kFirstSecondary, '-');
    const std::string secondaryRule = "  --------------------------------" +
                                      std::string(11 * (kVolumes - kFirstSecondary), '-');
    const std::string heads[2] = {"\n   DBH   Stump Diameters  Number", "\n  Class    Min     Max    Stumps"};
    std::string primaryHeads, secondaryHeads;
    for (int k = 0; k < 2; ++k) {
        primaryHeads += heads[k];
        secondaryHeads += heads[k];
        for (int c = 0; c < kVolumes; ++c)
            (c < kFirstSecondary ? primaryHeads : secondaryHeads) += kHeadWords[c][k + 1];
    }
    std::vector<std::string> pages;
    const std::vector<int>& rows = order.bySpecies;
    for (size_t first = 0; first < rows.size();) {
        const int s = p.species[rows[first]];
        size_t end = first;
        while (end < rows.size() && models.rank[p.species[rows[end]]] == models.rank[s])
            ++end;
        std::string page = "\n\n              APPRAISAL REPORT - VOLUME ATTRIBUTES BY DIAMETER CLASS\n";
        page += "\n\nSpecies = " + models.names[s] + "\n                                      Primary Product";
        page += primaryHeads + "\n" + rule + "\n";
        float fmin = 99, fmax = 0;  // of the stored DBHs
        std::vector<float> diams;
        for (size_t at = first; at < end; ++at) {
            fmin = std::min(fmin, numbers.dbh[rows[at]]);
            fmax = std::max(fmax, numbers.dbh[rows[at]]);
            diams.push_back(numbers.diam[rows[at]]);
        }
        const Classing classing = ClassifyStumps(models.models[s][0], diams, fmin, fmax);
        const std::vector<DiameterClass>& classes = classing.classes;
        const size_t classCount = classes.size();

        std::vector<double> stumpsSums(classCount, 0.0);
        std::vector<std::vector<double>> classSums(classCount, std::vector<double>(kVolumes, 0.0));
        for (size_t at = first; at < end; ++at) {
            const int k = classing.classOf[at - first];
            if (k < 0)
                continue;  // its diameter lies in no class's range
            const int i = rows[at];
            stumpsSums[k] += numbers.count[i];
            for (int c = 0; c < kVolumes; ++c)
                classSums[k][c] += std::max(numbers.volumes[c][i], 0.0);
        }
        double totalStumps = 0;
        std::vector<double> totalSums(kVolumes, 0.0);
        std::string secondaryLines;
        for (size_t k = 0; k < classCount; ++k) {
            if (std::isnan(classes[k].dmin))
                continue;  // no stump diameter maps into the class: no line
            CColumnLine primaryLine(page), secondaryLine(secondaryLines);
            for (CColumnLine* line : {&primaryLine, &secondaryLine}) {
                line->Right(2, std::to_string(classes[k].dbhClass), 3);
                line->Fixed(4, classes[k].dmin, 5, 1);
                line->Fixed(3, classes[k].dmax, 5, 1);
                line->Fixed(3, stumpsSums[k], 7, 1);
            }
            for (int c = 0; c < kVolumes; ++c) {
                (c < kFirstSecondary ? primaryLine : secondaryLine).Fixed(2, classSums[k][c], 9, 1);
                totalSums[c] += classSums[k][c];
            }
            totalStumps += stumpsSums[k];
            page += "\n";
            secondaryLines += "\n";
        }
        std::string totals[2] = {"\n  Total", "\n  Total"};
        CColumnLine primaryTotal(totals[0]), secondaryTotal(totals[1]);
        primaryTotal.Fixed(18, totalStumps, 7, 1);
        secondaryTotal.Fixed(18, totalStumps, 7, 1);
        for (int c = 0; c < kVolumes; ++c)
            (c < kFirstSecondary ? primaryTotal : secondaryTotal).Fixed(2, totalSums[c], 9, 1);
        page += rule + totals[0];
        page += "\n\n\n                                      Secondary Product";
        page += secondaryHeads + "\n" + secondaryRule + "\n";
        page += secondaryLines + secondaryRule + totals[1] + "\n";
        pages.push_back(page);
        first = end;
    }
    return pages;
}

struct RunCounts {
    size_t negativeLines = 0;
    size_t characters = 0;
};

// The work, written into the file out.
RunCounts Run(const Stumps& stumps, const std::vector<RegrRow>& regr, std::FILE* out)
{
    const SpeciesModels models = ReadSpeciesModels(regr,
                                                   std::set<std::string>(stumps.species.begin(), stumps.species.end()));
    const Prediction prediction = PredictStumps(stumps, models);
    const CellNumbers numbers = WriteCells(out, stumps, prediction);
    const StumpOrder order = GroupStumps(stumps, prediction, models);
    const std::vector<Group> groups = Groups(order, prediction, models);

    RunCounts counts;
    std::vector<std::string> pages;
    pages.push_back(" Study/Sale Name: \n Region:        Forest:        District:        Date: \n Description: \n");
    pages.push_back(DescriptivePage(groups, order, numbers, prediction));
    pages.push_back(VolumePage(groups, order, numbers));
    const std::string warningLines = WarningLines(order, stumps, numbers, counts.negativeLines);
    const std::vector<std::string> appraisal = AppraisalPages(order, numbers, prediction, models);
    pages.insert(pages.end(), appraisal.begin(), appraisal.end());
    pages.push_back(RegressionSummary(regr));
    pages.push_back(WarningPage(warningLines));
    for (const std::string& page : pages) {
        std::fwrite(page.c_str(), 1, page.size() + 1, out);  // each page ended by a 0
        counts.characters += page.size();
    }
    // As prediction_bench counts them: the appraisal pages joined with "\n\n\f".
    counts.characters += 3 * appraisal.size();
    return counts;
}

// VmRSS or VmHWM (the peak) of this process, in MB.
double ResidentMb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    double kb = 0;
    while (status >> name) {
        if (name == field + ":" && status >> kb)
            return kb / 1024.0;
    }
    return NAN;
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string mode = argc > 2 ? argv[2] : "every";
    const Stumps stumps = CaseStumps(n);
    const std::vector<RegrRow> regr = CaseRegression(mode);
    // The run's own peak, as prediction_bench gives it: the peak is reset
    // (Linux) after the case is made, and reported above the memory before.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = ResidentMb("VmRSS");
    // Kept at the path given, else a temporary file of its own, gone when closed.
    std::FILE* out = argc > 3 ? std::fopen(argv[3], "wb") : std::tmpfile();
    if (out == nullptr) {
        std::fprintf(stderr, "prediction_loop: cannot write the file\n");
        return 1;
    }
    const std::clock_t start = std::clock();
    RunCounts counts;
    try {
        counts = Run(stumps, regr, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prediction_loop: %s\n", e.what());
        return 1;
    }
    std::fflush(out);
    const long size = std::ftell(out);
    std::fclose(out);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const double peak = ResidentMb("VmHWM");
    std::printf("stumps %d, negative values: %s\n", n, mode.c_str());
    std::printf("report characters         %zu\n", counts.characters);
    std::printf("negative-value lines      %zu\n", counts.negativeLines);
    std::printf("file bytes                %ld\n", size);
    std::printf("total CPU s               %.3f\n", seconds);
    std::printf("peak MB                   %.1f above the %.1f before the run\n", peak - before, before);
    return 0;
}
