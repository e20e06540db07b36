#pragma once
#include <filesystem>

namespace sorrelby::store {

// Carries the user's own choices kept in lookup database `from` (the Use flag of each
// species, matched by SpeciesCode) into lookup database `to`, a newer edition of the same
// tables whose coefficients are kept as they are. Species only `from` knows are dropped;
// species only `to` knows keep its flag. The user's own coefficient sets go with them
// (CarryUserCoefficientSets). One transaction on `to`; throws DbError.
void CarryLookupChoices(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace sorrelby::store
