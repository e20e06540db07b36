#include "PlanarIntercept.h"

#include "CalcStop.h"
#include "FieldValues.h"
#include "FineCoefficients.h"
#include "InventorySummary.h"
#include "LargeBreakpoints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

namespace sorrelby::calc {

namespace {

// A plot's inputs as whole numbers and numbers, empty fields read as 0.
struct PlotInputs {
    std::string_view number; // as stored, for messages
    std::int16_t slope = 0;
    std::array<double, 3> fuelBedDepth{};
    std::array<double, 2> duffDepth{};
    std::array<std::int16_t, 3> count{};
    double needles = 0;
};

PlotInputs InputsOf(const store::PlotRecord& p) {
    PlotInputs in;
    in.number = p.number;
    in.slope = WholeOrZero(p.slope);
    for (std::size_t i = 0; i < 3; ++i) in.fuelBedDepth[i] = NumberOrZero(p.fuelBedDepth[i]);
    for (std::size_t i = 0; i < 2; ++i) in.duffDepth[i] = NumberOrZero(p.duffDepth[i]);
    for (std::size_t i = 0; i < 3; ++i) in.count[i] = WholeOrZero(p.count[i]);
    in.needles = NumberOrZero(p.needles);
    return in;
}

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Tons per acre over cubic feet per acre; no volume without a specific gravity.
std::optional<double> Volume(double tonsPerAcre, double specificGravity) {
    if (specificGravity == 0.0) return std::nullopt;
    return tonsPerAcre * kCubicFeetPerTon / specificGravity;
}

double Per(double value, double feet) {
    return feet == 0 ? 0.0 : value / feet;
}

const CoefficientRow& LineSpecies(const SpeciesCoefficients& species, std::string_view plotNumber,
                                  const std::string& lineSpecies) {
    // First row whose name matches without its outer blanks; letter case counts.
    const std::string_view name = TrimBlanks(lineSpecies);
    if (!name.empty())
        for (int r = 1; r <= kSpeciesRows; ++r)
            if (TrimBlanks(species.row(r).name) == name) return species.row(r);
    throw CalcStop(InvalidSpeciesText(std::string(plotNumber), lineSpecies));
}

} // namespace

double SlopeFactor(double slopePercent) {
    const double s = slopePercent / 100.0;
    return std::sqrt(1.0 + s * s);
}

store::InventoryResults CalculatePlanarIntercept(const store::SiteRecord& site,
                                                 const std::vector<store::PlotRecord>& plots,
                                                 const std::vector<store::TallyLine>& lines,
                                                 const SpeciesCoefficients& species) {
    std::array<double, 4> tranLen{};
    for (std::size_t i = 0; i < 4; ++i) tranLen[i] = NumberOrZero(site.transectLength[i]);
    const LargeBreakpoints breaks = LargeBreakpoints::FromSite(
        WholeOrZero(site.largeBreak[0]), WholeOrZero(site.largeBreak[1]), WholeOrZero(site.largeBreak[2]));
    const std::int16_t ageClass = WholeOrZero(site.ageClass);
    FineComposition composition;
    for (std::size_t k = 0; k < 3; ++k) {
        composition.code[k] = WholeOrZero(site.speciesCode[k]);
        composition.percent[k] = WholeOrZero(site.speciesPercent[k]);
    }
    FineCoefficients fine = ComposeFineCoefficients(species, ageClass, composition);
    std::array<double, 3> nonHoriz =
        NonHorizontalFactors(species.ageClassRules(), ageClass, fine.domSpecies, fine.domPercent);
    ApplyMeasuredSecants(species, ageClass, composition, fine, nonHoriz);

    if (plots.empty()) throw CalcStop(kNoPlotsToCalculate);
    std::vector<PlotInputs> inputs;
    inputs.reserve(plots.size());
    for (const store::PlotRecord& p : plots) inputs.push_back(InputsOf(p));
    const int n = static_cast<int>(plots.size());

    // Each plot's lines, in the order given: the lines grouped by plot (as the store reads
    // them, so usually without sorting), each plot's found by a search, with no list of
    // its own.
    std::vector<const store::TallyLine*> byPlot;
    byPlot.reserve(lines.size());
    for (const store::TallyLine& line : lines) byPlot.push_back(&line);
    const auto plotOrder = [](const store::TallyLine* a, const store::TallyLine* b) { return a->plotId < b->plotId; };
    if (!std::is_sorted(byPlot.begin(), byPlot.end(), plotOrder))
        std::stable_sort(byPlot.begin(), byPlot.end(), plotOrder);
    const auto linesOf = [&byPlot](std::int64_t plotId) {
        const auto first = std::partition_point(byPlot.begin(), byPlot.end(),
                                                [plotId](const store::TallyLine* l) { return l->plotId < plotId; });
        auto last = first;
        while (last != byPlot.end() && (*last)->plotId == plotId) ++last;
        return std::span<const store::TallyLine* const>(first, last);
    };

    store::InventoryResults out;
    out.siteRowid = site.rowid;
    out.plots.reserve(plots.size());
    out.lines.reserve(lines.size());
    std::vector<PlotFigures> figures;
    figures.reserve(plots.size());

    // Site sums: loadings and volumes of classes 1 to 7, depths, totals.
    std::array<double, 7> sumTpa{}, sumCfpa{};
    double sumDuff = 0, sumFuelBed = 0, sumTotal = 0, sumVolume = 0;
    double sumSound = 0, sumRotten = 0; // classes 4 to 7 by the condition of the wood
    const CoefficientRow& mixed = species.row(kMixedSpeciesRow);

    for (std::size_t pi = 0; pi < plots.size(); ++pi) {
        const PlotInputs& plot = inputs[pi];
        const double slopeCrr = SlopeFactor(plot.slope);
        store::PlotLoadings loads;
        auto& tpa = loads.tpa;
        auto& cfpa = loads.cfpa;

        for (std::size_t c = 0; c < 3; ++c)
            tpa[c] = Per(plot.count[c] * nonHoriz[c] * fine.fineDsqSpg[c] * slopeCrr, tranLen[c]);
        for (std::size_t c = 0; c < 3; ++c) cfpa[c] = Volume(tpa[c], mixed.specificGravity[c]);

        // Classes 4 to 7: each line with its own species' specific gravity; the plot's
        // volume is the sum of its lines' volumes.
        std::array<double, 4> plotVolume{};
        for (const store::TallyLine* line : linesOf(plots[pi].id)) {
            std::array<double, 20> dia{};
            for (std::size_t i = 0; i < 20; ++i) dia[i] = NumberOrZero(line->dia[i]);
            const int counted = CountedDiameters(dia);
            store::LineResult& result = out.lines.emplace_back();
            result.id = line->id;
            std::array<double, 4> rowTpa{};
            std::array<std::optional<double>, 4> rowCfpa{0.0, 0.0, 0.0, 0.0};
            // An empty line (no species, no pieces) adds nothing and needs no species.
            if (counted > 0 || !TrimBlanks(line->species).empty()) {
                const CoefficientRow& sp = LineSpecies(species, plot.number, line->species);
                // Rotten wood weighs less; a row without a rotten gravity weighs it as sound.
                const double gravity =
                    line->rotten ? sp.rottenGravity.value_or(sp.specificGravity[3]) : sp.specificGravity[3];
                const double secant = LargeWoodSecant(sp, ageClass);
                std::array<double, 4> dsq{};
                // A 0 is a cell left empty, not the end of the line: the pieces after it count.
                for (const double d : dia)
                    if (d != 0) dsq[static_cast<std::size_t>(breaks.ClassOf(d) - 4)] += d * d;
                for (std::size_t k = 0; k < 4; ++k) {
                    rowTpa[k] = Per(gravity * kLargeWoodConstant * dsq[k] * slopeCrr * secant, tranLen[3]);
                    rowCfpa[k] = Volume(rowTpa[k], gravity);
                    tpa[3 + k] += rowTpa[k];
                    (line->rotten ? loads.rotten3Plus : loads.sound3Plus) += rowTpa[k];
                    plotVolume[k] += rowCfpa[k].value_or(0.0);
                }
            }
            // A line's figures are its share of the site mean.
            for (std::size_t k = 0; k < 4; ++k) {
                result.tpa[k] = rowTpa[k] / n;
                if (rowCfpa[k]) result.cfpa[k] = *rowCfpa[k] / n;
            }
        }
        for (std::size_t k = 0; k < 4; ++k) cfpa[3 + k] = plotVolume[k];

        loads.duffDepth = (plot.duffDepth[0] + plot.duffDepth[1]) / 2.0;
        loads.fuelBedDepth = (plot.fuelBedDepth[0] + plot.fuelBedDepth[1] + plot.fuelBedDepth[2]) / 3.0;
        store::PlotResult& result = out.plots.emplace_back();
        result.id = plots[pi].id;
        result.total0to3 = tpa[0] + tpa[1] + tpa[2];
        result.total3Plus = tpa[3] + tpa[4] + tpa[5] + tpa[6];
        result.total = result.total0to3 + result.total3Plus;

        PlotFigures& fig = figures.emplace_back();
        for (std::size_t c = 0; c < 7; ++c) fig.tpa[c] = tpa[c];
        fig.total0to3 = result.total0to3;
        fig.total3Plus = result.total3Plus;
        fig.total = result.total;
        fig.duffDepth = loads.duffDepth;
        fig.fuelBedDepth = loads.fuelBedDepth;
        fig.sound3Plus = loads.sound3Plus;
        fig.rotten3Plus = loads.rotten3Plus;

        double volume = 0.0;
        for (std::size_t c = 0; c < 7; ++c) {
            sumTpa[c] += tpa[c];
            sumCfpa[c] += cfpa[c].value_or(0.0);
            volume += cfpa[c].value_or(0.0);
        }
        sumDuff += loads.duffDepth;
        sumFuelBed += loads.fuelBedDepth;
        sumSound += loads.sound3Plus;
        sumRotten += loads.rotten3Plus;
        // The plot's own needle field is part of its total loading at the site.
        sumTotal += result.total + plot.needles;
        sumVolume += volume;
        result.loadings = loads;
    }

    store::SiteResults& s = out.site;
    s.plots = n;
    for (std::size_t c = 0; c < 7; ++c) {
        s.classTpa[c].mean = sumTpa[c] / n;
        s.classCfpa[c] = sumCfpa[c] / n;
    }
    s.duffDepth.mean = sumDuff / n;
    s.fuelBedDepth.mean = sumFuelBed / n;
    s.duffDepthPlots = s.fuelBedDepthPlots = n;
    s.sound3Plus.mean = sumSound / n;
    s.rotten3Plus.mean = sumRotten / n;
    s.plotTotal.mean = sumTotal / n;
    s.volumeTotal = sumVolume / n;
    SummarizeInventory(s, figures, site, species, store::InventoryKind::PlanarIntercept);
    return out;
}

} // namespace sorrelby::calc
