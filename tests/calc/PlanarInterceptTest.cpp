// The planar intercept calculation on small made-up inventories.
#include "calc/PlanarIntercept.h"
#include "CalcTestData.h"
#include "calc/CalculateInventory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace sorrelby;
using namespace sorrelby::calc;
using test::FieldValues;

namespace {

// Checks the planar intercept calculation on small inventories whose every input is set by the
// test, so each stored loading can be worked out by hand. MadeUpSpecies builds the coefficient
// rows the lookup file is written from, PlanarInventory creates the inventory with fixed site
// values and runs the calculation, and the fixture exposes one such inventory through references.
// Tests add plots and tally lines, run, then read plot, line and site fields back. The stop tests
// build a fresh inventory per case and compare full dumps of the tables before and after a refused
// run.
constexpr auto kSpi = store::InventoryKind::PlanarIntercept;

// Made-up coefficients: row 1 "alpha" (specific gravity 0.40 for pieces of 3 in. and
// more), row 2 "beta" (0.50), row 20 the mixed row with a slash class-1 slot of 0.08 (the
// slot a slash age class reads) and fine-class specific gravities of 0.40.
std::vector<test::SpeciesData> MadeUpSpecies(int rows = 20) {
    // Starts from the numbered rows and changes only the names and specific gravities of rows 1
    // and 2 and the mixed row; gravity slot 3 is the one the 3-inch-plus pieces use.
    auto s = test::NumberedSpecies(rows);
    s[0].name = "alpha";
    s[0].gravity = {0.4, 0.4, 0.4, 0.40};
    s[1].name = "beta";
    s[1].gravity = {0.4, 0.4, 0.4, 0.50};
    // Shorter tables have no row 20; the 19-row table is how a test below gets the "at least 20"
    // refusal.
    if (rows >= 20) {
        s[19].slot = {0.08, 0.9, 9, 0.05, 0.5, 5};
        s[19].gravity = {0.4, 0.4, 0.4, 0.4};
    }
    return s;
}

// A fresh planar intercept inventory with the made-up lookup table: transects of 6, 6, 12
// and 50 ft, breaks 6, 9, 20, age class 2 and no named species (factors 1.4, 1.13, 1.1).
struct PlanarInventory {
    // SetSite later in a test changes just the fields it names, so a test that resets the breaks
    // still uses these 50 ft for pieces of 3 in. and over, as in the default-break test's 0.4 ×
    // 11.64 × 100 ÷ 50.
    PlanarInventory() {
        lookup = test::WriteLookup(folder / "LUInvent.mdb", MadeUpSpecies());
        inv.SetSite({{"TrnsLen0_25", std::int64_t{6}},
                     {"TrnsLen25_1", std::int64_t{6}},
                     {"TrnsLen1_3", std::int64_t{12}},
                     {"TrnsLen3", std::int64_t{50}},
                     {"LrgeBrk1", std::int64_t{6}},
                     {"LrgeBrk2", std::int64_t{9}},
                     {"LrgeBrk3", std::int64_t{20}},
                     {"AgeClass", std::int64_t{2}},
                     {"SpeciesPercent1", std::int64_t{0}},
                     {"SpeciesPercent2", std::int64_t{0}},
                     {"SpeciesPercent3", std::int64_t{0}}});
    }
    // Uses whatever lookup holds at call time, so a test that writes another table into lookup
    // before running gets that table.
    CalcOutcome Run() { return CalculateInventory(inv.db(), lookup, kSpi); }

    // Every stored value of the three tables, to see that a stopped run changed nothing.
    std::string Dump() {
        std::string out;
        for (const char* t : {"InventoryArea", "Plot", "Material3Plus"}) {
            // Rows come back in rowid order, so two dumps of unchanged tables match exactly.
            auto st = inv.db().prepare(std::string("SELECT * FROM ") + t + " ORDER BY rowid");
            // Each cell is followed by "|" and NULL is written "~", so an empty field filled in by
            // a run shows as a change rather than as an empty string.
            while (st.step())
                for (int c = 0; c < st.columnCount(); ++c) out += (st.isNull(c) ? "~" : st.getText(c)) + "|";
        }
        return out;
    }

