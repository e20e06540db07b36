#pragma once
#include "SitePrecision.h"
#include "calc/StratifiedEstimate.h"

#include <string>
#include <vector>

namespace sorrelby::report {

// One inventory of a project area, as a stratum: its acres and its calculated site results.
struct StratumInventory {
    std::string name;
    double acres = 0;
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    store::SiteResults results;
};

struct StratumFigure {
    int n = 0;
    double mean = 0;
    std::optional<double> stdDev;
};

// One figure over the project area: each stratum's own figures, then the estimate.
struct StratifiedRow {
    std::string key, label;
    FigureUnit unit = FigureUnit::TonsPerAcre;
    std::vector<StratumFigure> strata; // in the order of the inventories
    calc::StratifiedEstimate estimate;
};

// The figures every stratum has (the first inventory's classes, totals, needles, depths),
// each estimated over the strata weighted by their acres. Throws std::invalid_argument
// naming the inventory when one has no acres.
std::vector<StratifiedRow> StratifiedFigures(const std::vector<StratumInventory>& strata);

} // namespace sorrelby::report
