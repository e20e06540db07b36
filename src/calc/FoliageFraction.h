#pragma once
#include "SpeciesCoefficients.h"

#include <cstdint>
#include <optional>

namespace sorrelby::calc {

// The FlgeClass column (2 to 12) for an average DBH in whole inches; 0 for a DBH of 0 or
// less, which has no column.
int FoliageColumn(std::int16_t dbhInches);

// Foliage (needle) loading of one species at one average DBH, as a fraction of the fine
// woody loading. 0 for a code below 1 or a DBH of 0 or less; nothing when the code is in
// none of rows 1 to 26 (the caller decides what a failed lookup means).
std::optional<double> FoliageFraction(const SpeciesCoefficients& species, std::int16_t code, std::int16_t dbhInches);

} // namespace sorrelby::calc