    // Declared before inv, which is built from it, so the folder exists when the inventory file is
    // created.
    test::TestFolder folder;
    test::TestInventory inv{folder};
    // Set in the constructor body after the members are built; tests may replace it with another
    // table.
    std::filesystem::path lookup;
};

// Wraps a PlanarInventory so the stop tests, which need a fresh one per case, use the same setup
// as these tests.
class PlanarInterceptTest : public ::testing::Test {
protected:
    CalcOutcome Run() { return s_.Run(); }
    PlanarInventory s_;
    // These references alias s_'s members; s_ is declared first, so it is built before they bind.
    test::TestInventory& inv_ = s_.inv;
    test::TestFolder& folder_ = s_.folder;
    std::filesystem::path& lookup_ = s_.lookup;
};

} // namespace

// The three values fit sqrt(1 + (slope ÷ 100)²): slope 20 gives sqrt(1.04) = 1.0198.
TEST(SlopeFactor, FlatAndSteepTransects) {
    EXPECT_DOUBLE_EQ(SlopeFactor(0), 1.0);
    EXPECT_DOUBLE_EQ(SlopeFactor(100), std::sqrt(2.0));
    EXPECT_NEAR(SlopeFactor(20), 1.0198, 5e-5);
}

// Slope 20 scales every class by 1.0198; only the finest count is non-zero, so classes 2 and 3 add
// nothing to the totals checked below.
TEST_F(PlanarInterceptTest, WorkedExampleOfOnePlot) {
    const auto plot = inv_.AddPlot({{"TrnsSlope", std::int64_t{20}},
                                    {"ParticleCount0_25", std::int64_t{30}},
                                    {"ParticleCount25_1", std::int64_t{0}},
                                    {"ParticleCount1_3", std::int64_t{0}}});
    const auto line = inv_.AddLine(plot, "alpha", {4, 7, 12});
    const auto outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;

    // 30 × 1.4 × 0.08 × 1.0198 ÷ 6
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk1"), 0.5711, 5e-5);
    // 0.40 × 11.64 × d² × 1.0198 ÷ 50 for d² = 16, 49, 144
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk4"), 1.5194, 5e-5);
    // 7 in. falls between breaks 6 and 9, class 5: 0.40 × 11.64 × 49 × 1.0198 ÷ 50 = 4.6532.
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk5"), 4.6532, 5e-5);
    // 12 in. falls between breaks 9 and 20, class 6: 0.40 × 11.64 × 144 × 1.0198 ÷ 50 = 13.6748.
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk6"), 13.6748, 5e-5);
    // No piece reaches the 20 in. break, so class 7 is exactly zero.
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(plot, "TPABrk7"), 0.0);
    // With one plot, the plot's only line carries the whole class 4 value.
    EXPECT_NEAR(*inv_.LineValue(line, "TPABkr4"), 1.5194, 5e-5);
    // 1.5194 × 32.05 ÷ 0.40
    EXPECT_NEAR(*inv_.LineValue(line, "CFPABrk4"), 121.74, 0.01);
    // The plot volume equals that of its single line.
    EXPECT_NEAR(*inv_.PlotValue(plot, "CFPABrk4"), 121.74, 0.01);
    // Fine-class volume with the mixed row's specific gravity: 0.5711 × 32.05 ÷ 0.40
    EXPECT_NEAR(*inv_.PlotValue(plot, "CFPABrk1"), 45.76, 0.01);
    // The 3-inch-plus total sums classes 4 through 7.
    EXPECT_NEAR(*inv_.PlotValue(plot, "TotTPA3Plus"), 1.5194 + 4.6532 + 13.6748, 2e-4);
    // With one plot the site mean is that plot's value.
    EXPECT_NEAR(*inv_.Site("TPABrk6"), 13.6748, 5e-5);
    // The site total adds class 1 and the three large classes, classes 2, 3 and 7 being zero.
    EXPECT_NEAR(*inv_.Site("tpatotal"), 0.5711 + 1.5194 + 4.6532 + 13.6748, 2e-4);
}

// One piece gives its plot 2 t/ac and two pieces give 4 t/ac; each line stores its value divided
// by the number of plots, 2 ÷ 2 = 1 and 4 ÷ 2 = 2, and these shares add to the site mean of 3.
TEST_F(PlanarInterceptTest, LineSharesSumToTheSiteMean) {
    // Specific gravity chosen so that one 4 in. piece on 50 ft of flat transect is 2 t/ac.
    auto rows = MadeUpSpecies();
    rows[0].gravity[3] = 100.0 / (11.64 * 16);
    // Written to a new file and assigned through lookup_, which Run reads from the shared
    // inventory.
    lookup_ = test::WriteLookup(folder_ / "two.mdb", rows);
    const auto p1 = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    const auto p2 = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    const auto l1 = inv_.AddLine(p1, "alpha", {4});
    const auto l2 = inv_.AddLine(p2, "alpha", {4, 4});
    ASSERT_TRUE(Run().ok);
    EXPECT_NEAR(*inv_.LineValue(l1, "TPABkr4"), 1.0, 1e-12);
    EXPECT_NEAR(*inv_.LineValue(l2, "TPABkr4"), 2.0, 1e-12);
    EXPECT_NEAR(*inv_.Site("TPABrk4"), 3.0, 1e-12);
}

