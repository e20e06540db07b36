// What field crews measure beyond whole feet and inches, against hand arithmetic with the
// delivered lookup table.
#include "CalcTestData.h"
#include "calc/CalcStop.h"
#include "calc/CalculateInventory.h"
#include "calc/FineCoefficients.h"
#include "store/CoefficientSets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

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
    inv.SetSite({{"TrnsLen0_25", 6.56},
                 {"TrnsLen25_1", 6.56},
                 {"TrnsLen1_3", 6.56},
                 {"TrnsLen3", 37.2},
                 {"LrgeBrk1", std::int64_t{6}},
                 {"LrgeBrk2", std::int64_t{9}},
                 {"LrgeBrk3", std::int64_t{20}},
                 {"AgeClass", std::int64_t{2}},
                 {"SpeciesPercent1", std::int64_t{0}},
                 {"SpeciesPercent2", std::int64_t{0}},
                 {"SpeciesPercent3", std::int64_t{0}}});
    const auto plot = inv.AddPlot({{"TrnsSlope", std::int64_t{0}},
                                   {"ParticleCount0_25", std::int64_t{10}},
                                   {"ParticleCount25_1", std::int64_t{4}},
                                   {"ParticleCount1_3", std::int64_t{0}}});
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

namespace {

// A one-plot inventory of the given age class and composition on a 20 % slope: counts 30,
// 12 and 4 over 6, 6 and 12 ft, pieces over 35 ft, breaks 6, 9, 20.
struct SierraPlot {
    SierraPlot(int ageClass, const test::FieldValues& composition) {
        inv.SetSite({{"TrnsLen0_25", std::int64_t{6}},
                     {"TrnsLen25_1", std::int64_t{6}},
                     {"TrnsLen1_3", std::int64_t{12}},
                     {"TrnsLen3", std::int64_t{35}},
                     {"LrgeBrk1", std::int64_t{6}},
                     {"LrgeBrk2", std::int64_t{9}},
                     {"LrgeBrk3", std::int64_t{20}},
                     {"AgeClass", std::int64_t{ageClass}},
                     {"SpeciesPercent1", std::int64_t{0}},
                     {"SpeciesPercent2", std::int64_t{0}},
                     {"SpeciesPercent3", std::int64_t{0}}});
        if (!composition.empty()) inv.SetSite(composition);
        plot = inv.AddPlot({{"TrnsSlope", std::int64_t{20}},
                            {"ParticleCount0_25", std::int64_t{30}},
                            {"ParticleCount25_1", std::int64_t{12}},
                            {"ParticleCount1_3", std::int64_t{4}}});
    }
    void Run(const std::filesystem::path& lookup = test::BuildProgramFolder() / "LUInvent.mdb") {
        const auto outcome = CalculateInventory(inv.db(), lookup, kSpi);
        ASSERT_TRUE(outcome.ok) << outcome.message;
    }
    double Plot(const char* field) { return *inv.PlotValue(plot, field); }

