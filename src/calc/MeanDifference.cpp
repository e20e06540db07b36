/*
 * Estimates the change in a mean between two sets of measurements, either from before/after pairs
 * or from two independent samples by Welch's method. Both paths share one-pass moments and a
 * common finishing step that adds the standard error, degrees of freedom, confidence intervals, t
 * and two-sided p. Nothing beyond the difference is filled until the degrees of freedom are above
 * 0.
 */
#include "MeanDifference.h"

#include <cmath>

namespace sorrelby::calc {

namespace {

struct Moments {
    double mean = 0, variance = 0;
};

// Mean and sample variance in one pass (Welford).
Moments MomentsOf(const std::vector<double>& values) {
    Moments m;
    double m2 = 0;
    std::size_t k = 0;
    for (const double v : values) {
        ++k;
        const double delta = v - m.mean;
        m.mean += delta / static_cast<double>(k);
        m2 += delta * (v - m.mean);
    }
    if (k > 1) m.variance = m2 / static_cast<double>(k - 1);
    return m;
}

void Finish(MeanDifference& d, double stdErr, double df) {
    // The negated test also turns away a NaN degrees of freedom, leaving only the difference.
    if (!(df > 0)) return;
    d.stdErr = stdErr;
    d.degreesOfFreedom = df;
    for (std::size_t k = 0; k < kConfidenceLevels.size(); ++k) {
        const double half = StudentT(kConfidenceLevels[k], df) * stdErr;
        d.intervals[k] = Interval{d.difference - half, d.difference + half};
    }
    // A zero standard error still gets intervals, of width 0, but no t or p, since those would
    // divide by zero.
    if (stdErr > 0) {
        d.t = d.difference / stdErr;
        d.p = TwoSidedP(*d.t, df);
    }
}

} // namespace

MeanDifference PairedDifference(const std::vector<std::pair<double, double>>& pairs) {
    MeanDifference d;
    d.method = DifferenceMethod::Paired;
    std::vector<double> differences;
    differences.reserve(pairs.size());
    for (const auto& [before, after] : pairs) differences.push_back(after - before);
    const Moments m = MomentsOf(differences);
    d.difference = m.mean;
    // A single pair gives its own difference as the mean, with no spread to finish.
    if (pairs.size() < 2) return d;
    const double n = static_cast<double>(pairs.size());
    Finish(d, std::sqrt(m.variance / n), n - 1);
    return d;
}

MeanDifference WelchDifference(const std::vector<double>& before, const std::vector<double>& after) {
    MeanDifference d;
    d.method = DifferenceMethod::Welch;
    const Moments b = MomentsOf(before), a = MomentsOf(after);
    d.difference = a.mean - b.mean;
    if (before.size() < 2 || after.size() < 2) return d;
    const double nb = static_cast<double>(before.size()), na = static_cast<double>(after.size());
    const double vb = b.variance / nb, va = a.variance / na;
    const double variance = vb + va;
    if (variance == 0) {
        // No spread in either sample: the difference is exact, but no t can be formed.
        d.stdErr = 0.0;
        return d;
    }
    // Welch-Satterthwaite degrees of freedom.
    const double df = variance * variance / (vb * vb / (nb - 1) + va * va / (na - 1));
    Finish(d, std::sqrt(variance), df);
    return d;
}

} // namespace sorrelby::calc
