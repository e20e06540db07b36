/*
 * Combines per-stratum means and spreads into one area-weighted mean, with its standard error and
 * intervals on Satterthwaite degrees of freedom.
 */
#include "StratifiedEstimate.h"

#include <cmath>
#include <stdexcept>

namespace sorrelby::calc {

StratifiedEstimate EstimateStratified(const std::vector<Stratum>& strata) {
    if (strata.empty()) throw std::invalid_argument("no stratum to estimate from");
    double area = 0;
    for (const Stratum& s : strata) {
        // A NaN area fails the > 0 test, and an infinite area fails isfinite.
        if (!(s.area > 0) || !std::isfinite(s.area)) throw std::invalid_argument("a stratum's area must be positive");
        area += s.area;
    }
    StratifiedEstimate e;
    bool spread = true;
    double variance = 0, dfDenominator = 0;
    for (const Stratum& s : strata) {
        // Areas of 30 and 70 give weights of 0.3 and 0.7; means of 10 and 20 then give 17.
        const double w = s.area / area;
        e.mean += w * s.mean;
        // The stratum still adds to the mean before it is skipped, so the mean is always filled,
        // even when no spread can be estimated.
        if (s.n < 2 || !s.stdDev) {
            spread = false;
            continue;
        }
        // The stratum's share of the variance of the stratified mean.
        const double part = w * w * *s.stdDev * *s.stdDev / s.n;
        variance += part;
        // Satterthwaite: df = (Σ part)² / Σ (part² / (n − 1)).
        dfDenominator += part * part / (s.n - 1);
    }
    if (!spread) return e;
    e.stdErr = std::sqrt(variance);
    // If every spread is 0, variance and stdErr are 0 and no degrees of freedom or intervals are
    // set.
    if (dfDenominator > 0) {
        e.degreesOfFreedom = variance * variance / dfDenominator;
        for (std::size_t k = 0; k < kConfidenceLevels.size(); ++k) {
            const double half = StudentT(kConfidenceLevels[k], *e.degreesOfFreedom) * *e.stdErr;
            e.intervals[k] = Interval{e.mean - half, e.mean + half};
        }
    }
    return e;
}

} // namespace sorrelby::calc
