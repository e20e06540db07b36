/*
 * Maps a unit system to each kind of figure's header suffix and its factor from US units. Every US
 * unit has factor 1, because the inventory's figures are already in US units.
 */
#include "ExportUnits.h"

namespace sorrelby::exchange {

Unit LoadingUnit(UnitSystem units) {
    return units == UnitSystem::Us ? Unit{"t_ac", 1} : Unit{"Mg_ha", kMegagramsPerHectarePerTonPerAcre};
}

Unit VolumeUnit(UnitSystem units) {
    // Cubic feet per acre to cubic metres per hectare: 0.028316846592 / 0.40468564224 ≈ 0.06997.
    return units == UnitSystem::Us ? Unit{"ft3_ac", 1} : Unit{"m3_ha", kCubicMetresPerCubicFoot / kHectaresPerAcre};
}

Unit DepthUnit(UnitSystem units) {
    return units == UnitSystem::Us ? Unit{"in", 1} : Unit{"cm", kCentimetresPerInch};
}

Unit LengthUnit(UnitSystem units) {
    return units == UnitSystem::Us ? Unit{"ft", 1} : Unit{"m", kMetresPerFoot};
}

Unit AreaUnit(UnitSystem units) {
    return units == UnitSystem::Us ? Unit{"ac", 1} : Unit{"ha", kHectaresPerAcre};
}

// Matching is exact and case-sensitive, so "US" returns false. On false, `units` is left as it
// was.
bool UnitSystemOf(const std::string& word, UnitSystem& units) {
    if (word == "us") units = UnitSystem::Us;
    else if (word == "metric") units = UnitSystem::Metric;
    else return false;
    return true;
}

} // namespace sorrelby::exchange
