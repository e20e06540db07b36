// Both calculations as pure functions over records: no database, the hand-worked cases of
// the stored-inventory suites as tables of plots and lines.
#include "calc/CalcStop.h"
#include "calc/InventorySummary.h"
#include "calc/PhotoSeries.h"
#include "calc/PlanarIntercept.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using namespace sorrelby;
using namespace sorrelby::calc;
using store::Number;

namespace {

// Rows 1 "alpha" (specific gravity 0.40 for pieces of 3 in. and more) and 2 "beta"
// (0.50); row 20 the mixed row with a natural-fuel class-1 slot of 0.08. Row n has code
// 1000 + n; row 1 a foliage fraction of 0.1 in every class, row 2 of 0.5.
SpeciesCoefficients Coefficients() {
    // Twenty rows, indices 0 to 19, get codes 1001 to 1020. Slot s of the row at index i is i + 1
    // + s/10, so the third row's slot 2 is 3.2. Every foliage class c holds c, until alpha and
    // beta are overwritten below.
    std::vector<store::SpeciesRow> rows(20);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& r = rows[i];
        r.code = {1001.0 + static_cast<double>(i), "SpeciesCode"};
        r.name = "sp" + std::to_string(i + 1);
        // All four specific gravities start at 0.40. beta changes only entry 3.
        r.specificGravity = {0.4, 0.4, 0.4, 0.4};
        for (std::size_t s = 1; s <= 6; ++s) r.slot[s] = static_cast<double>(i + 1) + static_cast<double>(s) / 10;
        for (std::size_t c = 1; c <= 12; ++c) r.foliage[c] = static_cast<double>(c);
    }
    rows[0].name = "alpha";
    rows[0].foliage.fill(0.1);
    rows[1].name = "beta";
    rows[1].specificGravity[3] = 0.5;
    rows[1].foliage.fill(0.5);
    rows[19].slot = {0, 0.08, 0.9, 9, 0.05, 0.5, 5, 0}; // slash, then natural fuel
    return SpeciesCoefficientsOf(rows);
}

// Whole-number fields carry a field name, which a range stop quotes, as in the LrgeBrk3 case
// below.
store::WholeField W(double v) {
    return {v, "field"};
}

// Transects of 6, 6, 12 and 50 ft, breaks 6, 9, 20, age class 2 and no named species
// (nonhorizontal factors 1.4, 1.13, 1.1).
store::SiteRecord Site() {
    store::SiteRecord s;
    s.rowid = 1;
    s.transectLength = {6.0, 6.0, 12.0, 50.0};
    s.largeBreak = {W(6), W(9), W(20)};
    s.ageClass = W(2);
    return s;
}

// Only the first count is filled; the other counts keep their defaults.
store::PlotRecord Plot(std::int64_t id, double slope, double count1 = 0) {
    store::PlotRecord p;
    p.id = id;
    p.slope = W(slope);
    p.count[0] = W(count1);
    return p;
}

store::TallyLine Line(std::int64_t id, std::int64_t plot, const std::string& species,
                      std::initializer_list<double> dia) {
    store::TallyLine l;
    l.id = id;
    l.plotId = plot;
    l.species = species;
    std::size_t i = 0;
    // Diameters fill dia from index 0, in the order given; later entries keep their defaults.
    for (double d : dia) l.dia[i++] = d;
    return l;
}

const store::PlotLoadings& Loads(const store::InventoryResults& r, std::size_t plot) {
    // at() throws for a plot index out of range. The dereference needs a plot with loadings, which
    // photo series plots lack.
    return *r.plots.at(plot).loadings;
}

} // namespace

