#include "CalculateInventory.h"

#include "CalcStop.h"
#include "FiniteResults.h"
#include "PhotoSeries.h"
#include "PlanarIntercept.h"

namespace sorrelby::calc {

store::InventoryResults CalculateRecords(store::Database& work, const std::filesystem::path& lookupFile,
                                         store::InventoryKind kind) {
    const bool planar = kind == store::InventoryKind::PlanarIntercept;
    const SpeciesCoefficients species = LoadSpeciesCoefficients(lookupFile, planar);
    // Every fine-fuel figure leans on the mixed-species row; without it they would all be 0.
    if (planar && species.filledRows() < kMixedSpeciesRow)
        throw CalcStop("The species table of " + lookupFile.string() + " has " + std::to_string(species.filledRows()) +
                       " rows; the calculation needs at least " + std::to_string(kMixedSpeciesRow) + " (row " +
                       std::to_string(kMixedSpeciesRow) + " holds the mixed species).");
    const std::optional<store::SiteRecord> site = store::ReadSiteRecord(work);
    if (!site) throw CalcStop("The inventory has no site row.");
    const std::vector<store::PlotRecord> plots = store::ReadPlotRecords(work);
    if (planar) return CalculatePlanarIntercept(*site, plots, store::ReadTallyLines(work), species);
    return CalculatePhotoSeries(*site, plots, species);
}

CalcOutcome CalculateInventory(store::Database& work, const std::filesystem::path& lookupFile,
                               store::InventoryKind kind) {
    try {
        // A result too large to hold is refused before anything of the run is stored.
        const store::InventoryResults results = CalculateRecords(work, lookupFile, kind);
        RequireFiniteResults(work, results);
        store::WriteResults(work, results);
        return {};
    } catch (const std::exception& e) {
        // CalcStop carries the stop's text, store::DbError the engine's message.
        return {false, e.what()};
    }
}

CalcOutcome CheckCalculation(store::Database& work, const std::filesystem::path& lookupFile,
                             store::InventoryKind kind) {
    try {
        const store::InventoryResults results = CalculateRecords(work, lookupFile, kind);
        RequireFiniteResults(work, results);
        store::RehearseWriteResults(work, results);
        return {};
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

} // namespace sorrelby::calc
