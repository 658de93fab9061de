// The storage calls of the cruise object upgrade, without the updater: a
// cruise object of the oldest structure whose tree table holds most of the
// file, then what the upgrade steps ask of the storage. A column rename adds
// the new column beside the old one, copies every cell, drops the old one
// and commits twice; a table rebuilt from the dictionary is restructured to
// its new column order and committed; every step ends with a commit. The
// tree table is renamed once and rebuilt once; every other commit leaves it
// as it is. As in the updater, which works on a copy while the object holds
// the original, the commits do not wait for the disk, and one flush at the
// end does.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Workloads.h"
#include "mk4.h"

namespace bench {

namespace {

const char* const kDictionary =
    "DataDictionary[TableName:S,FieldType:S,Description:S,ColumnName:S,IsUsed:S,FieldLength:I,Order1:I,Order2:I,"
    "Validate:S,Callbacks:S,DefaultValue:S,Min:S,Max:S,FieldEdit:S]";
const char* const kTreeLayout = "TreeTable[Species:S,TreeNum:I,ContSpec:S,Stratum:S,TotCubicVol:F,GeospatialLink:S]";
const char* const kSmallTables[] = {
    "CruiseTable[SaleName:S,Region:S]",
    "SubPopulationTable[Stratum:S,MerchHtType:S,MerchHtLogLen:I,UOMS:S]",
    "PlotTable[Plot:I,GeospatialLink:S,SlopePct:S]",
    "WeightEquationTable[Species:S,WgtEqLbsP:F,WgtEqLbsS:F]",
    "MessageLog[MsgNum:S,Msg:S,Date:S,Time:S,Level:S,Note:S,Program:S]",
};

const c4_StringProp pTable("TableName"), pColumn("ColumnName"), pType("FieldType"), pUsed("IsUsed"),
    pDescription("Description");
const c4_IntProp pOrder("Order1");

void AddEntry(c4_View& dictionary, const char* table, const char* type, const char* column, int order)
{
    dictionary.Add(pTable[table] + pType[type] + pColumn[column] + pUsed["Y"] + pOrder[order] +
                   pDescription[(std::string("The ") + column).c_str()]);
}

// Adds `name` to the table's layout, or takes `drop` out of it.
std::string Layout(c4_View v, const char* table, const char* name, char type, const char* drop)
{
    std::string layout = std::string(table) + "[";
    bool first = true;
    for (int i = 0; i < v.NumProperties(); ++i) {
        const c4_Property& p = v.NthProperty(i);
        if (drop && std::string(p.Name()) == drop)
            continue;
        layout += (first ? "" : ",") + std::string(p.Name()) + ":" + p.Type();
        first = false;
    }
    if (name)
        layout += (first ? "" : ",") + std::string(name) + ":" + type;
    return layout + "]";
}

void SetDictionaryCell(c4_Storage& s, const char* table, const char* column, const char* value)
{
    c4_View dictionary = s.View("DataDictionary");
    int row = dictionary.Find(pTable[table] + pColumn[column]);
    if (row >= 0)
        pColumn(dictionary[row]) = value;
}

void Rename(c4_Storage& s, const char* table, const char* from, const char* to)
{
    c4_View v = s.View(table);
    int col = v.FindPropIndexByName(from);
    if (col < 0)
        return;
    char type = v.NthProperty(col).Type();
    v = s.GetAs(Layout(v, table, to, type, nullptr).c_str());
    for (int r = 0, n = v.GetSize(); r < n; ++r) {
        if (type == 'S')
            c4_StringProp{to}(v[r]) = c4_StringProp{from}(v[r]);
        else if (type == 'F')
            c4_FloatProp{to}(v[r]) = c4_FloatProp{from}(v[r]);
        else
            c4_IntProp{to}(v[r]) = c4_IntProp{from}(v[r]);
    }
    SetDictionaryCell(s, table, from, to);
    s.GetAs(Layout(v, table, nullptr, 0, from).c_str());
    s.Commit();
    s.Commit();
}

// The rebuild: the table's columns in another order, new ones at the end.
void Rebuild(c4_Storage& s, const char* table, const std::vector<std::string>& added)
{
    c4_View v = s.View(table);
    std::string layout = std::string(table) + "[";
    for (int i = v.NumProperties() - 1; i >= 0; --i)
        layout += std::string(v.NthProperty(i).Name()) + ":" + v.NthProperty(i).Type() + ",";
    for (const std::string& a : added)
        layout += a + ",";
    layout.back() = ']';
    s.GetAs(layout.c_str());
    s.Commit();
}

}  // namespace

void AddOldConfiguration(c4_Storage& s, const char* version)
{
    c4_View config = s.GetAs("GlobalConfigurationTable[sBlock:S,sKey:S,sValue:S]");
    const c4_StringProp pBlock("sBlock"), pKey("sKey"), pValue("sValue");
    config.Add(pBlock["General"] + pKey["StructureVersion"] + pValue[version]);
    for (int k = 0; k < 20; ++k)
        config.Add(pBlock["Setup"] + pKey[("Key" + std::to_string(k)).c_str()] + pValue["Y"]);
}

void AddOldTables(c4_Storage& s, int trees)
{
    for (const char* layout : kSmallTables) {
        c4_View v = s.GetAs(layout);
        for (int k = 0; k < 5; ++k) {
            c4_Row row;
            for (int i = 0; i < v.NumProperties(); ++i) {
                const c4_Property& p = v.NthProperty(i);
                if (p.Type() == 'S')
                    c4_StringProp(p.Name())(row) = ("v" + std::to_string(k)).c_str();
                else if (p.Type() == 'I')
                    c4_IntProp(p.Name())(row) = k;
                else
                    c4_FloatProp(p.Name())(row) = k * 1.5f;
            }
            v.Add(row);
        }
    }

    c4_View tree = s.GetAs(kTreeLayout);
    const c4_StringProp pSpecies("Species"), pContSpec("ContSpec"), pStratum("Stratum"), pLink("GeospatialLink");
    const c4_IntProp pTreeNum("TreeNum");
    const c4_FloatProp pVolume("TotCubicVol");
    static const char* const kSpecies[] = {"122", "202", "015", "108"};
    static const char* const kContSpec[] = {"DF", "WH", "", "RC"};
    char name[32];
    for (int k = 0; k < trees; ++k) {
        std::snprintf(name, sizeof name, "pt %d", k);
        tree.Add(pSpecies[kSpecies[k % 4]] + pTreeNum[k + 1] + pContSpec[kContSpec[k % 4]] +
                 pStratum[k % 7 ? "01" : "02"] + pVolume[static_cast<float>(k % 1000) / 8.0f] + pLink[name]);
    }
}

void WriteOldCruiseObject(const std::string& path, int trees)
{
    std::remove(path.c_str());
    c4_Storage s(path.c_str(), 1);
    AddOldConfiguration(s, "01.01.2004");
    c4_View dictionary = s.GetAs(kDictionary);
    char name[32];
    for (const char* t : {"TreeTable", "PlotTable", "LogTable", "CountTable", "StratumTable", "CuttingUnitTable"})
        for (int k = 0; k < 40; ++k) {
            std::snprintf(name, sizeof name, "Col%d", k);
            AddEntry(dictionary, t, k % 3 ? "S" : "F", name, k + 1);
        }
    AddOldTables(s, trees);
    s.Commit();
}

void UpgradeCruiseObject(const std::string& path)
{
    c4_Storage s(path.c_str(), 1);
    s.CommitsWaitForDisk(false);
    // The configuration columns of the oldest files.
    Rename(s, "GlobalConfigurationTable", "sBlock", "Block");
    Rename(s, "GlobalConfigurationTable", "sKey", "Key");
    Rename(s, "GlobalConfigurationTable", "sValue", "Value");
    c4_View config = s.View("GlobalConfigurationTable");
    const c4_StringProp pValue("Value");
    const char* const versions[] = {"04.01.2005", "02.20.2007", "01.15.2010", "06.01.2012", "03.01.2015"};

    // Step 1: a tree table column renamed.
    Rename(s, "TreeTable", "ContSpec", "ContrSpec");
    pValue(config[0]) = versions[0];
    s.Commit();

    // Step 2: dictionary rows added, three tables rebuilt, small renames.
    c4_View dictionary = s.View("DataDictionary");
    for (int k = 0; k < 30; ++k)
        AddEntry(dictionary, "WeightEquationTable", "F", ("Bio" + std::to_string(k)).c_str(), 0);
    Rebuild(s, "SubPopulationTable", {});
    Rebuild(s, "TreeTable", {"BioPr:S"});
    Rebuild(s, "WeightEquationTable", {"WgtEqLiveDead:S"});
    Rename(s, "SubPopulationTable", "MerchHtType", "MrchHtT");
    Rename(s, "SubPopulationTable", "MerchHtLogLen", "MrchHtLL");
    Rename(s, "WeightEquationTable", "WgtEqLbsP", "WgtEqFactor");
    Rename(s, "WeightEquationTable", "WgtEqLbsS", "WgtEqPercent");
    pValue(config[0]) = versions[1];
    s.Commit();

    // Step 3: small tables rebuilt, every dictionary cell written again.
    Rebuild(s, "WeightEquationTable", {"WgtEqFactor2:F", "WgtEqPercent2:F"});
    Rebuild(s, "CruiseTable", {"Remarks:S"});
    Rebuild(s, "MessageLog", {});
    dictionary = s.View("DataDictionary");
    for (int c = 0; c < dictionary.NumProperties(); ++c) {
        const c4_Property& p = dictionary.NthProperty(c);
        for (int r = 0, n = dictionary.GetSize(); r < n; ++r)
            if (p.Type() == 'S') {
                c4_StringProp text(p.Name());
                std::string value = (const char*)text(dictionary[r]);
                text(dictionary[r]) = value.c_str();
            }
    }
    pValue(config[0]) = versions[2];
    s.Commit();

    // Steps 4 and 5: dictionary edits only.
    SetDictionaryCell(s, "TreeTable", "Col5", "MetaData");
    pValue(config[0]) = versions[3];
    s.Commit();
    AddEntry(dictionary, "TreeTable", "S", "Remarks", 0);
    pValue(config[0]) = versions[4];
    s.Commit();
    s.FlushToDisk();
}

}  // namespace bench
