// Species coefficients, their composition weighting, the nonhorizontal factors, the
// foliage lookup and the large-wood classes.
#include "CalcTestData.h"
#include "calc/CalcStop.h"
#include "calc/FieldValues.h"
#include "calc/FineCoefficients.h"
#include "calc/FoliageFraction.h"
#include "calc/LargeBreakpoints.h"
#include "calc/SpeciesCoefficients.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using namespace sorrelby::calc;

namespace {

// Each call writes the rows to a lookup file in a fresh folder and loads it. With full false, only
// codes and foliage load, and the slots and gravities stay zero.
SpeciesCoefficients Load(const std::vector<test::SpeciesData>& rows, bool full = true) {
    test::TestFolder folder;
    return LoadSpeciesCoefficients(test::WriteLookup(folder / "lookup.mdb", rows), full);
}

// Codes and percents narrow to int16 for the three composition slots. Whatever the percents leave
// short of 100 goes to the mixed row 20.
FineComposition Composition(std::array<int, 3> code, std::array<int, 3> percent) {
    FineComposition c;
    for (std::size_t k = 0; k < 3; ++k) {
        c.code[k] = static_cast<std::int16_t>(code[k]);
        c.percent[k] = static_cast<std::int16_t>(percent[k]);
    }
    return c;
}

} // namespace

// Of 27 rows, only the first 26 load. The loaded arrays count from 1: slot[5] of row 3 is 3 + 5/10
// = 3.5 and foliage[12] holds 12, unlike SpeciesData's zero-based arrays.
TEST(SpeciesCoefficients, LoadsAtMost26RowsInStoredOrder) {
    const auto table = Load(test::NumberedSpecies(27));
    EXPECT_EQ(table.filledRows(), 26);
    EXPECT_EQ(table.row(1).code, 1001);
    EXPECT_EQ(table.row(26).code, 1026);
    EXPECT_EQ(table.row(26).name, "sp26");
    EXPECT_DOUBLE_EQ(table.row(3).slot[5], 3.5);
    EXPECT_DOUBLE_EQ(table.row(3).foliage[12], 12.0);
}

// With 21 rows, rows 22 to 26 keep code 0, an empty name and zero coefficients.
TEST(SpeciesCoefficients, UnfilledRowsAreZero) {
    const auto table = Load(test::NumberedSpecies(21));
    EXPECT_EQ(table.filledRows(), 21);
    EXPECT_EQ(table.row(22).code, 0);
    EXPECT_EQ(table.row(22).name, "");
    EXPECT_DOUBLE_EQ(table.row(26).specificGravity[3], 0.0);
    EXPECT_DOUBLE_EQ(table.row(26).foliage[5], 0.0);
}

TEST(SpeciesCoefficients, CodesAndFoliageOnlyLeaveTheRestZero) {
    const auto table = Load(test::NumberedSpecies(20), false);
    EXPECT_EQ(table.row(20).code, 1020);
    EXPECT_DOUBLE_EQ(table.row(20).foliage[7], 7.0);
    EXPECT_DOUBLE_EQ(table.row(20).slot[4], 0.0);
    EXPECT_DOUBLE_EQ(table.row(20).specificGravity[0], 0.0);
}

// Halves go to the even neighbour, negatives too, so -2.5 gives -2. 32767.5 would round past the
// int16 range, so it stops with CalcStop.
TEST(SpeciesCoefficients, StoredDbhIsRoundedHalvesToEven) {
    EXPECT_EQ(ToInteger16(2.5, "x"), 2);
    EXPECT_EQ(ToInteger16(3.5, "x"), 4);
    EXPECT_EQ(ToInteger16(38.5, "x"), 38);
    EXPECT_EQ(ToInteger16(39.5, "x"), 40);
    EXPECT_EQ(ToInteger16(-2.5, "x"), -2);
    EXPECT_EQ(ToInteger16(32767.4, "x"), 32767);
    EXPECT_THROW(ToInteger16(32767.5, "x"), CalcStop);
}