    test::TestFolder folder;
    test::TestInventory inv{folder};
    std::int64_t plot = 0;
};

const test::FieldValues kAllCedar = {
    {"Species1", std::int64_t{81}}, {"SpeciesPercent1", std::int64_t{100}}, {"Species1DBH", std::int64_t{20}}};

// Incense-cedar under natural fuels, by the published Sierra method from the paper's own
// figures: w = 11.64 × n × d² × s × a × c ÷ L with d² 0.01395, 0.1907, 3.222 in.², s 0.59,
// 0.54, 0.55 and the measured secants a 1.02, 1.02, 1.03 (c = √1.04); pieces of 3 in. and
// more: s 0.41, a 1.06. The table's factors are d²·s·11.64 to six figures, hence the
// tolerance. Brown's a = 1.13 would make class 1 0.55201, 10.8 % more.
TEST(MeasuredSecants, SierraSpeciesFollowsThePublishedMethod) {
    for (int ageClass : {0, 1}) {
        SierraPlot s(ageClass, kAllCedar);
        s.inv.AddLine(s.plot, "incense-cedar", {10, 22});
        s.Run();
        EXPECT_NEAR(s.Plot("TPABrk1"), 0.498271498, 0.498271498 * 1e-5) << ageClass;
        EXPECT_NEAR(s.Plot("TPABrk2"), 2.493700373, 2.493700373 * 1e-5) << ageClass;
        EXPECT_NEAR(s.Plot("TPABrk3"), 7.222272084, 7.222272084 * 1e-5) << ageClass;
        EXPECT_NEAR(s.Plot("TPABrk6"), 14.73979107, 1e-7) << ageClass;
        EXPECT_NEAR(s.Plot("TPABrk7"), 71.34058877, 1e-7) << ageClass;
    }
    // Slash of 1 to 3 years keeps the age-class factors 1.15, 1.13, 1.1 and no secant on
    // the pieces: class 1 30 × 1.15 × 0.095803 × c ÷ 6, class 6 0.41 × 11.64 × 100 × c ÷ 35.
    SierraPlot slash(3, kAllCedar);
    slash.inv.AddLine(slash.plot, "incense-cedar", {10});
    slash.Run();
    EXPECT_NEAR(slash.Plot("TPABrk1"), 30 * 1.15 * 0.095803 * std::sqrt(1.04) / 6, 1e-9);
    EXPECT_NEAR(slash.Plot("TPABrk6"), 0.41 * 11.64 * 100 * std::sqrt(1.04) / 35, 1e-9);
}

// Incense-cedar 60 % with its secants, Douglas-fir 30 % and the mixed 10 % with 1.13:
// class c: n × (60 × f13 × a13 + 30 × f3 × 1.13 + 10 × f20 × 1.13) ÷ 100 × c ÷ L, e.g.
// class 1: 30 × (60 × 0.095803 × 1.02 + 30 × 0.0692813 × 1.13 + 10 × 0.0843667 × 1.13)
// ÷ 100 × √1.04 ÷ 6 = 0.46733143.
TEST(MeasuredSecants, MixedCompositionCorrectsEachShareByItsOwnFactor) {
    SierraPlot s(1, {{"Species1", std::int64_t{81}},
                     {"SpeciesPercent1", std::int64_t{60}},
                     {"Species2", std::int64_t{202}},
                     {"SpeciesPercent2", std::int64_t{30}}});
    s.Run();
    EXPECT_NEAR(s.Plot("TPABrk1"), 0.46733143, 1e-8);
    EXPECT_NEAR(s.Plot("TPABrk2"), 3.04198577, 1e-8);
    EXPECT_NEAR(s.Plot("TPABrk3"), 6.36740946, 1e-8);
}

// Two plots, natural fuels, flat, pieces over 50 ft. Plot 1: an incense-cedar line rotten
// (12 in., s 0.36, secant 1.06), a Douglas-fir line rotten (8 in., s 0.30) and one sound
// (8 and 4 in., s 0.40); plot 2 has no pieces.
//   cedar rotten, class 6: 0.36 × 11.64 × 144 × 1.06 ÷ 50 = 12.79245312
//   fir rotten, class 5:   0.30 × 11.64 × 64 ÷ 50         =  4.46976
//   fir sound, class 5:    0.40 × 11.64 × 64 ÷ 50         =  5.95968; class 4: 1.48992
TEST(RottenWood, WeighsByItsOwnGravityAndFillsTheSplit) {
    SierraPlot s(1, {});
    s.inv.SetSite({{"TrnsLen3", std::int64_t{50}}});
    s.inv.db().exec("UPDATE Plot SET TrnsSlope = 0");
    const auto cedar = s.inv.AddLine(s.plot, "incense-cedar", {12});
    const auto firRotten = s.inv.AddLine(s.plot, "Douglas-fir", {8});
    s.inv.AddLine(s.plot, "Douglas-fir", {8, 4});
    s.inv.db().exec("UPDATE Material3Plus SET Rotten = -1 WHERE ID IN (" + std::to_string(cedar) + ", " +
                    std::to_string(firRotten) + ")");
    const auto empty = s.inv.AddPlot({{"TrnsSlope", std::int64_t{0}}});
    s.Run();

    EXPECT_NEAR(s.Plot("TPABrk6"), 12.79245312, 1e-8);
    EXPECT_NEAR(s.Plot("TPABrk5"), 4.46976 + 5.95968, 1e-9); // classes hold both
    EXPECT_NEAR(s.Plot("TPABrk4"), 1.48992, 1e-9);
    EXPECT_NEAR(s.Plot("TPA3PlusRotten"), 12.79245312 + 4.46976, 1e-8);
    EXPECT_NEAR(s.Plot("TPA3PlusSound"), 5.95968 + 1.48992, 1e-9);
    EXPECT_NEAR(s.Plot("TPA3PlusSound") + s.Plot("TPA3PlusRotten"), s.Plot("TotTPA3Plus"), 1e-9);
    EXPECT_EQ(*s.inv.PlotValue(empty, "TPA3PlusRotten"), 0.0);
    // A line's volume at its own gravity, as its share of the site (two plots).
    EXPECT_NEAR(*s.inv.LineValue(cedar, "TPABkr6"), 12.79245312 / 2, 1e-8);
    EXPECT_NEAR(*s.inv.LineValue(cedar, "CFPABrk6"), 12.79245312 * 32.05 / 0.36 / 2, 1e-6);
    EXPECT_NEAR(*s.inv.LineValue(firRotten, "CFPABrk5"), 4.46976 * 32.05 / 0.30 / 2, 1e-6);
    // Site: means over the two plots; sound 7.4496 and 0 give a deviation of 7.4496 ÷ √2,
    // an error of 3.7248 and 100 percent.
    EXPECT_NEAR(*s.inv.Site("TPA3PlusSound"), 3.7248, 1e-9);
    EXPECT_NEAR(*s.inv.Site("TPA3PlusRotten"), 8.63110656, 1e-8);
    EXPECT_NEAR(*s.inv.Site("StdTPA3PlusSound"), 5.26766268, 1e-8);
    EXPECT_NEAR(*s.inv.Site("SerrTPA3PlusSound"), 3.7248, 1e-9);
    EXPECT_DOUBLE_EQ(*s.inv.Site("PerrTPA3PlusSound"), 100.0);
    EXPECT_DOUBLE_EQ(*s.inv.Site("PerrTPA3PlusRotten"), 100.0);
}

// A table whose slash and natural fuel coefficients differ (row n: slash n + 0.1 to n + 0.3,
// natural n + 0.4 to n + 0.6): natural fuels read the natural ones, slash the slash ones.
// All mixed, a flat plot, 10 pieces of class 1 over 6 ft:
//   natural (1.13): 10 × 1.13 × 20.4 ÷ 6 = 38.42;  slash of 1 to 3 years (1.15): 10 × 1.15 × 20.1 ÷ 6 = 38.525
TEST(CoefficientColumns, NaturalFuelsReadNaturalAndSlashReadsSlash) {
    for (const auto& [ageClass, expected] : {std::pair{1, 38.42}, std::pair{0, 38.42}, std::pair{3, 38.525}}) {
        SierraPlot s(ageClass, {});
        s.inv.db().exec("UPDATE Plot SET TrnsSlope = 0, ParticleCount0_25 = 10");
        const auto lookup = test::WriteLookup(s.folder / "LUInvent.mdb", test::NumberedSpecies(26));
        s.Run(lookup);
        EXPECT_NEAR(s.Plot("TPABrk1"), expected, 1e-9) << ageClass;
    }
}

// The same plot calculated with each shipped set: Brown's general set has no secants, so
// switching to it from the measured set divides what the secants corrected by them and
// multiplies by Brown's 1.13, and leaves the rest alone. All incense-cedar, natural fuels:
// classes 1, 2, 3 by 1.13 ÷ 1.02, 1.13 ÷ 1.02, 1.13 ÷ 1.03; the cedar piece in class 5
// (7 in.) by 1 ÷ 1.06; the Douglas-fir piece in class 6 (12 in.) has no secant: unchanged.
// Slash (age class 3) has no secants in either set: nothing changes.
TEST(CoefficientSets, SwitchingChangesExactlyWhatTheSecantsCorrect) {
    const std::array<double, 7> ratio = {1.13 / 1.02, 1.13 / 1.02, 1.13 / 1.03, 1.0, 1.0 / 1.06, 1.0, 1.0};
    for (int ageClass : {1, 3}) {
        SierraPlot s(ageClass, kAllCedar);
        s.inv.AddLine(s.plot, "incense-cedar", {7});
        s.inv.AddLine(s.plot, "Douglas-fir", {12});
        s.inv.SetSite({{"CoefficientSet", std::string(store::kMeasuredSecantsSet)}});
        s.Run();
        std::array<double, 7> measured{};
        for (std::size_t c = 0; c < 7; ++c) measured[c] = s.Plot(("TPABrk" + std::to_string(c + 1)).c_str());
        s.inv.SetSite({{"CoefficientSet", std::string(store::kBrownGeneralSet)}});
        s.Run();
        for (std::size_t c = 0; c < 7; ++c) {
            const double brown = s.Plot(("TPABrk" + std::to_string(c + 1)).c_str());
            const double expected = measured[c] * (ageClass == 1 ? ratio[c] : 1.0);
            EXPECT_NEAR(brown, expected, 1e-12 + expected * 1e-12) << "age " << ageClass << " class " << c + 1;
        }
        EXPECT_GT(measured[4], 0.0);
        EXPECT_GT(measured[5], 0.0);
        EXPECT_EQ(store::ReadInventoryCoefficients(s.inv.db()).calculatedWith, store::kBrownGeneralSet);
    }
}

// An inventory naming a set the lookup lacks stops before anything is written.
TEST(CoefficientSets, AnUnknownSetStopsTheRun) {
    SierraPlot s(1, kAllCedar);
    s.inv.SetSite({{"CoefficientSet", std::string("Northern Rockies (ours)")}});
    const auto outcome = CalculateInventory(s.inv.db(), test::BuildProgramFolder() / "LUInvent.mdb", kSpi);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("\"Northern Rockies (ours)\""), std::string::npos) << outcome.message;
    EXPECT_FALSE(s.inv.PlotValue(s.plot, "TPABrk1").has_value());
}