// One plot on a slope of 20 with 30 pieces in the first count, and an alpha line of 4, 7 and 12
// in. The factor 1.0198 in the expected values is √(1 + 0.20²).
TEST(PlanarRecords, WorkedExampleOfOnePlot) {
    const auto r =
        CalculatePlanarIntercept(Site(), {Plot(1, 20, 30)}, {Line(7, 1, "alpha", {4, 7, 12})}, Coefficients());
    const auto& p = Loads(r, 0);
    EXPECT_NEAR(p.tpa[0], 0.5711, 5e-5);  // 30 × 1.4 × 0.08 × 1.0198 ÷ 6
    // With breaks 6, 9 and 20, the 4 in. piece lands in index 3 (d² = 16), the 7 in. in index 4
    // and the 12 in. in index 5. Nothing reaches index 6.
    EXPECT_NEAR(p.tpa[3], 1.5194, 5e-5);  // 0.40 × 11.64 × 16 × 1.0198 ÷ 50
    EXPECT_NEAR(p.tpa[4], 4.6532, 5e-5);  // d² = 49
    EXPECT_NEAR(p.tpa[5], 13.6748, 5e-5); // d² = 144
    EXPECT_DOUBLE_EQ(p.tpa[6], 0.0);
    EXPECT_NEAR(*p.cfpa[3], 121.74, 0.01); // 1.5194 × 32.05 ÷ 0.40
    EXPECT_NEAR(*p.cfpa[0], 45.76, 0.01);  // the mixed row's specific gravity
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].id, 7);
    EXPECT_NEAR(r.lines[0].tpa[0], 1.5194, 5e-5);
    EXPECT_NEAR(*r.lines[0].cfpa[0], 121.74, 0.01);
    // total3Plus sums indices 3 to 6 only, so the 0.5711 of index 0 stays out.
    EXPECT_NEAR(r.plots[0].total3Plus, 1.5194 + 4.6532 + 13.6748, 2e-4);
    EXPECT_NEAR(*r.site.classTpa[5].mean, 13.6748, 5e-5);
    // With a single plot, each site mean equals that plot's value. plotTotal adds index 0 to the
    // three loaded classes.
    EXPECT_NEAR(*r.site.plotTotal.mean, 0.5711 + 1.5194 + 4.6532 + 13.6748, 2e-4);
    EXPECT_EQ(r.site.plots, 1);
    EXPECT_EQ(r.siteRowid, 1);
}

TEST(PlanarRecords, LinesAndPlotsAsTables) {
    const auto species = Coefficients();
    const double a4 = 0.4 * 11.64 * 16 / 50; // one 4 in. alpha piece on flat ground: 1.48992 t/ac
    const double b5 = 0.5 * 11.64 * 25 / 50; // one 5 in. beta piece: 2.91 t/ac
    struct Case {
        const char* what;
        std::vector<store::TallyLine> lines;
        std::array<double, 4> tpa; // classes 4 to 7 of plot 1
        double cfpa4;
    };
    // Every case uses one plot with slope 0, so no slope factor applies. A piece of d inches adds
    // gravity × 11.64 × d² ÷ 50, and cfpa4 divides class 4's loading by that gravity and
    // multiplies by 32.05.
    const std::vector<Case> cases = {
        {"a 0 is no piece, the pieces after it count",
         {Line(1, 1, "alpha", {5, 0, 7})},
         {0.4 * 11.64 * 25 / 50, 0.4 * 11.64 * 49 / 50, 0, 0},
         0.4 * 11.64 * 25 / 50 * 32.05 / 0.4},
        {"diameters with decimals",
         {Line(1, 1, "alpha", {5.5})},
         {0.4 * 11.64 * 30.25 / 50, 0, 0, 0},
         0.4 * 11.64 * 30.25 / 50 * 32.05 / 0.4},
        {"each line its own specific gravity",
         {Line(1, 1, "alpha", {4}), Line(2, 1, "beta", {5})},
         {a4 + b5, 0, 0, 0},
         a4 * 32.05 / 0.4 + b5 * 32.05 / 0.5},
        {"names match without outer blanks", {Line(1, 1, "  alpha ", {4})}, {a4, 0, 0, 0}, a4 * 32.05 / 0.4},
        {"a blank line adds nothing", {Line(1, 1, "     ", {})}, {0, 0, 0, 0}, 0},
        {"lines of another plot are not this plot's", {Line(1, 2, "alpha", {4})}, {0, 0, 0, 0}, 0},
        {"a piece at a break goes to the class above",
         {Line(1, 1, "alpha", {6, 9, 20})},
         {0, 0.4 * 11.64 * 36 / 50, 0.4 * 11.64 * 81 / 50, 0.4 * 11.64 * 400 / 50},
         0},
    };
    for (const auto& c : cases) {
        const auto r = CalculatePlanarIntercept(Site(), {Plot(1, 0)}, c.lines, species);
        // Classes 4 to 7 sit at tpa indices 3 to 6, hence 3 + k.
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(Loads(r, 0).tpa[3 + k], c.tpa[k], 1e-9) << c.what << " " << k;
        EXPECT_NEAR(*Loads(r, 0).cfpa[3], c.cfpa4, 1e-9) << c.what;
    }
}

