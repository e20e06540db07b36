/*
 * Derives the per-run fine fuel coefficients and their nonhorizontal corrections from a species
 * table, the age class and the three-species composition. ComposeFineCoefficients picks the slot
 * set by age class, weights each slot by the composition's shares, and records the dominant
 * species and the row of each share. NonHorizontalFactors uses that dominant species to choose the
 * age class factors, either from a coefficient set's own rules or from the built-in table.
 * ApplyMeasuredSecants must run after both, because it reads the rows and slot offset that
 * ComposeFineCoefficients stored and rewrites the factors it is given.
 */
#include "FineCoefficients.h"

#include "CalcStop.h"

namespace sorrelby::calc {

namespace {

// Species code that, as dominant species above half the composition, switches the slash factors to
// their ponderosa values.
constexpr std::int16_t kPonderosaPine = 122;

// Row of a composition species: the last of rows 1 to 25 with its code; rows beyond the
// mixed row (and no match at all) fall back to the mixed row.
int CompositionRow(const SpeciesCoefficients& species, std::int16_t code) {
    int row = kMixedSpeciesRow;
    // A code of 0 or below names no species, so its share reads the mixed row.
    if (code <= 0) return row;
    // Scans every row but the last and keeps the last match, so a code that appears twice resolves
    // to its later row.
    for (int n = 1; n <= kSpeciesRows - 1; ++n)
        if (species.row(n).code == code) row = n;
    return row > kMixedSpeciesRow ? kMixedSpeciesRow : row;
}

} // namespace

bool IsNaturalFuel(std::int16_t ageClass) {
    return ageClass == 0 || ageClass == 1;
}

// Natural fuels read the natural fuel coefficients and slash the slash ones. (The rule the
// program long followed sent a stored 1 to the slash slots and every slash age to the
// natural ones, which showed only once the two sets of a row differ.)
int SlashPointer(std::int16_t ageClass) {
    return IsNaturalFuel(ageClass) ? 3 : 0;
}

FineCoefficients ComposeFineCoefficients(const SpeciesCoefficients& species, std::int16_t ageClass,
                                         const FineComposition& composition) {
    FineCoefficients out;
    out.slashPointer = SlashPointer(ageClass);
    const auto& p = composition.percent;
    // The mixed share is whatever the three named percents leave; for example, 50, 30 and 0 leave
    // 20.
    const auto mixedPercent = static_cast<std::int16_t>(100 - (p[0] + p[1] + p[2]));
    const CoefficientRow& mixed = species.row(kMixedSpeciesRow);

    // An all-mixed composition copies the mixed row's slots and returns with no dominant species
    // and every share still on the mixed row.
    if (mixedPercent == 100) {
        for (int c = 1; c <= 3; ++c)
            out.fineDsqSpg[static_cast<std::size_t>(c - 1)] =
                mixed.slot[static_cast<std::size_t>(c + out.slashPointer)];
        return out;
    }

    // Ties keep the earlier species; the mixed share never counts.
    out.domSpecies = composition.code[0];
    out.domPercent = p[0];
    for (std::size_t k = 0; k < 3; ++k) {
        if (p[k] > out.domPercent) {
            out.domSpecies = composition.code[k];
            out.domPercent = p[k];
        }
    }

    for (std::size_t k = 0; k < 3; ++k) out.speciesRow[k] = CompositionRow(species, composition.code[k]);
    // The fourth entry is the mixed share, always on the mixed row, and ApplyMeasuredSecants reads
    // it alongside the other three.
    out.speciesRow[3] = kMixedSpeciesRow;

    for (int c = 1; c <= 3; ++c) {
        // Slot c plus the offset gives slots 1 to 3 for slash and 4 to 6 for natural fuels.
        const auto s = static_cast<std::size_t>(c + out.slashPointer);
        double sum = 0.0;
        for (std::size_t k = 0; k < 3; ++k) sum += static_cast<double>(p[k]) * species.row(out.speciesRow[k]).slot[s];
        sum += static_cast<double>(mixedPercent) * mixed.slot[s];
        // With shares 50, 30 and 0 and 20 mixed, a class coefficient is (50a + 30b + 20m) / 100,
        // where a, b and m are that slot in the rows of the first two shares and the mixed row.
        out.fineDsqSpg[static_cast<std::size_t>(c - 1)] = sum / 100.0;
    }
    return out;
}

void ApplyMeasuredSecants(const SpeciesCoefficients& species, std::int16_t ageClass, const FineComposition& composition,
                          FineCoefficients& fine, std::array<double, 3>& nonHoriz) {
    // Slash keeps its composed coefficients and its age class factors untouched.
    if (!IsNaturalFuel(ageClass)) return;
    const auto& p = composition.percent;
    const std::array<double, 4> percent = {static_cast<double>(p[0]), static_cast<double>(p[1]),
                                           static_cast<double>(p[2]),
                                           static_cast<double>(static_cast<std::int16_t>(100 - (p[0] + p[1] + p[2])))};
    for (std::size_t c = 0; c < 3; ++c) {
        bool measured = false;
        for (std::size_t k = 0; k < 4; ++k)
            measured = measured || (percent[k] != 0 && species.row(fine.speciesRow[k]).secant[c].has_value());
        if (!measured) continue;
        const auto s = static_cast<std::size_t>(static_cast<int>(c) + 1 + fine.slashPointer);
        double sum = 0.0;
        for (std::size_t k = 0; k < 4; ++k) {
            const auto& row = species.row(fine.speciesRow[k]);
            // Shares whose row has no secant for this class take the age class factor instead, so
            // the factor ends up inside the coefficient.
            sum += percent[k] * row.slot[s] * row.secant[c].value_or(nonHoriz[c]);
        }
        fine.fineDsqSpg[c] = sum / 100.0;
        // Because the factor is now folded into the coefficient, setting it to 1 keeps the later
        // count × factor × coefficient from applying it twice.
        nonHoriz[c] = 1.0;
    }
}

double LargeWoodSecant(const CoefficientRow& row, std::int16_t ageClass) {
    if (!IsNaturalFuel(ageClass)) return 1.0;
    // Index 3 is the secant after the three fine classes; a row without one corrects by 1.
    return row.secant[3].value_or(1.0);
}

namespace {

bool PonderosaDominant(std::optional<std::int16_t> domSpecies, std::int16_t domPercent) {
    // Exactly 50 percent does not count, and an all-mixed composition has no dominant species.
    return domSpecies && *domSpecies == kPonderosaPine && domPercent > 50;
}

} // namespace

std::array<double, 3> NonHorizontalFactors(const std::vector<store::AgeClassRule>& rules, std::int16_t ageClass,
                                           std::optional<std::int16_t> domSpecies, std::int16_t domPercent) {
    // A coefficient set without rules of its own falls back to the built-in table.
    if (rules.empty()) return NonHorizontalFactors(ageClass, domSpecies, domPercent);
    if (ageClass == 0) ageClass = 1;
    for (const store::AgeClassRule& r : rules)
        if (r.code == ageClass) return PonderosaDominant(domSpecies, domPercent) ? r.pineFactors : r.factors;
    throw CalcStop(kSlashAgeOutOfRange);
}

std::array<double, 3> NonHorizontalFactors(std::int16_t ageClass, std::optional<std::int16_t> domSpecies,
                                           std::int16_t domPercent) {
    if (ageClass == 0) ageClass = 1;
    const bool ponderosa = PonderosaDominant(domSpecies, domPercent);
    switch (ageClass) {
    // Age class 1 (and 0) gets the same factors whatever the dominant species.
    case 1: return {1.13, 1.13, 1.13};
    case 2: return ponderosa ? std::array<double, 3>{1.25, 1.25, 1.22} : std::array<double, 3>{1.4, 1.13, 1.1};
    case 3:
    case 4: return ponderosa ? std::array<double, 3>{1.25, 1.25, 1.22} : std::array<double, 3>{1.15, 1.13, 1.1};
    default: throw CalcStop(kSlashAgeOutOfRange);
    }
}

} // namespace sorrelby::calc
