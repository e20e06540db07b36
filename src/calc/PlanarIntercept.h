#pragma once
#include "SpeciesCoefficients.h"
#include "store/InventoryRecords.h"

#include <vector>

namespace sorrelby::calc {

// Tons per acre from squared inches × specific gravity per foot of transect (pieces of
// 3 in. and more).
inline constexpr double kLargeWoodConstant = 11.64;
// Cubic feet per acre of solid wood per ton per acre at specific gravity 1
// (2000 lb per ton over 62.4 lb per cubic foot of water).
inline constexpr double kCubicFeetPerTon = 32.05;

// Slope correction of a transect: √(1 + (slope / 100)²), slope in percent.
double SlopeFactor(double slopePercent);

// The planar intercept calculation: loadings and volumes of every tally line, plot and the
// site, then the inventory summary. Lines of a plot are taken in the order given; lines of
// no listed plot are ignored. `species` must hold the mixed-species row. Throws CalcStop
// for its own stops ("Invalid Species code", the slash age, no plots).
store::InventoryResults CalculatePlanarIntercept(const store::SiteRecord& site,
                                                 const std::vector<store::PlotRecord>& plots,
                                                 const std::vector<store::TallyLine>& lines,
                                                 const SpeciesCoefficients& species);

} // namespace sorrelby::calc