// Natural fuels (age class 1): a row's measured secant of large wood multiplies its
// pieces; a rotten line weighs at the row's rotten gravity and fills the rotten split.
TEST(PlanarRecords, RottenWoodAndLargeWoodSecantsSplitTheLoading) {
    auto species = Coefficients();
    // row(1) is the alpha row, as the alpha loadings expected below show.
    species.row(1).secant[3] = 1.05;
    species.row(1).rottenGravity = 0.3;
    auto site = Site();
    site.ageClass = W(1);
    auto rotten = [](store::TallyLine l) {
        l.rotten = true;
        return l;
    };
    const auto r = CalculatePlanarIntercept(
        site, {Plot(1, 0), Plot(2, 0)},
        {Line(1, 1, "alpha", {4}), rotten(Line(2, 1, "alpha", {4})), rotten(Line(3, 2, "alpha", {4}))}, species);
    // The secant 1.05 multiplies both pieces. The rotten piece weighs at 0.3 in place of alpha's
    // 0.4.
    const double sound = 0.4 * 11.64 * 16 * 1.05 / 50, decayed = 0.3 * 11.64 * 16 * 1.05 / 50;
    EXPECT_NEAR(Loads(r, 0).sound3Plus, sound, 1e-12);
    EXPECT_NEAR(Loads(r, 0).rotten3Plus, decayed, 1e-12);
    EXPECT_NEAR(Loads(r, 0).tpa[3], sound + decayed, 1e-12);
    // The rotten line's volume share: its loading at the rotten gravity, halved because the site
    // has two plots.
    EXPECT_NEAR(*r.lines[1].cfpa[0], decayed * 32.05 / 0.3 / 2, 1e-12);
    // Plot 1 holds the only sound piece, so the two-plot mean is sound/2. The deviations ±sound/2
    // give (sound²/2) ÷ (2 − 1), whose root is sound/√2. Both plots hold one rotten piece, so the
    // rotten mean is whole and its spread is 0.
    EXPECT_NEAR(*r.site.sound3Plus.mean, sound / 2, 1e-12);
    EXPECT_NEAR(*r.site.rotten3Plus.mean, decayed, 1e-12);
    EXPECT_NEAR(*r.site.sound3Plus.stdDev, sound / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(*r.site.rotten3Plus.stdDev, 0.0, 1e-12);
    // Slash keeps 1.0 for large wood.
    site.ageClass = W(2);
    const auto slash = CalculatePlanarIntercept(site, {Plot(1, 0)}, {Line(1, 1, "alpha", {4})}, species);
    EXPECT_NEAR(Loads(slash, 0).sound3Plus, 0.4 * 11.64 * 16 / 50, 1e-12);
}

TEST(PlanarRecords, LineSharesSumToTheSiteMeanOverTwoPlots) {
    const auto r = CalculatePlanarIntercept(Site(), {Plot(1, 0), Plot(2, 0)},
                                            {Line(1, 1, "alpha", {4}), Line(2, 2, "alpha", {4, 4})}, Coefficients());
    const double a4 = 0.4 * 11.64 * 16 / 50;
    // Plot 1 holds one 4 in. piece and plot 2 holds two. Each line's share is its loading over the
    // two plots, so the shares add to the site's class 4 mean.
    EXPECT_NEAR(r.lines[0].tpa[0], a4 / 2, 1e-12);
    EXPECT_NEAR(r.lines[1].tpa[0], 2 * a4 / 2, 1e-12);
    EXPECT_NEAR(*r.site.classTpa[3].mean, r.lines[0].tpa[0] + r.lines[1].tpa[0], 1e-12);
}

TEST(PlanarRecords, EmptyFieldsCountAsZeroAndBreakZeroUsesTheUsualBreaks) {
    auto site = Site();
    site.largeBreak = {W(0), W(12), W(0)};
    site.transectLength[0] = {};
    auto full = Plot(1, 0, 30);
    full.duffDepth = {1.0, 3.0};
    full.fuelBedDepth = {6.0, Number{}, Number{}};
    store::PlotRecord empty;
    empty.id = 2;
    empty.duffDepth[0] = 1.0; // the second duff depth empty: 0, not the previous plot's 3
    empty.needles = 1.0;
    const auto r = CalculatePlanarIntercept(site, {full, empty}, {Line(1, 1, "alpha", {10, 20})}, Coefficients());
    EXPECT_DOUBLE_EQ(Loads(r, 0).tpa[0], 0.0); // no transect, no loading
    EXPECT_NEAR(Loads(r, 0).tpa[5], 0.4 * 11.64 * 100 / 50, 1e-12);
    EXPECT_NEAR(Loads(r, 0).tpa[6], 0.4 * 11.64 * 400 / 50, 1e-12);
    // Duff depths 1 and 3 average to 2. The fuel bed depths 6, empty, empty average as (6 + 0 + 0)
    // ÷ 3 = 2. The empty plot's (1 + 0) ÷ 2 = 0.5, and the site mean is (2 + 0.5) ÷ 2 = 1.25.
    EXPECT_DOUBLE_EQ(Loads(r, 0).duffDepth, 2.0);
    EXPECT_DOUBLE_EQ(Loads(r, 0).fuelBedDepth, 2.0);
    EXPECT_DOUBLE_EQ(Loads(r, 1).duffDepth, 0.5);
    EXPECT_NEAR(*r.site.duffDepth.mean, 1.25, 1e-12);
    // The plot's needle field counts in the site total, not in the plot's own.
    EXPECT_NEAR(*r.site.plotTotal.mean, (r.plots[0].total + r.plots[1].total + 1.0) / 2, 1e-12);
}

TEST(PlanarRecords, StopsNameTheirCause) {
    const auto species = Coefficients();
    struct Case {
        const char* what;
        store::SiteRecord site;
        std::vector<store::PlotRecord> plots;
        std::vector<store::TallyLine> lines;
        const char* message;
    };
    auto slash = Site();
    slash.ageClass = W(5);
    auto huge = Site();
    // 70000 lies above the range a whole field holds, which produces the -32768 to 32767 stop.
    huge.largeBreak[2] = {70000.0, "LrgeBrk3"};
    auto unnumbered = Plot(1, 0);
    unnumbered.number = "";
    auto seven = Plot(1, 0);
    seven.number = "7";
    const std::vector<Case> cases = {
        {"unknown species",
         Site(),
         {seven},
         {Line(1, 1, " gamma ", {4})},
         "Invalid Species code: plot 7, 3\"+ line \"gamma\" has no match in the species table"},
        {"letter case counts",
         Site(),
         {seven},
         {Line(1, 1, "Alpha", {4})},
         "Invalid Species code: plot 7, 3\"+ line \"Alpha\" has no match in the species table"},
        {"pieces without a species",
         Site(),
         {unnumbered},
         {Line(1, 1, "   ", {8})},
         "Invalid Species code: a plot without a number, 3\"+ line without a species has pieces"},
        {"slash age", slash, {Plot(1, 0)}, {}, kSlashAgeOutOfRange},
        {"no plots", Site(), {}, {}, kNoPlotsToCalculate},
        {"a whole number out of range",
         huge,
         {Plot(1, 0)},
         {},
         "Overflow: the value of LrgeBrk3 is outside -32768 to 32767"},
    };
    // Each case must throw CalcStop with exactly its message; a run that returns counts as a
    // failure.
    for (const auto& c : cases) {
        try {
            CalculatePlanarIntercept(c.site, c.plots, c.lines, species);
            ADD_FAILURE() << c.what << ": no stop";
        } catch (const CalcStop& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
}

// Uses n − 1 over the filled values only. For {2, 4, 9} the mean is 5, the squared deviations 9 +
// 1 + 16 = 26, and 26 ÷ 2 = 13, giving √13. Fewer than two filled values give no value.
TEST(SampleStdDev, SkipsEmptyValuesAndNeedsTwo) {
    struct Case {
        std::vector<Number> values;
        Number expected;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{5.0}, {}},
        {{5.0, Number{}}, {}},
        {{1.0, 3.0}, std::sqrt(2.0)},
        {{2.0, Number{}, 4.0, 9.0}, std::sqrt(13.0)},
        {{7.0, 7.0, 7.0}, 0.0},
    };
    for (const auto& c : cases) {
        const auto got = SampleStdDev(c.values);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.values.size();
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-12);
        }
    }
}