// 5 in. lands in class 4 and 7 in. in class 5; the 0 between them is skipped without ending the
// line, and the flat plot needs no slope factor.
TEST_F(PlanarInterceptTest, DiametersAfterAZeroStillCount) {
    const auto plot = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    inv_.AddLine(plot, "alpha", {5, 0, 7});
    ASSERT_TRUE(Run().ok);
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk4"), 0.4 * 11.64 * 25 / 50, 1e-12);
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk5"), 0.4 * 11.64 * 49 / 50, 1e-12);
}

// A 0 in break 1 makes the calculation use its usual breaks instead of the 0, 12, 0 entered: under
// them 10 in. goes to class 6 and 20 in. to class 7, on the 50 ft transect.
TEST_F(PlanarInterceptTest, FirstBreakZeroUsesTheUsualBreaks) {
    inv_.SetSite({{"LrgeBrk1", std::int64_t{0}}, {"LrgeBrk2", std::int64_t{12}}, {"LrgeBrk3", std::int64_t{0}}});
    const auto plot = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    inv_.AddLine(plot, "alpha", {10, 20});
    ASSERT_TRUE(Run().ok);
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk6"), 0.4 * 11.64 * 100 / 50, 1e-12);
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk7"), 0.4 * 11.64 * 400 / 50, 1e-12);
    EXPECT_EQ(*inv_.Site("LrgeBrk1"), 0); // the defaults are not written back
}

// Each line's volume uses its own species' gravity, so the plot volume is 119.37984 + 186.531 =
// 305.91084, not the plot loading 4.39992 turned into volume with one gravity.
TEST_F(PlanarInterceptTest, PlotVolumeSumsItsLinesEachWithItsOwnSpecificGravity) {
    const auto plot = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    inv_.AddLine(plot, "alpha", {4}); // 0.4 × 11.64 × 16 ÷ 50 = 1.48992 t/ac, × 32.05 ÷ 0.4 = 119.37984
    inv_.AddLine(plot, "beta", {5});  // 0.5 × 11.64 × 25 ÷ 50 = 2.91 t/ac, × 32.05 ÷ 0.5 = 186.531
    ASSERT_TRUE(Run().ok);
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk4"), 4.39992, 1e-9);
    EXPECT_NEAR(*inv_.PlotValue(plot, "CFPABrk4"), 305.91084, 1e-6);
    EXPECT_NEAR(*inv_.Site("CFPABrk4"), 305.91084, 1e-6);
}

// Old values of 9 are planted first; a plot without lines must have them overwritten with zeros,
// while its fine count of 12 still gives a class 1 loading.
TEST_F(PlanarInterceptTest, PlotWithoutLinesHasNoLargeWood) {
    const auto plot = inv_.AddPlot({{"TrnsSlope", std::int64_t{10}}, {"ParticleCount0_25", std::int64_t{12}}});
    inv_.db().exec("UPDATE Plot SET TPABrk4 = 9, TotTPA3Plus = 9, CFPABrk5 = 9");
    ASSERT_TRUE(Run().ok);
    for (const char* f : {"TPABrk4", "TPABrk5", "TPABrk6", "TPABrk7", "TotTPA3Plus", "CFPABrk5"})
        EXPECT_DOUBLE_EQ(*inv_.PlotValue(plot, f), 0.0) << f;
    EXPECT_GT(*inv_.PlotValue(plot, "TPABrk1"), 0.0);
}

