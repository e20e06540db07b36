/*
 * Maps an average DBH to its foliage column and reads one species' foliage fraction from the first
 * coefficient row with that code.
 */
#include "FoliageFraction.h"

namespace sorrelby::calc {

int FoliageColumn(std::int16_t dbh) {
    if (dbh <= 0) return 0;
    if (dbh <= 2) return 2;
    if (dbh <= 4) return 3;
    if (dbh <= 6) return 4;
    if (dbh >= 35) return 12;
    // From 7 in. on the classes are four inches wide: 7-10 is column 5, 31-34 column 11.
    return 5 + (dbh - 7) / 4;
}

std::optional<double> FoliageFraction(const SpeciesCoefficients& species, std::int16_t code, std::int16_t dbhInches) {
    if (code < 1) return 0.0;
    // Unlike the composition lookup, this search covers every row and stops at the first match.
    for (int n = 1; n <= kSpeciesRows; ++n) {
        const CoefficientRow& r = species.row(n);
        if (r.code != code) continue;
        const int column = FoliageColumn(dbhInches);
        return column == 0 ? 0.0 : r.foliage[static_cast<std::size_t>(column)];
    }
    return std::nullopt;
}

} // namespace sorrelby::calc