TEST(PhotoRecords, TotalsMeansAndSpreads) {
    const auto species = Coefficients();
    const auto plot = [](std::int64_t id, std::array<Number, 7> tpa, Number duff) {
        store::PlotRecord p;
        p.id = id;
        p.tpa = tpa;
        p.duffDepthAvg = duff;
        p.fuelBedDepthAvg = 2.0;
        return p;
    };
    const auto r =
        CalculatePhotoSeries(Site(),
                             {plot(1, {2.0, 0, 0, 1, 0, 0, 0}, Number{}), plot(2, {4.0, 0, 0, 3, 0, 0, 0}, 1.0),
                              plot(3, {9.0, Number{}, 0, 2, 0, 0, 0}, Number{})},
                             species);
    EXPECT_DOUBLE_EQ(r.plots[0].total0to3, 2.0);
    EXPECT_DOUBLE_EQ(r.plots[1].total, 7.0);
    EXPECT_FALSE(r.plots[0].loadings); // the photos' loadings are inputs, not results
    // The first class holds 2, 4 and 9, so the mean is 5. stdDev is √(26 ÷ 2) = 3.60555 and stdErr
    // is 3.60555 ÷ √3 = 2.08167.
    EXPECT_DOUBLE_EQ(*r.site.classTpa[0].mean, 5.0);
    EXPECT_NEAR(*r.site.classTpa[0].stdDev, 3.60555, 5e-6);
    EXPECT_NEAR(*r.site.classTpa[0].stdErr, 2.08167, 5e-6);
    // The percent error is rounded to two decimals: 2.08167 ÷ 5 × 100 = 41.633 becomes 41.63.
    EXPECT_DOUBLE_EQ(*r.site.classTpa[0].percentErr, 41.63);
    // The class 4 loadings 1, 3 and 2 average to 2.
    EXPECT_DOUBLE_EQ(*r.site.total3Plus.mean, 2.0);
    EXPECT_DOUBLE_EQ(*r.site.classCfpa[0], 0.0);
    EXPECT_DOUBLE_EQ(*r.site.volumeTotal, 0.0);
    // Equal values: no spread, no errors. One value: no spread at all.
    EXPECT_EQ(r.site.fuelBedDepth.stdDev, 0.0);
    EXPECT_EQ(r.site.fuelBedDepth.percentErr, 0.0);
    EXPECT_FALSE(r.site.duffDepth.stdDev);
    EXPECT_EQ(r.site.duffDepth.stdErr, 0.0);
    // A spread about a mean of 0 has no percent error.
    const auto zero = CalculatePhotoSeries(
        Site(), {plot(1, {1, 0, 0, 0, 0, 0, 0}, 1.0), plot(2, {-1, 0, 0, 0, 0, 0, 0}, 1.0)}, species);
    // The values 1 and −1 give a mean of 0 but a standard error of 1, and no percent can be taken
    // about 0.
    EXPECT_GT(*zero.site.classTpa[0].stdErr, 0.0);
    EXPECT_FALSE(zero.site.classTpa[0].percentErr);
}

