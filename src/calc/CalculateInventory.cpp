#include "CalculateInventory.h"

#include "CalcStop.h"
#include "FiniteResults.h"
#include "PhotoSeries.h"
#include "PlanarIntercept.h"
#include "store/CoefficientSets.h"

namespace sorrelby::calc {

namespace {

// Runs a read or write of a part of the inventory; a table or field missing from the file
// is told as what it is, a damaged file or one that is not an inventory, naming the part.
template <typename F> auto OfPart(const char* part, F&& f) {
    try {
        return f();
    } catch (const store::DbError& e) {
        const std::string reason = e.what();
        if (reason.find("no such column") == std::string::npos && reason.find("no such table") == std::string::npos)
            throw;
        throw store::DbError(e.code(), std::string(part) + " cannot be read or written (" + reason +
                                           "): the file is damaged or is not an inventory. Restore it from a "
                                           "copy, or create a new inventory and enter the data again.");
    }
}

} // namespace

SetCoefficients LoadSetCoefficients(const std::filesystem::path& lookupFile, const store::SiteRecord& site,
                                    store::InventoryKind kind) {
    const bool planar = kind == store::InventoryKind::PlanarIntercept;
    auto lookup = store::Database::open(lookupFile, store::OpenMode::ReadOnly);
    SetCoefficients out;
    out.set = ChooseCoefficientSet(lookup, site.coefficientSet);
    out.species = SpeciesCoefficientsOf(store::ReadSetSpeciesRows(
        lookup, out.set.name, planar ? store::SpeciesColumns::All : store::SpeciesColumns::CodesAndFoliage));
    out.species.setAgeClassRules(store::ReadSetAgeClassRules(lookup, out.set.name));
    // Every fine-fuel figure leans on the mixed-species row; without it they would all be 0.
    if (planar && out.species.filledRows() < kMixedSpeciesRow)
        throw CalcStop("The species table of " + lookupFile.string() + " has " +
                       std::to_string(out.species.filledRows()) + " rows; the calculation needs at least " +
                       std::to_string(kMixedSpeciesRow) + " (row " + std::to_string(kMixedSpeciesRow) +
                       " holds the mixed species).");
    return out;
}

store::InventoryResults CalculateRecords(store::Database& work, const std::filesystem::path& lookupFile,
                                         store::InventoryKind kind) {
    const bool planar = kind == store::InventoryKind::PlanarIntercept;
    const std::optional<store::SiteRecord> site =
        OfPart("The site values", [&] { return store::ReadSiteRecord(work); });
    if (!site) throw CalcStop("The inventory has no site row.");
    const SetCoefficients coefficients = LoadSetCoefficients(lookupFile, *site, kind);
    const std::vector<store::PlotRecord> plots = OfPart("The plots", [&] { return store::ReadPlotRecords(work); });
    store::InventoryResults results =
        planar ? CalculatePlanarIntercept(*site, plots,
                                          OfPart("The 3-inch-plus lines", [&] { return store::ReadTallyLines(work); }),
                                          coefficients.species)
               : CalculatePhotoSeries(*site, plots, coefficients.species);
    results.coefficientSet = coefficients.set.name;
    results.coefficientDigest = coefficients.set.digest;
    return results;
}

CoefficientSetChoice ChooseCoefficientSet(store::Database& lookup, const std::string& name) {
    // A lookup database without sets has one table of coefficients, whatever the name.
    if (!store::HasCoefficientSets(lookup)) return {name, {}};
    const auto found = store::FindCoefficientSet(lookup, name);
    if (!found)
        throw CalcStop(name.empty() ? "The inventory names no coefficient set; choose one on the site panel."
                                    : "The coefficient set \"" + name +
                                          "\" of the inventory is not in the lookup "
                                          "database " +
                                          lookup.path().string() + "; choose another on the site panel.");
    return {found->name, store::CoefficientSetDigest(lookup, found->name)};
}

namespace {

// The calculation, then its results handed to `write`; a stop or an engine error is the
// outcome's message.
template <typename Write> CalcOutcome RunCalculation(store::Database& work, const std::filesystem::path& lookupFile,
                                                     store::InventoryKind kind, Write write,
                                                     const ProceedToWrite& proceed = {}) {
    try {
        // A result too large to hold is refused before anything of the run is stored.
        const store::InventoryResults results = CalculateRecords(work, lookupFile, kind);
        RequireFiniteResults(work, results);
        if (proceed && !proceed()) return {false, {}, true};
        OfPart("The results", [&] {
            write(results);
            return 0;
        });
        return {};
    } catch (const std::exception& e) {
        // CalcStop carries the stop's text, store::DbError the engine's message.
        return {false, e.what()};
    }
}

} // namespace

CalcOutcome CalculateInventory(store::Database& work, const std::filesystem::path& lookupFile,
                               store::InventoryKind kind, const ProceedToWrite& proceed) {
    return RunCalculation(
        work, lookupFile, kind, [&work](const store::InventoryResults& r) { store::WriteResults(work, r); }, proceed);
}

CalcOutcome CheckCalculation(store::Database& work, const std::filesystem::path& lookupFile,
                             store::InventoryKind kind) {
    return RunCalculation(work, lookupFile, kind,
                          [&work](const store::InventoryResults& r) { store::RehearseWriteResults(work, r); });
}

} // namespace sorrelby::calc
