// What field crews measure beyond whole feet and inches, against hand arithmetic with the
// delivered lookup table.
#include "CalcTestData.h"
#include "calc/CalculateInventory.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using namespace sorrelby::calc;

namespace {

constexpr auto kSpi = store::InventoryKind::PlanarIntercept;

// A metric crew's plane of 2 m (6.56 ft) for the fine classes and 37.2 ft for the large
// wood, and a piece of 7.5 in. Slash less than a year old, all mixed species (factors
// 1.4, 1.13, 1.1; row 20's coefficients), a flat plot:
//   class 1: 10 × 1.4 × 0.0843667 ÷ 6.56 = 0.18005088
//   class 2:  4 × 1.13 × 1.6147 ÷ 6.56   = 1.11256768
//   class 5 (6 ≤ 7.5 < 9): Douglas-fir s = 0.40: 0.40 × 11.64 × 7.5² ÷ 37.2 = 7.04032258
// Read as whole numbers (7 ft, 37 ft, 8 in.) they would be 0.1687 and 8.0536.
TEST(DecimalInputs, MetricPlaneAndHalfInchDiameter) {
    test::TestFolder folder;
    test::TestInventory inv(folder);
    inv.SetSite({{"TrnsLen0_25", 6.56}, {"TrnsLen25_1", 6.56}, {"TrnsLen1_3", 6.56}, {"TrnsLen3", 37.2},
                 {"LrgeBrk1", std::int64_t{6}}, {"LrgeBrk2", std::int64_t{9}}, {"LrgeBrk3", std::int64_t{20}},
                 {"AgeClass", std::int64_t{2}}, {"SpeciesPercent1", std::int64_t{0}},
                 {"SpeciesPercent2", std::int64_t{0}}, {"SpeciesPercent3", std::int64_t{0}}});
    const auto plot = inv.AddPlot({{"TrnsSlope", std::int64_t{0}}, {"ParticleCount0_25", std::int64_t{10}},
                                   {"ParticleCount25_1", std::int64_t{4}}, {"ParticleCount1_3", std::int64_t{0}}});
    const auto line = inv.AddLine(plot, "Douglas-fir", {0});
    inv.db().exec("UPDATE Material3Plus SET dia1 = 7.5 WHERE ID = " + std::to_string(line));

    const auto outcome = CalculateInventory(inv.db(), test::BuildProgramFolder() / "LUInvent.mdb", kSpi);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_NEAR(*inv.PlotValue(plot, "TPABrk1"), 0.18005088, 1e-8);
    EXPECT_NEAR(*inv.PlotValue(plot, "TPABrk2"), 1.11256768, 1e-8);
    EXPECT_NEAR(*inv.PlotValue(plot, "TPABrk4"), 0.0, 1e-12);
    EXPECT_NEAR(*inv.PlotValue(plot, "TPABrk5"), 7.04032258, 1e-8);
    EXPECT_NEAR(*inv.LineValue(line, "CFPABrk5"), 7.04032258 * 32.05 / 0.40, 1e-6);
}

} // namespace
