#pragma once
#include "SpeciesCoefficients.h"
#include "store/InventoryKind.h"
#include "store/InventoryRecords.h"

#include <optional>
#include <vector>

namespace sorrelby::calc {

// A percent error as the inventory stores it: the number its "##0.00" text reads as
// (two decimals, halves away from zero).
double PercentErrorAsStored(double percent);

// Sample standard deviation of the values present (empty ones are skipped); nothing under
// two values. Summed in the given order, one pass.
std::optional<double> SampleStdDev(const std::vector<store::Number>& values);

// The figures of one plot that the site statistics are taken over. A photo series plot
// may leave a loading or depth empty; it then takes no part in that figure's spread.
struct PlotFigures {
    std::array<store::Number, 7> tpa{};
    store::Number total0to3, total3Plus, total, duffDepth, fuelBedDepth;
    // Classes 4-7 by the wood's condition (planar intercept plots only).
    store::Number sound3Plus, rotten3Plus;
};

// The last step of both calculations. `site` comes with the means the method worked out
// (class loadings and volumes, depths, the plot total); this adds the site totals of
// classes 1-3 and 4-7, the standard deviations over `plots`, the standard and percent
// errors and the needle loading from the composition of `area`. A needle share whose
// species code is not in the lookup table adds nothing to a planar intercept run and
// stops a photo series run (CalcStop).
void SummarizeInventory(store::SiteResults& site, const std::vector<PlotFigures>& plots, const store::SiteRecord& area,
                        const SpeciesCoefficients& species, store::InventoryKind kind);

} // namespace sorrelby::calc
