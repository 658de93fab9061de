// Edge cases of the single steps, on small dictionaries.
#include "tests/updater/CruiseObjects.h"
#include "tests/support/TempFolder.h"
#include "updater/UpdaterFacade.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// Twelve zero orders, for a row that is in no order.
const char* const kNoOrders = "0,0,0,0,0,0,0,0,0,0,0,0";

// A string row whose description and column name are both the column, with length 1.
std::string Row(const std::string& table, const std::string& column, const std::string& used = "Y",
                const std::string& orders = kNoOrders)
{
    return Entry(table, "S", column, column, used, 1, orders);
}

// Each test runs in its own temporary current folder. RunStep rewrites edge.crz every time, so
// each case of a loop starts from a fresh file.
class StepEdgeCaseTest : public testing::Test {
protected:
    // Runs the one step from version to the next; the result of the upgrade.
    int RunStep(const std::string& version, const std::string& next, const std::vector<std::string>& dictionary,
                const std::vector<ViewData>& tables = {})
    {
        WriteCruiseObject(m_path, version, dictionary, tables);
        // The second argument is the target version; the result is 0 when the upgrade succeeds.
        return CUpdaterFacade().Update(m_path.c_str(), next.c_str());
    }
    std::vector<std::string> Dictionary() { return ReadDictionary(m_path); }

    CTempFolder m_folder{CTempFolder::Current::Enter};
    std::string m_path = m_folder.File("edge.crz");
};

// Only an IsUsed of "N" or "n" on TotCubicVol leaves the three board-foot volume rows at "N"; "Y",
// "M" and an empty value all turn them to "Y". ContSpec is renamed to ContrSpec in every case.
TEST_F(StepEdgeCaseTest, Step1MarksVolumesOnlyWhenTotalCubicIsUsed)
{
    const struct {
        const char* totalCubic;
        const char* volumes;
    } cases[] = {{"N", "N"}, {"n", "N"}, {"Y", "Y"}, {"M", "Y"}, {"", "Y"}};
    for (const auto& c : cases) {
        // ContSpec is not stored: its dictionary row alone is renamed.
        const std::vector<std::string> dictionary = {
            Row("TreeTable", "TotCubicVol", c.totalCubic), Row("TreeTable", "GBDFTVolSP", "N"),
            Row("TreeTable", "NBDFTVolSP", "N"), Row("TreeTable", "GBDFTVolRP", "N"), Row("TreeTable", "ContSpec")};
        ASSERT_EQ(0, RunStep("01.15.2004", "10.31.2004", dictionary)) << c.totalCubic;
        std::vector<std::string> expected = dictionary;
        for (const char* column : {"GBDFTVolSP", "NBDFTVolSP", "GBDFTVolRP"})
            SetField(expected, "TreeTable", column, kIsUsed, c.volumes);
        SetField(expected, "TreeTable", "ContSpec", kColumnName, "ContrSpec");
        EXPECT_EQ(expected, Dictionary()) << c.totalCubic;
    }
}

// The two TreeTable rows named "Geospatial Link" keep their name, while the single PlotTable row
// becomes GeospatialLink.
TEST_F(StepEdgeCaseTest, Step1LeavesTwinGeospatialRowsAlone)
{
    const std::vector<std::string> dictionary = {Row("TreeTable", "ContSpec"), Row("TreeTable", "Geospatial Link"),
                                                 Row("TreeTable", "Geospatial Link"),
                                                 Row("PlotTable", "Geospatial Link")};
    ASSERT_EQ(0, RunStep("01.15.2004", "10.31.2004", dictionary));
    std::vector<std::string> expected = dictionary;
    SetField(expected, "TreeTable", "ContSpec", kColumnName, "ContrSpec");
    SetField(expected, "PlotTable", "Geospatial Link", kColumnName, "GeospatialLink");
    EXPECT_EQ(expected, Dictionary());
}

