// The photo series calculation: plot totals, site means, no volumes.
#include "CalcTestData.h"
#include "calc/CalculateInventory.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using namespace sorrelby::calc;

namespace {

class PhotoSeriesTest : public ::testing::Test {
protected:
    PhotoSeriesTest() { lookup_ = test::WriteLookup(folder_ / "LUInvent.mdb", test::NumberedSpecies(20)); }
    std::int64_t Plot(std::array<std::optional<double>, 7> tpa) {
        test::FieldValues f;
        for (int c = 1; c <= 7; ++c) {
            const auto& v = tpa[static_cast<std::size_t>(c - 1)];
            f.emplace_back("TPABrk" + std::to_string(c), v ? store::Value(*v) : store::Value());
        }
        return inv_.AddPlot(f);
    }
    CalcOutcome Run() { return CalculateInventory(inv_.db(), lookup_, store::InventoryKind::PhotoSeries); }

    test::TestFolder folder_;
    test::TestInventory inv_{folder_, "test.sps"};
    std::filesystem::path lookup_;
};

} // namespace

TEST_F(PhotoSeriesTest, WorkedExampleOfTwoPlots) {
    // Volumes left by an earlier planar intercept calculation must not survive.
    inv_.db().exec("UPDATE InventoryArea SET CFPABrk1 = 5, CFPABrk7 = 5, CFPATotal = 50");
    const auto p1 = Plot({0.1, 0.5, 1.2, 2, 1, 0, 0});
    const auto p2 = Plot({0.3, 0.7, 1.8, 4, 3, 2, 0});
    const auto outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_NEAR(*inv_.PlotValue(p1, "TotTPA0to3"), 1.8, 1e-12);
    EXPECT_NEAR(*inv_.PlotValue(p1, "TotTPA3Plus"), 3.0, 1e-12);
    EXPECT_NEAR(*inv_.PlotValue(p1, "TotTPAPlot"), 4.8, 1e-12);
    EXPECT_NEAR(*inv_.PlotValue(p2, "TotTPAPlot"), 11.8, 1e-12);
    EXPECT_NEAR(*inv_.Site("TPABrk1"), 0.2, 1e-12);
    EXPECT_NEAR(*inv_.Site("TPABrk4"), 3.0, 1e-12);
    EXPECT_NEAR(*inv_.Site("TotTPA0to3"), 2.3, 1e-12);
    EXPECT_NEAR(*inv_.Site("TotTPA3Plus"), 6.0, 1e-12);
    EXPECT_NEAR(*inv_.Site("tpatotal"), 8.3, 1e-12);
    for (const char* f : {"CFPABrk1", "CFPABrk4", "CFPABrk7", "CFPATotal"}) EXPECT_EQ(inv_.Site(f), 0.0) << f;
}

TEST_F(PhotoSeriesTest, OnePlotGivesItsOwnValues) {
    inv_.AddPlot({{"TPABrk2", 1.5}, {"TPABrk5", 2.5}, {"DuffDepthAvg", 1.2}, {"FuelBedDepthAvg", 3.5}});
    ASSERT_TRUE(Run().ok);
    EXPECT_DOUBLE_EQ(*inv_.Site("TPABrk2"), 1.5);
    EXPECT_DOUBLE_EQ(*inv_.Site("TPABrk5"), 2.5);
    EXPECT_DOUBLE_EQ(*inv_.Site("DuffDepthAvg"), 1.2);
    EXPECT_DOUBLE_EQ(*inv_.Site("FuelBedDepthAvg"), 3.5);
    EXPECT_DOUBLE_EQ(*inv_.Site("tpatotal"), 4.0);
    EXPECT_FALSE(inv_.Site("StdTPABrk2"));
    EXPECT_EQ(inv_.Site("PerrTPABrk2"), 0.0);
}

