#pragma once
#include <array>
#include <optional>

namespace sorrelby::calc {

// The confidence levels every interval of the mean is given at.
inline constexpr std::array<double, 3> kConfidenceLevels{0.80, 0.90, 0.95};

// Two-sided Student's t: the value t with P(|T| <= t) = confidence on `degreesOfFreedom`
// (> 0; fractional degrees, as a Satterthwaite estimate gives, are allowed).
double StudentT(double confidence, double degreesOfFreedom);

// Two-sided p-value of a t statistic on `degreesOfFreedom`.
double TwoSidedP(double t, double degreesOfFreedom);

struct Interval {
    double low = 0, high = 0;
};

// How well a mean over n plots is known: its standard error, percent error (standard error
// over the mean) and its intervals at kConfidenceLevels. Under two plots, or without a
// spread, nothing past the mean can be estimated; a mean of 0 has no percent error.
struct MeanPrecision {
    int n = 0;
    double mean = 0;
    std::optional<double> stdDev, stdErr, percentErr;
    std::array<std::optional<Interval>, 3> intervals; // at kConfidenceLevels
    // The coefficient of variation in percent (sd over mean), when the mean is not 0.
    std::optional<double> cvPercent;
};
MeanPrecision PrecisionOfMean(double mean, std::optional<double> stdDev, int n);

// Plots needed for a mean known to within `targetPercent` of itself at `confidence`:
// n = (t * CV / E)^2 with t on n - 1 degrees of freedom, solved by starting from the normal
// quantile and taking t again at each new n until n settles. Never fewer than 2 (a spread
// needs two plots). Nothing for a CV or target that is not positive and finite.
std::optional<int> PlotsNeeded(double cvPercent, double targetPercent, double confidence);

} // namespace sorrelby::calc
