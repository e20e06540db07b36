// validate and calc: the checks before a calculation, and the calculation of an inventory
// file through the working copy, with the site results printed as a table or as JSON.
#include "CliCommand.h"
#include "CliInventory.h"

#include "report/ClassLabels.h"
#include "store/CoefficientSets.h"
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
    std::string coefficients; // the set to calculate with; empty: the one the file names
};

Target ParseTarget(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"kind", "coefficients"});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    return Target{a.positional[0], KindOf(a, a.positional[0]), a.has("json"), a.get("coefficients")};
}

int validate(CliContext& ctx) {
    const Target t = ParseTarget(ctx);
    CliInventory inventory(ctx, t.file, t.kind);
    if (!inventory.open()) return kFileUnusable;
    return inventory.validate(ctx.out);
}

// Names of classes 1 to 7; the large classes from the breaks the results were made with,
// named as every report and chart names them.
std::array<std::string, 7> ClassLabels(const store::SiteResults& r, store::InventoryKind kind) {
    const report::LargeClasses large(
        kind == store::InventoryKind::PlanarIntercept ? report::PlanarBreaksUsed(r.largeBreaks) : r.largeBreaks);
    std::array<std::string, 7> labels{"0-0.24 in.", "0.25-0.9 in.", "1-2.9 in."};
    for (int k = 0; k < 4; ++k)
        labels[3 + static_cast<std::size_t>(k)] = k < large.count() ? large.label(k, "") + " in." : "(not used)";
    return labels;
}

// Under two plots the standard and percent errors say nothing of precision: not applicable.
bool ErrorsApply(int plots) {
    return plots >= 2;
}

std::string Cell(const std::optional<double>& v, int decimals, int width) {
    std::ostringstream s;
    s << std::setw(width);
    if (!v) s << "-";
    else s << std::fixed << std::setprecision(decimals) << *v;
    return s.str();
}

std::string TextCell(const std::string& text, int width) {
    std::ostringstream s;
    s << std::setw(width) << text;
    return s.str();
}

void PrintRow(std::ostream& os, const std::string& name, const std::optional<double>& cfpa, const store::SiteFigure& f,
              int plots, const std::string& given = {}) {
    os << std::left << std::setw(24) << name << std::right << Cell(f.mean, 3, 11) << Cell(cfpa, 1, 12)
       << Cell(f.stdDev, 3, 10);
    if (ErrorsApply(plots)) os << Cell(f.stdErr, 3, 10) << Cell(f.percentErr, 2, 9);
    else os << TextCell("n/a", 10) << TextCell("n/a", 9);
    os << given << "\n";
}

void PrintTable(std::ostream& os, const fs::path& file, store::InventoryKind kind, const store::SiteResults& r,
                const std::string& coefficients) {
    const int plots = r.plots;
    const auto labels = ClassLabels(r, kind);
    // Photo series inventories carry no volumes: "-" rather than a 0 that reads as none.
    const bool volumes = kind == store::InventoryKind::PlanarIntercept;
    const auto volume = [volumes](const std::optional<double>& v) { return volumes ? v : std::nullopt; };
    os << "Site results of " << file.string() << " ("
       << (kind == store::InventoryKind::PlanarIntercept ? "planar intercept" : "photo series") << ", " << plots
       << (plots == 1 ? " plot" : " plots") << ")\n";
    os << "Coefficients: " << coefficients << "\n\n";
    os << std::left << std::setw(24) << "Class" << std::right << std::setw(11) << "tons/acre" << std::setw(12)
       << "cu ft/acre" << std::setw(10) << "std dev" << std::setw(10) << "std err" << std::setw(9) << "% error"
       << "\n";
    for (std::size_t c = 0; c < 7; ++c)
        PrintRow(os, std::to_string(c + 1) + ": " + labels[c], volume(r.classCfpa[c]), r.classTpa[c], plots);
    PrintRow(os, "Total 0-2.9 in.", std::nullopt, r.total0to3, plots);
    PrintRow(os, "Total 3 in. and over", std::nullopt, r.total3Plus, plots);
    if (kind == store::InventoryKind::PlanarIntercept) {
        PrintRow(os, "  3 in. and over, sound", std::nullopt, r.sound3Plus, plots);
        PrintRow(os, "  3 in. and over, rotten", std::nullopt, r.rotten3Plus, plots);
    }
    PrintRow(os, "Total of all classes", volume(r.volumeTotal), r.plotTotal, plots);
    // The needle loading is worked out for the site, not over the plots: no statistics.
    os << std::left << std::setw(24) << "Needles" << std::right << Cell(r.needles, 3, 11) << TextCell("-", 12)
       << TextCell("-", 10) << TextCell("-", 10) << TextCell("-", 9) << "\n";
    // A depth some plots gave none of is over the plots that gave it.
    const bool partial = r.missingFrom(r.duffDepthPlots) || r.missingFrom(r.fuelBedDepthPlots);
    const auto given = [&](int n) {
        return partial ? "  " + std::to_string(n < 0 ? plots : n) + " of " + std::to_string(plots) + " plots"
                       : std::string();
    };
    os << "\n"
       << std::left << std::setw(24) << "Depth" << std::right << std::setw(11) << "inches" << std::setw(12) << ""
       << std::setw(10) << "std dev" << std::setw(10) << "std err" << std::setw(9) << "% error"
       << (partial ? "  from" : "") << "\n";
    PrintRow(os, "Duff", std::nullopt, r.duffDepth, plots, given(r.duffDepthPlots));
    PrintRow(os, "Fuelbed", std::nullopt, r.fuelBedDepth, plots, given(r.fuelBedDepthPlots));
}

