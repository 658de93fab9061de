// CStructureUpdater: the five steps of the version ladder.
#include "updater/StructureUpdater.h"

#include "updater/CruiseDatabase.h"
#include "updater/DictionaryRow.h"

namespace {

// 10.31.2004 to 04.01.2005: rows added whether or not they exist.
const DictionaryRow kStep2Rows[] = {
    {"SubPopulationTable", "F", "DBH outside bark", "DBH", "Y", 5, "0", "120", "Y"},
    {"SubPopulationTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"},
    {"TreeTable", "S", "User defined 1", "UserDef1", "N", 65, "", "", "Y"},
    {"TreeTable", "S", "User defined 2", "UserDef2", "N", 65, "", "", "Y"},
    {"TreeTable", "S", "User defined 3", "UserDef3", "N", 65, "", "", "Y"},
    {"TreeTable", "I", "Compound selection", "CompoundSelection", "Y", 1, "", "", "N"},
    {"CountTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"},
    {"PlotTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"},
    {"LogTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"},
    {"CuttingUnitTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"},
    {"StratumTable", "I", "Compound selection", "CompoundSelection", "N", 1, "", "", "N"},
};

// Added as a missing-only row, unlike kStep2Rows, so a file that already lists WgtEqLiveDead keeps
// a single row.
const DictionaryRow kStep2LiveDeadRow = {
    "WeightEquationTable", "S", "Weight Live Dead code", "WgtEqLiveDead", "Y", 1, "", "", "N"};

// One stored column to rename; RenameColumnOrEntry falls back to renaming its dictionary row
// alone.
struct ColumnRename {
    const char* table;
    const char* oldName;
    const char* newName;
};

// Applied in this order after the rebuilds in UpgradeStep2; the first one that fails stops the
// step, and the renames before it stay done.
const ColumnRename kStep2Renames[] = {
    {"SubPopulationTable", "MerchHtType", "MrchHtT"},
    {"SubPopulationTable", "MerchHtLogLen", "MrchHtLL"},
    {"WeightEquationTable", "WgtEqLbsP", "WgtEqFactor"},
    {"WeightEquationTable", "WgtEqLbsS", "WgtEqPercent"},
};

// 04.01.2005 to 02.20.2007.
const DictionaryRow kStep3Rows[] = {
    {"WeightEquationTable", "F", "Weight equation weight factor secondary", "WgtEqFactor2", "Y", 9, "0", "999999.99",
     "N"},
    {"WeightEquationTable", "F", "Weight equation percent removed secondary", "WgtEqPercent2", "Y", 9, "0", "999999.99",
     "N"},
    {"CruiseTable", "S", "Remarks", "Remarks", "Y", 100, "", "", "Y"},
};

// One dictionary cell to set: criteria in SelectView's form, the property and its text value.
// onlyWhenZero is read only by EditFirstRow; SetCellIfSingleRow ignores it.
struct CellChange {
    const char* criteria;
    const char* column;
    const char* value;
    bool onlyWhenZero;
};

const CellChange kStep3Descriptions[] = {
    {"TableName=WeightEquationTable,ColumnName=WgtEqFactor", "Description", "Weight equation weight factor primary",
     false},
    {"TableName=WeightEquationTable,ColumnName=WgtEqPercent", "Description", "Weight equation percent removed primary",
     false},
};

// Applied after the whole dictionary is rewritten in UpgradeStep3, and only where exactly one row
// matches.
const CellChange kStep3TreeCells[] = {
    {"TableName=TreeTable,ColumnName=Stratum", "Order12", "0", false},
    {"TableName=TreeTable,ColumnName=TreeCnt", "DefaultValue", "V1", false},
    {"TableName=TreeTable,ColumnName=CompoundSelection", "IsUsed", "Y", false},
};

// 02.20.2007 to 2008.12.19.
const CellChange kStep4Orders[] = {
    {"TableName=SubPopulationTable,ColumnName=UOMS", "Order1", "0", false},
    {"TableName=TreeTable,ColumnName=TreeCnt", "Order8", "4", true},
    {"TableName=TreeTable,ColumnName=KPI", "Order8", "0", false},
    {"TableName=TreeTable,ColumnName=3Pcode", "Order8", "0", false},
    {"TableName=TreeTable,ColumnName=SDefP", "Order8", "0", false},
    {"TableName=TreeTable,ColumnName=LD", "Order8", "0", false},
    {"TableName=TreeTable,ColumnName=DBH", "Order8", "3", false},
    {"TableName=TreeTable,ColumnName=TotHt", "Order8", "0", false},
    {"TableName=TreeTable,ColumnName=CM", "Order7", "8", true},
    {"TableName=TreeTable,ColumnName=KPI", "Order7", "9", true},
    {"TableName=CountTable,ColumnName=Freq", "Order7", "7", true},
    {"TableName=CountTable,ColumnName=SumKPI", "Order7", "0", false},
};

const CellChange kStep4MetaData[] = {
    {"TableName=TreeTable,ColumnName=MetaData", "Description", "MetaData", false},
    {"TableName=PlotTable,ColumnName=MetaData", "Description", "MetaData", false},
};

const DictionaryRow kStep4TallySetup = {"StratumTable", "S", "Tally Setup", "Tally_Setup", "Y", 0, "", "", "Y"};
const DictionaryRow kStep4SecondaryProduct = {
    "WeightEquationTable", "S", "Weight equation secondary product code", "WgtEqSP", "Y", 2, "", "", "N"};
// The same row kStep3Rows adds; as a missing-only add it leaves a file that went through
// UpgradeStep3 with one Remarks row.
const DictionaryRow kStep4Remarks = {"CruiseTable", "S", "Remarks", "Remarks", "Y", 100, "", "", "Y"};

// 2008.12.19 to 2010.03.18: biomass and weight rows, each only when missing.
const DictionaryRow kStep5Rows[] = {
    {"WeightEquationTable", "S", "Biomass product", "BioPr", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "I", "Biomass equation foliage", "BioEqFol", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass moisture foliage", "BioMoistFol", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass removed foliage", "BioRemvFol", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "I", "Biomass equation live branches", "BioEqLBr", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass moisture live branches", "BioMoistLBr", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass removed live branches", "BioRemvLBr", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "I", "Biomass equation dead branches", "BioEqDBr", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass moisture dead branches", "BioMoistDBr", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass removed dead branches", "BioRemvDBr", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "I", "Biomass equation total tree", "BioEqTotTree", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass moisture total tree", "BioMoistTotTree", "Y", 0, "", "", "N"},
    {"WeightEquationTable", "F", "Biomass removed total tree", "BioRemvTotTree", "Y", 0, "", "", "N"},
    {"TreeTable", "D", "Primary product weight", "WgtPP", "N", 7, "", "", "N"},
    {"TreeTable", "D", "Secondary product weight", "WgtSP", "N", 7, "", "", "N"},
    {"TreeTable", "S", "Biomass Product", "BioPr", "Y", 2, "", "", "N"},
    {"TreeTable", "D", "Biomass total stem", "WgtBAT", "N", 7, "", "", "N"},
    {"TreeTable", "D", "Biomass live branches", "WgtBBL", "N", 7, "", "", "N"},
    {"TreeTable", "D", "Biomass dead branches", "WgtBBD", "N", 7, "", "", "N"},
    {"TreeTable", "D", "Biomass foliage", "WgtBFT", "N", 7, "", "", "N"},
};

}  // namespace

bool CStructureUpdater::UpgradeStep1()
{
    // When TotCubicVol is used, GBDFTVolSP, NBDFTVolSP and GBDFTVolRP are marked used too; a
    // TotCubicVol the dictionary lacks counts as unused and skips this.
    if (IsColumnUsed("TreeTable", "TotCubicVol")) {
        SetColumnUsed("TreeTable", "GBDFTVolSP", "Y");
        SetColumnUsed("TreeTable", "NBDFTVolSP", "Y");
        SetColumnUsed("TreeTable", "GBDFTVolRP", "Y");
    }
    // The only check that can fail this step: ContSpec must be renamed as a stored column or as a
    // dictionary row, while the calls after it return nothing.
    if (!RenameColumnOrEntry("TreeTable", "ContSpec", "ContrSpec"))
        return false;
    ClearOrderColumns("TableName=LogTable,ColumnName=Plot");
    ClearOrderColumns("TableName=LogTable,ColumnName=Tree");
    // The old name holds a space; the change is made only where exactly one row matches, so a file
    // already using GeospatialLink is left alone.
    SetCellIfSingleRow("TableName=TreeTable,ColumnName=Geospatial Link", "ColumnName", "GeospatialLink");
    SetCellIfSingleRow("TableName=PlotTable,ColumnName=Geospatial Link", "ColumnName", "GeospatialLink");
    return true;
}

bool CStructureUpdater::UpgradeStep2()
{
    // Taken before any row is added, so the table tests below see the tables the file had.
    const CString structure = m_pDatabase->m_pStorage->Description();
    // Results are ignored: these rows go in even when the dictionary lists them already.
    for (const DictionaryRow& row : kStep2Rows)
        AddRow(row);
    AddMissingRow(kStep2LiveDeadRow);
    // Rebuilt while the dictionary still names the old columns, so that their
    // data survives for the renames below. A table the file lacks is not made.
    const char* const rebuilt[] = {"SubPopulationTable", "TreeTable", "WeightEquationTable"};
    for (const char* table : rebuilt)
        if (structure.Find(table) >= 0)
            m_pDatabase->RebuildFromDictionary(table, "Order1");
    for (const ColumnRename& rename : kStep2Renames)
        if (!RenameColumnOrEntry(rename.table, rename.oldName, rename.newName))
            return false;
    return true;
}

bool CStructureUpdater::UpgradeStep3()
{
    // Tables are tested against the storage as it was before the step.
    const CString structure = m_pDatabase->m_pStorage->Description();
    // The two secondary weight rows must be in the dictionary before WeightEquationTable is
    // rebuilt from it.
    if (!AddRow(kStep3Rows[0]) || !AddRow(kStep3Rows[1]))
        return false;
    if (structure.Find("WeightEquationTable") >= 0)
        m_pDatabase->RebuildFromDictionary("WeightEquationTable", "Order1");
    // WgtEqFactor and WgtEqPercent, the names UpgradeStep2 gave, get descriptions that set them
    // apart from the secondary rows just added.
    for (const CellChange& change : kStep3Descriptions)
        SetCellIfSingleRow(change.criteria, change.column, change.value);
    // Remarks is added before CruiseTable is rebuilt, so the rebuild sees it.
    if (!AddRow(kStep3Rows[2]))
        return false;
    if (structure.Find("CruiseTable") >= 0)
        m_pDatabase->RebuildFromDictionary("CruiseTable", "Order1");
    if (structure.Find("MessageLog") >= 0)
        m_pDatabase->RebuildFromDictionary("MessageLog", "Order1");
    m_pDatabase->RewriteAllCells("DataDictionary");
    for (const CellChange& change : kStep3TreeCells)
        SetCellIfSingleRow(change.criteria, change.column, change.value);
    return true;
}

bool CStructureUpdater::UpgradeStep4()
{
    // Each change goes to the first matching row; the entries marked onlyWhenZero fill only a zero
    // cell, e.g. a TreeCnt Order8 already at 5 stays 5. A missing row is skipped; only a selection
    // that cannot be made fails the step.
    for (const CellChange& change : kStep4Orders)
        if (!EditFirstRow(change.criteria, change.column, change.value, change.onlyWhenZero))
            return false;
    AddMissingRow(kStep4TallySetup);
    // Only the dictionary rows change; stored columns keep their names.
    RenameDictionaryEntry("TreeTable", "GeospatialLink", "MetaData");
    RenameDictionaryEntry("PlotTable", "GeospatialLink", "MetaData");
    // These must follow the renames, since they look the rows up under the new name MetaData.
    for (const CellChange& change : kStep4MetaData)
        if (!EditFirstRow(change.criteria, change.column, change.value, false))
            return false;
    // MetaData and the three coordinate columns are marked used; a column the dictionary lacks is
    // skipped with only a commit.
    SetColumnUsed("TreeTable", "MetaData", "Y");
    SetColumnUsed("TreeTable", "XCoord", "Y");
    SetColumnUsed("TreeTable", "YCoord", "Y");
    SetColumnUsed("TreeTable", "ZCoord", "Y");
    // A SlopePct selection that cannot be made fails the step; a missing row does not.
    if (!EditFirstRow("TableName=PlotTable,ColumnName=SlopePct", "FieldType", "F", false))
        return false;
    AddMissingRow(kStep4SecondaryProduct);
    AddMissingRow(kStep4Remarks);
    return true;
}

bool CStructureUpdater::UpgradeStep5()
{
    // Each row is added only when its table and column pair is missing, so BioPr goes in once for
    // WeightEquationTable and once for TreeTable; the step reports success whatever the adds
    // return.
    for (const DictionaryRow& row : kStep5Rows)
        AddMissingRow(row);
    return true;
}
