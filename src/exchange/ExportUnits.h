#pragma once
#include <string>

// The units an export writes its figures in, each with the header suffix that names it and
// its factor from the inventory's own US units. The factors follow from the exact
// definitions: 1 in. = 2.54 cm, 1 ft = 0.3048 m, 1 acre = 0.40468564224 ha, 1 short ton =
// 0.90718474 Mg.
namespace sorrelby::exchange {

enum class UnitSystem { Us, Metric };

struct Unit {
    std::string suffix; // as header names end: "t_ac", "Mg_ha", "in", "cm", ...
    double factor = 1;  // what one US unit is in this one
};

inline constexpr double kCentimetresPerInch = 2.54;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kHectaresPerAcre = 0.40468564224;
inline constexpr double kMegagramsPerShortTon = 0.90718474;
inline constexpr double kCubicMetresPerCubicFoot = 0.028316846592;
// 1 t/ac = 2.2417 Mg/ha.
inline constexpr double kMegagramsPerHectarePerTonPerAcre = kMegagramsPerShortTon / kHectaresPerAcre;

Unit LoadingUnit(UnitSystem units); // t/ac or Mg/ha
Unit VolumeUnit(UnitSystem units);  // ft³/ac or m³/ha
Unit DepthUnit(UnitSystem units);   // in. or cm (depths and diameters)
Unit LengthUnit(UnitSystem units);  // ft or m (transects)
Unit AreaUnit(UnitSystem units);    // acres or hectares

// "us" or "metric"; nothing else.
bool UnitSystemOf(const std::string& word, UnitSystem& units);

} // namespace sorrelby::exchange
