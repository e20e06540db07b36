#pragma once
#include "ExportUnits.h"
#include "InventoryExport.h"
#include "report/SitePrecision.h"

#include <nlohmann/json.hpp>

// How precise each site figure is, for files: one row per figure (its unit in a column of
// its own, since loadings and depths share the table) and the same as a JSON block.
namespace sorrelby::exchange {

ExportTable MakePrecisionExport(const std::vector<report::PrecisionRow>& rows, const report::PrecisionTarget& target,
                                UnitSystem units);

// {"target": {...}, "sentence": "...", "figures": [{key, label, unit, n, mean, stdDev, stdErr,
// percentErr, cvPercent, intervals: {"80": [low, high], ...}, plotsNeeded}, ...]}; in the
// inventory's US units.
// Intervals at calc::kConfidenceLevels as {"80": [low, high], "90": ..., "95": ...}, null where
// there is none.
nlohmann::ordered_json IntervalsJson(const std::array<std::optional<calc::Interval>, 3>& intervals);

nlohmann::ordered_json PrecisionJson(const std::vector<report::PrecisionRow>& rows,
                                     const report::PrecisionTarget& target, int plots);

} // namespace sorrelby::exchange
