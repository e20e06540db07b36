/*
 * Turns photo series plot records into plot totals and site means, then passes both to
 * SummarizeInventory for the spreads and the rest of the summary. One pass over the plots fills
 * each plot's result, its PlotFigures entry and the running sums. The means are taken after that
 * pass, and the stop on an empty plot list keeps their divisor from being zero.
 */
#include "PhotoSeries.h"

#include "CalcStop.h"
#include "FieldValues.h"
#include "InventorySummary.h"

#include <array>

namespace sorrelby::calc {

store::InventoryResults CalculatePhotoSeries(const store::SiteRecord& site, const std::vector<store::PlotRecord>& plots,
                                             const SpeciesCoefficients& species) {
    if (plots.empty()) throw CalcStop(kNoPlotsToCalculate);
    const int n = static_cast<int>(plots.size());

    store::InventoryResults out;
    out.siteRowid = site.rowid;
    out.plots.reserve(plots.size());
    std::vector<PlotFigures> figures;
    figures.reserve(plots.size());
    std::array<double, 7> sumTpa{};
    // A depth the book does not give for a photo is no measurement of 0: the depth's mean,
    // like its spread, is over the plots that have one.
    double sumDuff = 0, sumFuelBed = 0, sumTotal = 0;
    int duffPlots = 0, fuelBedPlots = 0;
    for (const store::PlotRecord& p : plots) {
        std::array<double, 7> tpa{};
        // Empty loadings read as 0 for the totals: classes 1 to 3 of 0.5, empty and 1.5 give
        // total0to3 = 2.0.
        for (std::size_t c = 0; c < 7; ++c) tpa[c] = NumberOrZero(p.tpa[c]);
        store::PlotResult& r = out.plots.emplace_back();
        r.id = p.id;
        r.total0to3 = tpa[0] + tpa[1] + tpa[2];
        r.total3Plus = tpa[3] + tpa[4] + tpa[5] + tpa[6];
        r.total = r.total3Plus + r.total0to3;
        for (std::size_t c = 0; c < 7; ++c) sumTpa[c] += tpa[c];
        if (p.duffDepthAvg) {
            sumDuff += *p.duffDepthAvg;
            ++duffPlots;
        }
        if (p.fuelBedDepthAvg) {
            sumFuelBed += *p.fuelBedDepthAvg;
            ++fuelBedPlots;
        }
        sumTotal += r.total;
        // The figures take the stored p.tpa rather than the zero-filled copy, along with the
        // optional depths, so empty values stay empty for the spreads; the last two members keep
        // their defaults.
        figures.push_back({p.tpa, r.total0to3, r.total3Plus, r.total, p.duffDepthAvg, p.fuelBedDepthAvg, {}, {}});
    }

    store::SiteResults& s = out.site;
    s.plots = n;
    for (std::size_t c = 0; c < 7; ++c) {
        s.classTpa[c].mean = sumTpa[c] / n;
        // A photo series has no volumes, so each class volume and the volume total are set to 0
        // rather than left empty.
        s.classCfpa[c] = 0.0;
    }
    s.volumeTotal = 0.0;
    s.plotTotal.mean = sumTotal / n;
    // A depth that no plot has leaves its mean unset: duff of 1, 2 and 3 on 3 of 5 plots gives a
    // mean of 2 and duffDepthPlots = 3.
    if (duffPlots > 0) s.duffDepth.mean = sumDuff / duffPlots;
    if (fuelBedPlots > 0) s.fuelBedDepth.mean = sumFuelBed / fuelBedPlots;
    s.duffDepthPlots = duffPlots;
    s.fuelBedDepthPlots = fuelBedPlots;
    // This call must come last, because it reads the means and counts already written into s.
    SummarizeInventory(s, figures, site, species, store::InventoryKind::PhotoSeries);
    return out;
}

} // namespace sorrelby::calc
