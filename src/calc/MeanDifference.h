#pragma once
#include "Precision.h"

#include <optional>
#include <utility>
#include <vector>

namespace sorrelby::calc {

enum class DifferenceMethod {
    Paired, // the same plots measured twice: the mean of the plots' differences
    Welch,  // two independent samples with their own variances
};

// After minus before: the difference of the means, its standard error, t, degrees of
// freedom, two-sided p-value and intervals at kConfidenceLevels. Empty where the plots do
// not allow them (under two in a sample or pair list, no spread at all).
struct MeanDifference {
    DifferenceMethod method = DifferenceMethod::Welch;
    double difference = 0;
    std::optional<double> stdErr, degreesOfFreedom, t, p;
    std::array<std::optional<Interval>, 3> intervals;
};

// `pairs` are (before, after) values of the same plot.
MeanDifference PairedDifference(const std::vector<std::pair<double, double>>& pairs);
MeanDifference WelchDifference(const std::vector<double>& before, const std::vector<double>& after);

} // namespace sorrelby::calc
