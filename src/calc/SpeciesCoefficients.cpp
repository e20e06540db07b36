#include "SpeciesCoefficients.h"

#include "CalcStop.h"
#include "FieldValues.h"

namespace sorrelby::calc {

SpeciesCoefficients LoadSpeciesCoefficients(store::Database& lookup, bool full) {
    SpeciesCoefficients table;
    // SortOrder keeps the order in which the rows were delivered: the row numbers below
    // (20 = mixed species) depend on it.
    auto st = lookup.prepare("SELECT * FROM Species ORDER BY SortOrder");
    const int code = st.column("SpeciesCode");
    const int name = full ? st.column("SpeciesText") : -1;
    std::array<int, 4> gravity{};
    std::array<int, 8> slot{};
    std::array<int, 13> foliage{};
    std::array<int, 4> secant{-1, -1, -1, -1};
    int rotten = -1;
    if (full) {
        for (int c = 1; c <= 4; ++c) gravity[c - 1] = st.column("SpGravitySizeCls_" + std::to_string(c));
        for (int c = 1; c <= 3; ++c) {
            slot[c] = st.column("SlashDSqrSizeCls_" + std::to_string(c));
            slot[c + 3] = st.column("NonSlashDSqrSizeCls_" + std::to_string(c));
        }
        slot[7] = st.column("NdleToBrachRatio");
        // Lookup tables made before the measured secants have no such columns.
        for (int c = 1; c <= 4; ++c) secant[c - 1] = st.findColumn("SecantSizeCls_" + std::to_string(c));
        rotten = st.findColumn("SpGravityRotten");
    }
    for (int c = 1; c <= 12; ++c) foliage[c] = st.column("FlgeClass" + std::to_string(c));

    int n = 0;
    while (n < kSpeciesRows && st.step()) {
        SpeciesRow& r = table.row(++n);
        r.code = WholeOrZero(st, code);
        for (int c = 1; c <= 12; ++c) r.foliage[c] = NumberOrZero(st, foliage[c]);
        if (!full) continue;
        r.name = st.getText(name);
        for (int c = 0; c < 4; ++c) r.specificGravity[c] = NumberOrZero(st, gravity[c]);
        for (int s = 1; s <= 7; ++s) r.slot[s] = NumberOrZero(st, slot[s]);
        for (std::size_t c = 0; c < 4; ++c)
            if (secant[c] >= 0 && !st.isNull(secant[c])) r.secant[c] = st.getDouble(secant[c]);
        if (rotten >= 0 && !st.isNull(rotten)) r.rottenGravity = st.getDouble(rotten);
    }
    table.setFilledRows(n);
    return table;
}

SpeciesCoefficients LoadSpeciesCoefficients(const std::filesystem::path& lookupFile, bool full) {
    auto db = store::Database::open(lookupFile, store::OpenMode::ReadOnly);
    return LoadSpeciesCoefficients(db, full);
}

} // namespace sorrelby::calc
