// Each step of the ladder on the old cruise object: the whole DataDictionary
// afterwards, and the stored tables that the step rebuilds.
#include "tests/updater/CruiseObjects.h"
#include "tests/support/TempFolder.h"
#include "updater/UpdaterFacade.h"

#include <gtest/gtest.h>

namespace {

// Each test climbs to a step's start version, takes a dictionary snapshot and runs that one step.
// It then compares the dictionary with the snapshot plus the step's own edits.
class UpgradeStepTest : public testing::Test {
protected:
    // Brings the old cruise object to the version a step starts from.
    void StartAt(const std::string& version)
    {
        // Every start writes the oldest object and climbs with the updater itself, so a step
        // begins from what the earlier steps produced.
        WriteOldCruiseObject(m_path, "01.15.2004");
        if (version != "01.15.2004") {
            ASSERT_EQ(0, CUpdaterFacade().Update(m_path.c_str(), version.c_str()));
        }
        // The expectation of each test is built from this snapshot by applying only the step's
        // edits.
        m_before = ReadDictionary(m_path);
    }
    void RunStep(const std::string& newVersion)
    {
        // Stopping at the step's target runs exactly one step.
        ASSERT_EQ(0, CUpdaterFacade().Update(m_path.c_str(), newVersion.c_str()));
        // Reads the version from the first row's Value, so the version row must come first in the
        // configuration table.
        EXPECT_EQ(newVersion, ReadView(m_path, "GlobalConfigurationTable", Numbers::Exact).rows[0][2]);
    }

