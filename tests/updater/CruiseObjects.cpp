/*
 * Builds test cruise objects from text, with each data dictionary row as one '|'-separated line of
 * fourteen cells, made by Entry or Added, and the twelve comma-separated orders in cell 13.
 * ConfigTable, OldDictionary and OldTables supply a configuration view, a dictionary and stored
 * tables. WriteCruiseObject writes the configuration first, then the dictionary through
 * DictionaryTable, then the tables. SetField, SetOrder and InsertBefore edit a vector of such
 * lines before it is written. The first two find their row with FindRow and split and rejoin it
 * with Cells and Join.
 */
#include "tests/updater/CruiseObjects.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Twelve zero orders, the same count of orders the Entry callers pass; Added gives each of its
// rows these.
const char* const kZeroOrders = "0,0,0,0,0,0,0,0,0,0,0,0";

// Splits at each '|'. std::getline yields no cell after a final '|' and none for an empty line, so
// "a||b" gives three cells but "a|" gives one. Rows built here end in the orders cell, so they
// keep all fourteen.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '|'))
        cells.push_back(cell);
    return cells;
}

// Reverses Cells for the given separator: "a", "" and "b" joined with '|' give "a||b". No cells
// give an empty string.
std::string Join(const std::vector<std::string>& cells, char separator)
{
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? std::string(1, separator) : "") + cells[i];
    return line;
}

// Returns the first line whose table (cell 0) and column name (cell 3) match exactly, case
// included. Without a match it records a failure that does not stop the test and returns end(),
// which each caller checks before editing.
std::vector<std::string>::iterator FindRow(std::vector<std::string>& lines, const std::string& table,
                                           const std::string& column)
{
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        const std::vector<std::string> cells = Cells(*it);
        if (cells[0] == table && cells[3] == column)
            return it;
    }
    ADD_FAILURE() << "no dictionary row " << table << "/" << column;
    return lines.end();
}

}  // namespace

// Cells 0 to 5 hold table, type, description, column name, used flag and length. Cells 6 to 9 are
// empty, cell 10 holds the default, cell 11 holds "Y", cell 12 is empty and cell 13 holds the
// orders.
std::string Entry(const std::string& table, const std::string& type, const std::string& description,
                  const std::string& column, const std::string& used, int length, const std::string& orders,
                  const std::string& defaultValue)
{
    return table + "|" + type + "|" + description + "|" + column + "|" + used + "|" + std::to_string(length) + "||||" +
           "|" + defaultValue + "|Y||" + orders;
}

// Same fourteen cells, but min and max go into cells 6 and 7, cells 8 to 10 stay empty, the field
// edit text goes into cell 11 and every order is zero.
std::string Added(const std::string& table, const std::string& type, const std::string& description,
                  const std::string& column, const std::string& used, int length, const std::string& min,
                  const std::string& max, const std::string& fieldEdit)
{
    return table + "|" + type + "|" + description + "|" + column + "|" + used + "|" + std::to_string(length) + "|" +
           min + "|" + max + "||||" + fieldEdit + "||" + kZeroOrders;
}

// Two rows in block General, with the given version as the value of StructureVersion.
ViewData ConfigTable(const std::string& version)
{
    return {"GlobalConfigurationTable[Block:S,Key:S,Value:S]",
            {{"General", "StructureVersion", version}, {"General", "CreatedBy", "field recorder"}}};
}

