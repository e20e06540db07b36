#pragma once
#include "Database.h"

#include <cstdint>
#include <string>
#include <vector>

// The species of the lookup database a user may switch on or off for their area: every
// species whose lock is 0. Species with Use = -1 are the ones data entry offers.
namespace sorrelby::store {

struct SpeciesPreference {
    std::int64_t sortOrder = 0; // the row's key
    std::string text;
    bool inUse = false;
    std::string source; // the publications behind the row's numbers; empty where not recorded
    friend bool operator==(const SpeciesPreference&, const SpeciesPreference&) = default;
};

// Unlocked species (lock = 0), ordered by name. A lookup database from before the row
// sources were recorded gives each an empty source.
std::vector<SpeciesPreference> UnlockedSpecies(Database& lookup);

// Stores the in-use flag of each listed species (-1 yes, 0 no) in one transaction. Locked
// species are never changed, even when listed. Throws DbError; nothing is changed then.
void StoreSpeciesInUse(Database& lookup, const std::vector<SpeciesPreference>& species);

} // namespace sorrelby::store
