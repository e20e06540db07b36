/*
 * Uses Boost.Math's Student's t and normal distributions for two tasks. One turns a mean and its
 * spread into a standard error, a percent error and intervals. The other turns a coefficient of
 * variation and a target error into a number of plots. PrecisionOfMean and PlotsNeeded both take
 * their t values from StudentT, and TwoSidedP goes the other way, from a t value to a probability.
 */
#include "Precision.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>

namespace sorrelby::calc {

double StudentT(double confidence, double degreesOfFreedom) {
    const boost::math::students_t dist(degreesOfFreedom);
    // A two-sided level c is the upper quantile at 0.5 + c/2, so 0.90 uses the 0.95 quantile.
    return boost::math::quantile(dist, 0.5 + confidence / 2.0);
}

double TwoSidedP(double t, double degreesOfFreedom) {
    const boost::math::students_t dist(degreesOfFreedom);
    // The complement gives the upper tail beyond |t|, and doubling it covers both tails.
    return 2.0 * boost::math::cdf(boost::math::complement(dist, std::fabs(t)));
}

MeanPrecision PrecisionOfMean(double mean, std::optional<double> stdDev, int n) {
    MeanPrecision p;
    p.n = n;
    p.mean = mean;
    // With under two plots, or a spread that is empty or not finite, only n and mean are filled.
    if (n < 2 || !stdDev || !std::isfinite(*stdDev)) return p;
    p.stdDev = stdDev;
    // For sd 4, n 16 and mean 20: se = 1, percentErr = 5, cvPercent = 20, and each half-width is t
    // on 15 degrees of freedom times 1.
    const double se = *stdDev / std::sqrt(static_cast<double>(n));
    p.stdErr = se;
    if (mean != 0.0) {
        p.percentErr = se / mean * 100.0;
        p.cvPercent = *stdDev / mean * 100.0;
    }
    for (std::size_t k = 0; k < kConfidenceLevels.size(); ++k) {
        const double half = StudentT(kConfidenceLevels[k], n - 1) * se;
        p.intervals[k] = Interval{mean - half, mean + half};
    }
    return p;
}

std::optional<int> PlotsNeeded(double cvPercent, double targetPercent, double confidence) {
    cvPercent = std::fabs(cvPercent);
    if (!(cvPercent > 0) || !(targetPercent > 0) || !std::isfinite(cvPercent) || !std::isfinite(targetPercent) ||
        !(confidence > 0 && confidence < 1))
        return std::nullopt;
    const double ratio = cvPercent / targetPercent;
    const auto plotsFor = [&](double quantile) {
        const double n = std::ceil(quantile * quantile * ratio * ratio);
        return n < 2 ? 2.0 : n;
    };
    const boost::math::normal standard;
    // With cv 50, target 10 and confidence 0.90: the normal quantile is about 1.645, and 1.645² ×
    // 25 ≈ 67.7 rounds up to 68.
    double n = plotsFor(boost::math::quantile(standard, 0.5 + confidence / 2.0));
    // Over 1e9 plots gives nothing, which also keeps the final cast to int within range.
    if (n > 1e9) return std::nullopt;
    // t falls as n grows, so the sequence settles within a few steps; a step that would go
    // back to an n already tried ends it at the larger of the two.
    for (int step = 0; step < 100; ++step) {
        const double next = plotsFor(StudentT(confidence, n - 1));
        if (next == n) break;
        // If a smaller n would step back up to the current n or beyond, the sequence would swing
        // between the two, so it stops at the larger.
        if (next < n && plotsFor(StudentT(confidence, next - 1)) >= n) break;
        n = next;
    }
    return static_cast<int>(n);
}

} // namespace sorrelby::calc
