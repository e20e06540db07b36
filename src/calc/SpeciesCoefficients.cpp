/*
 * Builds the 26-row coefficient table from the Species rows of a lookup database. Both loaders
 * read the rows and pass them to SpeciesCoefficientsOf, which copies them by position.
 */
#include "SpeciesCoefficients.h"

#include "FieldValues.h"

#include <algorithm>

namespace sorrelby::calc {

SpeciesCoefficients SpeciesCoefficientsOf(const std::vector<store::SpeciesRow>& rows) {
    SpeciesCoefficients table;
    // With 30 rows, 26 are copied; with 10, rows 11 to 26 stay zero and filledRows becomes 10.
    const int n = static_cast<int>(std::min<std::size_t>(rows.size(), kSpeciesRows));
    for (int i = 1; i <= n; ++i) {
        const store::SpeciesRow& from = rows[static_cast<std::size_t>(i - 1)];
        CoefficientRow& r = table.row(i);
        // The code is the only field that is converted; every other field is copied as read.
        r.code = WholeOrZero(from.code);
        r.name = from.name;
        r.specificGravity = from.specificGravity;
        r.slot = from.slot;
        r.foliage = from.foliage;
        r.secant = from.secant;
        r.rottenGravity = from.rottenGravity;
    }
    table.setFilledRows(n);
    return table;
}

SpeciesCoefficients LoadSpeciesCoefficients(store::Database& lookup, bool full) {
    // full picks the column set that is read.
    return SpeciesCoefficientsOf(
        store::ReadSpeciesRows(lookup, full ? store::SpeciesColumns::All : store::SpeciesColumns::CodesAndFoliage));
}

SpeciesCoefficients LoadSpeciesCoefficients(const std::filesystem::path& lookupFile, bool full) {
    auto db = store::Database::open(lookupFile, store::OpenMode::ReadOnly);
    return LoadSpeciesCoefficients(db, full);
}

} // namespace sorrelby::calc
