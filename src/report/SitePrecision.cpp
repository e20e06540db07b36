/*
 * Turns one inventory's stored site results into rows that say how well each mean is known and how
 * many plots the crew's target needs, and into the sentences the reports print about them.
 * SitePrecision builds the rows through a single local helper that computes precision for every
 * figure in the same way. TotalRow picks the total-loading row out of that list, and
 * PlotsNeededSentence words it, using PercentText for the target. Class names come from
 * SiteClassLabels, which reads the same large-class breaks that decide which class rows exist.
 */
#include "SitePrecision.h"

#include "ClassLabels.h"

#include <cmath>
#include <cstdio>

namespace sorrelby::report {

const char* UnitText(FigureUnit unit) {
    return unit == FigureUnit::Inches ? "in." : "t/ac";
}

std::array<std::string, 7> SiteClassLabels(const store::SiteResults& r, store::InventoryKind kind) {
    const LargeClasses large = StoredLargeClasses(kind, r.largeBreaks);
    // Classes 1 to 3 have fixed bounds. Classes 4 to 7 come from the stored breaks; if the breaks
    // make two large classes, labels 6 and 7 read "(not used)".
    std::array<std::string, 7> labels{"0-0.24 in.", "0.25-0.9 in.", "1-2.9 in."};
    for (int k = 0; k < 4; ++k)
        labels[3 + static_cast<std::size_t>(k)] = k < large.count() ? large.label(k, "") + " in." : "(not used)";
    return labels;
}

std::vector<PrecisionRow> SitePrecision(const store::SiteResults& r, store::InventoryKind kind,
                                        const PrecisionTarget& target) {
    std::vector<PrecisionRow> rows;
    // A missing mean counts as 0. Plots needed is set only when the precision has a percent
    // spread, so a row without one keeps plotsNeeded empty.
    const auto add = [&](std::string key, std::string label, FigureUnit unit, const store::SiteFigure& f, int n) {
        PrecisionRow& row = rows.emplace_back();
        row.key = std::move(key);
        row.label = std::move(label);
        row.unit = unit;
        row.precision = calc::PrecisionOfMean(f.mean.value_or(0.0), f.stdDev, n);
        if (row.precision.cvPercent)
            row.plotsNeeded = calc::PlotsNeeded(*row.precision.cvPercent, target.errorPercent, target.confidence);
    };
    const int plots = r.plots;
    const auto labels = SiteClassLabels(r, kind);
    const int largeCount = StoredLargeClasses(kind, r.largeBreaks).count();
    for (std::size_t c = 0; c < 7; ++c) {
        // Skips the large classes past those the breaks make, so those rows never appear rather
        // than showing as zeros.
        if (c >= 3 && static_cast<int>(c) - 3 >= largeCount) continue;
        add("class" + std::to_string(c + 1), std::to_string(c + 1) + ": " + labels[c], FigureUnit::TonsPerAcre,
            r.classTpa[c], plots);
    }
    add("total0to3", "Total 0-2.9 in.", FigureUnit::TonsPerAcre, r.total0to3, plots);
    add("total3Plus", "Total 3 in. and over", FigureUnit::TonsPerAcre, r.total3Plus, plots);
    if (kind == store::InventoryKind::PlanarIntercept) {
        add("total3PlusSound", "3 in. and over, sound", FigureUnit::TonsPerAcre, r.sound3Plus, plots);
        add("total3PlusRotten", "3 in. and over, rotten", FigureUnit::TonsPerAcre, r.rotten3Plus, plots);
    }
    add("plotTotal", "Total of all classes", FigureUnit::TonsPerAcre, r.plotTotal, plots);

    store::SiteFigure needles;
    needles.mean = r.needles;
    const double fine = r.total0to3.mean.value_or(0.0);
    // The needle spread is the fine spread scaled by the needle-to-fine ratio: fine mean 4.0 with
    // deviation 1.0 and needles 2.0 gives 0.5. With a fine mean of 0 the spread is 0, and with no
    // fine spread the needles have none either.
    if (r.total0to3.stdDev && fine != 0.0) needles.stdDev = *r.total0to3.stdDev * r.needles.value_or(0.0) / fine;
    else if (r.total0to3.stdDev) needles.stdDev = 0.0;
    add("needles", "Needles", FigureUnit::TonsPerAcre, needles, plots);

    // A negative count means the depth was not counted separately, so it falls back to every plot.
    const auto given = [plots](int counted) { return counted < 0 ? plots : counted; };
    add("duffDepth", "Duff depth", FigureUnit::Inches, r.duffDepth, given(r.duffDepthPlots));
    add("fuelBedDepth", "Fuelbed depth", FigureUnit::Inches, r.fuelBedDepth, given(r.fuelBedDepthPlots));
    return rows;
}

const PrecisionRow* TotalRow(const std::vector<PrecisionRow>& rows) {
    // Returns the first row keyed "plotTotal", or null when the list has no such row.
    for (const PrecisionRow& row : rows)
        if (row.key == "plotTotal") return &row;
    return nullptr;
}

std::string PercentText(double percent) {
    char text[32];
    // Rounds to tenths before choosing the format: 12.46 becomes "12.5" and 19.96 becomes "20".
    const double tenths = std::round(percent * 10.0) / 10.0;
    if (tenths == std::floor(tenths)) std::snprintf(text, sizeof text, "%.0f", tenths);
    else std::snprintf(text, sizeof text, "%.1f", tenths);
    return text;
}

std::string PlotsNeededSentence(const std::vector<PrecisionRow>& rows, const PrecisionTarget& target, int plots) {
    const std::string have = plots == 1 ? "you have 1." : "you have " + std::to_string(plots) + ".";
    if (plots < 2)
        return "With " + std::string(plots == 1 ? "one plot" : "no plots") +
               " nothing can be estimated: a spread needs at least two plots.";
    const PrecisionRow* total = TotalRow(rows);
    // An empty string means the list holds no total row.
    if (!total) return {};
    if (total->precision.mean == 0.0)
        return "The mean total loading is 0, so it has no percent error and no plots needed; " + have;
    // No plots-needed figure with a nonzero mean and two or more plots is read as a spread of
    // zero.
    if (!total->plotsNeeded)
        return "Every plot has the same total loading: there is no spread to work out more plots from; " + have;
    const std::string aim = "For " + PercentText(target.errorPercent) + " % error at " +
                            PercentText(target.confidence * 100.0) + " % confidence";
    return aim + " on the total loading you need about " + std::to_string(*total->plotsNeeded) + " plots; " + have;
}

} // namespace sorrelby::report