nlohmann::json Json(const std::optional<double>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

// One plot says nothing of precision: its standard and percent errors are null.
nlohmann::json Json(const store::SiteFigure& f, int plots) {
    return {{"mean", Json(f.mean)},
            {"stdDev", Json(f.stdDev)},
            {"stdErr", ErrorsApply(plots) ? Json(f.stdErr) : nlohmann::json(nullptr)},
            {"percentErr", ErrorsApply(plots) ? Json(f.percentErr) : nlohmann::json(nullptr)}};
}

// A depth with the number of plots its figures are over.
nlohmann::json Json(const store::SiteFigure& f, int plots, int given) {
    nlohmann::json j = Json(f, plots);
    j["plots"] = given < 0 ? plots : given;
    return j;
}

void PrintJson(std::ostream& os, const fs::path& file, store::InventoryKind kind, const store::SiteResults& r,
               const std::string& coefficients) {
    const int plots = r.plots;
    const auto labels = ClassLabels(r, kind);
    nlohmann::json classes = nlohmann::json::array();
    for (std::size_t c = 0; c < 7; ++c) {
        nlohmann::json k = Json(r.classTpa[c], plots);
        k["class"] = c + 1;
        k["label"] = labels[c];
        k["cfpa"] = kind == store::InventoryKind::PlanarIntercept ? Json(r.classCfpa[c]) : nlohmann::json(nullptr);
        classes.push_back(k);
    }
    nlohmann::json out = {
        {"file", file.string()},
        {"kind", store::typeWord(kind)},
        {"plots", plots},
        {"coefficients", coefficients},
        {"classes", classes},
        {"total0to3", Json(r.total0to3, plots)},
        {"total3Plus", Json(r.total3Plus, plots)},
        {"plotTotal", Json(r.plotTotal, plots)},
        {"volumeTotal", kind == store::InventoryKind::PlanarIntercept ? Json(r.volumeTotal) : nlohmann::json(nullptr)},
        {"needles", Json(r.needles)},
        {"duffDepth", Json(r.duffDepth, plots, r.duffDepthPlots)},
        {"fuelBedDepth", Json(r.fuelBedDepth, plots, r.fuelBedDepthPlots)},
    };
    if (kind == store::InventoryKind::PlanarIntercept) {
        out["total3PlusSound"] = Json(r.sound3Plus, plots);
        out["total3PlusRotten"] = Json(r.rotten3Plus, plots);
    }
    os << out.dump(2) << "\n";
}

int calculate(CliContext& ctx) {
    const Target t = ParseTarget(ctx);
    CliInventory inventory(ctx, t.file, t.kind);
    if (!inventory.open()) return kFileUnusable;
    if (!t.coefficients.empty()) {
        // The lookup's own spelling of the name is stored; an unknown name changes nothing.
        auto lookup = store::Database::open(inventory.values().LookupFile(), store::OpenMode::ReadOnly);
        const auto set = store::FindCoefficientSet(lookup, t.coefficients);
        if (!set)
            throw std::invalid_argument("there is no coefficient set \"" + t.coefficients +
                                        "\" (sorrelby-cli coefficients list names them); " +
                                        inventory.values().CurrentFile.string() + " is as it was");
        inventory.session().chooseCoefficientSet(set->name);
    }
    // Everything that can fail comes before the save: a failed run leaves FILE as it was.
    std::ostringstream printed;
    const int done = inventory.run("Nothing was calculated.", [&] {
        const store::SiteResults results = store::ReadSiteResults(inventory.db());
        const std::string set = store::ReadInventoryCoefficients(inventory.db()).calculatedWith;
        if (t.json) PrintJson(printed, inventory.values().CurrentFile, t.kind, results, set);
        else PrintTable(printed, inventory.values().CurrentFile, t.kind, results, set);
    });
    if (done != kDone) return done;
    ctx.out << printed.str();
    return kDone;
}

const CommandRegistrar registerValidate("validate", "validate FILE [--kind spi|sps]", validate);
const CommandRegistrar registerCalc("calc", "calc FILE [--kind spi|sps] [--coefficients NAME] [--json]", calculate);

} // namespace

} // namespace sorrelby::cli
