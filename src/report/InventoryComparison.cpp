/*
 * Compares two calculated inventories figure by figure for a before-and-after report. Each side's
 * plots first become twelve optional figures (seven classes, three totals, two depths). Plots are
 * then paired by trimmed plot number. The method is paired with at least two pairs, unless
 * `independent` is set; otherwise it is Welch over all plots. Each figure row gets a mean
 * difference and each side's precision. Cautions record setup differences that shift loadings
 * apart from any treatment.
 */
#include "InventoryComparison.h"

#include "ClassLabels.h"

#include <cmath>
#include <map>
#include <optional>

namespace sorrelby::report {

namespace {

// The figures compared, in the order printed.
struct FigureSpec {
    std::string key, label;
    FigureUnit unit;
};

// Index layout of PlotValues: 0-6 the classes, 7 total 0-3 in., 8 total 3 in. and over, 9 plot
// total, 10 duff depth, 11 fuelbed depth.
constexpr std::size_t kFigures = 12; // classes 1-7, two totals, the plot total, two depths

using PlotValues = std::array<std::optional<double>, kFigures>;

// Each plot's figures as the calculation worked them out: planar intercept plots from their
// results, photo series plots from the photos' values (a depth a book does not give is none).
std::vector<std::pair<std::string, PlotValues>> ValuesOf(const calc::CalculatedInventory& inv) {
    // Results are looked up by plot id. A plot with no result is skipped and never takes part in
    // the comparison.
    std::map<std::int64_t, const store::PlotResult*> results;
    for (const store::PlotResult& r : inv.results.plots) results[r.id] = &r;
    std::vector<std::pair<std::string, PlotValues>> out;
    out.reserve(inv.plots.size());
    for (const store::PlotRecord& p : inv.plots) {
        const auto found = results.find(p.id);
        if (found == results.end()) continue;
        const store::PlotResult& r = *found->second;
        PlotValues v;
        // Planar intercept results carry their own loadings. Otherwise the plot record's photo
        // values are used, with an empty class read as 0 while an empty depth stays empty.
        if (r.loadings) {
            for (std::size_t c = 0; c < 7; ++c) v[c] = r.loadings->tpa[c];
            v[10] = r.loadings->duffDepth;
            v[11] = r.loadings->fuelBedDepth;
        } else {
            for (std::size_t c = 0; c < 7; ++c) v[c] = p.tpa[c].value_or(0.0);
            v[10] = p.duffDepthAvg;
            v[11] = p.fuelBedDepthAvg;
        }
        v[7] = r.total0to3;
        v[8] = r.total3Plus;
        v[9] = r.total;
        // The number is kept as stored; it is trimmed only when matching.
        out.emplace_back(p.number, v);
    }
    return out;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only spaces are trimmed. A number that is all spaces becomes empty and matches other blank
    // numbers.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void Caution(Comparison& c, const std::string& what, const std::string& before, const std::string& after) {
    if (before != after) c.cautions.push_back(what + " differ: " + before + " before, " + after + " after.");
}

std::string Breaks(const store::SiteResults& r) {
    std::string out;
    // Breaks join as "7.5/12/-", with "-" for an empty one, so empty and zero breaks read
    // differently.
    for (const auto& b : r.largeBreaks) out += (out.empty() ? "" : "/") + (b ? InchesText(*b) : std::string("-"));
    return out;
}

std::string Lengths(const store::SiteRecord& s) {
    std::string out;
    for (const auto& l : s.transectLength) out += (out.empty() ? "" : "/") + (l ? InchesText(*l) : std::string("-"));
    return out + " ft";
}

} // namespace

Comparison CompareInventories(const calc::CalculatedInventory& before, const calc::CalculatedInventory& after,
                              bool independent) {
    Comparison c;
    Caution(c, "The methods", store::typeWord(before.kind), store::typeWord(after.kind));
    Caution(c, "The coefficient sets", before.results.coefficientSet, after.results.coefficientSet);
    Caution(c, "The class breaks", Breaks(before.results.site), Breaks(after.results.site));
    if (before.kind == store::InventoryKind::PlanarIntercept && after.kind == store::InventoryKind::PlanarIntercept)
        Caution(c, "The transect lengths", Lengths(before.site), Lengths(after.site));

    const auto b = ValuesOf(before), a = ValuesOf(after);
    std::map<std::string, const PlotValues*> afterByNumber;
    // emplace keeps the first after plot for a trimmed number; later duplicates are never paired.
    for (const auto& [number, values] : a) afterByNumber.emplace(Trimmed(number), &values);
    std::vector<std::pair<const PlotValues*, const PlotValues*>> pairs;
    std::map<std::string, bool> used;
    for (const auto& [number, values] : b) {
        const auto match = afterByNumber.find(Trimmed(number));
        // A before plot is unmatched if no after plot has its number, or if an earlier before plot
        // of the same number already took it.
        if (match == afterByNumber.end() || used[match->first]) c.onlyBefore.push_back(Trimmed(number));
        else {
            pairs.emplace_back(&values, match->second);
            used[match->first] = true;
        }
    }
    for (const auto& [number, values] : a)
        if (!used[Trimmed(number)]) c.onlyAfter.push_back(Trimmed(number));
    c.matched = static_cast<int>(pairs.size());
    // Paired needs at least two matches. With 0 or 1 the two sides are compared as independent
    // samples.
    c.method = !independent && pairs.size() >= 2 ? calc::DifferenceMethod::Paired : calc::DifferenceMethod::Welch;

    // Labels and the large class count come from the before side only, even when the breaks differ
    // (which a caution records).
    const auto labels = SiteClassLabels(before.results.site, before.kind);
    const int largeCount = StoredLargeClasses(before.kind, before.results.site.largeBreaks).count();
    std::vector<FigureSpec> specs;
    for (std::size_t k = 0; k < 7; ++k)
        specs.push_back(
            {"class" + std::to_string(k + 1), std::to_string(k + 1) + ": " + labels[k], FigureUnit::TonsPerAcre});
    specs.push_back({"total0to3", "Total 0-2.9 in.", FigureUnit::TonsPerAcre});
    specs.push_back({"total3Plus", "Total 3 in. and over", FigureUnit::TonsPerAcre});
    specs.push_back({"plotTotal", "Total of all classes", FigureUnit::TonsPerAcre});
    specs.push_back({"duffDepth", "Duff depth", FigureUnit::Inches});
    specs.push_back({"fuelBedDepth", "Fuelbed depth", FigureUnit::Inches});

    // A side's mean over the plots compared, with its spread and intervals.
    const auto precisionOf = [](const std::vector<double>& v) {
        double sum = 0;
        for (const double x : v) sum += x;
        const double n = static_cast<double>(v.size());
        const double m = v.empty() ? 0.0 : sum / n;
        std::optional<double> sd;
        if (v.size() >= 2) {
            double squares = 0;
            for (const double x : v) squares += (x - m) * (x - m);
            sd = std::sqrt(squares / (n - 1));
        }
        return calc::PrecisionOfMean(m, sd, static_cast<int>(v.size()));
    };
    for (std::size_t f = 0; f < kFigures; ++f) {
        ComparisonRow row;
        row.key = specs[f].key;
        row.label = specs[f].label;
        row.unit = specs[f].unit;
        if (c.method == calc::DifferenceMethod::Paired) {
            std::vector<std::pair<double, double>> values;
            std::vector<double> bs, as;
            for (const auto& [pb, pa] : pairs)
                if ((*pb)[f] && (*pa)[f]) {
                    values.emplace_back(*(*pb)[f], *(*pa)[f]);
                    bs.push_back(*(*pb)[f]);
                    as.push_back(*(*pa)[f]);
                }
            row.difference = calc::PairedDifference(values);
            row.beforePrecision = precisionOf(bs);
            row.afterPrecision = precisionOf(as);
            row.nBefore = row.nAfter = static_cast<int>(values.size());
        } else {
            std::vector<double> bs, as;
            // Welch uses every plot with the figure, unmatched ones included.
            for (const auto& [number, v] : b)
                if (v[f]) bs.push_back(*v[f]);
            for (const auto& [number, v] : a)
                if (v[f]) as.push_back(*v[f]);
            row.difference = calc::WelchDifference(bs, as);
            row.beforePrecision = precisionOf(bs);
            row.afterPrecision = precisionOf(as);
            row.nBefore = static_cast<int>(bs.size());
            row.nAfter = static_cast<int>(as.size());
        }
        row.before = row.beforePrecision.mean;
        row.after = row.afterPrecision.mean;
        // Classes neither inventory uses are left out.
        if (f >= 3 && f < 7 && static_cast<int>(f) - 3 >= largeCount && row.before == 0 && row.after == 0) continue;
        c.rows.push_back(std::move(row));
    }
    return c;
}

} // namespace sorrelby::report
