// validate and calc: the checks before a calculation, and the calculation of an inventory
// file through the working copy, with the site results printed as a table or as JSON.
#include "CliCommand.h"
#include "CliInventory.h"
#include "CliText.h"

#include "exchange/PrecisionExport.h"
#include "report/ClassLabels.h"
#include "report/SitePrecision.h"
#include "store/CoefficientSets.h"
#include "store/InventoryRecords.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

// Holds the parsed command line shared by validate and calc. precision starts from
// report::PrecisionTarget's own defaults, and ParseTarget overwrites only the parts whose options
// are given.
struct Target {
    fs::path file;
    store::InventoryKind kind;
    bool json = false;
    std::string coefficients; // the set to calculate with; empty: the one the file names
    report::PrecisionTarget precision;
};

// A percent option: a number above 0 and below 100.
double PercentOption(const ParsedArgs& a, const std::string& name, double fallback) {
    // An absent option returns the caller's fallback, so the PrecisionTarget defaults stand unless
    // the user gives the option.
    if (!a.has(name)) return fallback;
    const std::string text = a.get(name);
    // used counts the characters stod consumed, and the check below compares it with the whole
    // text. So "5%" is refused: stod stops after "5" with used 1 of 2, even though 5 is in range.
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // A text stod cannot read leaves used at 0 and value at 0, so one of the tests below
        // refuses it. An empty text, where 0 equals the length, still fails on the range.
        used = 0;
    }
    // Both bounds are open, so 0 and 100 themselves are refused. Writing the range as a negation
    // also refuses NaN, because every comparison with NaN is false.
    if (used != text.size() || !(value > 0 && value < 100))
        throw std::invalid_argument("--" + name + " must be a percent above 0 and below 100, not \"" + text + "\"");
    return value;
}

Target ParseTarget(CliContext& ctx) {
    // Only the options listed here take the following word as their value; --json is a bare flag.
    const ParsedArgs a = parseArgs(ctx.args, {"kind", "coefficients", "target-error", "confidence"});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    // KindOf throws a usage error when neither --kind nor the extension gives the kind. The {}
    // leaves precision at its defaults until the two lines below.
    Target t{a.positional[0], KindOf(a, a.positional[0]), a.has("json"), a.get("coefficients"), {}};
    t.precision.errorPercent = PercentOption(a, "target-error", t.precision.errorPercent);
    // The confidence is kept as a fraction but typed as a percent. The default is scaled up to
    // serve as the fallback and the result is divided back, so --confidence 90 gives 0.9.
    t.precision.confidence = PercentOption(a, "confidence", t.precision.confidence * 100.0) / 100.0;
    return t;
}

// Checks the inventory without calculating it. Because ParseTarget is shared with calc, a
// malformed --target-error or --confidence stops it with a usage error too.
int validate(CliContext& ctx) {
    const Target t = ParseTarget(ctx);
    CliInventory inventory(ctx, t.file, t.kind);
    // When the file cannot be opened, this returns kFileUnusable before any check; otherwise
    // inventory.validate's own status is the exit code.
    if (!inventory.open()) return kFileUnusable;
    return inventory.validate(ctx.out);
}

// Under two plots the standard and percent errors say nothing of precision: not applicable.
bool ErrorsApply(int plots) {
    return plots >= 2;
}

// Right-aligns the figure in width characters, with "-" for an absent value. A longer text is not
// cut, so it pushes the following columns along.
std::string Cell(const std::optional<double>& v, int decimals, int width) {
    std::ostringstream s;
    s << std::setw(width) << FixedText(v, decimals);
    return s.str();
}

std::string TextCell(const std::string& text, int width) {
    std::ostringstream s;
    s << std::setw(width) << text;
    return s.str();
}

// Prints one table row: the name in a 24-wide left column, then mean, cu ft/acre and std dev. The
// std err and % error cells come next, or "n/a" below two plots. given is appended verbatim for
// the depth notes. std::left and std::right stay in effect once set, which is why each row sets
// both again.
void PrintRow(std::ostream& os, const std::string& name, const std::optional<double>& cfpa, const store::SiteFigure& f,
              int plots, const std::string& given = {}) {
    os << std::left << std::setw(24) << name << std::right << Cell(f.mean, 3, 11) << Cell(cfpa, 1, 12)
       << Cell(f.stdDev, 3, 10);
    if (ErrorsApply(plots)) os << Cell(f.stdErr, 3, 10) << Cell(f.percentErr, 2, 9);
    else os << TextCell("n/a", 10) << TextCell("n/a", 9);
    os << given << "\n";
}

