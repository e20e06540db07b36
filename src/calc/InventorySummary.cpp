#include "InventorySummary.h"

#include "CalcStop.h"
#include "FieldValues.h"
#include "FoliageFraction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace sorrelby::calc {

double PercentErrorAsStored(double percent) {
    // "##0.00" rounds halves away from zero; the stored number is what that text reads as.
    const double rounded = std::round(percent * 100.0) / 100.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    return std::strtod(text, nullptr);
}

std::optional<double> SampleStdDev(const std::vector<store::Number>& values) {
    // Running mean and sum of squared differences: one pass, no large intermediate sums.
    std::int64_t n = 0;
    double mean = 0.0, m2 = 0.0;
    for (const store::Number& v : values) {
        if (!v) continue;
        ++n;
        const double delta = *v - mean;
        mean += delta / static_cast<double>(n);
        m2 += delta * (*v - mean);
    }
    if (n < 2) return std::nullopt;
    return std::sqrt(m2 / static_cast<double>(n - 1));
}

void SummarizeInventory(store::SiteResults& site, const std::vector<PlotFigures>& plots, const store::SiteRecord& area,
                        const SpeciesCoefficients& species, store::InventoryKind kind) {
    const auto mean = [](const store::SiteFigure& f) { return f.mean.value_or(0.0); };
    std::array<double, 7> tpa{};
    for (std::size_t c = 0; c < 7; ++c) tpa[c] = mean(site.classTpa[c]);
    const double tot0to3 = tpa[0] + tpa[1] + tpa[2];
    const double tot3plus = tpa[3] + tpa[4] + tpa[5] + tpa[6];
    site.total0to3.mean = tot0to3;
    site.total3Plus.mean = tot3plus;

    // Each figure's spread over the plots that have a value for it, its standard error over
    // as many, and its percent error against the site mean.
    const auto spread = [&](store::SiteFigure& figure, auto plotValue) {
        std::vector<store::Number> values;
        values.reserve(plots.size());
        for (const PlotFigures& p : plots) values.push_back(plotValue(p));
        const auto given =
            std::count_if(values.begin(), values.end(), [](const store::Number& v) { return v.has_value(); });
        const double divisor = std::sqrt(static_cast<double>(given));
        figure.stdDev = SampleStdDev(values);
        figure.stdErr = 0.0;
        figure.percentErr = 0.0;
        if (figure.stdDev && *figure.stdDev != 0.0) {
            figure.stdErr = *figure.stdDev / divisor;
            // A spread about a mean of 0 has no percent error; it is left empty.
            if (mean(figure) != 0.0) figure.percentErr = PercentErrorAsStored(*figure.stdErr / mean(figure) * 100.0);
            else figure.percentErr.reset();
        }
    };
    for (std::size_t c = 0; c < 7; ++c) spread(site.classTpa[c], [c](const PlotFigures& p) { return p.tpa[c]; });
    spread(site.duffDepth, [](const PlotFigures& p) { return p.duffDepth; });
    spread(site.fuelBedDepth, [](const PlotFigures& p) { return p.fuelBedDepth; });
    spread(site.total0to3, [](const PlotFigures& p) { return p.total0to3; });
    spread(site.plotTotal, [](const PlotFigures& p) { return p.total; });
    spread(site.total3Plus, [](const PlotFigures& p) { return p.total3Plus; });
    if (kind == store::InventoryKind::PlanarIntercept) {
        spread(site.sound3Plus, [](const PlotFigures& p) { return p.sound3Plus; });
        spread(site.rotten3Plus, [](const PlotFigures& p) { return p.rotten3Plus; });
    }

    // Needles ride on the fine fuels: each named species' share of the fine loading times
    // its foliage fraction, times the part of the foliage still retained. The mixed share
    // adds none.
    const double retained = NumberOrZero(area.needlesRetainedPercent);
    double needles = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
        const double percent = NumberOrZero(area.speciesPercent[k].value);
        if (percent == 0) continue;
        const auto code = WholeOrZero(area.speciesCode[k]);
        const auto dbh = WholeOrZero(area.speciesDbh[k]);
        const std::optional<double> fraction = FoliageFraction(species, code, dbh);
        if (!fraction) {
            if (kind == store::InventoryKind::PhotoSeries)
                throw CalcStop("Species code " + std::to_string(code) + " of the fuel composition (species " +
                               std::to_string(k + 1) +
                               ") is not in the species table; the needle loading cannot "
                               "be calculated.");
            continue;
        }
        needles += percent * 0.01 * tot0to3 * *fraction * retained * 0.01;
    }
    site.needles = needles;
}

} // namespace sorrelby::calc
