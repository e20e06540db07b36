// A small inventory calculated with the delivered lookup table, checked against figures
// worked out by hand from the planar intercept formulas (not from this code).
//
// Composition: Douglas-fir (code 202, table row 3) 60 %, DBH 14; western white pine (119,
// row 10) 30 %, DBH 18; mixed (row 20) 10 %; 60 % of the foliage retained. Transects 6, 6,
// 12 and 35 ft, breaks 6, 9, 20. Both species have the same slash and natural-fuel slots
// in the delivered table, so the two age classes differ only by their nonhorizontal
// factors: 1.13 for all classes (age class 1) and 1.4, 1.13, 1.1 (age class 2, Douglas-fir
// dominant, not ponderosa pine).
//
//   FineDsqSpg(1) = (60 × 0.0692813 + 30 × 0.0808282 + 10 × 0.0843667) / 100 = 0.07425391
//   FineDsqSpg(2) = (60 × 1.69739 + 30 × 0.798504 + 10 × 1.6147) / 100     = 1.4194552
//   FineDsqSpg(3) = (60 × 13.3674 + 30 × 8.77214 + 10 × 12.8506) / 100     = 11.937142
//
// Plot 1: slope 30 % (slope factor √1.09), counts 14, 15, 9, fuelbed 3, 5, 8, duff 0.4, 2.1;
//   white pine pieces 4, 10 (s = 0.47): class 4 d² 16, class 6 d² 100;
//   Douglas-fir pieces 16, 3, 8, 22 (s = 0.40): class 4 9, class 5 64, class 6 256, class 7 484.
// Plot 2: flat, counts 20, 10, 2, fuelbed 2, 4, 6, duff 1, 1; Douglas-fir piece 7 (class 5).
//
// Large wood, e.g. plot 1 class 6: (0.47 × 100 + 0.40 × 256) × 11.64 × √1.09 ÷ 35 = 51.873886;
// a line's share is its loading ÷ 2 plots; its volume share loading × 32.05 ÷ s ÷ 2.
#include "CalcTestData.h"
#include "calc/CalculateInventory.h"
#include "store/CoefficientSets.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using namespace sorrelby::calc;

namespace {

struct Expected {
    int ageClass;
    double plot1Tpa1, plot1Tpa3, plot2Tpa1, plot2Tpa3;
    double siteTpa1, siteTpa3, tpatotal, cfpaTotal, std1, perr1, perrPlotTotal, needles;
};

class EndToEnd : public ::testing::TestWithParam<Expected> {};

constexpr double kTolerance = 1e-6; // the hand figures carry at least eight digits

} // namespace

