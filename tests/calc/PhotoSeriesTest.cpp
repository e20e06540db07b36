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
