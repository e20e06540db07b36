#pragma once
#include "store/InventoryKind.h"
#include "store/MeasuredFields.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::calc {

// What a measured field holds, for the checks of its range.
enum class Measure { Count, Length, Depth, Slope, Diameter, Percent, ClassBreak, PhotoLoading };

// What a crew can have measured or taken from photos, one row for each kind of value:
// anything outside is taken for a typing error. 0 always passes (no piece, no transect
// walked, no break), so `least` bounds the values above 0.
struct MeasureRange {
    Measure measure;
    double least;
    double most;
    const char* unit;
};
inline constexpr std::array<MeasureRange, 8> kMeasureRanges{{
    {Measure::Count, 0, 100000, "pieces"},
    {Measure::Length, 0.5, 1000, "ft"}, // a transect
    {Measure::Depth, 0, 100, "in."},
    {Measure::Slope, 0, 300, "%"},
    {Measure::Diameter, 0, 200, "in."}, // a piece, or a species' average
    {Measure::Percent, 0, 100, "%"},
    {Measure::ClassBreak, 0, 200, "in."},
    {Measure::PhotoLoading, 0, 1000, "tons/acre"},
}};
const MeasureRange& RangeOf(Measure measure);

// Why a value cannot be a measurement of its kind ("-4 is negative; enter ..."), or
// nothing when it can. An empty field is left to the calculation's own rules.
std::optional<std::string> CheckMeasure(Measure measure, const store::FieldReading& value);

// Every value of an inventory that no crew can have measured, one line each, naming the
// plot (or the site) and the field and saying what to do: negative, non-numeric and
// out-of-range values, a transect length of 0 in a class where plots count pieces, class
// breaks out of order, and a file of the other method than `kind`. The photo values of
// plots are checked in a photo series inventory, where they are inputs.
std::vector<std::string> CheckMeasurements(const store::InventoryMeasurements& inventory, store::InventoryKind kind);

} // namespace sorrelby::calc
