#pragma once
#include "SpeciesCoefficients.h"
#include "store/InventoryRecords.h"

#include <vector>

namespace sorrelby::calc {

// The photo series calculation: plot totals from the loadings the photos gave, site means
// (no volumes: they are 0), then the inventory summary. Empty plot values count as 0 in
// the totals and means and take no part in the spreads. Throws CalcStop.
store::InventoryResults CalculatePhotoSeries(const store::SiteRecord& site, const std::vector<store::PlotRecord>& plots,
                                             const SpeciesCoefficients& species);

} // namespace sorrelby::calc
