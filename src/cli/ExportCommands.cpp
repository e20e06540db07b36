// export: an inventory as CSV tables with units (or one JSON document), or as the fuel
// loadings file of the consumption models. Like the loading reports it calculates first
// and saves the results into FILE last, so a run that fails leaves FILE as it was and
// writes nothing into the folder.
#include "CliCommand.h"
#include "CliInventory.h"

#include "exchange/ExportFiles.h"

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

struct Request {
    fs::path file;
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    exchange::ExportRequest what;
    fs::path folder;
};

Request ParseRequest(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"kind", "units", "for"});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    Request r;
    r.file = a.positional[0];
    r.kind = KindOf(a, r.file);
    if (a.has("units") && !exchange::UnitSystemOf(a.get("units"), r.what.units))
        throw std::invalid_argument("--units must be us or metric");
    if (a.has("json")) r.what.format = exchange::ExportFormat::Json;
    if (a.has("for")) {
        if (a.get("for") != "consume") throw std::invalid_argument("--for takes consume");
        if (a.has("json")) throw std::invalid_argument("--json and --for consume cannot be combined");
        if (a.has("units"))
            throw std::invalid_argument("the consumption models read tons per acre and inches: leave out --units");
        r.what.format = exchange::ExportFormat::ConsumeLoadings;
    }
    r.what.perPlot = a.has("per-plot");
    if (r.what.perPlot && r.what.format != exchange::ExportFormat::ConsumeLoadings)
        throw std::invalid_argument("--per-plot goes with --for consume");
    r.folder = a.get("o");
    if (r.folder.empty()) throw std::invalid_argument("give the folder to write into with -o DIR");
    return r;
}

int Export(CliContext& ctx) {
    const Request r = ParseRequest(ctx);
    CliInventory inventory(ctx, r.file, r.kind);
    if (!inventory.open()) return kFileUnusable;
    exchange::ExportFiles made;
    // The results are saved last: an export that cannot be written leaves FILE as it was.
    const int done = inventory.run("Nothing was exported.", [&] {
        const exchange::ExportInputs in =
            exchange::ReadExportInputs(inventory.db(), r.kind, fs::absolute(r.file).string());
        made = exchange::MakeExportFiles(in, r.what, inventory.values().LookupFile(), SORRELBY_VERSION);
        exchange::WriteExportFiles(made, r.folder);
    });
    if (done != kDone) return done;
    for (const auto& note : made.unsplit) ctx.err << "Note: " << note << "\n";
    if (!made.notMeasured.empty()) {
        ctx.err << "Written as 0, not measured by the inventory:";
        for (const auto& column : made.notMeasured) ctx.err << " " << column;
        ctx.err << "\n";
    }
    for (const auto& file : made.files) ctx.out << "Wrote " << (fs::absolute(r.folder) / file.first).string() << "\n";
    return kDone;
}

const CommandRegistrar registerExport(
    "export", "export FILE [--kind spi|sps] [--units us|metric] [--json | --for consume [--per-plot]] -o DIR", Export);

} // namespace

} // namespace sorrelby::cli
