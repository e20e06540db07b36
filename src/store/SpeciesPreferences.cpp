/*
 * Lists the unlocked Species rows of the lookup database and writes back their Use flag, the only
 * field changed.
 */
#include "SpeciesPreferences.h"

#include <string>

namespace sorrelby::store {

std::vector<SpeciesPreference> UnlockedSpecies(Database& lookup) {
    const bool hasSource = lookup.columnExists("Species", "Source");
    // A lookup file without a Source column selects NULL in its place, so the same four columns
    // are read either way.
    auto st = lookup.prepare(std::string("SELECT SortOrder, SpeciesText, Use, ") + (hasSource ? "Source" : "NULL") +
                             " FROM Species WHERE lock = 0 ORDER BY SpeciesText");
    std::vector<SpeciesPreference> out;
    while (st.step()) out.push_back({st.getInt(0), st.getText(1), st.getInt(2) != 0, st.getText(3)});
    return out;
}

void StoreSpeciesInUse(Database& lookup, const std::vector<SpeciesPreference>& species) {
    Transaction tx(lookup);
    auto st = lookup.prepare("UPDATE Species SET Use = ? WHERE SortOrder = ? AND lock = 0");
    for (const auto& s : species) {
        st.bindAll(s.inUse ? -1 : 0, s.sortOrder).run();
        // The statement is reset after each run so it can be bound and run again for the next
        // species.
        st.reset();
    }
    tx.commit();
}

} // namespace sorrelby::store