// A TreeTable UserDef1 row already exists, yet the step adds it again. The existing WgtEqLiveDead
// row is not added a second time.
TEST_F(StepEdgeCaseTest, Step2AddsTableARowsAgainButTheLiveDeadRowOnce)
{
    const std::vector<std::string> dictionary = {
        Added("TreeTable", "S", "User defined 1", "UserDef1", "N", 65, "", "", "Y"),
        Row("SubPopulationTable", "MerchHtType", "N"),
        Row("SubPopulationTable", "MerchHtLogLen"),
        Row("WeightEquationTable", "WgtEqLbsP"),
        Row("WeightEquationTable", "WgtEqLbsS"),
        Row("WeightEquationTable", "WgtEqLiveDead")};
    // SubPopulationTable is stored without MerchHtType.
    ASSERT_EQ(0, RunStep("10.31.2004", "04.01.2005", dictionary, {{"SubPopulationTable[MerchHtLogLen:S]", {{"16"}}}}));
    const std::vector<std::string> after = Dictionary();
    int userDef1 = 0;
    int liveDead = 0;
    for (const std::string& line : after) {
        // The match is on the column name between pipes; descriptions such as "User defined 1" do
        // not match.
        userDef1 += line.find("|UserDef1|") != std::string::npos;
        liveDead += line.find("|WgtEqLiveDead|") != std::string::npos;
    }
    EXPECT_EQ(2, userDef1);
    EXPECT_EQ(1, liveDead);
    // Eleven rows are added here, the second UserDef1 among them.
    EXPECT_EQ(11u + dictionary.size(), after.size());
    // MerchHtType is neither stored nor used: only its dictionary row is renamed.
    std::vector<std::string> renamed = {Row("SubPopulationTable", "MerchHtType", "N")};
    SetField(renamed, "SubPopulationTable", "MerchHtType", kColumnName, "MrchHtT");
    EXPECT_NE(after.end(), std::find(after.begin(), after.end(), renamed[0]));
    const ViewData subPopulations = ReadView(m_path, "SubPopulationTable", Numbers::Exact);
    // In the stored table MerchHtLogLen becomes MrchHtLL and keeps its value, and a DBH float
    // column is added first, with 0 in the existing row.
    EXPECT_EQ("SubPopulationTable[DBH:F,MrchHtLL:S]", subPopulations.layout);
    EXPECT_EQ((Rows{{"0", "16"}}), subPopulations.rows);
}

TEST_F(StepEdgeCaseTest, Step2ThatCannotRenameLeavesTheFileAsItWas)
{
    // The first two renames commit on their own before the third fails; the
    // original comes back from the backup.
    const std::vector<std::string> dictionary = {Row("SubPopulationTable", "MerchHtType"),
                                                 Row("SubPopulationTable", "MerchHtLogLen"),
                                                 Row("WeightEquationTable", "WgtEqLbsS")};
    WriteCruiseObject(m_path, "10.31.2004", dictionary, {});
    const std::string original = ReadFileBytes(m_path);
    // The whole file is compared byte for byte, not just the dictionary: nothing of the two
    // committed renames remains after result 7.
    EXPECT_EQ(7, CUpdaterFacade().Update(m_path.c_str(), "04.01.2005"));
    EXPECT_EQ(original, ReadFileBytes(m_path));
    EXPECT_EQ(dictionary, Dictionary());
}

// Step 3 on two identical WgtEqFactor rows, an existing WgtEqFactor2 row, a nonzero twelfth order
// on Stratum, an unused CompoundSelection row, and CruiseTable stored with SaleName.
TEST_F(StepEdgeCaseTest, Step3ChangesOnlySingleRowsAndCreatesNoTable)
{
    const std::vector<std::string> dictionary = {Row("CruiseTable", "SaleName", "Y", "1,0,0,0,0,0,0,0,0,0,0,0"),
                                                 Row("WeightEquationTable", "WgtEqFactor"),
                                                 Row("WeightEquationTable", "WgtEqFactor"),
                                                 Row("WeightEquationTable", "WgtEqPercent"),
                                                 Row("WeightEquationTable", "WgtEqFactor2"),
                                                 Row("TreeTable", "Stratum", "Y", "1,0,0,0,0,0,0,0,0,0,0,5"),
                                                 Row("TreeTable", "CompoundSelection", "N")};
    ASSERT_EQ(0, RunStep("04.01.2005", "02.20.2007", dictionary, {{"CruiseTable[SaleName:S]", {{"Ridge"}}}}));

    std::vector<std::string> expected = dictionary;
    // No QAEquationTable rows follow: the weight rows go to the end.
    expected.push_back(Added("WeightEquationTable", "F", "Weight equation weight factor secondary", "WgtEqFactor2", "Y",
                             9, "0", "999999.99", "N"));
    expected.push_back(Added("WeightEquationTable", "F", "Weight equation percent removed secondary", "WgtEqPercent2",
                             "Y", 9, "0", "999999.99", "N"));
    SetField(expected, "WeightEquationTable", "WgtEqPercent", kDescription, "Weight equation percent removed primary");
    expected.push_back(Added("CruiseTable", "S", "Remarks", "Remarks", "Y", 100, "", "", "Y"));
    // Stratum's twelfth order goes from 5 to 0; SaleName keeps its first order of 1.
    SetOrder(expected, "TreeTable", "Stratum", 12, 0);
    SetField(expected, "TreeTable", "CompoundSelection", kIsUsed, "Y");
    EXPECT_EQ(expected, Dictionary());
    // Only CruiseTable, which is stored, gets the Remarks column. No WeightEquationTable is
    // created, and the run leaves a MessageLog in the file.
    EXPECT_EQ(
        "GlobalConfigurationTable[Block:S,Key:S,Value:S]," + std::string(kDictionaryLayout) +
            ",CruiseTable[SaleName:S,Remarks:S],MessageLog[MsgNum:S,Msg:S,Date:S,Time:S,Level:S,Note:S,Program:S]",
        ReadStructure(m_path));
}