// The intervals of each mean and the plots a target needs, after the site table.
void PrintPrecision(std::ostream& os, const std::vector<report::PrecisionRow>& rows,
                    const report::PrecisionTarget& target, int plots) {
    // The plots-needed sentence is printed for every plot count. The interval table follows only
    // from two plots on.
    os << "\nPrecision: " << report::PlotsNeededSentence(rows, target, plots) << "\n";
    if (plots < 2) return;
    // Shows each interval as "low to high" with three decimals in a 22-wide cell, or "-" when it
    // cannot be given.
    const auto range = [](const std::optional<calc::Interval>& i) { return TextCell(RangeText(i, 3), 22); };
    os << std::left << std::setw(24) << "Figure" << std::right << std::setw(6) << "unit" << std::setw(5) << "n"
       << std::setw(22) << "80 % interval" << std::setw(22) << "90 % interval" << std::setw(22) << "95 % interval"
       << std::setw(8) << "plots"
       << "\n";
    // intervals[0], [1] and [2] fill the 80, 90 and 95 % columns in the header's order. A row with
    // no plotsNeeded prints "-".
    for (const report::PrecisionRow& row : rows) {
        const calc::MeanPrecision& p = row.precision;
        os << std::left << std::setw(24) << row.label << std::right << std::setw(6) << report::UnitText(row.unit)
           << std::setw(5) << p.n << range(p.intervals[0]) << range(p.intervals[1]) << range(p.intervals[2])
           << TextCell(row.plotsNeeded ? std::to_string(*row.plotsNeeded) : "-", 8) << "\n";
    }
    // The confidence is stored as a fraction, so it is scaled back to a percent for this note.
    os << "(plots: needed for " << report::PercentText(target.errorPercent) << " % error at "
       << report::PercentText(target.confidence * 100.0) << " % confidence)\n";
}

void PrintTable(std::ostream& os, const fs::path& file, store::InventoryKind kind, const store::SiteResults& r,
                const std::string& coefficients, const report::PrecisionTarget& target) {
    const int plots = r.plots;
    // The labels are indexed 0 to 6 by the class loop below.
    const auto labels = report::SiteClassLabels(r, kind);
    // Photo series inventories carry no volumes: "-" rather than a 0 that reads as none.
    const bool volumes = kind == store::InventoryKind::PlanarIntercept;
    // volume turns every cubic-foot figure of a photo series inventory into nullopt, which Cell
    // prints as "-".
    const auto volume = [volumes](const std::optional<double>& v) { return volumes ? v : std::nullopt; };
    os << "Site results of " << file.string() << " ("
       << (kind == store::InventoryKind::PlanarIntercept ? "planar intercept" : "photo series") << ", " << plots
       << (plots == 1 ? " plot" : " plots") << ")\n";
    os << "Coefficients: " << coefficients << "\n\n";
    os << std::left << std::setw(24) << "Class" << std::right << std::setw(11) << "tons/acre" << std::setw(12)
       << "cu ft/acre" << std::setw(10) << "std dev" << std::setw(10) << "std err" << std::setw(9) << "% error"
       << "\n";
    // Prints the seven size classes, numbered from 1, each with its tons/acre statistics and its
    // cubic feet where volumes apply.
    for (std::size_t c = 0; c < 7; ++c)
        PrintRow(os, std::to_string(c + 1) + ": " + labels[c], volume(r.classCfpa[c]), r.classTpa[c], plots);
    // The totals carry no cubic-foot cell and print "-" there.
    PrintRow(os, "Total 0-2.9 in.", std::nullopt, r.total0to3, plots);
    PrintRow(os, "Total 3 in. and over", std::nullopt, r.total3Plus, plots);
    // The sound and rotten split of the large classes is printed only for planar intercept
    // inventories.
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
    // A negative count is printed as all plots. With 12 plots, -1 gives "  12 of 12 plots" and 9
    // gives "  9 of 12 plots". Without a partial depth the note is empty.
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
    // The precision section is worked out from the same results and target as the table above.
    PrintPrecision(os, report::SitePrecision(r, kind, target), target, plots);
}

// One plot says nothing of precision: its standard and percent errors are null.
nlohmann::json Json(const store::SiteFigure& f, int plots) {
    // Below two plots stdErr and percentErr are written as null, like the "n/a" cells of the
    // table. mean and stdDev are null only when the figure itself is absent.
    return {{"mean", JsonOrNull(f.mean)},
            {"stdDev", JsonOrNull(f.stdDev)},
            {"stdErr", ErrorsApply(plots) ? JsonOrNull(f.stdErr) : nlohmann::json(nullptr)},
            {"percentErr", ErrorsApply(plots) ? JsonOrNull(f.percentErr) : nlohmann::json(nullptr)}};
}

// A depth with the number of plots its figures are over.
nlohmann::json Json(const store::SiteFigure& f, int plots, int given) {
    nlohmann::json j = Json(f, plots);
    // A negative count means all plots, as in the text table.
    j["plots"] = given < 0 ? plots : given;
    return j;
}

