/*
 * Estimates each figure over a project area whose inventories are strata weighted by their acres.
 * It first checks that every stratum has a usable area. It then computes each stratum's precision
 * rows with the default target and matches the rows across strata by key. The first inventory's
 * row list decides which figures are produced and in what order.
 */
#include "StratifiedSummary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sorrelby::report {

std::vector<StratifiedRow> StratifiedFigures(const std::vector<StratumInventory>& strata) {
    if (strata.empty()) throw std::invalid_argument("no inventory to estimate from");
    for (const StratumInventory& s : strata)
        if (!(s.acres > 0) || !std::isfinite(s.acres))
            throw std::invalid_argument(s.name +
                                        " gives no acres: each inventory is a stratum weighted by its area; enter "
                                        "the site's acres");
    std::vector<std::vector<PrecisionRow>> rows;
    for (const StratumInventory& s : strata) rows.push_back(SitePrecision(s.results, s.kind, PrecisionTarget{}));

    std::vector<StratifiedRow> out;
    for (const PrecisionRow& first : rows.front()) {
        StratifiedRow row;
        row.key = first.key;
        row.label = first.label;
        row.unit = first.unit;
        std::vector<calc::Stratum> weighted;
        bool everywhere = true;
        for (std::size_t k = 0; k < strata.size() && everywhere; ++k) {
            // Rows are matched by key, not by position, because strata of different kinds produce
            // different row lists.
            const auto found =
                std::find_if(rows[k].begin(), rows[k].end(), [&](const PrecisionRow& r) { return r.key == first.key; });
            if (found == rows[k].end()) {
                everywhere = false;
                break;
            }
            const calc::MeanPrecision& p = found->precision;
            row.strata.push_back({p.n, p.mean, p.stdDev});
            weighted.push_back({strata[k].acres, p.n, p.mean, p.stdDev});
        }
        // A figure is dropped when any stratum lacks it; a figure that only later inventories have
        // is never produced.
        if (!everywhere) continue; // e.g. the sound and rotten split, which photo series lack
        row.estimate = calc::EstimateStratified(weighted);
        out.push_back(std::move(row));
    }
    return out;
}

} // namespace sorrelby::report