TEST_P(EndToEnd, TwoSpeciesInventory) {
    const Expected& e = GetParam();
    test::TestFolder folder;
    // The delivered table without its measured secants (Brown's general set), so every
    // figure here rests on the age-class factors (the secants have tests of their own).
    const auto lookup = test::BuildProgramFolder() / "LUInvent.mdb";
    test::TestInventory inv(folder);
    inv.SetSite({{"CoefficientSet", std::string(store::kBrownGeneralSet)},
                 {"TrnsLen0_25", std::int64_t{6}},
                 {"TrnsLen25_1", std::int64_t{6}},
                 {"TrnsLen1_3", std::int64_t{12}},
                 {"TrnsLen3", std::int64_t{35}},
                 {"LrgeBrk1", std::int64_t{6}},
                 {"LrgeBrk2", std::int64_t{9}},
                 {"LrgeBrk3", std::int64_t{20}},
                 {"Species1", std::int64_t{202}},
                 {"SpeciesPercent1", std::int64_t{60}},
                 {"Species1DBH", std::int64_t{14}},
                 {"Species2", std::int64_t{119}},
                 {"SpeciesPercent2", std::int64_t{30}},
                 {"Species2DBH", std::int64_t{18}},
                 {"Species3", std::int64_t{0}},
                 {"SpeciesPercent3", std::int64_t{0}},
                 {"AgeClass", std::int64_t{e.ageClass}},
                 {"NeedlesRetainedPercent", std::int64_t{60}}});
    const auto p1 = inv.AddPlot({{"TrnsSlope", std::int64_t{30}},
                                 {"ParticleCount0_25", std::int64_t{14}},
                                 {"ParticleCount25_1", std::int64_t{15}},
                                 {"ParticleCount1_3", std::int64_t{9}},
                                 {"FuelBedDepth1", 3.0},
                                 {"FuelBedDepth2", 5.0},
                                 {"FuelBedDepth3", 8.0},
                                 {"DuffDepth1", 0.4},
                                 {"DuffDepth2", 2.1}});
    const auto pine = inv.AddLine(p1, "western white pine", {4, 10});
    const auto fir = inv.AddLine(p1, "Douglas-fir", {16, 3, 8, 22});
    const auto p2 = inv.AddPlot({{"TrnsSlope", std::int64_t{0}},
                                 {"ParticleCount0_25", std::int64_t{20}},
                                 {"ParticleCount25_1", std::int64_t{10}},
                                 {"ParticleCount1_3", std::int64_t{2}},
                                 {"FuelBedDepth1", 2.0},
                                 {"FuelBedDepth2", 4.0},
                                 {"FuelBedDepth3", 6.0},
                                 {"DuffDepth1", 1.0},
                                 {"DuffDepth2", 1.0}});
    const auto fir2 = inv.AddLine(p2, "Douglas-fir", {7});

    const auto outcome = CalculateInventory(inv.db(), lookup, store::InventoryKind::PlanarIntercept);
    ASSERT_TRUE(outcome.ok) << outcome.message;

    // Fine classes depend on the age class.
    EXPECT_NEAR(*inv.PlotValue(p1, "TPABrk1"), e.plot1Tpa1, kTolerance);
    EXPECT_NEAR(*inv.PlotValue(p1, "TPABrk3"), e.plot1Tpa3, kTolerance);
    EXPECT_NEAR(*inv.PlotValue(p2, "TPABrk1"), e.plot2Tpa1, kTolerance);
    EXPECT_NEAR(*inv.PlotValue(p2, "TPABrk3"), e.plot2Tpa3, kTolerance);
    // Class 2 has the factor 1.13 in both: 15 × 1.13 × 1.4194552 × √1.09 ÷ 6.
    EXPECT_NEAR(*inv.PlotValue(p1, "TPABrk2"), 4.18652213, kTolerance);

    // Large wood does not.
    EXPECT_NEAR(*inv.PlotValue(p1, "TPABrk4"), 3.86102819, kTolerance);
    EXPECT_NEAR(*inv.PlotValue(p1, "TPABrk5"), 8.88869799, kTolerance);
    EXPECT_NEAR(*inv.PlotValue(p1, "TPABrk6"), 51.87388590, kTolerance);
    EXPECT_NEAR(*inv.PlotValue(p1, "TPABrk7"), 67.22077851, kTolerance);
    EXPECT_NEAR(*inv.PlotValue(p2, "TPABrk5"), 6.5184, kTolerance);
    EXPECT_NEAR(*inv.LineValue(pine, "TPABkr6"), 8.15954698, kTolerance);
    EXPECT_NEAR(*inv.LineValue(pine, "CFPABrk6"), 556.41166098, kTolerance);
    EXPECT_NEAR(*inv.LineValue(fir, "TPABkr7"), 33.61038926, kTolerance);
    EXPECT_NEAR(*inv.LineValue(fir, "CFPABrk6"), 1424.41385210, kTolerance);
    EXPECT_NEAR(*inv.LineValue(fir2, "TPABkr5"), 3.2592, kTolerance);
    // Plot volume of class 6: white pine and Douglas-fir each with their own gravity.
    EXPECT_NEAR(*inv.PlotValue(p1, "CFPABrk6"), 3961.65102614, kTolerance);
    EXPECT_NEAR(*inv.Site("TPABrk6"), 25.93694295, kTolerance);
    EXPECT_NEAR(*inv.Site("TotTPA3Plus"), 69.18139529, kTolerance);

    EXPECT_NEAR(*inv.PlotValue(p1, "DuffDepthAvg"), 1.25, 1e-12);
    EXPECT_NEAR(*inv.PlotValue(p1, "FuelBedDepthAvg"), 16.0 / 3, 1e-12);
    EXPECT_NEAR(*inv.Site("DuffDepthAvg"), 1.125, 1e-12);

    EXPECT_NEAR(*inv.Site("TPABrk1"), e.siteTpa1, kTolerance);
    EXPECT_NEAR(*inv.Site("TPABrk3"), e.siteTpa3, kTolerance);
    EXPECT_NEAR(*inv.Site("tpatotal"), e.tpatotal, kTolerance);
    EXPECT_NEAR(*inv.Site("CFPATotal"), e.cfpaTotal, kTolerance);
    EXPECT_NEAR(*inv.Site("StdTPABrk1"), e.std1, kTolerance);
    EXPECT_DOUBLE_EQ(*inv.Site("PerrTPABrk1"), e.perr1);
    EXPECT_DOUBLE_EQ(*inv.Site("PerrtottpaPlot"), e.perrPlotTotal);
    // Needles: fines × (0.60 × 0.494 [Douglas-fir, DBH 11-14] + 0.30 × 0.374 [white pine,
    // DBH 15-18]) × 0.60 retained.
    EXPECT_NEAR(*inv.Site("tpaneedles"), e.needles, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(AgeClasses, EndToEnd,
                         ::testing::Values(
                             // Age class 1: e.g. plot 1 class 1: 14 × 1.13 × 0.07425391 × √1.09 ÷ 6.
                             Expected{1, 0.20440325, 10.56217396, 0.27968973, 2.24816174, 0.24204649, 6.40516785,
                                      79.25852434, 6188.60171391, 0.05323558, 15.55, 85.21, 2.47050896},
                             // Age class 2: e.g. plot 1 class 1: 14 × 1.4 × 0.07425391 × √1.09 ÷ 6.
                             Expected{2, 0.25324297, 10.28176226, 0.34651825, 2.18847603, 0.29988061, 6.23511915,
                                      79.14630976, 6178.83819371, 0.06595558, 15.55, 85.18, 2.44299843}),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                             return "AgeClass" + std::to_string(info.param.ageClass);
                         });