// Freq and CM keep their nonzero seventh orders, and TreeCnt keeps its eighth. KPI, whose seventh
// order is zero, gets 9 there and loses its eighth. Of the rows, only Remarks is missing, and only
// Remarks is added.
TEST_F(StepEdgeCaseTest, Step4WritesOrdersThatAreZeroAndAddsOnlyMissingRows)
{
    const std::vector<std::string> dictionary = {
        Row("CuttingUnitTable", "Unit"),
        Row("StratumTable", "Tally_Setup"),
        Row("CountTable", "Freq", "Y", "0,0,0,0,0,0,3,0,0,0,0,0"),
        Row("TreeTable", "TreeCnt", "Y", "0,0,0,0,0,0,0,2,0,0,0,0"),
        Row("TreeTable", "CM", "Y", "0,0,0,0,0,0,6,0,0,0,0,0"),
        Row("TreeTable", "KPI", "Y", "0,0,0,0,0,0,0,5,0,0,0,0"),
        Row("WeightEquationTable", "WgtEqSP", "N"),
    };
    ASSERT_EQ(0, RunStep("02.20.2007", "2008.12.19", dictionary));
    std::vector<std::string> expected = dictionary;
    SetOrder(expected, "TreeTable", "KPI", 8, 0);
    SetOrder(expected, "TreeTable", "KPI", 7, 9);
    // The first row belongs to CuttingUnitTable: Remarks goes to the end.
    expected.push_back(Added("CruiseTable", "S", "Remarks", "Remarks", "Y", 100, "", "", "Y"));
    EXPECT_EQ(expected, Dictionary());
}

TEST_F(StepEdgeCaseTest, Step5AddsWhatIsMissingOnce)
{
    const std::vector<std::string> dictionary = {
        Entry("TreeTable", "D", "My weight", "WgtPP", "Y", 9, kNoOrders),
        Entry("WeightEquationTable", "S", "Mine", "BioPr", "N", 3, kNoOrders),
        Row("WeightEquationTable", "Species"),
    };
    // The empty target still runs the step from 2008.12.19, as the eighteen added rows show.
    ASSERT_EQ(0, RunStep("2008.12.19", "", dictionary));
    const std::vector<std::string> after = Dictionary();
    ASSERT_EQ(dictionary.size() + 18, after.size());
    // The existing rows stay first and unchanged: WgtPP keeps its own type, description and
    // length.
    EXPECT_TRUE(std::equal(dictionary.begin(), dictionary.end(), after.begin()));
    // Nothing follows either table's block: all rows go to the end, in order.
    EXPECT_EQ(Added("WeightEquationTable", "I", "Biomass equation foliage", "BioEqFol", "Y", 0, "", "", "N"), after[3]);
    EXPECT_EQ(Added("TreeTable", "D", "Secondary product weight", "WgtSP", "N", 7, "", "", "N"), after[15]);
    // The BioPr row of WeightEquationTable does not stop the TreeTable BioPr row from being added:
    // presence is judged per table.
    EXPECT_EQ(Added("TreeTable", "S", "Biomass Product", "BioPr", "Y", 2, "", "", "N"), after[16]);

    // Once more from the same version: nothing is added.
    WriteCruiseObject(m_path, "2008.12.19", after);
    ASSERT_EQ(0, CUpdaterFacade().Update(m_path.c_str(), ""));
    EXPECT_EQ(after, Dictionary());
}

}  // namespace
