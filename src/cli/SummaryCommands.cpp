// summary: one table of many inventories, a row each with its site results, calculated in
// this run's working copy and never saved: every file is left as it was. A file that cannot
// be used gets a row with its message and the others go on.
#include "CliCommand.h"

#include "exchange/InventoryExport.h"
#include "exchange/SummaryTable.h"
#include "store/FileCopy.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

std::optional<store::InventoryKind> KindOfExtension(const fs::path& file) {
    std::string ext = file.extension().string();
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
        if (!fs::is_directory(p, ec)) {
            out.emplace_back(p);
            continue;
        }
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(p, ec))
            if (KindOfExtension(entry.path()) && !entry.is_directory(ec)) found.push_back(entry.path());
        if (ec) throw std::runtime_error("The folder " + p + " cannot be read (" + ec.message() + ").");
        std::sort(found.begin(), found.end());
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// What a run told on its error stream, as one line.
std::string OneLine(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out += (out.empty() ? "" : "; ") + line;
    return out;
}

int Summarize(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"units"});
    if (a.positional.empty()) throw std::invalid_argument("give one or more inventory FILEs or FOLDERs");
    exchange::UnitSystem units = exchange::UnitSystem::Us;
    if (a.has("units") && !exchange::UnitSystemOf(a.get("units"), units))
        throw std::invalid_argument("--units must be us or metric");
    const fs::path output = a.get("o");
    if (output.empty()) throw std::invalid_argument("give the summary file with -o FILE.csv");

    const std::vector<fs::path> files = InventoriesOf(a.positional);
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
            table.addFailed(name, OneLine(told.str() + e.what()));
            ++failed;
        }
    }
    store::replaceFile(output, store::Durability::Durable, [&](const fs::path& temp) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        table.writeCsv(out);
        out.close();
        if (!out) throw std::runtime_error("The file " + output.string() + " could not be written.");
    });
    ctx.out << "Summarised " << table.rows() << (table.rows() == 1 ? " inventory" : " inventories");
    if (failed) ctx.out << " (" << failed << " could not be used: see the message column)";
    ctx.out << " into " << fs::absolute(output).string() << "\n";
    return kDone;
}

const CommandRegistrar registerSummary("summary", "summary FILE|FOLDER... [--units us|metric] -o SUMMARY.csv",
                                       Summarize);

} // namespace

} // namespace sorrelby::cli
