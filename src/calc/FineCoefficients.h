#pragma once
#include "SpeciesCoefficients.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sorrelby::calc {

// The species composition of the fuels below 3 in.: three named species with their
// percents; the rest (100 minus their sum) is the mixed share.
struct FineComposition {
    std::array<std::int16_t, 3> code{};
    std::array<std::int16_t, 3> percent{};
};

// Values derived once per planar intercept run from the age class and the composition.
struct FineCoefficients {
    // 0: slash coefficient slots 1-3 (age class 1); 3: natural fuel slots 4-6 (any other).
    int slashPointer = 3;
    // Row of SpeciesCoefficients used by composition shares 1 to 3 and the mixed share.
    std::array<int, 4> speciesRow{kMixedSpeciesRow, kMixedSpeciesRow, kMixedSpeciesRow, kMixedSpeciesRow};
    // Code and percent of the dominant named species; none when the composition is all mixed.
    std::optional<std::int16_t> domSpecies;
    std::int16_t domPercent = 0;
    // Composition-weighted per-intercept factor of classes 1, 2, 3.
    std::array<double, 3> fineDsqSpg{};
};

// Natural fuels (not slash): a stored age class of 0 or 1.
bool IsNaturalFuel(std::int16_t ageClass);

// 3 (the natural fuel slots 4-6) for natural fuels, 0 (the slash slots 1-3) for slash.
int SlashPointer(std::int16_t ageClass);

// Composition weighting of the fine-class coefficients (rows by last code match among rows
// 1 to 25, row 20 for the mixed share and for codes that match no row up to 20).
FineCoefficients ComposeFineCoefficients(const SpeciesCoefficients& species, std::int16_t ageClass,
                                         const FineComposition& composition);

// Nonhorizontal factors of classes 1, 2, 3 for the age class (0 read as 1). Ponderosa pine
// (code 122) above 50 percent selects the ponderosa column of slash. Throws CalcStop with
// kSlashAgeOutOfRange for an age class outside 1 to 4.
std::array<double, 3> NonHorizontalFactors(std::int16_t ageClass, std::optional<std::int16_t> domSpecies,
                                           std::int16_t domPercent);
// The same by a coefficient set's own age-class rules (the table above when it has none):
// the rule of the age class (0 read as 1), its ponderosa factors where ponderosa pine is
// dominant. Throws CalcStop with kSlashAgeOutOfRange for an age class without a rule.
std::array<double, 3> NonHorizontalFactors(const std::vector<store::AgeClassRule>& rules, std::int16_t ageClass,
                                           std::optional<std::int16_t> domSpecies, std::int16_t domPercent);

// Measured secants of natural fuels. When the composition gives a share to a species whose
// row has a measured secant of a fine class, that share is corrected by its own secant and
// the others by the age class factor: the class's coefficient becomes
// Σ Pk × slot × ak / 100 and its factor 1, so count × factor × coefficient keeps its form.
// Classes without such a share, and slash, are left exactly as they are.
void ApplyMeasuredSecants(const SpeciesCoefficients& species, std::int16_t ageClass, const FineComposition& composition,
                          FineCoefficients& fine, std::array<double, 3>& nonHoriz);

// The nonhorizontal correction of a piece of 3 in. and more of a species row: its measured
// secant for natural fuels where the row has one, else 1.
double LargeWoodSecant(const CoefficientRow& row, std::int16_t ageClass);

} // namespace sorrelby::calc