// The delivered sets carry the age-class rules the program has always applied: each age
// class (0 read as 1) with and without ponderosa pine dominant gives the factors of the
// program's own table, and an age class without a rule stops.
TEST(CoefficientSets, DeliveredAgeClassRulesAreTheProgramsTable) {
    auto lookup = store::Database::open(test::BuildProgramFolder() / "LUInvent.mdb", store::OpenMode::ReadOnly);
    for (const char* set : {store::kBrownGeneralSet, store::kMeasuredSecantsSet}) {
        const auto rules = store::ReadSetAgeClassRules(lookup, set);
        ASSERT_EQ(rules.size(), 4u) << set;
        const std::pair<std::int16_t, std::int16_t> dominant[] = {{122, 51}, {122, 50}, {202, 90}};
        for (std::int16_t age = 0; age <= 4; ++age)
            for (const auto& [dom, percent] : dominant)
                EXPECT_EQ(NonHorizontalFactors(rules, age, dom, percent), NonHorizontalFactors(age, dom, percent))
                    << set << " age " << age << " species " << dom << " at " << percent;
        EXPECT_THROW(NonHorizontalFactors(rules, 5, std::nullopt, 0), CalcStop) << set;
    }
}

// A set's own rule for an age class is what the fine classes are corrected by: slash less
// than a year old, all mixed, with 1.21 for every fine class instead of 1.4, 1.13, 1.1
// changes classes 1, 2, 3 by 1.21 ÷ 1.4, 1.21 ÷ 1.13 and 1.21 ÷ 1.1, and nothing else.
TEST(CoefficientSets, ASetsOwnAgeClassRuleCorrectsTheFineClasses) {
    SierraPlot s(2, {});
    s.inv.AddLine(s.plot, "Douglas-fir", {7, 12});
    s.inv.SetSite({{"CoefficientSet", std::string(store::kBrownGeneralSet)}});
    s.Run();
    std::array<double, 7> delivered{};
    for (std::size_t c = 0; c < 7; ++c) delivered[c] = s.Plot(("TPABrk" + std::to_string(c + 1)).c_str());
    const auto lookup = s.folder / "LUInvent.mdb";
    std::filesystem::copy_file(test::BuildProgramFolder() / "LUInvent.mdb", lookup);
    store::Database::open(lookup)
        .prepare("UPDATE SetAgeClass SET NonHorizSizeCls_1 = 1.21, NonHorizSizeCls_2 = 1.21, NonHorizSizeCls_3 = 1.21 "
                 "WHERE SetName = ? AND AgeClassCode = 2")
        .bind(1, store::kBrownGeneralSet)
        .run();
    s.Run(lookup);
    const std::array<double, 7> ratio = {1.21 / 1.4, 1.21 / 1.13, 1.21 / 1.1, 1, 1, 1, 1};
    for (std::size_t c = 0; c < 7; ++c) {
        const double expected = delivered[c] * ratio[c];
        EXPECT_NEAR(s.Plot(("TPABrk" + std::to_string(c + 1)).c_str()), expected, 1e-12 + expected * 1e-12)
            << "class " << c + 1;
    }
}

} // namespace
