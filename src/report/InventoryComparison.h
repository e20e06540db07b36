#pragma once
#include "SitePrecision.h"
#include "calc/CalculateInventory.h"
#include "calc/MeanDifference.h"
#include "store/InventoryKind.h"
#include "store/InventoryRecords.h"

#include <string>
#include <vector>

namespace sorrelby::report {

struct ComparisonRow {
    std::string key, label;
    FigureUnit unit = FigureUnit::TonsPerAcre;
    double before = 0, after = 0; // the means over the plots compared
    int nBefore = 0, nAfter = 0;
    calc::MeanDifference difference; // after minus before
    // Each side's mean over the plots compared, with its intervals.
    calc::MeanPrecision beforePrecision, afterPrecision;
};

// Before and after, figure by figure. Plots of the same number in both are remeasured
// permanent plots and are compared paired (those in only one are left out and named);
// with no two such plots, or when `independent`, the plots are two independent samples
// (Welch). Differences in coefficient set, method, class breaks or transect lengths are
// told in `cautions`: they change the loadings beside any treatment.
struct Comparison {
    calc::DifferenceMethod method = calc::DifferenceMethod::Welch;
    int matched = 0;
    std::vector<std::string> onlyBefore, onlyAfter; // plot numbers
    std::vector<std::string> cautions;
    std::vector<ComparisonRow> rows;
};
Comparison CompareInventories(const calc::CalculatedInventory& before, const calc::CalculatedInventory& after,
                              bool independent);

} // namespace sorrelby::report