TEST(FoliageFraction, DbhClassesPickTheirColumn) {
    // Column c of every row holds c, so the result names the column picked.
    const auto table = Load(test::NumberedSpecies(20));
    // DBH 0 or below gives 0. Otherwise 1-2 picks column 2, 3-4 column 3, 5-6 column 4, then each
    // further four inches one column more (7-10 is 5, 31-34 is 11), and 35 upwards stays at 12. No
    // case picks column 1.
    const std::vector<std::pair<int, double>> cases = {
        {-1, 0},  {0, 0},   {1, 2},   {2, 2},   {3, 3},   {4, 3},   {5, 4},   {6, 4},   {7, 5},
        {10, 5},  {11, 6},  {14, 6},  {15, 7},  {18, 7},  {19, 8},  {22, 8},  {23, 9},  {26, 9},
        {27, 10}, {30, 10}, {31, 11}, {34, 11}, {35, 12}, {38, 12}, {39, 12}, {40, 12}, {60, 12}};
    for (const auto& [dbh, column] : cases) {
        const auto f = FoliageFraction(table, 1003, static_cast<std::int16_t>(dbh));
        ASSERT_TRUE(f) << "DBH " << dbh;
        EXPECT_DOUBLE_EQ(*f, column) << "DBH " << dbh;
    }
}

TEST(FoliageFraction, CodesBelowOneGiveZeroAndUnknownCodesFail) {
    auto rows = test::NumberedSpecies(26);
    rows[25].foliage[3] = 0.77; // FlgeClass4 of row 26: row 26 is searched too
    const auto table = Load(rows);
    // A code of 0 or less gives 0; code 1026 at DBH 6 reads column 4 of row 26.
    EXPECT_DOUBLE_EQ(FoliageFraction(table, 0, 12).value(), 0.0);
    EXPECT_DOUBLE_EQ(FoliageFraction(table, -5, 12).value(), 0.0);
    EXPECT_DOUBLE_EQ(FoliageFraction(table, 1026, 6).value(), 0.77);
    EXPECT_FALSE(FoliageFraction(table, 555, 12));
    EXPECT_FALSE(FoliageFraction(table, 555, 0)); // the lookup comes before the DBH
}

