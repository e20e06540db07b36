#pragma once
#include "store/Database.h"

#include <filesystem>

namespace sorrelby::calc {

// Tons per acre from squared inches × specific gravity per foot of transect (pieces of
// 3 in. and more).
inline constexpr double kLargeWoodConstant = 11.64;
// Cubic feet per acre of solid wood per ton per acre at specific gravity 1
// (2000 lb per ton over 62.4 lb per cubic foot of water).
inline constexpr double kCubicFeetPerTon = 32.05;

// Slope correction of a transect: √(1 + (slope / 100)²), slope in percent.
double SlopeFactor(double slopePercent);

// The planar intercept calculation over the working copy: loadings and volumes of every
// tally line, plot and the site, then the inventory summary, all in one transaction. The
// lookup database is read first. Throws CalcStop for its own stops ("Invalid Species
// code", the slash age) and store::DbError for engine failures; either way nothing of the
// run is stored.
void CalculatePlanarIntercept(store::Database& work, const std::filesystem::path& lookupFile);

} // namespace sorrelby::calc
