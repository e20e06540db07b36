// summary: one table of many inventories, a row each with its site results, calculated in
// this run's working copy and never saved: every file is left as it was. A file that cannot
// be used gets a row with its message and the others go on.
#include "CliCommand.h"
#include "CliText.h"

#include "exchange/InventoryExport.h"
#include "exchange/PrecisionExport.h"
#include "exchange/SummaryTable.h"
#include "report/StratifiedSummary.h"

#include "store/FileCopy.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

// The extension is compared case-insensitively, so "North.SPI" is planar intercept. Any other
// extension, or none, gives nullopt, which callers report as not an inventory.
std::optional<store::InventoryKind> KindOfExtension(const fs::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char parameter keeps tolower defined for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".spi") return store::InventoryKind::PlanarIntercept;
    if (ext == ".sps") return store::InventoryKind::PhotoSeries;
    return std::nullopt;
}

// The files named, a folder standing for its inventories (by name).
std::vector<fs::path> InventoriesOf(const std::vector<std::string>& paths) {
    std::vector<fs::path> out;
    for (const auto& p : paths) {
        std::error_code ec;
        // A path that is not a folder, including one that does not exist, is kept as given, so the
        // caller reports it on its own.
        if (!fs::is_directory(p, ec)) {
            out.emplace_back(p);
            continue;
        }
        std::vector<fs::path> found;
        // Only files ending in .spi or .sps are taken, and subfolders are not searched.
        for (const auto& entry : fs::directory_iterator(p, ec))
            if (KindOfExtension(entry.path()) && !entry.is_directory(ec)) found.push_back(entry.path());
        // A folder that cannot be listed stops the whole run, rather than becoming a row.
        if (ec) throw std::runtime_error("The folder " + p + " cannot be read (" + ec.message() + ").");
        // Each folder's inventories come in name order, while paths given directly keep their
        // command-line order.
        std::sort(found.begin(), found.end());
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// What a run told on its error stream, as one line.
std::string OneLine(const std::string& text) {
    // Blank lines are dropped and the rest joined with "; ", e.g. "Error: x\n\nNot summarised.\n"
    // becomes "Error: x; Not summarised.".
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out += (out.empty() ? "" : "; ") + line;
    return out;
}

// Each inventory a stratum of the project area, weighted by its acres: per figure the
// strata's own means and the stratified mean with its standard error and intervals. Every
// inventory must be usable; one that is not stops the estimate, naming it.
int SummarizeStratified(CliContext& ctx, const ParsedArgs& a, const std::vector<fs::path>& files) {
    // Each file is opened and calculated in this run's working copy and never saved. The first
    // file that fails returns kFileUnusable, and no estimate is printed.
    std::vector<report::StratumInventory> strata;
    for (const fs::path& file : files) {
        const auto kind = KindOfExtension(file);
        // Unlike the table mode, a wrong extension here throws and ends the run.
        if (!kind)
            throw std::invalid_argument(file.string() + " is not an inventory: the name must end in .spi or .sps");
        app::HeadlessInventory inventory(ctx.files, file, *kind, ctx.settings, ctx.err);
        // Messages from opening and calculating go straight to ctx.err, naming the file that
        // stopped the estimate.
        if (!inventory.open() || inventory.calculate("No estimate was made.") != kDone) return kFileUnusable;
        const auto site = store::ReadSiteRecord(inventory.db());
        report::StratumInventory& s = strata.emplace_back();
        s.name = file.string();
        // A missing site record or unset acres gives 0 acres. Whether that is accepted is left to
        // StratifiedFigures, whose invalid_argument is caught below.
        s.acres = site && site->acres ? *site->acres : 0.0;
        s.kind = *kind;
        s.results = store::ReadSiteResults(inventory.db());
    }
    std::vector<report::StratifiedRow> rows;
    try {
        rows = report::StratifiedFigures(strata);
    } catch (const std::invalid_argument& e) {
        ctx.err << "Error: " << e.what() << ".\nNo estimate was made.\n";
        return kFileUnusable;
    }
    // Totals for the header and the Stratified line: acres and plots summed over all strata.
    double acres = 0;
    int plots = 0;
    for (const auto& s : strata) {
        acres += s.acres;
        plots += s.results.plots;
    }
    if (a.has("json")) {
        nlohmann::json figures = nlohmann::json::array();
        for (const report::StratifiedRow& row : rows) {
            nlohmann::json perStratum = nlohmann::json::array();
            // row.strata is indexed like strata, so k pairs each figure with its file and acres.
            for (std::size_t k = 0; k < row.strata.size(); ++k)
                perStratum.push_back({{"file", strata[k].name},
                                      {"acres", strata[k].acres},
                                      {"n", row.strata[k].n},
                                      {"mean", row.strata[k].mean},
                                      {"stdDev", JsonOrNull(row.strata[k].stdDev)}});
            figures.push_back({{"figure", row.key},
                               {"label", row.label},
                               {"unit", report::UnitText(row.unit)},
                               {"strata", perStratum},
                               {"mean", row.estimate.mean},
                               {"stdErr", JsonOrNull(row.estimate.stdErr)},
                               {"degreesOfFreedom", JsonOrNull(row.estimate.degreesOfFreedom)},
                               {"intervals", exchange::IntervalsJson(row.estimate.intervals)}});
        }
        ctx.out << nlohmann::json{{"acres", acres}, {"plots", plots}, {"figures", figures}}.dump(2) << "\n";
        return kDone;
    }
    ctx.out << "Stratified estimate over " << strata.size() << " inventories, " << FixedText(acres, 1) << " acres, "
            << plots << " plots (each inventory a stratum weighted by its acres)\n";
    for (const report::StratifiedRow& row : rows) {
        // Inch figures are shown with two decimals and all others with three.
        const int decimals = row.unit == report::FigureUnit::Inches ? 2 : 3;
        ctx.out << "\n" << row.label << " (" << report::UnitText(row.unit) << ")\n";
        for (std::size_t k = 0; k < row.strata.size(); ++k) {
            const report::StratumFigure& f = row.strata[k];
            // The name is cut to 34 characters so the number columns stay aligned.
            ctx.out << "  " << std::left << std::setw(34) << strata[k].name.substr(0, 34) << std::right << std::setw(9)
                    << FixedText(strata[k].acres, 1) << " ac" << std::setw(6) << f.n << " plots  mean " << std::setw(10)
                    << FixedText(f.mean, decimals) << "  SD " << std::setw(9) << FixedText(f.stdDev, decimals) << "\n";
        }
        const calc::StratifiedEstimate& e = row.estimate;
        ctx.out << "  " << std::left << std::setw(34) << "Stratified" << std::right << std::setw(9)
                << FixedText(acres, 1) << " ac" << std::setw(6) << plots << " plots  mean " << std::setw(10)
                << FixedText(e.mean, decimals) << "  SE " << std::setw(9) << FixedText(e.stdErr, decimals) << "  df "
                << FixedText(e.degreesOfFreedom, 1) << "  90 %: "
                << (e.intervals[1]
                        ? FixedText(e.intervals[1]->low, decimals) + " to " + FixedText(e.intervals[1]->high, decimals)
                        : std::string("-"))
                << "\n";
    }
    return kDone;
}

// Without --stratified, every file gets a row: those that cannot be used get their message instead
// of results and are counted in failed. The CSV is written only after all rows are made.
int Summarize(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"units"});
    if (a.positional.empty()) throw std::invalid_argument("give one or more inventory FILEs or FOLDERs");
    exchange::UnitSystem units = exchange::UnitSystem::Us;
    if (a.has("units") && !exchange::UnitSystemOf(a.get("units"), units))
        throw std::invalid_argument("--units must be us or metric");
    const fs::path output = a.get("o");
    if (a.has("stratified")) {
        // -o is refused here, because the stratified estimate is only printed.
        if (!output.empty()) throw std::invalid_argument("--stratified prints the estimate; -o is for the table");
        return SummarizeStratified(ctx, a, InventoriesOf(a.positional));
    }
    if (output.empty()) throw std::invalid_argument("give the summary file with -o FILE.csv");

    const std::vector<fs::path> files = InventoriesOf(a.positional);
    // The table keeps its rows under this run's scratch folder.
    exchange::SummaryTable table(ctx.scratch / "summary-rows");
    int failed = 0;
    for (const fs::path& file : files) {
        const std::string name = fs::absolute(file).string();
        const auto kind = KindOfExtension(file);
        if (!kind) {
            table.addFailed(name, "not an inventory: the name must end in .spi or .sps");
            ++failed;
            continue;
        }
        // told gathers each inventory's messages, so they go into its row instead of onto the
        // error stream.
        std::ostringstream told;
        try {
            app::HeadlessInventory inventory(ctx.files, file, *kind, ctx.settings, told);
            if (!inventory.open() || inventory.calculate("Not summarised.") != kDone) {
                table.addFailed(name, OneLine(told.str()));
                ++failed;
                continue;
            }
            table.add(name, exchange::MakeSiteExport(exchange::ReadExportInputs(inventory.db(), *kind, name), units));
        } catch (const std::exception& e) {
            // The exception text is appended to whatever the run had already told.
            table.addFailed(name, OneLine(told.str() + e.what()));
            ++failed;
        }
    }
    // The stream is checked after close, so a failed write or flush throws out of the callback
    // instead of passing silently.
    store::replaceFile(output, store::Durability::Durable, [&](const fs::path& temp) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        table.writeCsv(out);
        out.close();
        if (!out) throw std::runtime_error("The file " + output.string() + " could not be written.");
    });
    ctx.out << "Summarised " << table.rows() << (table.rows() == 1 ? " inventory" : " inventories");
    // failed counts only the rows made from errors, so the note tells how many of the summarised
    // rows lack results.
    if (failed) ctx.out << " (" << failed << " could not be used: see the message column)";
    ctx.out << " into " << fs::absolute(output).string() << "\n";
    return kDone;
}

// The usage text covers both forms: the table form needs -o, and the stratified form prints
// instead.
const CommandRegistrar registerSummary("summary",
                                       "summary FILE|FOLDER... [--units us|metric] -o SUMMARY.csv | summary "
                                       "--stratified FILE|FOLDER... [--json]",
                                       Summarize);

} // namespace

} // namespace sorrelby::cli
