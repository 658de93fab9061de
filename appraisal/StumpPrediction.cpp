// Stump prediction: every StumpTable row gets its DBH, product, heights,
// volumes and log counts from the stored models of its species, written as
// text into StumpPredict.
//
// The models of a species are read once per species and label, not once
// per stump, so a run costs stumps + models, never stumps x models. The
// public helpers (EvaluateModel, ChooseDiameterGroup, FindProductRow) read
// their rows from a view and apply the same rules as the run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "casefile/CaseSettings.h"
#include "casefile/CaseViews.h"
#include "casefile/DependentVariables.h"
#include "casefile/CellNumber.h"
#include "appraisal/ModelRows.h"
#include "appraisal/ReportEngine.h"

namespace {

const c4_StringProp pPlot("Plot"), pStumpNum("StumpNum"), pSpecies("Species"), pStumpDiam("StumpDiam"), pCount("Count"),
    pEstProd("EstProd"), pMinDbh("MinDbh"), pDepend("Depend");

using Kind = VariableKind;

struct Label {
    std::string depend;
    const char* column;
    Kind kind;
    int primary;  // for a secondary label: the label it is topwood of, else -1
    int decimals;
};

// The fifteen labels in the order of their StumpPredict columns: the
// variables, then the topwood models of those that have one.
const int kLabelCount = kDependentVariableCount + kSecondaryVariableCount;

std::vector<Label> PredictedLabels()
{
    std::vector<Label> labels;
    for (const DependentVariable& v : kDependentVariables)
        labels.push_back({v.label, v.column, v.kind, -1, v.decimals});
    for (int i = 0; i < kDependentVariableCount; ++i) {
        const DependentVariable& v = kDependentVariables[i];
        if (v.secondaryColumn != nullptr)
            labels.push_back({SecondaryLabel(v), v.secondaryColumn, v.kind, i, 1});
    }
    return labels;
}

const std::vector<Label> kLabels = PredictedLabels();

// The rows of one label for one species, with their groups.
struct LabelModels {
    std::vector<ModelRow> rows;
    std::vector<int> order;
    int productRows[2] = {-1, -1};  // the rows of products 01 and 02 (PickProduct)
};

struct SpeciesModels {
    LabelModels labels[kLabelCount];
};

// Species and labels match as the storage's Select matches strings:
// without regard to ASCII case.
std::string FoldCase(const char* text)
{
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// Every model of RegrTable by species and label, in RegrTable order.
std::unordered_map<std::string, SpeciesModels> ReadModels(const c4_View& regr)
{
    std::unordered_map<std::string, int> labelIndex;
    for (int l = 0; l < kLabelCount; ++l)
        labelIndex[FoldCase(kLabels[l].depend.c_str())] = l;

    std::unordered_map<std::string, SpeciesModels> models;
    const int n = regr.GetSize();
    for (int i = 0; i < n; ++i) {
        const c4_RowRef row = regr[i];
        const auto label = labelIndex.find(FoldCase(pDepend(row)));
        if (label == labelIndex.end())
            continue;  // not one of the fifteen: never evaluated
        models[FoldCase(pSpecies(row))].labels[label->second].rows.push_back(ReadStoredModel(row));
    }
    for (auto& species : models) {
        for (LabelModels& label : species.second.labels) {
            label.order = DiameterGroupOrder(label.rows);
            label.productRows[0] = PickProduct(label.rows, "01");
            label.productRows[1] = PickProduct(label.rows, "02");
        }
    }
    return models;
}

// The cells of StumpPredict for a block of rows, one buffer of texts per
// column as the file holds them, handed to the view a block at a time
// (c4_View::SetTexts): the storage then takes a block's bytes in one copy
// instead of a call per cell, and the buffers stay small and are reused.
class CCellBlocks {
public:
    CCellBlocks(c4_View view, const std::vector<const char*>& columns) : m_view(view), m_blocks(columns.size())
    {
        for (const char* pszColumn : columns)
            m_columns.emplace_back(pszColumn);
    }
    // The text of the current row's cell in a column, set at most once a
    // row; nothing for a column the view lacks (-1).
    void Set(int column, const char* text, size_t length)
    {
        if (column < 0 || length == 0)
            return;
        Block& block = m_blocks[column];
        std::memcpy(block.Room(length + 1), text, length + 1);  // with its NUL
        block.Added(m_rows, length);
    }
    void Set(int column, const char* text) { Set(column, text, std::strlen(text)); }
    // "%<width>.<decimals>f" of a float, formatted where the block keeps it.
    void SetNumber(int column, int width, float value, int decimals)
    {
        if (column < 0)
            return;
        Block& block = m_blocks[column];
        const int length = FormatFixed(block.Room(kNumberRoom), kNumberRoom, width, decimals, value);
        block.Added(m_rows, static_cast<size_t>(length));
    }
    // Cells not set in the row stay empty.
    void EndRow()
    {
        if (++m_rows == kBlockRows)
            Flush();
    }
    void Flush()
    {
        for (size_t c = 0; c < m_blocks.size(); ++c) {
            Block& block = m_blocks[c];
            m_view.SetTexts(m_columns[c], m_first, block.items.data(), block.lengths, m_rows);
            block.used = 0;
            std::fill(block.lengths, block.lengths + kBlockRows, 0u);
        }
        m_first += m_rows;
        m_rows = 0;
    }

private:
    // Rows a block: its texts stay in the processor's caches.
    static const int kBlockRows = 4096;
    // Room a number's text is formatted in (FormatFixed needs 40).
    static const int kNumberRoom = 64;
    struct Block {
        std::vector<char> items;  // the texts that are not empty, each with its NUL: `used` bytes
        size_t used = 0;
        uint32_t lengths[kBlockRows] = {};  // of every row's text, without the NUL
        // Where the next `n` bytes go.
        char* Room(size_t n)
        {
            if (used + n > items.size())
                items.resize(std::max(2 * items.size(), used + n));
            return items.data() + used;
        }
        void Added(int row, size_t length)
        {
            used += length + 1;
            lengths[row] = static_cast<uint32_t>(length);
        }
    };
    c4_View m_view;
    std::vector<c4_StringProp> m_columns;
    std::vector<Block> m_blocks;
    int m_first = 0;  // the block's first row in the view
    int m_rows = 0;   // rows of the block so far
};

}  // namespace

CReportEngine::Outcome CReportEngine::PredictStumps()
{
    c4_View stumps = m_pStorage->View(STUMP_TABLE);
    c4_View regr = m_pStorage->View(REGR_TABLE);
    if (stumps.GetSize() == 0)
        return Outcome::NoStumps;
    if (regr.GetSize() == 0)
        return Outcome::NoModels;

    const CString strExpansion = GetPlotExpansion(stumps);
    const bool bFixedPlots = strExpansion != "-1";
    const float fExpansion = ReadCellNumber(strExpansion);

    // A column for every label that some species has a model of.
    const c4_View depends = regr.Project(pDepend).Unique();
    bool present[kLabelCount];
    CString strDescription = STUMP_PREDICT_HEAD;
    for (int l = 0; l < kLabelCount; ++l) {
        present[l] = depends.Find(pDepend[kLabels[l].depend.c_str()]) >= 0;
        if (present[l])
            strDescription += CString(",") + kLabels[l].column + ":S";
    }
    strDescription += ",MinDbh:S]";

    const int nStumps = stumps.GetSize();
    c4_View predict = m_pStorage->GetAs(strDescription);
    predict.SetSize(0);
    predict.SetSize(nStumps);

    const std::unordered_map<std::string, SpeciesModels> models = ReadModels(regr);
    // The last run's numbers are of other cells.
    m_PredictedCells = CPredictedCells();

    // The block's columns: the stump's own, then each label the view has.
    enum { Plot, StumpNum, Species, StumpDiam, Count, EstProd, MinDbh, kFirstLabel };
    std::vector<const char*> blockColumns = {"Plot", "StumpNum", "Species", "StumpDiam", "Count", "EstProd", "MinDbh"};
    int labelColumns[kLabelCount];
    for (int l = 0; l < kLabelCount; ++l) {
        labelColumns[l] = present[l] ? static_cast<int>(blockColumns.size()) : -1;
        if (present[l])
            blockColumns.push_back(kLabels[l].column);
    }
    CCellBlocks cells(predict, blockColumns);

    // Models of the species last seen: stumps come mostly in runs of one species.
    std::string lastSpecies;  // as the stump has it
    const SpeciesModels* speciesModels = nullptr;

    for (int i = 0; i < nStumps; ++i) {
        const c4_RowRef stump = stumps[i];

        const char* species = pSpecies(stump);
        cells.Set(Species, species);
        if (speciesModels == nullptr || lastSpecies != species) {
            const auto found = models.find(FoldCase(species));
            speciesModels = found == models.end() ? nullptr : &found->second;
            lastSpecies = species;
        }
        cells.Set(Plot, pPlot(stump));
        cells.Set(StumpNum, pStumpNum(stump));
        const char* pszDiam = pStumpDiam(stump);
        cells.Set(StumpDiam, pszDiam);
        const float diam = ReadCellNumber(pszDiam);

        float count;
        if (!bFixedPlots) {
            const char* pszCount = pCount(stump);
            count = ReadCellNumber(pszCount);
            if (count <= 0) {
                pszCount = "1";
                count = 1;
            }
            cells.Set(Count, pszCount);
        } else if (*species != '\0') {
            cells.Set(Count, strExpansion);
            count = fExpansion;
        } else {
            count = ReadCellNumber(pCount(stump));  // the cell stays empty
        }
        if (count <= 0)
            count = 1;

        // DBH and product (0 for "01", 1 for "02"); -1 when the DBH cannot be predicted.
        int product = -1;
        bool bBelowNonsaw = false;
        if (speciesModels != nullptr && !speciesModels->labels[0].rows.empty()) {
            const LabelModels& dbhModels = speciesModels->labels[0];
            const int row = PickDbhRow(dbhModels.rows, dbhModels.order, diam);
            const float dbh = EvaluateModelRow(dbhModels.rows[row], diam);
            if (std::isfinite(dbh)) {
                // The thresholds are the first row's, whichever row gave the DBH.
                const ModelRow& first = dbhModels.rows[0];
                const bool bSawtimber = dbh >= first.fMinsaw;
                product = bSawtimber ? 0 : 1;
                const std::string& minDbh = bSawtimber ? first.minsaw : first.nonsaw;
                cells.Set(MinDbh, minDbh.c_str(), minDbh.size());
                cells.Set(EstProd, bSawtimber ? "01" : "02", 2);
                cells.SetNumber(labelColumns[0], 5, dbh, 1);
                // The regression page promises no volumes below this DBH.
                bBelowNonsaw = dbh < first.fNonsaw;
            }
        }

        // Each value is found first and its cell written once.
        float values[kLabelCount] = {};
        int widths[kLabelCount] = {};  // 0: the cell stays empty
        for (int l = 1; l < kLabelCount && speciesModels != nullptr; ++l) {
            const LabelModels& labelModels = speciesModels->labels[l];
            if (!present[l] || labelModels.rows.empty())
                continue;
            const Label& label = kLabels[l];
            if (label.kind != Kind::PerTree && bBelowNonsaw)
                continue;
            const int row = product < 0 ? PickDiameterGroup(labelModels.rows, labelModels.order, diam)
                                        : labelModels.productRows[product];
            if (row < 0)
                continue;
            float value = EvaluateModelRow(labelModels.rows[row], diam);
            if (label.kind == Kind::Volume)
                value = value * count;
            else if (label.kind == Kind::Logs)
                value = std::trunc(value * count + 0.5f);
            // A value that is not a number is no value: the cell stays empty.
            if (!std::isfinite(value))
                continue;
            values[l] = value;
            widths[l] = 9;
        }

        // Topwood: a secondary model predicts primary product and topwood
        // together, so the topwood is what it gives beyond the primary.
        for (int l = 1; l < kLabelCount; ++l) {
            const int primary = kLabels[l].primary;
            if (primary < 0 || !present[l] || !(values[l] > 0))
                continue;
            const bool bVolume = kLabels[l].kind == Kind::Volume;
            const bool bTopwood = product == 0 && (!bVolume || values[primary] > 0);
            values[l] = bTopwood ? values[l] - values[primary] : 0.0f;
            widths[l] = 7;
        }
        for (int l = 1; l < kLabelCount; ++l) {
            if (widths[l] != 0)
                cells.SetNumber(labelColumns[l], widths[l], values[l], widths[l] == 7 ? 1 : kLabels[l].decimals);
        }
        cells.EndRow();
    }
    cells.Flush();

    // The values stay in the view when the file cannot take them; the caller says so.
    return m_pStorage->Commit() ? Outcome::Done : Outcome::NotStored;
}

float CReportEngine::EvaluateModel(float fStumpDiam, c4_View rows, int nRow)
{
    if (nRow < 0 || nRow >= rows.GetSize())
        return 0.0f;
    return EvaluateModelRow(ReadStoredModel(rows[nRow]), fStumpDiam);
}

int CReportEngine::ChooseDiameterGroup(c4_View rows, float fDiam, int nRows)
{
    const std::vector<ModelRow> models = ReadModelRows(rows, nRows);
    return PickDiameterGroup(models, DiameterGroupOrder(models), fDiam);
}

int CReportEngine::FindProductRow(c4_View rows, const CString& strProduct, int nRows)
{
    return PickProduct(ReadModelRows(rows, nRows), std::string(strProduct));
}

CString CReportEngine::GetPlotExpansion(c4_View stumps)
{
    float fPlotSize = 0, fAcres = 0;
    if (ReadFixedPlotDesign(fPlotSize, fAcres) <= 0)
        return "-1";
    const c4_ViewProp pHold("hold");
    const int nPlots = stumps.GetSize() == 0 ? 0 : stumps.GroupBy(pPlot, pHold).GetSize();
    float fExpansion = fPlotSize / static_cast<float>(nPlots) * fAcres;
    // No stumps, or sizes beyond a float: no expansion rather than "inf".
    if (!std::isfinite(fExpansion))
        fExpansion = 0;
    CString strExpansion;
    strExpansion.Format("%7.2f", static_cast<double>(fExpansion));
    return strExpansion;
}

int CReportEngine::ReadFixedPlotDesign(float& fPlotSize, float& fAcres)
{
    const CCaseSettings settings(m_pStorage->View(GLOBAL_CONFIG));
    if (!settings.Holds("Stump", "Design", "FIX"))
        return -1;
    fPlotSize = settings.GetNumber("Stump", "FixedSize");
    fAcres = settings.GetNumber("Stump", "Acres");
    return 1;
}
