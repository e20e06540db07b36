// Statistics, percent errors and the needle loading, through photo series inventories
// (whose plot loadings are set directly) and one planar intercept run.
#include "CalcTestData.h"
#include "calc/CalculateInventory.h"
#include "calc/InventorySummary.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sorrelby;
using namespace sorrelby::calc;

namespace {

// Every fixture run and every needle case calculates as a photo series, whose plot loadings are
// set directly rather than derived from transect counts.
constexpr auto kSps = store::InventoryKind::PhotoSeries;

// Row 1 (code 1001) has a foliage fraction of 0.1 in every DBH class, row 2 (1002) 0.5;
// the other rows have column c = c.
std::vector<test::SpeciesData> FoliageSpecies() {
    // Each row's column c holds c, so an expected loading can read its foliage fraction straight
    // off the class the DBH falls in, e.g. 12 in the last class.
    auto s = test::NumberedSpecies(20);
    // Codes 1001 and 1002 get fixed fractions so the composition cases can tell the two species
    // apart: 0.1 against 0.5.
    s[0].foliage.fill(0.1);
    s[1].foliage.fill(0.5);
    return s;
}

class SummaryTest : public ::testing::Test {
protected:
    // Runs after the members are built, so folder_ already exists; gtest makes a fresh fixture per
    // test, so each test gets its own folder, lookup and inventory.
    SummaryTest() { lookup_ = test::WriteLookup(folder_ / "LUInvent.mdb", FoliageSpecies()); }

    // Adds one plot with the seven class loadings, a duff depth (empty when nullopt) and a fuel
    // bed depth fixed at 2, which therefore never varies between plots.
    std::int64_t Plot(std::array<double, 7> tpa, std::optional<double> duff = 1.0) {
        test::FieldValues f;
        // Field names are 1-based, TPABrk1 to TPABrk7, while the array is 0-based, hence c - 1.
        for (int c = 1; c <= 7; ++c) f.emplace_back("TPABrk" + std::to_string(c), tpa[static_cast<std::size_t>(c - 1)]);
        f.emplace_back("DuffDepthAvg", duff ? store::Value(*duff) : store::Value());
        f.emplace_back("FuelBedDepthAvg", 2.0);
        return inv_.AddPlot(f);
    }
    // ASSERT in a void helper fails the test but returns only from Run, so callers check nothing
    // after a failed run.
    void Run(store::InventoryKind kind = kSps) {
        const auto outcome = CalculateInventory(inv_.db(), lookup_, kind);
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }

    // Declared before inv_ and lookup_ on purpose: members are built in declaration order and inv_
    // is created inside folder_.
    test::TestFolder folder_;
    test::TestInventory inv_{folder_, "test.sps"};
    std::filesystem::path lookup_;
};

} // namespace

// Rounds to two decimals with halves away from zero, so 0.125 becomes 0.13 and 0.004 becomes 0.
TEST(PercentErrorAsStored, TwoDecimalsHalvesAwayFromZero) {
    EXPECT_DOUBLE_EQ(PercentErrorAsStored(41.633319989), 41.63);
    EXPECT_DOUBLE_EQ(PercentErrorAsStored(50.0), 50.0);
    EXPECT_DOUBLE_EQ(PercentErrorAsStored(0.125), 0.13);
    EXPECT_DOUBLE_EQ(PercentErrorAsStored(1234.5678), 1234.57);
    EXPECT_DOUBLE_EQ(PercentErrorAsStored(0.004), 0.0);
}

