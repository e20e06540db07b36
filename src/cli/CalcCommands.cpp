// validate and calc: the checks before a calculation, and the calculation of an inventory
// file through the working copy, with the site results printed as a table or as JSON.
#include "CliCommand.h"
#include "CliInventory.h"

#include "calc/LargeBreakpoints.h"
#include "store/InventoryRecords.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

struct Target {
    fs::path file;
    store::InventoryKind kind;
    bool json = false;
};

Target ParseTarget(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"kind"});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    return Target{a.positional[0], KindOf(a, a.positional[0]), a.has("json")};
}

int validate(CliContext& ctx) {
    const Target t = ParseTarget(ctx);
    CliInventory inventory(ctx, t.file, t.kind);
    if (!inventory.open()) return kFileUnusable;
    return inventory.validate(ctx.out);
}

// Names of classes 1 to 7; the large classes from the breaks the results were made with.
std::array<std::string, 7> ClassLabels(const store::SiteResults& r, store::InventoryKind kind) {
    std::array<int, 3> b{};
    for (std::size_t i = 0; i < 3; ++i) b[i] = static_cast<int>(r.largeBreaks[i].value_or(0));
    if (kind == store::InventoryKind::PlanarIntercept) {
        const auto used = calc::LargeBreakpoints::FromSite(
            static_cast<std::int16_t>(b[0]), static_cast<std::int16_t>(b[1]), static_cast<std::int16_t>(b[2]));
        b = {used.b1, used.b2, used.b3};
    }
    std::array<std::string, 7> labels{"0-0.24 in.", "0.25-0.9 in.", "1-2.9 in."};
    int lower = 3;
    bool open = false;
    for (std::size_t k = 0; k < 4; ++k) {
        std::string& label = labels[3 + k];
        if (open) label = "(not used)";
        else if (k == 3 || b[k] == 0) {
            label = std::to_string(lower) + "+ in.";
            open = true;
        } else {
            label = std::to_string(lower) + "-" + std::to_string(b[k]) + " in.";
            lower = b[k];
        }
    }
    return labels;
}

std::string Cell(const std::optional<double>& v, int decimals, int width) {
    std::ostringstream s;
    s << std::setw(width);
    if (!v) s << "-";
    else s << std::fixed << std::setprecision(decimals) << *v;
    return s.str();
}

void PrintRow(std::ostream& os, const std::string& name, const std::optional<double>& cfpa,
              const store::SiteFigure& f) {
    os << std::left << std::setw(24) << name << std::right << Cell(f.mean, 3, 11) << Cell(cfpa, 1, 12)
       << Cell(f.stdDev, 3, 10) << Cell(f.stdErr, 3, 10) << Cell(f.percentErr, 2, 9) << "\n";
}

void PrintTable(std::ostream& os, const fs::path& file, store::InventoryKind kind, const store::SiteResults& r) {
    const int plots = r.plots;
    const auto labels = ClassLabels(r, kind);
    os << "Site results of " << file.string() << " ("
       << (kind == store::InventoryKind::PlanarIntercept ? "planar intercept" : "photo series") << ", " << plots
       << (plots == 1 ? " plot" : " plots") << ")\n\n";
    os << std::left << std::setw(24) << "Class" << std::right << std::setw(11) << "tons/acre" << std::setw(12)
       << "cu ft/acre" << std::setw(10) << "std dev" << std::setw(10) << "std err" << std::setw(9) << "% error"
       << "\n";
    for (std::size_t c = 0; c < 7; ++c)
        PrintRow(os, std::to_string(c + 1) + ": " + labels[c], r.classCfpa[c], r.classTpa[c]);
    PrintRow(os, "Total 0-2.9 in.", std::nullopt, r.total0to3);
    PrintRow(os, "Total 3 in. and over", std::nullopt, r.total3Plus);
    if (kind == store::InventoryKind::PlanarIntercept) {
        PrintRow(os, "  3 in. and over, sound", std::nullopt, r.sound3Plus);
        PrintRow(os, "  3 in. and over, rotten", std::nullopt, r.rotten3Plus);
    }
    PrintRow(os, "Total of all classes", r.volumeTotal, r.plotTotal);
    PrintRow(os, "Needles", std::nullopt, store::SiteFigure{r.needles, {}, {}, {}});
    os << "\n"
       << std::left << std::setw(24) << "Depth" << std::right << std::setw(11) << "inches" << std::setw(12) << ""
       << std::setw(10) << "std dev" << std::setw(10) << "std err" << std::setw(9) << "% error"
       << "\n";
    PrintRow(os, "Duff", std::nullopt, r.duffDepth);
    PrintRow(os, "Fuelbed", std::nullopt, r.fuelBedDepth);
}

nlohmann::json Json(const std::optional<double>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

nlohmann::json Json(const store::SiteFigure& f) {
    return {{"mean", Json(f.mean)},
            {"stdDev", Json(f.stdDev)},
            {"stdErr", Json(f.stdErr)},
            {"percentErr", Json(f.percentErr)}};
}

void PrintJson(std::ostream& os, const fs::path& file, store::InventoryKind kind, const store::SiteResults& r) {
    const int plots = r.plots;
    const auto labels = ClassLabels(r, kind);
    nlohmann::json classes = nlohmann::json::array();
    for (std::size_t c = 0; c < 7; ++c) {
        nlohmann::json k = Json(r.classTpa[c]);
        k["class"] = c + 1;
        k["label"] = labels[c];
        k["cfpa"] = Json(r.classCfpa[c]);
        classes.push_back(k);
    }
    nlohmann::json out = {
        {"file", file.string()},
        {"kind", store::typeWord(kind)},
        {"plots", plots},
        {"classes", classes},
        {"total0to3", Json(r.total0to3)},
        {"total3Plus", Json(r.total3Plus)},
        {"plotTotal", Json(r.plotTotal)},
        {"volumeTotal", Json(r.volumeTotal)},
        {"needles", Json(r.needles)},
        {"duffDepth", Json(r.duffDepth)},
        {"fuelBedDepth", Json(r.fuelBedDepth)},
    };
    if (kind == store::InventoryKind::PlanarIntercept) {
        out["total3PlusSound"] = Json(r.sound3Plus);
        out["total3PlusRotten"] = Json(r.rotten3Plus);
    }
    os << out.dump(2) << "\n";
}

int calculate(CliContext& ctx) {
    const Target t = ParseTarget(ctx);
    CliInventory inventory(ctx, t.file, t.kind);
    if (!inventory.open()) return kFileUnusable;
    if (const int done = inventory.calculate("Nothing was calculated."); done != kDone) return done;

    // Everything that can fail comes before the save: a failed run leaves FILE as it was.
    std::ostringstream printed;
    try {
        const store::SiteResults results = store::ReadSiteResults(inventory.db());
        if (t.json) PrintJson(printed, inventory.values().CurrentFile, t.kind, results);
        else PrintTable(printed, inventory.values().CurrentFile, t.kind, results);
    } catch (const std::exception& e) {
        ctx.err << "Error: " << e.what() << "\nNothing was calculated. " << inventory.values().CurrentFile.string()
                << " is as it was.\n";
        return kFileUnusable;
    }
    if (const int saved = inventory.save(); saved != kDone) return saved;
    ctx.out << printed.str();
    return kDone;
}

const CommandRegistrar registerValidate("validate", "validate FILE [--kind spi|sps]", validate);
const CommandRegistrar registerCalc("calc", "calc FILE [--kind spi|sps] [--json]", calculate);

} // namespace

} // namespace sorrelby::cli