std::vector<std::string> OldDictionary()
{
    // CuttingUnitTable, StratumTable, LogTable and QAEquationTable have rows here but no stored
    // view in OldTables. TreeTable lists columns with used flag N that its stored layout lacks.
    return {
        Entry("CruiseTable", "S", "Sale name", "SaleName", "Y", 30, "1,1,0,0,0,0,0,0,0,0,0,0"),
        Entry("CruiseTable", "S", "Region", "Region", "Y", 2, "2,2,0,0,0,0,0,0,0,0,0,0"),
        Entry("CuttingUnitTable", "S", "Cutting unit", "Unit", "Y", 3, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("StratumTable", "S", "Stratum code", "Stratum", "Y", 2, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("SubPopulationTable", "S", "Stratum code", "Stratum", "Y", 2, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("SubPopulationTable", "S", "Merch height type", "MerchHtType", "Y", 1, "2,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("SubPopulationTable", "I", "Merch height log length", "MerchHtLogLen", "Y", 2, "3,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("SubPopulationTable", "S", "Units of measure", "UOMS", "Y", 2, "4,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("CountTable", "I", "Frequency", "Freq", "Y", 4, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("CountTable", "I", "Sum of KPI", "SumKPI", "Y", 6, "2,0,0,0,0,0,5,0,0,0,0,0"),
        Entry("PlotTable", "I", "Plot number", "Plot", "Y", 4, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("PlotTable", "S", "Geospatial link", "Geospatial Link", "Y", 30, "2,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("PlotTable", "S", "Slope percent", "SlopePct", "Y", 3, "3,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "I", "Tree number", "TreeNum", "Y", 4, "1,1,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "S", "Species code", "Species", "Y", 6, "2,2,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "S", "Contract species", "ContSpec", "Y", 4, "3,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "S", "Stratum code", "Stratum", "Y", 2, "4,0,0,0,0,0,0,0,0,0,0,9"),
        Entry("TreeTable", "F", "Total cubic volume", "TotCubicVol", "Y", 9, "5,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "F", "Gross board foot secondary", "GBDFTVolSP", "N", 9, "7,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "F", "Net board foot secondary", "NBDFTVolSP", "N", 9, "8,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "F", "Gross board foot removed", "GBDFTVolRP", "N", 9, "9,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "S", "Geospatial link", "Geospatial Link", "Y", 30, "6,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "I", "Tree count", "TreeCnt", "N", 4, "0,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "I", "KPI", "KPI", "N", 4, "0,0,0,0,0,0,0,5,0,0,0,0"),
        Entry("TreeTable", "S", "3P code", "3Pcode", "N", 1, "0,0,0,0,0,0,0,6,0,0,0,0"),
        Entry("TreeTable", "S", "Seen defect primary", "SDefP", "N", 2, "0,0,0,0,0,0,0,7,0,0,0,0"),
        Entry("TreeTable", "S", "Live or dead", "LD", "N", 1, "0,0,0,0,0,0,0,8,0,0,0,0"),
        Entry("TreeTable", "F", "DBH outside bark", "DBH", "N", 5, "0,0,0,0,0,0,0,9,0,0,0,0"),
        Entry("TreeTable", "F", "Total height", "TotHt", "N", 5, "0,0,0,0,0,0,0,10,0,0,0,0"),
        Entry("TreeTable", "S", "Count or measure", "CM", "N", 1, "0,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "D", "X coordinate", "XCoord", "N", 12, "0,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "D", "Y coordinate", "YCoord", "N", 12, "0,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("TreeTable", "D", "Z coordinate", "ZCoord", "N", 12, "0,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("LogTable", "I", "Plot number", "Plot", "Y", 4, "1,2,3,4,5,6,7,8,9,10,11,12"),
        Entry("LogTable", "I", "Tree number", "Tree", "Y", 4, "2,3,4,5,6,7,8,9,10,11,12,13"),
        Entry("WeightEquationTable", "S", "Species code", "Species", "Y", 6, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("WeightEquationTable", "F", "Weight pounds primary", "WgtEqLbsP", "Y", 9, "2,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("WeightEquationTable", "F", "Weight pounds secondary", "WgtEqLbsS", "Y", 9, "3,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("QAEquationTable", "S", "QA equation", "QAEq", "Y", 10, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("MessageLog", "S", "Message number", "MsgNum", "Y", 6, "1,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("MessageLog", "S", "Message", "Msg", "Y", 200, "2,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("MessageLog", "S", "Date", "Date", "Y", 10, "3,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("MessageLog", "S", "Time", "Time", "Y", 8, "4,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("MessageLog", "S", "Level", "Level", "Y", 1, "5,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("MessageLog", "S", "Note", "Note", "Y", 100, "6,0,0,0,0,0,0,0,0,0,0,0"),
        Entry("MessageLog", "S", "Program", "Program", "Y", 30, "7,0,0,0,0,0,0,0,0,0,0,0"),
    };
}

std::vector<ViewData> OldTables()
{
    // The stored layouts write GeospatialLink without the blank that its dictionary name has, the
    // same name the rebuild in the restructure tests gives such a column.
    return {
        {"CruiseTable[SaleName:S,Region:S]", {{"Ridge Sale", "06"}}},
        {"SubPopulationTable[Stratum:S,MerchHtType:S,MerchHtLogLen:I,UOMS:S]",
         {{"01", "F", "16", "03"}, {"02", "L", "32", "01"}}},
        {"CountTable[Freq:I,SumKPI:I]", {{"5", "100"}, {"3", "0"}}},
        {"PlotTable[Plot:I,GeospatialLink:S,SlopePct:S]", {{"1", "N45 W122", "12"}, {"2", "", "30"}}},
        // Stored in another order than the dictionary's Order1.
        {"TreeTable[Species:S,TreeNum:I,ContSpec:S,Stratum:S,TotCubicVol:F,GeospatialLink:S]",
         {{"122", "1", "DF", "01", "45.25", "pt 1"},
          {"202", "2", "WH", "01", "12.5", ""},
          {"015", "3", "", "02", "101.75", "pt 3"}}},
        {"WeightEquationTable[Species:S,WgtEqLbsP:F,WgtEqLbsS:F]",
         {{"122", "123456.78", "0.0625"}, {"202", "98765.4321", "1.5"}}},
        {"MessageLog[MsgNum:S,Msg:S,Date:S,Time:S,Level:S,Note:S,Program:S]",
         {{"1", "File created", "2004/01/15", "08:00", "I", "", "recorder"}}},
    };
}

void WriteCruiseObject(const std::string& path, const std::string& version, const std::vector<std::string>& dictionary,
                       const std::vector<ViewData>& tables)
{
    // The configuration view comes first and the dictionary second, followed by the given tables
    // in their order.
    std::vector<ViewData> all = {ConfigTable(version), DictionaryTable(dictionary)};
    all.insert(all.end(), tables.begin(), tables.end());
    WriteViews(path, all);
}

void WriteOldCruiseObject(const std::string& path, const std::string& version)
{
    WriteCruiseObject(path, version, OldDictionary(), OldTables());
}

void SetField(std::vector<std::string>& lines, const std::string& table, const std::string& column,
              DictionaryField field, const std::string& value)
{
    // FindRow has already recorded any failure, so a missing row leaves the lines unchanged.
    auto it = FindRow(lines, table, column);
    if (it == lines.end())
        return;
    std::vector<std::string> cells = Cells(*it);
    // The field's value serves as the cell index, with cells counted as in Entry.
    cells[field] = value;
    *it = Join(cells, '|');
}

// n counts orders from 1. SetOrder(lines, "TreeTable", "Stratum", 12, 0) turns
// "4,0,0,0,0,0,0,0,0,0,0,9" into "4,0,0,0,0,0,0,0,0,0,0,0".
void SetOrder(std::vector<std::string>& lines, const std::string& table, const std::string& column, int n, int value)
{
    auto it = FindRow(lines, table, column);
    if (it == lines.end())
        return;
    std::vector<std::string> cells = Cells(*it);
    std::vector<std::string> orders;
    std::string order;
    std::istringstream in(cells[13]);
    while (std::getline(in, order, ','))
        orders.push_back(order);
    orders[n - 1] = std::to_string(value);
    cells[13] = Join(orders, ',');
    *it = Join(cells, '|');
}

// Puts the line before the table's first row, so it leads that table's group. The loop returns at
// once because insert can invalidate its iterator. With no row of the table, it records a failure
// and adds nothing.
void InsertBefore(std::vector<std::string>& lines, const std::string& table, const std::string& line)
{
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (Cells(*it)[0] == table) {
            lines.insert(it, line);
            return;
        }
    }
    ADD_FAILURE() << "no dictionary rows of " << table;
}
