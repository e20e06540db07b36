/*
 * Opens one inventory file in a HeadlessInventory, calculates it, and copies its site record, plot
 * records and freshly calculated results into a CalculatedInventory named after the file.
 */
#include "CalculatedFile.h"

#include "HeadlessInventory.h"

#include <stdexcept>

namespace sorrelby::app {

std::optional<calc::CalculatedInventory> CalculateFile(const store::ProgramFiles& files,
                                                       const std::filesystem::path& file, Settings& settings,
                                                       std::ostream& err) {
    const auto kind = store::kindFromPath(file);
    if (!kind) throw std::invalid_argument(file.string() + ": the extension is neither .spi nor .sps");
    HeadlessInventory inventory(files, file, *kind, settings, err);
    // Calculation runs only when open succeeded. Either failing, or a calculation result other
    // than kDone, gives nothing.
    if (!inventory.open() || inventory.calculate("Nothing was compared.") != kDone) return std::nullopt;
    calc::CalculatedInventory out;
    out.name = file.string();
    out.kind = *kind;
    out.site = *store::ReadSiteRecord(inventory.db());
    out.plots = store::ReadPlotRecords(inventory.db());
    // Results are calculated again from the working copy with its lookup file, not read from
    // stored results.
    out.results = calc::CalculateRecords(inventory.db(), inventory.values().LookupFile(), *kind);
    return out;
}

} // namespace sorrelby::app
