#include "FineCoefficients.h"

#include "CalcStop.h"

namespace sorrelby::calc {

namespace {

constexpr std::int16_t kPonderosaPine = 122;

// Row of a composition species: the last of rows 1 to 25 with its code; rows beyond the
// mixed row (and no match at all) fall back to the mixed row.
int CompositionRow(const SpeciesCoefficients& species, std::int16_t code) {
    int row = kMixedSpeciesRow;
    if (code <= 0) return row;
    for (int n = 1; n <= kSpeciesRows - 1; ++n)
        if (species.row(n).code == code) row = n;
    return row > kMixedSpeciesRow ? kMixedSpeciesRow : row;
}

} // namespace

int SlashPointer(std::int16_t ageClass) { return ageClass == 1 ? 0 : 3; }

FineCoefficients ComposeFineCoefficients(const SpeciesCoefficients& species, std::int16_t ageClass,
                                         const FineComposition& composition) {
    FineCoefficients out;
    out.slashPointer = SlashPointer(ageClass);
    const auto& p = composition.percent;
    const auto mixedPercent = static_cast<std::int16_t>(100 - (p[0] + p[1] + p[2]));
    const CoefficientRow& mixed = species.row(kMixedSpeciesRow);

    if (mixedPercent == 100) {
        for (int c = 1; c <= 3; ++c)
            out.fineDsqSpg[static_cast<std::size_t>(c - 1)] = mixed.slot[static_cast<std::size_t>(c + out.slashPointer)];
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
    out.speciesRow[3] = kMixedSpeciesRow;

    for (int c = 1; c <= 3; ++c) {
        const auto s = static_cast<std::size_t>(c + out.slashPointer);
        double sum = 0.0;
        for (std::size_t k = 0; k < 3; ++k) sum += static_cast<double>(p[k]) * species.row(out.speciesRow[k]).slot[s];
        sum += static_cast<double>(mixedPercent) * mixed.slot[s];
        out.fineDsqSpg[static_cast<std::size_t>(c - 1)] = sum / 100.0;
    }
    return out;
}

std::array<double, 3> NonHorizontalFactors(std::int16_t ageClass, std::optional<std::int16_t> domSpecies,
                                           std::int16_t domPercent) {
    if (ageClass == 0) ageClass = 1;
    const bool ponderosa = domSpecies && *domSpecies == kPonderosaPine && domPercent > 50;
    switch (ageClass) {
    case 1: return {1.13, 1.13, 1.13};
    case 2: return ponderosa ? std::array<double, 3>{1.25, 1.25, 1.22} : std::array<double, 3>{1.4, 1.13, 1.1};
    case 3:
    case 4: return ponderosa ? std::array<double, 3>{1.25, 1.25, 1.22} : std::array<double, 3>{1.15, 1.13, 1.1};
    default: throw CalcStop(kSlashAgeOutOfRange);
    }
}

} // namespace sorrelby::calc