// Plots 1 and 3 give mean 2 and SD sqrt 2 = 1.41421; SE = SD / sqrt 2 = 1; percent error = 1 / 2 x
// 100 = 50.
TEST_F(SummaryTest, TwoPlotsWorkedExample) {
    Plot({1, 0, 0, 0, 0, 0, 0});
    Plot({3, 0, 0, 0, 0, 0, 0});
    Run();
    EXPECT_DOUBLE_EQ(*inv_.Site("TPABrk1"), 2.0);
    EXPECT_NEAR(*inv_.Site("StdTPABrk1"), 1.41421, 5e-6);
    EXPECT_NEAR(*inv_.Site("SerrTPABrk1"), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(*inv_.Site("PerrTPABrk1"), 50.00);
}

// For 2, 4 and 9: deviations -3, -1 and 4 square to 26, so the variance is 13 and SD 3.60555. SE =
// 3.60555 / sqrt 3 = 2.08167, and 2.08167 / 5 x 100 = 41.633, which is stored as 41.63.
TEST_F(SummaryTest, ThreePlotsWorkedExample) {
    for (double v : {2.0, 4.0, 9.0}) Plot({v, 0, 0, 0, 0, 0, 0});
    Run();
    EXPECT_DOUBLE_EQ(*inv_.Site("TPABrk1"), 5.0);
    EXPECT_NEAR(*inv_.Site("StdTPABrk1"), 3.60555, 5e-6);
    EXPECT_NEAR(*inv_.Site("SerrTPABrk1"), 2.08167, 5e-6);
    EXPECT_DOUBLE_EQ(*inv_.Site("PerrTPABrk1"), 41.63);
}

TEST_F(SummaryTest, OnePlotHasEmptyDeviationsAndZeroErrors) {
    // Nonzero values are planted first, so the checks below prove the run overwrites them rather
    // than leaving old figures in place.
    inv_.db().exec("UPDATE InventoryArea SET StdTPABrk1 = 9, SerrTPABrk1 = 9, PerrtottpaPlot = 9");
    Plot({1, 2, 3, 4, 5, 6, 7});
    Run();
    // With one plot there are no n - 1 degrees of freedom, so every deviation is left empty.
    for (const char* f : {"StdTPABrk1", "StdTPABrk7", "StdDuffDepth", "StdFuelBedDepth", "stdtottpa0to3",
                          "stdtottpa3plus", "stdtottpaplot"})
        EXPECT_FALSE(inv_.Site(f)) << f;
    // The standard and percent errors of one plot are stored as 0, not left empty.
    for (const char* f : {"SerrTPABrk1", "SerrTPABrk7", "SerrDuffDepth", "SerrFuelBedDepth", "Serrtottpa0to3",
                          "Serrtottpa3plus", "SerrtottpaPlot", "PerrTPABrk1", "PerrTPABrk7", "PerrDuffDepth",
                          "PerrFuelBedDepth", "Perrtottpa0to3", "Perrtottpa3plus", "PerrtottpaPlot"})
        EXPECT_EQ(inv_.Site(f), 0.0) << f;
}

// Equal loadings give SD 0. Duff empty in both plots leaves its SD empty, yet its errors are still
// stored as 0.
TEST_F(SummaryTest, EqualValuesAndEmptyValuesHaveZeroErrors) {
    Plot({1, 0, 0, 0, 0, 0, 0}, std::nullopt);
    Plot({1, 0, 0, 0, 0, 0, 0}, std::nullopt);
    Run();
    EXPECT_EQ(inv_.Site("StdTPABrk1"), 0.0);
    EXPECT_EQ(inv_.Site("SerrTPABrk1"), 0.0);
    EXPECT_EQ(inv_.Site("PerrTPABrk1"), 0.0);
    EXPECT_FALSE(inv_.Site("StdDuffDepth"));
    EXPECT_EQ(inv_.Site("SerrDuffDepth"), 0.0);
    EXPECT_EQ(inv_.Site("PerrDuffDepth"), 0.0);
}

// Each total divides its SE by its own mean. Classes 4-7: SE 1 over mean 2 is 50. Plot totals 1
// and 5: SD 2.828, SE 2, and 2 / 3 is 66.67.
TEST_F(SummaryTest, TotalsTakeTheirPercentErrorAgainstTheirOwnMeans) {
    // Classes 4-7 totals 1 and 3 (mean 2); plot totals 1 and 5 (mean 3).
    Plot({0, 0, 0, 1, 0, 0, 0});
    Plot({2, 0, 0, 3, 0, 0, 0});
    Run();
    EXPECT_DOUBLE_EQ(*inv_.Site("TotTPA3Plus"), 2.0);
    EXPECT_DOUBLE_EQ(*inv_.Site("tpatotal"), 3.0);
    EXPECT_NEAR(*inv_.Site("Serrtottpa3plus"), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(*inv_.Site("Perrtottpa3plus"), 50.00);
    EXPECT_NEAR(*inv_.Site("SerrtottpaPlot"), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(*inv_.Site("PerrtottpaPlot"), 66.67);
    EXPECT_DOUBLE_EQ(*inv_.Site("Perrtottpa0to3"), 100.00); // 0 and 2 about a mean of 1
}

// Species codes, percents and DBHs are given for composition boxes 1 to 3. A code of 0 leaves the
// box empty, and retained is the percent of needles still held.
TEST_F(SummaryTest, NeedleLoadingFromTheComposition) {
    struct Case {
        const char* what;
        std::array<int, 3> code, percent;
        std::array<double, 3> dbh;
        int retained;
        double expected;
    };
    // Fines = 1 + 1 + 2 = 4 t/ac in every case.
    const std::vector<Case> cases = {
        {"worked example", {1001, 0, 0}, {60, 0, 0}, {12, 0, 0}, 50, 0.6 * 4 * 0.1 * 0.5},
        {"species 1 at 0 percent adds none", {1002, 1001, 0}, {0, 30, 0}, {12, 12, 0}, 50, 0.3 * 4 * 0.1 * 0.5},
        {"two species", {1001, 1002, 0}, {60, 30, 0}, {12, 12, 0}, 100, 0.6 * 4 * 0.1 + 0.3 * 4 * 0.5},
        {"nothing retained", {1001, 0, 0}, {60, 0, 0}, {12, 0, 0}, 0, 0.0},
        {"all mixed", {1001, 1002, 0}, {0, 0, 0}, {12, 12, 0}, 50, 0.0},
        {"DBH 39 uses the last class", {0, 0, 1005}, {0, 0, 50}, {0, 0, 39}, 100, 0.5 * 4 * 12},
        {"stored DBH 2.5 rounds to 2", {1005, 0, 0}, {50, 0, 0}, {2.5, 0, 0}, 100, 0.5 * 4 * 2},
        {"stored DBH 3.5 rounds to 4", {1005, 0, 0}, {50, 0, 0}, {3.5, 0, 0}, 100, 0.5 * 4 * 3},
    };
    // Each case gets its own folder and inventory so site values cannot carry from one case to the
    // next; only the fixture's lookup is shared.
    for (const auto& c : cases) {
        test::TestFolder folder;
        test::TestInventory inv(folder, "n.sps");
        test::FieldValues site{{"NeedlesRetainedPercent", std::int64_t{c.retained}}};
        for (int k = 1; k <= 3; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            site.emplace_back("Species" + std::to_string(k), std::int64_t{c.code[i]});
            site.emplace_back("SpeciesPercent" + std::to_string(k), std::int64_t{c.percent[i]});
            site.emplace_back("Species" + std::to_string(k) + "DBH", c.dbh[i]);
        }
        inv.SetSite(site);
        // Classes 1-3 are the fines: 1 + 1 + 2 = 4 t/ac, the factor in every expected value.
        inv.AddPlot({{"TPABrk1", 1.0}, {"TPABrk2", 1.0}, {"TPABrk3", 2.0}});
        const auto outcome = CalculateInventory(inv.db(), lookup_, kSps);
        ASSERT_TRUE(outcome.ok) << c.what << ": " << outcome.message;
        // Expected = species percent / 100 x fines x foliage fraction x retained / 100, summed
        // over species, e.g. 0.6 x 4 x 0.1 x 0.5 = 0.12.
        EXPECT_NEAR(*inv.Site("tpaneedles"), c.expected, 1e-12) << c.what;
        EXPECT_NEAR(*inv.Site("tpatotal"), 4.0, 1e-12) << c.what; // needles are kept apart
    }
}

// Code 777 is not among the 20 numbered lookup rows.
TEST_F(SummaryTest, UnknownCompositionCodeStopsAPhotoSeriesRunOnly) {
    inv_.SetSite({{"Species1", std::int64_t{777}},
                  {"SpeciesPercent1", std::int64_t{40}},
                  {"Species1DBH", std::int64_t{10}},
                  {"NeedlesRetainedPercent", std::int64_t{50}}});
    Plot({1, 1, 2, 0, 0, 0, 0});
    const auto outcome = CalculateInventory(inv_.db(), lookup_, kSps);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("777"), std::string::npos) << outcome.message;
    // An empty total shows that the failed run wrote none of its results.
    EXPECT_FALSE(inv_.Site("tpatotal")); // nothing of the run was stored

    // A planar intercept run drops that species' needles and goes on.
    test::TestInventory spi(folder_, "same.spi");
    // A planar intercept run also needs an age class and a transect length for its particle
    // counts.
    spi.SetSite({{"Species1", std::int64_t{777}},
                 {"SpeciesPercent1", std::int64_t{40}},
                 {"Species1DBH", std::int64_t{10}},
                 {"NeedlesRetainedPercent", std::int64_t{50}},
                 {"AgeClass", std::int64_t{1}},
                 {"TrnsLen0_25", std::int64_t{6}}});
    spi.AddPlot({{"ParticleCount0_25", std::int64_t{30}}});
    const auto planar = CalculateInventory(spi.db(), lookup_, store::InventoryKind::PlanarIntercept);
    ASSERT_TRUE(planar.ok) << planar.message;
    // The unknown species adds no needles, while TPABrk1 from the particle count still shows the
    // calculation finished.
    EXPECT_EQ(spi.Site("tpaneedles"), 0.0);
    EXPECT_GT(*spi.Site("TPABrk1"), 0.0);
}
