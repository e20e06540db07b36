// Intervals and plots needed against published two-sided Student's t tables (three
// decimals) and hand arithmetic.
#include "calc/Precision.h"
#include "calc/MeanDifference.h"
#include "calc/StratifiedEstimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace sorrelby::calc {
namespace {

struct TableRow {
    int n;                   // plots: n - 1 degrees of freedom
    std::array<double, 3> t; // t at 80, 90 and 95 % two-sided, as printed in the tables
};

TEST(PrecisionTest, StudentTMatchesThePrintedTable) {
    const TableRow rows[] = {
        {2, {3.078, 6.314, 12.706}},
        {5, {1.533, 2.132, 2.776}},
        {10, {1.383, 1.833, 2.262}},
        {30, {1.311, 1.699, 2.045}},
    };
    for (const TableRow& r : rows)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(StudentT(kConfidenceLevels[k], r.n - 1), r.t[k], 5e-4) << r.n << " plots, level " << k;
}

TEST(PrecisionTest, IntervalsOfAMeanUseTOnNMinusOneDegrees) {
    // Five plots, mean 10 t/ac, SD 2: SE = 2 / sqrt 5 = 0.8944; 90 % half-width 2.132 x SE.
    const MeanPrecision p = PrecisionOfMean(10.0, 2.0, 5);
    ASSERT_TRUE(p.stdErr && p.percentErr && p.cvPercent);
    EXPECT_NEAR(*p.stdErr, 0.894427, 1e-6);
    EXPECT_NEAR(*p.percentErr, 8.94427, 1e-5);
    EXPECT_NEAR(*p.cvPercent, 20.0, 1e-12);
    const double half80 = 1.533 * 0.894427, half90 = 2.132 * 0.894427, half95 = 2.776 * 0.894427;
    ASSERT_TRUE(p.intervals[0] && p.intervals[1] && p.intervals[2]);
    EXPECT_NEAR(p.intervals[0]->low, 10 - half80, 1e-3);
    EXPECT_NEAR(p.intervals[1]->high, 10 + half90, 1e-3);
    EXPECT_NEAR(p.intervals[2]->low, 10 - half95, 1e-3);

    // Two plots 4 and 6: SD sqrt 2, SE 1, 95 % half-width 12.706.
    const MeanPrecision two = PrecisionOfMean(5.0, std::sqrt(2.0), 2);
    ASSERT_TRUE(two.intervals[2]);
    EXPECT_NEAR(two.intervals[2]->high, 5 + 12.706, 1e-3);
}

TEST(PrecisionTest, WhatCannotBeEstimatedIsLeftEmpty) {
    const MeanPrecision one = PrecisionOfMean(7.0, std::nullopt, 1);
    EXPECT_FALSE(one.stdErr);
    EXPECT_FALSE(one.intervals[0]);
    const MeanPrecision zeroMean = PrecisionOfMean(0.0, 0.0, 6);
    EXPECT_EQ(zeroMean.stdErr, 0.0);
    EXPECT_FALSE(zeroMean.percentErr) << "no percent error about a mean of 0";
    EXPECT_FALSE(zeroMean.cvPercent);
}

TEST(PrecisionTest, PlotsNeededIteratesOnT) {
    struct Case {
        double cv, target, confidence;
        std::optional<int> plots;
    } cases[] = {
        // (1.2816 x 50/20)^2 = 10.3 -> 11; t(10 df) 1.372 -> 11.8 -> 12; t(11) 1.363 -> 11.6 -> 12.
        {50, 20, 0.80, 12},
        // (1.96 x 1.5)^2 = 8.6 -> 9; t(8) 2.306 -> 12; t(11) 2.201 -> 10.9 -> 11; t(10) 2.228
        // -> 11.2 -> 12 again: the larger of the two it swings between.
        {30, 20, 0.95, 12},
        // A small spread still needs two plots to show it.
        {5, 20, 0.80, 2},
        {0, 20, 0.80, std::nullopt},
        {50, 0, 0.80, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlotsNeeded(c.cv, c.target, c.confidence), c.plots) << c.cv << " " << c.target << " " << c.confidence;
}

TEST(PrecisionTest, TwoSidedPOfATable) {
    // t = 2.262 on 9 degrees of freedom is the 95 % two-sided point: p = 0.05.
    EXPECT_NEAR(TwoSidedP(2.262, 9), 0.05, 2e-4);
    EXPECT_NEAR(TwoSidedP(-1.833, 9), 0.10, 2e-4);
    EXPECT_NEAR(TwoSidedP(0.0, 4), 1.0, 1e-12);
}

// Two strata worked by hand with the estimators of Cochran (1977), Sampling Techniques,
// 3rd ed., ch. 5 (stratified mean, its estimated variance without finite population
// correction, Satterthwaite's effective degrees of freedom):
// A: 30 ac, 4 plots, mean 10, SD 2; B: 10 ac, 3 plots, mean 20, SD 6.
// W = 0.75 / 0.25; mean 7.5 + 5 = 12.5; V = 0.75^2 * 4 / 4 + 0.25^2 * 36 / 3 = 0.5625 + 0.75
// = 1.3125, SE 1.145644; df = 1.3125^2 / (0.5625^2 / 3 + 0.75^2 / 2) = 4.454545.
TEST(StratifiedEstimateTest, WeightsStrataByArea) {
    const StratifiedEstimate e = EstimateStratified({{30, 4, 10, 2.0}, {10, 3, 20, 6.0}});
    EXPECT_NEAR(e.mean, 12.5, 1e-12);
    ASSERT_TRUE(e.stdErr && e.degreesOfFreedom && e.intervals[2]);
    EXPECT_NEAR(*e.stdErr, 1.145644, 1e-6);
    EXPECT_NEAR(*e.degreesOfFreedom, 4.454545, 1e-6);
    // t on 4.45 degrees lies between the table's 2.776 (4) and 2.571 (5).
    const double half = e.intervals[2]->high - e.mean;
    EXPECT_GT(half, 2.571 * 1.145644);
    EXPECT_LT(half, 2.776 * 1.145644);
}

TEST(StratifiedEstimateTest, RefusesWhatHasNoWeightAndLeavesNoSpreadEmpty) {
    EXPECT_THROW(EstimateStratified({}), std::invalid_argument);
    EXPECT_THROW(EstimateStratified({{0, 4, 10, 2.0}}), std::invalid_argument);
    const StratifiedEstimate oneBare = EstimateStratified({{30, 4, 10, 2.0}, {10, 1, 20, std::nullopt}});
    EXPECT_NEAR(oneBare.mean, 12.5, 1e-12);
    EXPECT_FALSE(oneBare.stdErr);
}

// Before 10 12 9 14 (and after for the paired case 8 11 9 10): differences -2 -1 0 -4, mean
// -1.75, variance 8.75 / 3, SE 0.853913, t -2.049390 on 3 df; 90 % half-width 2.353 x SE.
TEST(MeanDifferenceTest, PairedPlotsByHand) {
    const MeanDifference d = PairedDifference({{10, 8}, {12, 11}, {9, 9}, {14, 10}});
    EXPECT_EQ(d.method, DifferenceMethod::Paired);
    EXPECT_NEAR(d.difference, -1.75, 1e-12);
    ASSERT_TRUE(d.stdErr && d.t && d.p && d.intervals[1]);
    EXPECT_NEAR(*d.stdErr, 0.853913, 1e-6);
    EXPECT_NEAR(*d.t, -2.049390, 1e-6);
    EXPECT_EQ(*d.degreesOfFreedom, 3.0);
    EXPECT_NEAR(d.intervals[1]->low, -1.75 - 2.353 * 0.853913, 1e-3);
    // |t| lies between the 80 % (1.638) and 90 % (2.353) points: 0.10 < p < 0.20.
    EXPECT_GT(*d.p, 0.10);
    EXPECT_LT(*d.p, 0.20);
}

// Before 10 12 9 14 (mean 11.25, variance 14.75 / 3), after 8 11 9 10 7 (mean 9, variance
// 2.5): SE^2 = 1.229167 + 0.5, SE 1.314978, t -1.711055, df 2.990017 / 0.566117 = 5.281624.
TEST(MeanDifferenceTest, WelchByHand) {
    const MeanDifference d = WelchDifference({10, 12, 9, 14}, {8, 11, 9, 10, 7});
    EXPECT_EQ(d.method, DifferenceMethod::Welch);
    EXPECT_NEAR(d.difference, -2.25, 1e-12);
    ASSERT_TRUE(d.stdErr && d.t && d.degreesOfFreedom);
    EXPECT_NEAR(*d.stdErr, 1.314978, 1e-6);
    EXPECT_NEAR(*d.t, -1.711055, 1e-6);
    EXPECT_NEAR(*d.degreesOfFreedom, 5.281625, 1e-5);
}

TEST(MeanDifferenceTest, EqualInventoriesDifferByNothing) {
    const MeanDifference paired = PairedDifference({{3, 3}, {5, 5}, {8, 8}});
    EXPECT_EQ(paired.difference, 0.0);
    EXPECT_EQ(paired.stdErr, 0.0);
    EXPECT_FALSE(paired.p) << "no t without a spread";
    ASSERT_TRUE(paired.intervals[2]);
    EXPECT_EQ(paired.intervals[2]->low, 0.0);
    const MeanDifference welch = WelchDifference({3, 5, 8}, {3, 5, 8});
    EXPECT_EQ(welch.difference, 0.0);
    ASSERT_TRUE(welch.p);
    EXPECT_NEAR(*welch.p, 1.0, 1e-12);
    EXPECT_FALSE(WelchDifference({4}, {3, 5}).stdErr) << "one plot gives no variance";
}

} // namespace
} // namespace sorrelby::calc