// Outer blanks are trimmed, so "  alpha " finds alpha and gives 0.4 × 11.64 × 16 ÷ 50 = 1.48992.
TEST_F(PlanarInterceptTest, NamesMatchWithoutOuterBlanksButWithLetterCase) {
    const auto plot = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}, {"PlotNumber", std::int64_t{7}}});
    inv_.AddLine(plot, "  alpha ", {4});
    ASSERT_TRUE(Run().ok);
    EXPECT_NEAR(*inv_.PlotValue(plot, "TPABrk4"), 1.48992, 1e-9);

    // Letter case is kept, so "Alpha" matches nothing and the second run stops; the message quotes
    // the name as entered with the plot's number.
    inv_.AddLine(plot, "Alpha", {4});
    const auto outcome = Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "Invalid Species code: plot 7, 3\"+ line \"Alpha\" has no match in the species table");
}

// The plot with gaps and the packed one must store the same values; the positive class 6 check
// makes sure pieces after the zeros were counted.
TEST_F(PlanarInterceptTest, EveryDiameterButZeroIsAPiece) {
    // A cell left empty in the middle of a line (stored as 0) drops none of the pieces after it.
    const auto gap = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    inv_.AddLine(gap, "alpha", {5, 0, 9, 0, 0, 12});
    const auto packed = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    inv_.AddLine(packed, "alpha", {5, 9, 12});
    ASSERT_TRUE(Run().ok);
    for (const char* f : {"TPABrk4", "TPABrk5", "TPABrk6", "TotTPA3Plus", "CFPABrk5"})
        EXPECT_DOUBLE_EQ(*inv_.PlotValue(gap, f), *inv_.PlotValue(packed, f)) << f;
    EXPECT_GT(*inv_.PlotValue(gap, "TPABrk6"), 0.0);
}

// p1's duff mean is (1 + 3) ÷ 2 = 2; p2 has only its first duff depth, so its empty second counts
// as 0 and gives 0.5, and its empty counts and fuelbed depths give 0.
TEST_F(PlanarInterceptTest, EmptyLinesAreSkippedAndEmptyFieldsCountAsZero) {
    const auto p1 = inv_.AddPlot({{"TrnsSlope", std::int64_t{0}},
                                  {"DuffDepth1", 1.0},
                                  {"DuffDepth2", 3.0},
                                  {"ParticleCount0_25", std::int64_t{30}},
                                  {"FuelBedDepth1", 6.0}});
    const auto p2 = inv_.AddPlot({{"DuffDepth1", 1.0}}); // slope, counts, second duff depth empty
    // A line of blanks with no diameters is skipped, yet its stored results are still set to 0.
    const auto blank = inv_.AddLine(p2, "     ", {});
    // A new line as data entry creates it: species chosen, every diameter still empty.
    const auto fresh = inv_.AddPlot({});
    inv_.db().exec("INSERT INTO Material3Plus (PlotID, Species) VALUES (" + std::to_string(fresh) + ", 'beta')");
    // Plants 5 in every line's results, so the zeros checked below must come from the run.
    inv_.db().exec("UPDATE Material3Plus SET TPABkr4 = 5, CFPABrk4 = 5");
    const auto outcome = Run();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(p1, "DuffDepthAvg"), 2.0);
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(p2, "DuffDepthAvg"), 0.5); // not the previous plot's 3
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(p2, "FuelBedDepthAvg"), 0.0);
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(p2, "TPABrk1"), 0.0);
    EXPECT_DOUBLE_EQ(*inv_.LineValue(blank, "TPABkr4"), 0.0);
    EXPECT_DOUBLE_EQ(*inv_.LineValue(blank, "CFPABrk4"), 0.0);
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(fresh, "TotTPA3Plus"), 0.0);
    // The fresh plot's duff counts as 0 in the site mean: (2 + 0.5 + 0) ÷ 3.
    EXPECT_NEAR(*inv_.Site("DuffDepthAvg"), (2.0 + 0.5 + 0.0) / 3, 1e-12);
}

// A zero length and an empty length both give a loading of 0 for their classes rather than a
// division by zero; the untouched 6 ft for 0.25-0.9 in. keeps class 2 positive.
TEST_F(PlanarInterceptTest, ZeroTransectLengthGivesZeroLoading) {
    inv_.SetSite({{"TrnsLen0_25", std::int64_t{0}}, {"TrnsLen3", store::Value{}}});
    const auto plot = inv_.AddPlot({{"ParticleCount0_25", std::int64_t{30}}, {"ParticleCount25_1", std::int64_t{5}}});
    inv_.AddLine(plot, "alpha", {12});
    ASSERT_TRUE(Run().ok);
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(plot, "TPABrk1"), 0.0);
    EXPECT_DOUBLE_EQ(*inv_.PlotValue(plot, "TPABrk6"), 0.0);
    EXPECT_GT(*inv_.PlotValue(plot, "TPABrk2"), 0.0);
}

