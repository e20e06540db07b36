#pragma once
#include "SpeciesCoefficients.h"
#include "store/Database.h"
#include "store/InventoryKind.h"
#include "store/InventoryRecords.h"

#include <filesystem>
#include <functional>
#include <string>

namespace sorrelby::calc {

// Outcome of one calculation. When !ok nothing of the run was stored and `message` is the
// stop's own text (the window shows it after "Error: ", e.g. "Invalid Species code") or
// the engine's message.
struct CalcOutcome {
    bool ok = true;
    std::string message;
    // The caller stopped the run before its results were written (message is empty).
    bool cancelled = false;
};

// Asked once the results are calculated, before any of them is written: false cancels the
// run, leaving the working copy as it was.
using ProceedToWrite = std::function<bool()>;

// The coefficient set a calculation uses: its name as the lookup spells it and the
// fingerprint of its coefficients.
struct CoefficientSetChoice {
    std::string name;
    std::string digest;
};

// The set named `name` (without regard to case). Throws CalcStop when the lookup holds
// sets but none of that name. A lookup without sets serves any name with its one table.
CoefficientSetChoice ChooseCoefficientSet(store::Database& lookup, const std::string& name);

// The coefficients of the set the site names, read from the lookup database: every
// coefficient for a planar intercept inventory, codes and foliage for a photo series.
// Throws CalcStop (no such set, too few rows) or store::DbError.
struct SetCoefficients {
    CoefficientSetChoice set;
    SpeciesCoefficients species;
};
SetCoefficients LoadSetCoefficients(const std::filesystem::path& lookupFile, const store::SiteRecord& site,
                                    store::InventoryKind kind);

// Reads the inventory's records and the coefficients of the set it names and calculates by the
// inventory's method; stores nothing. Throws CalcStop or store::DbError.
store::InventoryResults CalculateRecords(store::Database& work, const std::filesystem::path& lookupFile,
                                         store::InventoryKind kind);

// An inventory's records with a calculation of them, as analyses across inventories take it.
struct CalculatedInventory {
    std::string name; // the file, for messages
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    store::SiteRecord site;
    std::vector<store::PlotRecord> plots;
    store::InventoryResults results;
};

// The one entry of every calculation: the planar intercept calculation for a planar
// intercept inventory, the photo series calculation otherwise, each ending with the
// inventory summary; the results are written in one transaction on `work` (the working
// copy; it must not be inside a transaction). `lookupFile` is the program folder's lookup
// database. Shows nothing.
CalcOutcome CalculateInventory(store::Database& work, const std::filesystem::path& lookupFile,
                               store::InventoryKind kind, const ProceedToWrite& proceed = {});

// The whole calculation, its results written and taken back: whatever would stop
// CalculateInventory stops it too, with the same message; nothing stays written.
CalcOutcome CheckCalculation(store::Database& work, const std::filesystem::path& lookupFile, store::InventoryKind kind);

} // namespace sorrelby::calc
