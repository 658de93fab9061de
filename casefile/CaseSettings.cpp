/*
 * Reads and writes the case's settings as Block, Key and Value rows of its GlobalConfig view.
 * Every lookup goes through Find, which matches Block and Key from a start row. Get, GetNumber and
 * Has use the first match; Set changes the first match or adds a row, and Update rewrites every
 * match. FixedPlotDesignRefusal checks a fixed-plot design's two numbers, and FixedPlotRefusal
 * applies it to the stored Stump settings.
 */
#include "casefile/CaseSettings.h"

#include <cstdlib>

#include "casefile/CaseViews.h"
#include "casefile/CellNumber.h"

namespace {

const c4_StringProp pBlock("Block"), pKey("Key"), pValue("Value");

// GlobalConfig as stored; a file without it gets the case file's layout,
// so that a setting written into it is kept by the commit.
c4_View GlobalConfigOf(c4_Storage& storage)
{
    c4_View view = storage.View(GLOBAL_CONFIG);
    if (view.NumProperties() == 0)
        view = storage.GetAs(GLOBAL_CONFIG_VIEW);
    return view;
}

// The whole text one number (blanks around it allowed) greater than 0 that
// a float holds.
bool IsPositiveNumber(const char* text)
{
    float value = 0;
    // ReadWholeCellNumber refuses "12abc", "inf" and "1e39", and value > 0 refuses "0" and "-3".
    return ReadWholeCellNumber(text, value) && value > 0;
}

}  // namespace

const char* FixedPlotDesignRefusal(const char* plotSize, const char* acres)
{
    // Emptiness is checked before the number, so "" gets the Need message and "0" the
    // greater-than-0 message.
    if (*plotSize == '\0')
        return "Need Fixed Plot Size.";
    if (!IsPositiveNumber(plotSize))
        return "Fixed Plot Size must be a number greater than 0.";
    if (*acres == '\0')
        return "Need Number of Acres.";
    if (!IsPositiveNumber(acres))
        return "Total Acres must be a number greater than 0.";
    return nullptr;
}

CCaseSettings::CCaseSettings(c4_Storage& storage) : m_config(GlobalConfigOf(storage)) {}

int CCaseSettings::Find(const char* block, const char* key, int start) const
{
    return m_config.Find(pBlock[block] + pKey[key], start);
}

bool CCaseSettings::Has(const char* block, const char* key) const
{
    return Find(block, key) >= 0;
}

bool CCaseSettings::Holds(const char* block, const char* key, const char* value) const
{
    return m_config.Find(pBlock[block] + pKey[key] + pValue[value]) >= 0;
}

std::string CCaseSettings::Get(const char* block, const char* key, const char* fallback) const
{
    const int row = Find(block, key);
    return row >= 0 ? std::string(pValue(m_config[row])) : std::string(fallback);
}

float CCaseSettings::GetNumber(const char* block, const char* key) const
{
    const int row = Find(block, key);
    return row >= 0 ? ReadCellNumber(pValue(m_config[row])) : 0.0f;
}

void CCaseSettings::Set(const char* block, const char* key, const char* value)
{
    const int row = Find(block, key);
    if (row >= 0)
        pValue(m_config[row]) = value;
    else
        m_config.Add(pBlock[block] + pKey[key] + pValue[value]);
}

void CCaseSettings::Update(const char* block, const char* key, const char* value)
{
    // Each search restarts one past the last match, so every matching row is visited once, in
    // order. With no match the view is unchanged.
    for (int row = Find(block, key, 0); row >= 0; row = Find(block, key, row + 1))
        pValue(m_config[row]) = value;
}

bool CCaseSettings::IsRegrModified() const
{
    const int row = Find("Regr", "Modified");
    // Any text atoi reads as nonzero, such as "1", counts as changed. "0" or text without leading
    // digits does not.
    return row < 0 || std::atoi(pValue(m_config[row])) != 0;
}

void CCaseSettings::SetRegrModified(bool bModified)
{
    Set("Regr", "Modified", bModified ? "1" : "0");
}

const char* CCaseSettings::FixedPlotRefusal() const
{
    if (!Holds("Stump", "Design", "FIX"))
        return nullptr;
    // The two Get strings live until the call returns, so the pointers passed stay valid. The
    // result is a literal or nullptr and does not depend on them.
    return FixedPlotDesignRefusal(Get("Stump", "FixedSize").c_str(), Get("Stump", "Acres").c_str());
}
