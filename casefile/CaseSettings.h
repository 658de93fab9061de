#pragma once
// The case's settings: the rows of its GlobalConfig view, a Value for each
// Block and Key. Blocks and keys match as the storage's Find matches text,
// without regard to ASCII case; the first matching row is the setting.
#include <string>

#include "mk4.h"

// A fixed-plot design's plot size and acres, as typed or stored: the
// message for the first that is missing or not one number greater than 0
// (which would give every stump a meaningless expansion), or nullptr when
// both can expand the stumps.
const char* FixedPlotDesignRefusal(const char* plotSize, const char* acres);

class CCaseSettings {
public:
    // The case's GlobalConfig view, as it is (empty when the case has none).
    explicit CCaseSettings(c4_Storage& storage);
    // A GlobalConfig view the caller holds (GetAs of GLOBAL_CONFIG_VIEW).
    explicit CCaseSettings(c4_View config) : m_config(config) {}

    bool Has(const char* block, const char* key) const;
    // Whether some row of block and key holds this Value.
    bool Holds(const char* block, const char* key, const char* value) const;
    // The setting's Value, or `fallback` when there is no such row.
    std::string Get(const char* block, const char* key, const char* fallback = "") const;
    // The setting's number (ReadCellNumber), or 0 when there is no such row.
    float GetNumber(const char* block, const char* key) const;
    // Sets the first row's Value, or adds the row.
    void Set(const char* block, const char* key, const char* value);
    // Sets the Value of every row of block and key; adds none.
    void Update(const char* block, const char* key, const char* value);

    // Regr/Modified: "1" when the stored models changed since the stumps were
    // last predicted. A case without the setting counts as changed.
    bool IsRegrModified() const;
    void SetRegrModified(bool bModified);

    // The stored fixed-plot design's refusal (FixedPlotDesignRefusal), or
    // nullptr when the design is not fixed plots as the prediction reads it.
    const char* FixedPlotRefusal() const;

    c4_View View() const { return m_config; }

private:
    int Find(const char* block, const char* key, int start = 0) const;

    c4_View m_config;
};
