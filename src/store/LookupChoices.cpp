/*
 * Copies the Use flag of each species from the older lookup database into the newer one, matched
 * by species code. It then carries the user's coefficient sets, and all of it runs in one
 * transaction on the target.
 */
#include "LookupChoices.h"

#include "CoefficientSets.h"
#include "Database.h"

namespace sorrelby::store {

void CarryLookupChoices(const std::filesystem::path& from, const std::filesystem::path& to) {
    Database source = Database::open(from, OpenMode::ReadOnly);
    Database target = Database::open(to);
    Transaction tx(target);
    auto update = target.prepare("UPDATE Species SET Use = ? WHERE SpeciesCode = ?");
    auto read = source.prepare("SELECT SpeciesCode, Use FROM Species WHERE SpeciesCode IS NOT NULL");
    while (read.step()) {
        update.bindAll(read.getInt(1), read.getInt(0)).run();
        // Resetting lets the same prepared update run again for the next species.
        update.reset();
    }
    CarryUserCoefficientSets(source, target);
    tx.commit();
}

} // namespace sorrelby::store