TEST(ComposeFineCoefficients, AllMixedUsesRow20AndHasNoDominantSpecies) {
    const auto table = Load(test::NumberedSpecies(26));
    // Natural fuels (age class 1) read the natural fuel slots, slash (2) the slash slots.
    const auto natural = ComposeFineCoefficients(table, 1, Composition({1003, 0, 0}, {0, 0, 0}));
    // slashPointer is the offset into the six slots. A pointer of 3 makes fine classes 1-3 read
    // slots 4-6 (20.4 and 20.6 from row 20), while 0 reads slots 1-3 (20.2). With every percent 0,
    // the whole composition falls to row 20 and no species dominates.
    EXPECT_EQ(natural.slashPointer, 3);
    EXPECT_FALSE(natural.domSpecies);
    EXPECT_DOUBLE_EQ(natural.fineDsqSpg[0], 20.4);
    EXPECT_DOUBLE_EQ(natural.fineDsqSpg[2], 20.6);
    const auto slash = ComposeFineCoefficients(table, 2, Composition({0, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(slash.slashPointer, 0);
    EXPECT_DOUBLE_EQ(slash.fineDsqSpg[1], 20.2);
}

TEST(ComposeFineCoefficients, WeightsSlotsByPercent) {
    const auto table = Load(test::NumberedSpecies(26));
    // Rows 3 and 5 with 50 and 30 percent, 20 percent mixed, slash slots (age class 2):
    // (50 × 3.1 + 30 × 5.1 + 20 × 20.1) / 100 = 7.10
    const auto f = ComposeFineCoefficients(table, 2, Composition({1003, 1005, 0}, {50, 30, 0}));
    EXPECT_NEAR(f.fineDsqSpg[0], 7.10, 1e-12);
    // Natural fuel slots, class 3: (50 × 3.6 + 30 × 5.6 + 20 × 20.6) / 100 = 7.60
    const auto g = ComposeFineCoefficients(table, 0, Composition({1003, 1005, 0}, {50, 30, 0}));
    EXPECT_NEAR(g.fineDsqSpg[2], 7.60, 1e-12);
}

TEST(ComposeFineCoefficients, SpeciesRowIsTheLastMatchUpToRow20) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> codeAtRow; // rows given another code
        int code;
        int expectedRow;
    };
    // The expected row is the last match among rows 1 to 20. A code found only beyond row 20, no
    // match, 0 or a negative code all fall to the mixed row 20, which is also always the row of
    // the mixed share speciesRow[3].
    const std::vector<Case> cases = {
        {"plain match", {}, 1003, 3},
        {"last of two matches", {{7, 1003}}, 1003, 7},
        {"only beyond row 20", {}, 1022, 20},
        {"last match beyond row 20", {{22, 1003}}, 1003, 20},
        {"row 26 is not scanned", {{26, 1003}}, 1003, 3},
        {"no match", {}, 4242, 20},
        {"empty slot", {}, 0, 20},
        {"negative code", {}, -3, 20},
    };
    for (const auto& c : cases) {
        auto rows = test::NumberedSpecies(26);
        // codeAtRow counts rows from 1, so row 7 is rows[6].
        for (const auto& [row, code] : c.codeAtRow) rows[static_cast<std::size_t>(row - 1)].code = code;
        const auto table = Load(rows);
        const auto f = ComposeFineCoefficients(table, 2, Composition({c.code, 0, 0}, {40, 0, 0}));
        EXPECT_EQ(f.speciesRow[0], c.expectedRow) << c.what;
        EXPECT_EQ(f.speciesRow[3], 20) << c.what;
    }
}

TEST(ComposeFineCoefficients, DominantSpeciesKeepsTheEarlierOnTies) {
    const auto table = Load(test::NumberedSpecies(26));
    struct Case {
        std::array<int, 3> percent;
        int dominant;
        int percentOfDominant;
    };
    // The highest of the three percents wins, and a tie keeps the earlier slot, so {50, 10, 50}
    // gives code 11. The mixed remainder never competes: {0, 30, 0} leaves 70 mixed yet gives 22.
    const std::vector<Case> cases = {
        {{40, 40, 0}, 11, 40},  {{40, 60, 0}, 22, 60},  {{0, 30, 0}, 22, 30},
        {{30, 30, 30}, 11, 30}, {{10, 20, 30}, 33, 30}, {{50, 10, 50}, 11, 50},
    };
    for (const auto& c : cases) {
        const auto f = ComposeFineCoefficients(table, 2, Composition({11, 22, 33}, c.percent));
        ASSERT_TRUE(f.domSpecies);
        EXPECT_EQ(*f.domSpecies, c.dominant) << c.percent[0] << "," << c.percent[1] << "," << c.percent[2];
        EXPECT_EQ(f.domPercent, c.percentOfDominant);
    }
}

TEST(NonHorizontalFactors, TableByAgeClassAndPonderosaDominance) {
    struct Case {
        int age;
        std::optional<std::int16_t> dom;
        int percent;
        std::array<double, 3> expected;
    };
    const std::array<double, 3> natural{1.13, 1.13, 1.13}, freshSlash{1.4, 1.13, 1.1}, oldSlash{1.15, 1.13, 1.1},
        ponderosa{1.25, 1.25, 1.22};
    // Age classes 0 and 1 give the natural factors whatever dominates. Class 2 gives fresh slash,
    // and 3 and 4 give old slash, unless code 122 holds more than 50 percent. At 51 the ponderosa
    // factors apply, at 50 they do not, and code 202 at 90 never switches.
    const std::vector<Case> cases = {
        {0, 122, 60, natural},         {1, 122, 60, natural},
        {1, std::nullopt, 0, natural}, {2, 122, 40, freshSlash},
        {2, 122, 51, ponderosa},       {2, 122, 50, freshSlash},
        {2, 202, 90, freshSlash},      {2, std::nullopt, 0, freshSlash},
        {3, 122, 51, ponderosa},       {4, 122, 51, ponderosa},
        {3, 108, 70, oldSlash},        {4, std::nullopt, 0, oldSlash},
    };
    for (const auto& c : cases) {
        const auto f =
            NonHorizontalFactors(static_cast<std::int16_t>(c.age), c.dom, static_cast<std::int16_t>(c.percent));
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(f[i], c.expected[i]) << "age " << c.age << " class " << i + 1;
    }
}

TEST(NonHorizontalFactors, AgeClassOutsideOneToFourStops) {
    // Each age must throw CalcStop with this exact message, leading and trailing spaces included.
    // Reaching ADD_FAILURE means the call returned.
    for (int age : {5, -1, 9}) {
        try {
            NonHorizontalFactors(static_cast<std::int16_t>(age), std::nullopt, 0);
            ADD_FAILURE() << "age " << age << " did not stop";
        } catch (const CalcStop& e) {
            EXPECT_STREQ(e.what(), " Slash age is outside the allowable range - stopped ");
        }
    }
}

TEST(LargeBreakpoints, DiametersGoToTheClassAboveAtABreak) {
    const LargeBreakpoints b = LargeBreakpoints::FromSite(6, 9, 20);
    // With breaks 6, 9, 20: below 6 is class 4, 6 to under 9 class 5, 9 to under 20 class 6, and
    // 20 and above class 7. A diameter on a break goes up, and 2.5 still counts as class 4.
    const std::vector<std::pair<double, int>> cases = {{2.5, 4}, {3, 4},  {5.9, 4}, {6, 5},  {8.99, 5},
                                                       {9, 6},   {19, 6}, {20, 7},  {35, 7}, {99, 7}};
    for (const auto& [d, cls] : cases) EXPECT_EQ(b.ClassOf(d), cls) << d;
}

TEST(LargeBreakpoints, FirstBreakZeroMeansTheUsualBreaks) {
    // A first break of 0 replaces all three with 6, 9, 20, ignoring the 12 and 30 given.
    const LargeBreakpoints b = LargeBreakpoints::FromSite(0, 12, 30);
    EXPECT_EQ(b.b1, 6);
    EXPECT_EQ(b.b2, 9);
    EXPECT_EQ(b.b3, 20);
}

TEST(LargeBreakpoints, ZeroBreakLeavesTheClassBelowOpen) {
    // With the second break 0, class 5 has no upper bound, so 60 stays in 5. With only the third
    // 0, class 6 takes everything from 12 up.
    const LargeBreakpoints two = LargeBreakpoints::FromSite(8, 0, 0);
    EXPECT_EQ(two.ClassOf(7), 4);
    EXPECT_EQ(two.ClassOf(8), 5);
    EXPECT_EQ(two.ClassOf(60), 5);
    const LargeBreakpoints three = LargeBreakpoints::FromSite(8, 12, 0);
    EXPECT_EQ(three.ClassOf(12), 6);
    EXPECT_EQ(three.ClassOf(99), 6);
}

TEST(LargeBreakpoints, EveryDiameterButZeroCounts) {
    // Counts the nonzero entries among the 20 diameters: three set give 3, and all set give 20.
    std::array<std::int16_t, 20> d{};
    EXPECT_EQ(CountedDiameters(d), 0);
    d[0] = 5;
    d[2] = 7;
    d[19] = 3;
    EXPECT_EQ(CountedDiameters(d), 3);
    d.fill(4);
    EXPECT_EQ(CountedDiameters(d), 20);
}
