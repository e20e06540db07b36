#pragma once
#include "store/MeasuredFields.h"

#include <optional>
#include <string>
#include <vector>

namespace sorrelby::calc {

// What a measured field holds, for the checks of its range.
enum class Measure { Count, Length, Depth, Slope, Diameter };

// Depths over this many inches and slopes over this many percent are taken for typing errors.
inline constexpr double kMostDepthInches = 100;
inline constexpr double kMostSlopePercent = 300;

// Why a value cannot be a measurement of its kind ("-4 is negative; enter ..."), or
// nothing when it can. An empty field is left to the calculation's own rules.
std::optional<std::string> CheckMeasure(Measure measure, const store::FieldReading& value);

// Every value of an inventory that no crew can have measured, one line each, naming the
// plot and the field and saying what to do: negative, non-numeric and out-of-range values,
// and a transect length of 0 in a class where plots count pieces.
std::vector<std::string> CheckMeasurements(const store::InventoryMeasurements& inventory);

} // namespace sorrelby::calc