// Only p1 has a needle loading, 1.0; the site total adds its mean over both plots, (1 + 0) ÷ 2 =
// 0.5, to the mean plot total.
TEST_F(PlanarInterceptTest, PlotNeedleFieldEntersTheSiteTotal) {
    const auto p1 = inv_.AddPlot({{"ParticleCount0_25", std::int64_t{30}}, {"tpaneedles", 1.0}});
    const auto p2 = inv_.AddPlot({{"ParticleCount0_25", std::int64_t{60}}});
    ASSERT_TRUE(Run().ok);
    const double mean = (*inv_.PlotValue(p1, "TotTPAPlot") + *inv_.PlotValue(p2, "TotTPAPlot")) / 2;
    EXPECT_NEAR(*inv_.Site("tpatotal"), mean + 0.5, 1e-12);
}

// Every case starts from a fresh inventory with stale results planted in all three tables, spoils
// the second plot or the site, and requires the run to stop with its exact message and leave the
// dump unchanged, so nothing may be written before the stop. The plots are added without a
// PlotNumber, hence "a plot without a number" in the messages.
TEST(PlanarInterceptStops, LeaveEveryStoredValueAsItWas) {
    struct Case {
        const char* what;
        std::function<void(PlanarInventory&, std::int64_t plot)> arrange;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unknown species", [](PlanarInventory& s, std::int64_t p) { s.inv.AddLine(p, "gamma", {4}); },
         "Invalid Species code: a plot without a number, 3\"+ line \"gamma\" has no match in the species table"},
        {"pieces without a species",
         [](PlanarInventory& s, std::int64_t p) {
             // Blank species with a piece after a zero: unlike an empty blank line, which is
             // skipped, this stops the run.
             s.inv.AddLine(p, "   ", {0, 8});
         },
         "Invalid Species code: a plot without a number, 3\"+ line without a species has pieces"},
        {"unknown species in a short table",
         [](PlanarInventory& s, std::int64_t p) {
             // A 21-row table has its row 20 and still no "gamma"; the line has no diameters, yet
             // its species is still checked.
             s.lookup = test::WriteLookup(s.folder / "short.mdb", MadeUpSpecies(21));
             s.inv.AddLine(p, "gamma", {});
         },
         "Invalid Species code: a plot without a number, 3\"+ line \"gamma\" has no match in the species table"},
        {"slash age",
         [](PlanarInventory& s, std::int64_t) {
             // Age class 5 is refused; the expected message keeps its leading and trailing blanks.
             s.inv.SetSite({{"AgeClass", std::int64_t{5}}});
         },
         " Slash age is outside the allowable range - stopped "},
    };
    for (const auto& c : cases) {
        PlanarInventory s;
        const auto p1 = s.inv.AddPlot({{"ParticleCount0_25", std::int64_t{30}}});
        const auto p2 = s.inv.AddPlot({{"ParticleCount0_25", std::int64_t{10}}});
        s.inv.AddLine(p1, "alpha", {4});
        s.inv.db().exec("UPDATE Plot SET TPABrk1 = 99; UPDATE InventoryArea SET TPABrk1 = 77, tpaneedles = 7;"
                        "UPDATE Material3Plus SET TPABkr4 = 55");
        c.arrange(s, p2);
        // Taken after the arrange step, so only the run itself can change it.
        const std::string before = s.Dump();
        const auto outcome = s.Run();
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.message, c.message) << c.what;
        EXPECT_EQ(s.Dump(), before) << c.what;
    }
}

// With no plots the run stops with the no-plots message.
TEST_F(PlanarInterceptTest, NoPlotsAndMissingLookupAreReported) {
    auto outcome = Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "No Plots Entered");

    inv_.AddPlot({});
    // A lookup path that does not exist is reported with the file's name in the message.
    outcome = CalculateInventory(inv_.db(), folder_ / "missing.mdb", kSpi);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("missing.mdb"), std::string::npos) << outcome.message;

    // A table without its mixed-species row 20 cannot give fine loadings.
    outcome = CalculateInventory(inv_.db(), test::WriteLookup(folder_ / "19.mdb", MadeUpSpecies(19)), kSpi);
    // A table of 19 rows lacks the mixed row and is refused with a message asking for at least 20.
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("at least 20"), std::string::npos) << outcome.message;
}
