// The precision rows of stored site results and the plots-needed sentence, by hand.
#include "report/SitePrecision.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sorrelby::report {
namespace {

// Builds a stored figure that holds only a mean and a standard deviation; every other field keeps
// its default.
store::SiteFigure Figure(double mean, double sd) {
    store::SiteFigure f;
    f.mean = mean;
    f.stdDev = sd;
    return f;
}

// Collects the row keys in order, so one comparison checks both which rows exist and the order
// they come in.
std::vector<std::string> Keys(const std::vector<PrecisionRow>& rows) {
    std::vector<std::string> keys;
    for (const auto& r : rows) keys.push_back(r.key);
    return keys;
}

// Returns the first row whose key matches; the tests ask only for keys that the key lists above
// show are present.
const PrecisionRow& Row(const std::vector<PrecisionRow>& rows, const std::string& key) {
    return *std::find_if(rows.begin(), rows.end(), [&](const PrecisionRow& r) { return r.key == key; });
}

store::SiteResults TenPlots() {
    store::SiteResults r;
    r.plots = 10;
    r.plotTotal = Figure(20.0, 10.0); // CV 50 %
    r.total0to3 = Figure(10.0, 4.0);
    r.needles = 2.0;
    r.duffDepth = Figure(1.0, 0.5);
    r.duffDepthPlots = 4;
    return r;
}

TEST(SitePrecisionTest, RowsFollowTheClassesAndTheMethod) {
    store::SiteResults r = TenPlots();
    // Breaks 6, 9 and 20 give four large classes after the three fine ones, so there are seven
    // class rows, and the planar method adds sound and rotten rows for 3+.
    r.largeBreaks = {0.0, std::nullopt, std::nullopt}; // planar: a first break of 0 means 6, 9, 20
    const auto planar = SitePrecision(r, store::InventoryKind::PlanarIntercept, {});
    EXPECT_EQ(Keys(planar),
              (std::vector<std::string>{"class1", "class2", "class3", "class4", "class5", "class6", "class7",
                                        "total0to3", "total3Plus", "total3PlusSound", "total3PlusRotten", "plotTotal",
                                        "needles", "duffDepth", "fuelBedDepth"}));
    EXPECT_EQ(Row(planar, "class7").label, "7: 20+ in.");

    // One break of 9 gives two large classes, so there are five class rows, and the photo series
    // method has no sound or rotten rows.
    r.largeBreaks = {9.0, std::nullopt, std::nullopt}; // a photo series book with one break
    const auto photo = SitePrecision(r, store::InventoryKind::PhotoSeries, {});
    EXPECT_EQ(Keys(photo),
              (std::vector<std::string>{"class1", "class2", "class3", "class4", "class5", "total0to3", "total3Plus",
                                        "plotTotal", "needles", "duffDepth", "fuelBedDepth"}));
}

TEST(SitePrecisionTest, NeedlesSpreadWithTheFinesAndDepthsCountTheirOwnPlots) {
    const auto rows = SitePrecision(TenPlots(), store::InventoryKind::PlanarIntercept, {});
    // Needles are 2/10 of the fine loading on every plot: SD 4 x 0.2 = 0.8, SE 0.8 / sqrt 10.
    const PrecisionRow& needles = Row(rows, "needles");
    ASSERT_TRUE(needles.precision.stdErr);
    EXPECT_NEAR(*needles.precision.stdDev, 0.8, 1e-12);
    // 0.8 / sqrt(10) = 0.8 / 3.16228 = 0.252982.
    EXPECT_NEAR(*needles.precision.stdErr, 0.252982, 1e-6);
    // Duff from 4 plots: SE 0.5 / 2, 95 % half-width 3.182 (3 df) x 0.25.
    const PrecisionRow& duff = Row(rows, "duffDepth");
    // Duff depth counts its own 4 plots rather than the site's 10, so its n and its degrees of
    // freedom come from duffDepthPlots.
    EXPECT_EQ(duff.precision.n, 4);
    EXPECT_EQ(duff.unit, FigureUnit::Inches);
    ASSERT_TRUE(duff.precision.intervals[2]);
    // 1.0 + 3.182 × 0.25 = 1.7955 is the expected upper end of the third interval.
    EXPECT_NEAR(duff.precision.intervals[2]->high, 1.0 + 3.182 * 0.25, 1e-3);
}

TEST(SitePrecisionTest, TheSentenceSaysWhatCanBeSaid) {
    // A default-built target stands for 20 % error at 80 % confidence, which is what the first
    // sentence reports.
    const PrecisionTarget target; // 20 % at 80 %
    // CV 50 %: (1.2816 x 2.5)^2 = 10.3 -> 11; t(10) 1.372 -> 11.8 -> 12; t(11) 1.363 -> 11.6 -> 12.
    store::SiteResults r = TenPlots();
    EXPECT_EQ(PlotsNeededSentence(SitePrecision(r, store::InventoryKind::PlanarIntercept, target), target, 10),
              "For 20 % error at 80 % confidence on the total loading you need about 12 plots; you have 10.");
    // 50 / 12.5 = 4 is the CV-to-error ratio that gets squared in the next comment.
    const PrecisionTarget strict{12.5, 0.95};
    // (1.96 x 4)^2 = 61.5 -> 62; t(61) 1.9996 -> 63.97 -> 64; t(63) 1.9983 -> 63.9 -> 64.
    EXPECT_EQ(PlotsNeededSentence(SitePrecision(r, store::InventoryKind::PlanarIntercept, strict), strict, 10),
              "For 12.5 % error at 95 % confidence on the total loading you need about 64 plots; you have 10.");

    // A zero mean makes a percent error undefined, so the sentence explains that instead of giving
    // a plot count.
    r.plotTotal = Figure(0.0, 0.0);
    EXPECT_EQ(PlotsNeededSentence(SitePrecision(r, store::InventoryKind::PlanarIntercept, target), target, 10),
              "The mean total loading is 0, so it has no percent error and no plots needed; you have 10.");
    // One plot has no standard deviation, so the sentence says a spread needs two plots rather
    // than reporting a zero mean or a count.
    r.plots = 1;
    r.plotTotal = Figure(5.0, 0.0);
    r.plotTotal.stdDev.reset();
    EXPECT_EQ(PlotsNeededSentence(SitePrecision(r, store::InventoryKind::PlanarIntercept, target), target, 1),
              "With one plot nothing can be estimated: a spread needs at least two plots.");
}

} // namespace
} // namespace sorrelby::report