TEST_F(PhotoSeriesTest, EmptyAndZeroPlotsCountInTheMeans) {
    Plot({1, 1, 1, 3, 0, 0, 0});
    const auto empty = Plot({std::nullopt, 1, 1, 1, std::nullopt, std::nullopt, std::nullopt});
    Plot({0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(Run().ok);
    EXPECT_NEAR(*inv_.PlotValue(empty, "TotTPA0to3"), 2.0, 1e-12);
    EXPECT_NEAR(*inv_.PlotValue(empty, "TotTPAPlot"), 3.0, 1e-12);
    EXPECT_NEAR(*inv_.Site("TPABrk1"), 1.0 / 3, 1e-12);
    EXPECT_NEAR(*inv_.Site("TPABrk4"), 4.0 / 3, 1e-12);
    EXPECT_NEAR(*inv_.Site("TotTPA0to3"), (3.0 + 2.0 + 0.0) / 3, 1e-12);
    EXPECT_NEAR(*inv_.Site("tpatotal"), (6.0 + 3.0) / 3, 1e-12);
}

TEST_F(PhotoSeriesTest, NoPlotsIsReported) {
    const auto outcome = Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "No Plots Entered");
}

// A depth the book does not give for a photo is left out of that depth's mean, standard
// deviation, standard error and percent error alike; the loadings of the same plots count.
TEST_F(PhotoSeriesTest, DepthsABookDoesNotGiveAreLeftOutOfTheirStatistics) {
    inv_.AddPlot({{"TPABrk1", 1.0}, {"DuffDepthAvg", 0.6}, {"FuelBedDepthAvg", 2.0}});
    inv_.AddPlot({{"TPABrk1", 2.0}, {"DuffDepthAvg", 1.9}, {"FuelBedDepthAvg", 4.0}});
    inv_.AddPlot({{"TPABrk1", 3.0}, {"DuffDepthAvg", store::Value()}, {"FuelBedDepthAvg", 6.0}});
    ASSERT_TRUE(Run().ok);
    // Duff over the two plots that have it: mean (0.6 + 1.9) / 2 = 1.25, SD |1.9 - 0.6| / sqrt(2)
    // = 0.919239, SE 0.919239 / sqrt(2) = 0.65, percent error 0.65 / 1.25 = 52.00.
    EXPECT_NEAR(*inv_.Site("DuffDepthAvg"), 1.25, 1e-12);
    EXPECT_NEAR(*inv_.Site("StdDuffDepth"), 0.9192388, 1e-6);
    EXPECT_NEAR(*inv_.Site("SerrDuffDepth"), 0.65, 1e-12);
    EXPECT_NEAR(*inv_.Site("PerrDuffDepth"), 52.0, 1e-9);
    // Fuelbed over all three: mean 4, SD 2, SE 2 / sqrt(3) = 1.154701, percent error 28.87.
    EXPECT_NEAR(*inv_.Site("FuelBedDepthAvg"), 4.0, 1e-12);
    EXPECT_NEAR(*inv_.Site("SerrFuelBedDepth"), 1.1547005, 1e-6);
    EXPECT_NEAR(*inv_.Site("PerrFuelBedDepth"), 28.87, 1e-9);
    // The loading of the plot without a duff depth counts: mean (1 + 2 + 3) / 3.
    EXPECT_NEAR(*inv_.Site("TPABrk1"), 2.0, 1e-12);
    const store::SiteResults r = store::ReadSiteResults(inv_.db());
    EXPECT_EQ(r.duffDepthPlots, 2);
    EXPECT_EQ(r.fuelBedDepthPlots, 3);
}

// No plot with a depth: the depth has no mean and no spread, not a mean of 0.
TEST_F(PhotoSeriesTest, ADepthNoPlotGivesHasNoMean) {
    inv_.AddPlot({{"TPABrk1", 1.0}});
    inv_.AddPlot({{"TPABrk1", 2.0}});
    ASSERT_TRUE(Run().ok);
    EXPECT_FALSE(inv_.Site("DuffDepthAvg"));
    EXPECT_FALSE(inv_.Site("StdDuffDepth"));
    EXPECT_EQ(store::ReadSiteResults(inv_.db()).duffDepthPlots, 0);
}