    CTempFolder m_folder{CTempFolder::Current::Enter};
    std::string m_path = m_folder.File("unit7.crz");
    std::vector<std::string> m_before;
};

TEST_F(UpgradeStepTest, Step1RenamesContractSpeciesAndTidiesTheDictionary)
{
    StartAt("01.15.2004");
    RunStep("10.31.2004");

    std::vector<std::string> expected = m_before;
    // The three board-foot volume rows become used.
    SetField(expected, "TreeTable", "GBDFTVolSP", kIsUsed, "Y");
    SetField(expected, "TreeTable", "NBDFTVolSP", kIsUsed, "Y");
    SetField(expected, "TreeTable", "GBDFTVolRP", kIsUsed, "Y");
    // The ContSpec row keeps its place and only its column name changes.
    SetField(expected, "TreeTable", "ContSpec", kColumnName, "ContrSpec");
    // Orders 2 to 12 of LogTable's Plot and Tree become 0, and Order1 is untouched.
    for (int n = 2; n <= 12; ++n) {
        SetOrder(expected, "LogTable", "Plot", n, 0);
        SetOrder(expected, "LogTable", "Tree", n, 0);
    }
    // Rows named "Geospatial Link" lose the space in both tables.
    SetField(expected, "TreeTable", "Geospatial Link", kColumnName, "GeospatialLink");
    SetField(expected, "PlotTable", "Geospatial Link", kColumnName, "GeospatialLink");
    EXPECT_EQ(expected, ReadDictionary(m_path));

    // Rebuilt by Order1, ContSpec's values under ContrSpec, the three volume
    // columns now used and empty.
    const ViewData trees = ReadView(m_path, "TreeTable", Numbers::Exact);
    EXPECT_EQ(
        "TreeTable[TreeNum:I,Species:S,ContrSpec:S,Stratum:S,TotCubicVol:F,GeospatialLink:S,"
        "GBDFTVolSP:F,NBDFTVolSP:F,GBDFTVolRP:F]",
        trees.layout);
    // The third tree had no ContSpec value, so its ContrSpec is empty. The three new volume
    // columns are stored as 0.
    const Rows expectedTrees = {{"1", "122", "DF", "01", "45.25", "pt 1", "0", "0", "0"},
                                {"2", "202", "WH", "01", "12.5", "", "0", "0", "0"},
                                {"3", "015", "", "02", "101.75", "pt 3", "0", "0", "0"}};
    EXPECT_EQ(expectedTrees, trees.rows);
    // The plot table is only described differently.
    EXPECT_EQ(OldTables()[3].rows, ReadView(m_path, "PlotTable", Numbers::Exact).rows);
}

TEST_F(UpgradeStepTest, Step2AddsRowsRebuildsThreeTablesAndRenamesWithData)
{
    StartAt("10.31.2004");
    RunStep("04.01.2005");

    std::vector<std::string> expected = m_before;
    // Each added row lands at the end of its table's block, ahead of the table that follows it in
    // the dictionary.
    InsertBefore(expected, "CountTable",
                 Added("SubPopulationTable", "F", "DBH outside bark", "DBH", "Y", 5, "0", "120", "Y"));
    InsertBefore(expected, "CountTable",
                 Added("SubPopulationTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"));
    InsertBefore(expected, "LogTable", Added("TreeTable", "S", "User defined 1", "UserDef1", "N", 65, "", "", "Y"));
    InsertBefore(expected, "LogTable", Added("TreeTable", "S", "User defined 2", "UserDef2", "N", 65, "", "", "Y"));
    InsertBefore(expected, "LogTable", Added("TreeTable", "S", "User defined 3", "UserDef3", "N", 65, "", "", "Y"));
    InsertBefore(expected, "LogTable",
                 Added("TreeTable", "I", "Compound selection", "CompoundSelection", "Y", 1, "", "", "N"));
    InsertBefore(expected, "PlotTable",
                 Added("CountTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"));
    InsertBefore(expected, "TreeTable",
                 Added("PlotTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"));
    // No VolumeEquationTable rows follow the LogTable block: the row goes to the end.
    expected.push_back(Added("LogTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"));
    InsertBefore(expected, "StratumTable",
                 Added("CuttingUnitTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"));
    InsertBefore(expected, "SubPopulationTable",
                 Added("StratumTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"));
    InsertBefore(expected, "QAEquationTable",
                 Added("WeightEquationTable", "S", "Weight Live Dead code", "WgtEqLiveDead", "Y", 1, "", "", "N"));
    // These four renames move the stored data, as the layouts below show.
    SetField(expected, "SubPopulationTable", "MerchHtType", kColumnName, "MrchHtT");
    SetField(expected, "SubPopulationTable", "MerchHtLogLen", kColumnName, "MrchHtLL");
    SetField(expected, "WeightEquationTable", "WgtEqLbsP", kColumnName, "WgtEqFactor");
    SetField(expected, "WeightEquationTable", "WgtEqLbsS", kColumnName, "WgtEqPercent");
    EXPECT_EQ(expected, ReadDictionary(m_path));

    const ViewData subPopulations = ReadView(m_path, "SubPopulationTable", Numbers::Exact);
    EXPECT_EQ("SubPopulationTable[Stratum:S,MrchHtT:S,MrchHtLL:I,UOMS:S,DBH:F]", subPopulations.layout);
    // MrchHtT and MrchHtLL hold the values that MerchHtType and MerchHtLogLen had, and the new DBH
    // is 0.
    const Rows expectedSubPopulations = {{"01", "F", "16", "03", "0"}, {"02", "L", "32", "01", "0"}};
    EXPECT_EQ(expectedSubPopulations, subPopulations.rows);

    const ViewData trees = ReadView(m_path, "TreeTable", Numbers::Exact);
    EXPECT_EQ(
        "TreeTable[TreeNum:I,Species:S,ContrSpec:S,Stratum:S,TotCubicVol:F,GeospatialLink:S,"
        "GBDFTVolSP:F,NBDFTVolSP:F,GBDFTVolRP:F,CompoundSelection:I]",
        trees.layout);
    // The ContrSpec value from step 1 survives the rebuild that adds CompoundSelection.
    EXPECT_EQ("DF", trees.rows[0][2]);

    // Weights keep every digit through the renames.
    const ViewData weights = ReadView(m_path, "WeightEquationTable", Numbers::Exact);
    EXPECT_EQ("WeightEquationTable[Species:S,WgtEqFactor:F,WgtEqPercent:F,WgtEqLiveDead:S]", weights.layout);
    // The former WgtEqLbsP and WgtEqLbsS values now sit under WgtEqFactor and WgtEqPercent, and
    // the new WgtEqLiveDead is empty.
    const Rows expectedWeights = {{"122", "123456.781", "0.0625", ""}, {"202", "98765.4297", "1.5", ""}};
    EXPECT_EQ(expectedWeights, weights.rows);
}

TEST_F(UpgradeStepTest, Step3AddsWeightAndRemarksRowsAndRebuildsTheirTables)
{
    StartAt("04.01.2005");
    // A snapshot of the log before the step, for the row check at the end.
    const ViewData logBefore = ReadView(m_path, "MessageLog", Numbers::Exact);
    RunStep("02.20.2007");

    std::vector<std::string> expected = m_before;
    InsertBefore(expected, "QAEquationTable",
                 Added("WeightEquationTable", "F", "Weight equation weight factor secondary", "WgtEqFactor2", "Y", 9,
                       "0", "999999.99", "N"));
    InsertBefore(expected, "QAEquationTable",
                 Added("WeightEquationTable", "F", "Weight equation percent removed secondary", "WgtEqPercent2", "Y", 9,
                       "0", "999999.99", "N"));
    // Both rows keep their names and only their descriptions change.
    SetField(expected, "WeightEquationTable", "WgtEqFactor", kDescription, "Weight equation weight factor primary");
    SetField(expected, "WeightEquationTable", "WgtEqPercent", kDescription, "Weight equation percent removed primary");
    InsertBefore(expected, "CuttingUnitTable", Added("CruiseTable", "S", "Remarks", "Remarks", "Y", 100, "", "", "Y"));
    // Order12 of TreeTable's Stratum becomes 0.
    SetOrder(expected, "TreeTable", "Stratum", 12, 0);
    SetField(expected, "TreeTable", "TreeCnt", kDefaultValue, "V1");
    SetField(expected, "TreeTable", "CompoundSelection", kIsUsed, "Y");
    EXPECT_EQ(expected, ReadDictionary(m_path));

    // The columns without a position follow those with one, ordered as the
    // storage sorts ties: by type letter, then by description.
    const ViewData weights = ReadView(m_path, "WeightEquationTable", Numbers::Exact);
    // WgtEqPercent2 and WgtEqFactor2 are both F, and "...percent removed secondary" sorts before
    // "...weight factor secondary", so Percent2 comes first. WgtEqLiveDead is S and follows both.
    EXPECT_EQ(
        "WeightEquationTable[Species:S,WgtEqFactor:F,WgtEqPercent:F,WgtEqPercent2:F,WgtEqFactor2:F,"
        "WgtEqLiveDead:S]",
        weights.layout);
    EXPECT_EQ("123456.781", weights.rows[0][1]);

    const ViewData cruise = ReadView(m_path, "CruiseTable", Numbers::Exact);
    EXPECT_EQ("CruiseTable[SaleName:S,Region:S,Remarks:S]", cruise.layout);
    // The one cruise row gains an empty Remarks.
    EXPECT_EQ((Rows{{"Ridge Sale", "06", ""}}), cruise.rows);

    // The log is rebuilt in its own order, every row kept, this step's row added.
    const ViewData log = ReadView(m_path, "MessageLog", Numbers::Exact);
    EXPECT_EQ(logBefore.layout, log.layout);
    ASSERT_EQ(logBefore.rows.size() + 1, log.rows.size());
    // The old rows are the prefix, and this step's row is the only one after them.
    EXPECT_TRUE(std::equal(logBefore.rows.begin(), logBefore.rows.end(), log.rows.begin()));
}

TEST_F(UpgradeStepTest, Step4EditsOrdersAndRenamesGeospatialLinkInTheDictionaryOnly)
{
    StartAt("02.20.2007");
    const ViewData treesBefore = ReadView(m_path, "TreeTable", Numbers::Exact);
    const ViewData plotsBefore = ReadView(m_path, "PlotTable", Numbers::Exact);
    RunStep("2008.12.19");

    std::vector<std::string> expected = m_before;
    SetOrder(expected, "SubPopulationTable", "UOMS", 1, 0);
    // The fourth argument picks OrderN and the fifth is its new value, so TreeCnt's Order8 becomes
    // 4.
    SetOrder(expected, "TreeTable", "TreeCnt", 8, 4);
    SetOrder(expected, "TreeTable", "KPI", 8, 0);
    SetOrder(expected, "TreeTable", "3Pcode", 8, 0);
    SetOrder(expected, "TreeTable", "SDefP", 8, 0);
    SetOrder(expected, "TreeTable", "LD", 8, 0);
    SetOrder(expected, "TreeTable", "DBH", 8, 3);
    SetOrder(expected, "TreeTable", "TotHt", 8, 0);
    SetOrder(expected, "TreeTable", "CM", 7, 8);
    SetOrder(expected, "TreeTable", "KPI", 7, 9);
    SetOrder(expected, "CountTable", "Freq", 7, 7);
    SetOrder(expected, "CountTable", "SumKPI", 7, 0);
    InsertBefore(expected, "SubPopulationTable",
                 Added("StratumTable", "S", "Tally Setup", "Tally_Setup", "Y", 0, "", "", "Y"));
    // Renamed first, so the description calls below find the rows under MetaData.
    SetField(expected, "TreeTable", "GeospatialLink", kColumnName, "MetaData");
    SetField(expected, "PlotTable", "GeospatialLink", kColumnName, "MetaData");
    SetField(expected, "TreeTable", "MetaData", kDescription, "MetaData");
    SetField(expected, "PlotTable", "MetaData", kDescription, "MetaData");
    // Four TreeTable rows become used.
    for (const char* column : {"MetaData", "XCoord", "YCoord", "ZCoord"})
        SetField(expected, "TreeTable", column, kIsUsed, "Y");
    // Only the dictionary's type changes, and the stored PlotTable keeps its layout, as checked
    // below.
    SetField(expected, "PlotTable", "SlopePct", kFieldType, "F");
    InsertBefore(
        expected, "QAEquationTable",
        Added("WeightEquationTable", "S", "Weight equation secondary product code", "WgtEqSP", "Y", 2, "", "", "N"));
    // Remarks is there since the step before: no second row.
    EXPECT_EQ(expected, ReadDictionary(m_path));

    // The stored tables keep their layouts and rows, so the MetaData rename happens in the
    // dictionary alone.
    EXPECT_EQ(treesBefore.layout, ReadView(m_path, "TreeTable", Numbers::Exact).layout);
    EXPECT_EQ(treesBefore.rows, ReadView(m_path, "TreeTable", Numbers::Exact).rows);
    EXPECT_EQ(plotsBefore.layout, ReadView(m_path, "PlotTable", Numbers::Exact).layout);
}

TEST_F(UpgradeStepTest, Step5AddsTheBiomassRowsAndChangesNoTable)
{
    StartAt("2008.12.19");
    const std::string structureBefore = ReadStructure(m_path);
    RunStep("2010.03.18");

    std::vector<std::string> expected = m_before;
    // The fourth slot of each entry stays null and is not read. Every weight row is used (Y) with
    // length 0.
    const char* weightRows[][4] = {
        {"S", "Biomass product", "BioPr"},
        {"I", "Biomass equation foliage", "BioEqFol"},
        {"F", "Biomass moisture foliage", "BioMoistFol"},
        {"F", "Biomass removed foliage", "BioRemvFol"},
        {"I", "Biomass equation live branches", "BioEqLBr"},
        {"F", "Biomass moisture live branches", "BioMoistLBr"},
        {"F", "Biomass removed live branches", "BioRemvLBr"},
        {"I", "Biomass equation dead branches", "BioEqDBr"},
        {"F", "Biomass moisture dead branches", "BioMoistDBr"},
        {"F", "Biomass removed dead branches", "BioRemvDBr"},
        {"I", "Biomass equation total tree", "BioEqTotTree"},
        {"F", "Biomass moisture total tree", "BioMoistTotTree"},
        {"F", "Biomass removed total tree", "BioRemvTotTree"},
    };
    // Each row goes before QAEquationTable in turn, so the rows close the WeightEquationTable
    // block in this order.
    for (const auto& row : weightRows)
        InsertBefore(expected, "QAEquationTable",
                     Added("WeightEquationTable", row[0], row[1], row[2], "Y", 0, "", "", "N"));
    // The fourth slot is the IsUsed value.
    const char* treeRows[][4] = {
        {"D", "Primary product weight", "WgtPP", "N"}, {"D", "Secondary product weight", "WgtSP", "N"},
        {"S", "Biomass Product", "BioPr", "Y"},        {"D", "Biomass total stem", "WgtBAT", "N"},
        {"D", "Biomass live branches", "WgtBBL", "N"}, {"D", "Biomass dead branches", "WgtBBD", "N"},
        {"D", "Biomass foliage", "WgtBFT", "N"},
    };
    for (const auto& row : treeRows)
        InsertBefore(
            expected, "LogTable",
            Added("TreeTable", row[0], row[1], row[2], row[3], row[2] == std::string("BioPr") ? 2 : 7, "", "", "N"));
    EXPECT_EQ(expected, ReadDictionary(m_path));
    // The structure is unchanged, so step 5 edits the dictionary only.
    EXPECT_EQ(structureBefore, ReadStructure(m_path));
}

}  // namespace
