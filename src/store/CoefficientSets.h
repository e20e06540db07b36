#pragma once
#include "Database.h"
#include "InventoryRecords.h"

#include <optional>
#include <string>
#include <vector>

// Named coefficient sets of the lookup database: each is a full copy of the species rows
// (in the Species table's stored order) under its own name, with a description. Shipped
// sets come with the program and are never changed; the user's own sets are installed,
// replaced and removed here. An inventory names the set it is calculated with.
namespace sorrelby::store {

// Brown's general coefficients as the program used them before measured secants: no
// secants, the age class factor on every species.
inline constexpr const char* kBrownGeneralSet = "Brown 1974 (general)";
// The species rows with their measured secants.
inline constexpr const char* kMeasuredSecantsSet = "Measured secants (van Wagtendonk et al. 1996)";
// What a new inventory takes when no other default was chosen.
inline constexpr const char* kDefaultCoefficientSet = kMeasuredSecantsSet;

struct CoefficientSetInfo {
    std::string name;
    std::string description;
    bool shipped = false;
    // The distinct source texts of its species rows, in row order.
    std::vector<std::string> sources;
};

// Whether the lookup database holds any set. One that holds none (an edition from before
// the sets) has a single table of coefficients, Species, which serves every set name.
bool HasCoefficientSets(Database& lookup);

// Every set: the shipped ones first in their delivered order, then the user's by name.
std::vector<CoefficientSetInfo> ListCoefficientSets(Database& lookup);
// The set of that name (compared without regard to case); nothing when there is none.
std::optional<CoefficientSetInfo> FindCoefficientSet(Database& lookup, const std::string& name);

// The species rows of a set in the Species table's stored order; empty when there is no
// such set. A lookup database holding no sets gives its Species table.
std::vector<SpeciesRow> ReadSetSpeciesRows(Database& lookup, const std::string& name, SpeciesColumns columns);

// The nonhorizontal factors of the fine classes 1 to 3 for one age class: in general, and
// where ponderosa pine is the dominant species.
struct AgeClassRule {
    std::int64_t code = 0;
    std::array<double, 3> factors{}, pineFactors{};
    friend bool operator==(const AgeClassRule&, const AgeClassRule&) = default;
};

// A set's age-class rules by code; empty when the set (or the lookup) has none.
std::vector<AgeClassRule> ReadSetAgeClassRules(Database& lookup, const std::string& name);

// A short fingerprint of every coefficient of a set, so results can tell whether the set
// they were calculated with has changed since. Empty when there is no such set.
std::string CoefficientSetDigest(Database& lookup, const std::string& name);

// The coefficient set an inventory names, and what its stored results were calculated
// with (the set's name and fingerprint then; empty where not known).
struct InventoryCoefficients {
    std::string named;
    std::string calculatedWith, calculatedDigest;
    bool hasResults = false; // the site's results are stored
};
InventoryCoefficients ReadInventoryCoefficients(Database& work);

// Whether the inventory names that set (without regard to case).
bool InventoryNamesSet(Database& work, const std::string& name);

// A set as the user's files carry it: one row per species of the lookup, by species code.
struct SetSpeciesValues {
    std::int64_t code = 0;
    std::string source;
    std::array<double, 4> specificGravity{}; // classes 1, 2, 3, pieces of 3 in. and more (sound)
    Number rottenGravity;
    std::array<double, 3> naturalDsq{}; // squared quadratic-mean diameter, in.², classes 1-3
    std::array<double, 3> slashDsq{};
    std::array<Number, 4> secant{};   // classes 1, 2, 3, pieces of 3 in. and more
    std::array<double, 12> foliage{}; // foliage classes 1 to 12
};

// The species codes of the lookup's Species table, in stored order, with their names.
std::vector<std::pair<std::int64_t, std::string>> LookupSpeciesCodes(Database& lookup);

// The rows of a set as values per species (d² worked back from the stored per-intercept
// factors); empty when there is no such set.
std::vector<SetSpeciesValues> ReadSetValues(Database& lookup, const std::string& name);

// Installs a set of the user's own in one transaction: a new name, or the name of a set of
// the user's that is replaced. Every species of the lookup must be in `rows` once, and
// each per-intercept factor is made d² × specific gravity × 11.64. The set takes the
// age-class rules of the first delivered set. Throws
// std::invalid_argument naming the problem (a shipped name, a species missing or unknown)
// before anything is written, and DbError from the engine.
void InstallCoefficientSet(Database& lookup, const std::string& name, const std::string& description,
                           const std::vector<SetSpeciesValues>& rows);

// Removes a set of the user's. Throws std::invalid_argument for a shipped set or a name
// that names no set.
void RemoveCoefficientSet(Database& lookup, const std::string& name);

// Copies the user's own sets of lookup `from` into lookup `to` (a newer edition), matching
// species by code, with their age-class rules; a user's set whose name `to` ships is kept
// under its name with " (own)" added. Part of the caller's transaction on `to`.
void CarryUserCoefficientSets(Database& from, Database& to);

} // namespace sorrelby::store
