// compare: before and after, figure by figure: the difference of the means with its
// interval and p-value, paired over remeasured plots or as two independent samples. Both
// inventories are calculated in this run's working copy and never saved.
#include "CliCommand.h"
#include "CliInventory.h"
#include "CliText.h"

#include "app/CalculatedFile.h"
#include "exchange/PrecisionExport.h"
#include "report/InventoryComparison.h"

#include <nlohmann/json.hpp>

#include <iomanip>
#include <sstream>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

// Joins the numbers with ", ", so {"10", "12"} gives "10, 12". An empty list gives an empty text.
std::string List(const std::vector<std::string>& numbers) {
    std::string out;
    for (const auto& n : numbers) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// matched counts different things per method: plots paired by number, or plot numbers found in
// both inventories.
std::string MethodText(const report::Comparison& c) {
    if (c.method == calc::DifferenceMethod::Paired)
        return "paired: " + std::to_string(c.matched) + " plots matched by plot number";
    return "two independent samples (Welch); " + std::to_string(c.matched) + " plot numbers in both";
}

void PrintText(std::ostream& os, const std::string& before, const std::string& after, const report::Comparison& c) {
    os << "Before: " << before << "\nAfter:  " << after << "\nCompared " << MethodText(c) << ".\n";
    // The left-out plots are listed only for a paired comparison. For two independent samples
    // these lines are not printed.
    if (c.method == calc::DifferenceMethod::Paired && !c.onlyBefore.empty())
        os << "Left out, before only: plots " << List(c.onlyBefore) << "\n";
    if (c.method == calc::DifferenceMethod::Paired && !c.onlyAfter.empty())
        os << "Left out, after only: plots " << List(c.onlyAfter) << "\n";
    for (const auto& caution : c.cautions) os << "Caution: " << caution << "\n";
    os << "\n"
       << std::left << std::setw(24) << "Figure" << std::right << std::setw(6) << "unit" << std::setw(10) << "before"
       << std::setw(10) << "after" << std::setw(11) << "change" << std::setw(24) << "90 % interval" << std::setw(9)
       << "p"
       << "\n";
    for (const report::ComparisonRow& row : c.rows) {
        // Inch figures print with two decimals and all others with three.
        const int decimals = row.unit == report::FigureUnit::Inches ? 2 : 3;
        os << std::left << std::setw(24) << row.label << std::right << std::setw(6) << report::UnitText(row.unit)
           << std::setw(10) << FixedText(row.before, decimals) << std::setw(10) << FixedText(row.after, decimals)
           << std::setw(11) << FixedText(row.difference.difference, decimals) << std::setw(24)
           << RangeText(row.difference.intervals[1], decimals) << std::setw(9) << FixedText(row.difference.p, 4)
           << "\n";
    }
    os << "(change: after minus before; p: two-sided, that the means are equal)\n";
}

void PrintJson(std::ostream& os, const std::string& before, const std::string& after, const report::Comparison& c) {
    nlohmann::json rows = nlohmann::json::array();
    for (const report::ComparisonRow& row : c.rows) {
        // before, after and difference are written as they are. The statistics that can be absent
        // become null, and every interval is written through exchange::IntervalsJson.
        rows.push_back({{"figure", row.key},
                        {"label", row.label},
                        {"unit", report::UnitText(row.unit)},
                        {"before", row.before},
                        {"after", row.after},
                        {"nBefore", row.nBefore},
                        {"nAfter", row.nAfter},
                        {"difference", row.difference.difference},
                        {"stdErr", JsonOrNull(row.difference.stdErr)},
                        {"degreesOfFreedom", JsonOrNull(row.difference.degreesOfFreedom)},
                        {"t", JsonOrNull(row.difference.t)},
                        {"p", JsonOrNull(row.difference.p)},
                        {"intervals", exchange::IntervalsJson(row.difference.intervals)}});
    }
    const nlohmann::json out = {
        {"before", before},
        {"after", after},
        {"method", c.method == calc::DifferenceMethod::Paired ? "paired" : "welch"},
        {"matchedPlots", c.matched},
        {"onlyBefore", c.onlyBefore},
        {"onlyAfter", c.onlyAfter},
        {"cautions", c.cautions},
        {"figures", rows},
    };
    os << out.dump(2) << "\n";
}

int Compare(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {});
    if (a.positional.size() != 2) throw std::invalid_argument("give the BEFORE and the AFTER inventory");
    // The before file is calculated first, so an unusable before returns kFileUnusable without
    // reading the after file. Reasons for a refusal go to ctx.err.
    const auto before = app::CalculateFile(ctx.files, a.positional[0], ctx.settings, ctx.err);
    if (!before) return kFileUnusable;
    const auto after = app::CalculateFile(ctx.files, a.positional[1], ctx.settings, ctx.err);
    if (!after) return kFileUnusable;
    // --independent is passed on as a flag. Which method results without it is decided by
    // CompareInventories.
    const report::Comparison c = report::CompareInventories(*before, *after, a.has("independent"));
    // --json selects the JSON form; otherwise the text table is printed.
    if (a.has("json")) PrintJson(ctx.out, before->name, after->name, c);
    else PrintText(ctx.out, before->name, after->name, c);
    return kDone;
}

// This registers compare at static initialisation, with the usage line that usage() prints.
const CommandRegistrar registerCompare("compare", "compare BEFORE AFTER [--independent] [--json]", Compare);

} // namespace

} // namespace sorrelby::cli
