// export: an inventory as CSV tables with units (or one JSON document), or as the fuel
// loadings file of the consumption models. Like the loading reports it calculates first
// and saves the results into FILE last, so a run that fails leaves FILE as it was and
// writes nothing into the folder.
#include "CliCommand.h"
#include "CliInventory.h"

#include "calc/SpeciesCoefficients.h"
#include "exchange/ConsumeLoadings.h"
#include "exchange/InventoryExport.h"
#include "report/ReportSiteValues.h"
#include "store/FileCopy.h"

#include <ctime>
#include <fstream>
#include <utility>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

struct ExportRequest {
    fs::path file;
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    exchange::UnitSystem units = exchange::UnitSystem::Us;
    bool json = false;
    bool consume = false;
    bool perPlot = false;
    fs::path folder;
};

ExportRequest ParseRequest(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"kind", "units", "for"});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    ExportRequest r;
    r.file = a.positional[0];
    r.kind = KindOf(a, r.file);
    if (a.has("units") && !exchange::UnitSystemOf(a.get("units"), r.units))
        throw std::invalid_argument("--units must be us or metric");
    if (a.has("for")) {
        if (a.get("for") != "consume") throw std::invalid_argument("--for takes consume");
        r.consume = true;
        if (a.has("units") && r.units != exchange::UnitSystem::Us)
            throw std::invalid_argument("the consumption models read tons per acre and inches: leave out --units");
    }
    r.json = a.has("json");
    r.perPlot = a.has("per-plot");
    if (r.perPlot && !r.consume) throw std::invalid_argument("--per-plot goes with --for consume");
    if (r.json && r.consume) throw std::invalid_argument("--json and --for consume cannot be combined");
    r.folder = a.get("o");
    if (r.folder.empty()) throw std::invalid_argument("give the folder to write into with -o DIR");
    return r;
}

std::string Today(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Every file is written whole in this run's own folder first, then each put in place.
void WriteAll(CliContext& ctx, const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::pair<fs::path, fs::path>> made;
    for (const auto& [name, text] : files) {
        const fs::path scratch = ctx.scratch / ("export-" + name);
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw std::runtime_error("The file " + scratch.string() + " could not be written.");
        made.emplace_back(scratch, folder / name);
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder))
        throw std::runtime_error("The folder " + folder.string() + " cannot be made" +
                                 (ec ? " (" + ec.message() + ")" : std::string(" (a file has that name)")) + ".");
    for (const auto& [scratch, target] : made) store::replaceFileWithCopy(scratch, target, store::Durability::Durable);
}

int Export(CliContext& ctx) {
    const ExportRequest r = ParseRequest(ctx);
    CliInventory inventory(ctx, r.file, r.kind);
    if (!inventory.open()) return kFileUnusable;
    if (const int done = inventory.calculate("Nothing was exported."); done != kDone) return done;
    std::vector<std::pair<std::string, std::string>> files;
    try {
        const exchange::ExportInputs in =
            exchange::ReadExportInputs(inventory.db(), r.kind, fs::absolute(r.file).string());
        if (r.consume) {
            const calc::SpeciesCoefficients species =
                calc::LoadSpeciesCoefficients(inventory.values().LookupFile(), true);
            const exchange::ConsumeLoadings c =
                exchange::MakeConsumeLoadings(in, species, r.perPlot, SORRELBY_VERSION, Today("%m/%d/%Y"));
            files.emplace_back("fuel_loadings.csv", c.text);
            for (const auto& note : c.unsplit) ctx.err << "Note: " << note << "\n";
            if (!c.notMeasured.empty()) {
                ctx.err << "Written as 0, not measured by the inventory:";
                for (const auto& column : c.notMeasured) ctx.err << " " << column;
                ctx.err << "\n";
            }
        } else {
            const exchange::ExportContent content = exchange::MakeExport(in, r.units);
            if (r.json) {
                files.emplace_back("inventory.json", exchange::JsonOf(content).dump(2) + "\n");
            } else {
                for (const auto& table : content.tables)
                    files.emplace_back(table.name + ".csv", exchange::CsvText(table));
                files.emplace_back("README.txt", exchange::ReadmeText(content, report::ProducedAtNow()));
            }
        }
        WriteAll(ctx, r.folder, files);
    } catch (const std::exception& e) {
        ctx.err << e.what() << "\nNothing was exported. " << inventory.values().CurrentFile.string()
                << " is as it was.\n";
        return kFileUnusable;
    }
    // The results are saved last: an export that cannot be written leaves FILE as it was.
    if (const int saved = inventory.save(); saved != kDone) return saved;
    for (const auto& file : files) ctx.out << "Wrote " << (fs::absolute(r.folder) / file.first).string() << "\n";
    return kDone;
}

const CommandRegistrar registerExport(
    "export", "export FILE [--kind spi|sps] [--units us|metric] [--json | --for consume [--per-plot]] -o DIR", Export);

} // namespace

} // namespace sorrelby::cli
