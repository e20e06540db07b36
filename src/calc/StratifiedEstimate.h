#pragma once
#include "Precision.h"

#include <optional>
#include <vector>

namespace sorrelby::calc {

// One stratum of a project area: its area (any unit, the same for every stratum) and the
// mean and spread of its plots.
struct Stratum {
    double area = 0;
    int n = 0;
    double mean = 0;
    std::optional<double> stdDev;
};

// The stratified random sampling estimate of the area's mean: each stratum's mean weighted
// by its share of the area, its standard error from the strata's variances of the mean
// (plots taken from areas large enough to need no finite population correction), and the
// intervals at kConfidenceLevels on Satterthwaite's degrees of freedom.
struct StratifiedEstimate {
    double mean = 0;
    std::optional<double> stdErr, degreesOfFreedom;
    std::array<std::optional<Interval>, 3> intervals;
};

// Throws std::invalid_argument when there is no stratum or an area is not positive. A
// stratum under two plots (no spread) leaves the standard error and intervals empty.
StratifiedEstimate EstimateStratified(const std::vector<Stratum>& strata);

} // namespace sorrelby::calc