TEST(PhotoRecords, NeedlesFromTheCompositionAndUnknownCodesStop) {
    const auto species = Coefficients();
    store::PlotRecord fines;
    fines.id = 1;
    fines.tpa = {1.0, 1.0, 2.0, 0, 0, 0, 0};
    auto site = Site();
    site.speciesCode = {W(1001), W(1002), W(0)};
    site.speciesPercent = {W(60), W(30), W(0)};
    site.speciesDbh = {W(12), W(12), W(0)};
    site.needlesRetainedPercent = 100.0;
    // Each species adds its percent share times the plot's loadings, which add to 4, times its
    // foliage fraction: 0.6 × 4 × 0.1 + 0.3 × 4 × 0.5 = 0.84.
    EXPECT_NEAR(*CalculatePhotoSeries(site, {fines}, species).site.needles, 0.6 * 4 * 0.1 + 0.3 * 4 * 0.5, 1e-12);

    // 777 matches no row code, so the photo series run stops.
    site.speciesCode[0] = W(777);
    EXPECT_THROW(CalculatePhotoSeries(site, {fines}, species), CalcStop);
    // A planar intercept run drops that species' needles and goes on.
    auto planar = site;
    planar.transectLength = Site().transectLength;
    EXPECT_NO_THROW(CalculatePlanarIntercept(planar, {Plot(1, 0, 30)}, {}, species));
}