void PrintJson(std::ostream& os, const fs::path& file, store::InventoryKind kind, const store::SiteResults& r,
               const std::string& coefficients, const report::PrecisionTarget& target) {
    const int plots = r.plots;
    const auto labels = report::SiteClassLabels(r, kind);
    nlohmann::json classes = nlohmann::json::array();
    // Writes one object per class with a 1-based class number. cfpa is null for photo series
    // inventories, whatever classCfpa holds.
    for (std::size_t c = 0; c < 7; ++c) {
        nlohmann::json k = Json(r.classTpa[c], plots);
        k["class"] = c + 1;
        k["label"] = labels[c];
        k["cfpa"] =
            kind == store::InventoryKind::PlanarIntercept ? JsonOrNull(r.classCfpa[c]) : nlohmann::json(nullptr);
        classes.push_back(k);
    }
    // volumeTotal is null for photo series inventories. The sound and rotten keys below are added
    // only for planar intercept, so photo series output has no such keys at all.
    nlohmann::json out = {
        {"file", file.string()},
        {"kind", store::typeWord(kind)},
        {"plots", plots},
        {"coefficients", coefficients},
        {"classes", classes},
        {"total0to3", Json(r.total0to3, plots)},
        {"total3Plus", Json(r.total3Plus, plots)},
        {"plotTotal", Json(r.plotTotal, plots)},
        {"volumeTotal",
         kind == store::InventoryKind::PlanarIntercept ? JsonOrNull(r.volumeTotal) : nlohmann::json(nullptr)},
        {"needles", JsonOrNull(r.needles)},
        {"duffDepth", Json(r.duffDepth, plots, r.duffDepthPlots)},
        {"fuelBedDepth", Json(r.fuelBedDepth, plots, r.fuelBedDepthPlots)},
    };
    if (kind == store::InventoryKind::PlanarIntercept) {
        out["total3PlusSound"] = Json(r.sound3Plus, plots);
        out["total3PlusRotten"] = Json(r.rotten3Plus, plots);
    }
    // The same precision rows as the text table, written in JSON by exchange::PrecisionJson.
    out["precision"] = exchange::PrecisionJson(report::SitePrecision(r, kind, target), target, plots);
    // Dumped with an indent of two spaces, followed by a line break.
    os << out.dump(2) << "\n";
}

int calculate(CliContext& ctx) {
    const Target t = ParseTarget(ctx);
    CliInventory inventory(ctx, t.file, t.kind);
    if (!inventory.open()) return kFileUnusable;
    // The set is looked up and chosen only when --coefficients is given. Otherwise the set the
    // file names is used.
    if (!t.coefficients.empty()) {
        // The lookup's own spelling of the name is stored; an unknown name changes nothing.
        auto lookup = store::Database::open(inventory.values().LookupFile(), store::OpenMode::ReadOnly);
        const auto set = store::FindCoefficientSet(lookup, t.coefficients);
        // An unknown name is a usage error raised before the session is touched. The message names
        // the file that stays unchanged.
        if (!set)
            throw std::invalid_argument("there is no coefficient set \"" + t.coefficients +
                                        "\" (sorrelby-cli coefficients list names them); " +
                                        inventory.values().CurrentFile.string() + " is as it was");
        // The set is chosen on the session before run, so the calculation below uses it.
        inventory.session().chooseCoefficientSet(set->name);
    }
    // Everything that can fail comes before the save: a failed run leaves FILE as it was.
    std::ostringstream printed;
    // The lambda reads the results back from the working copy. The text is what run is given for a
    // stop.
    const int done = inventory.run("Nothing was calculated.", [&] {
        const store::SiteResults results = store::ReadSiteResults(inventory.db());
        // The header shows the set recorded in the working copy, not t.coefficients. This also
        // names the set when --coefficients was not given.
        const std::string set = store::ReadInventoryCoefficients(inventory.db()).calculatedWith;
        if (t.json) PrintJson(printed, inventory.values().CurrentFile, t.kind, results, set, t.precision);
        else PrintTable(printed, inventory.values().CurrentFile, t.kind, results, set, t.precision);
    });
    // Any other status is returned as it is, and the collected text is dropped.
    if (done != kDone) return done;
    ctx.out << printed.str();
    return kDone;
}

// These registrars are built during static initialisation and add their entries to commandTable
// before main searches it. The usage strings are what usage() prints.
const CommandRegistrar registerValidate("validate", "validate FILE [--kind spi|sps]", validate);
const CommandRegistrar
    registerCalc("calc",
                 "calc FILE [--kind spi|sps] [--coefficients NAME] [--json] [--target-error PCT] [--confidence PCT]",
                 calculate);

} // namespace

} // namespace sorrelby::cli
