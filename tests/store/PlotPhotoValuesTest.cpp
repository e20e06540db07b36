/*
 * Checks that photo-series values written for a plot come back equal, including empty loadings and
 * every source label. It also checks that labels longer than their field are cut by character
 * count to the field width, ending in a three-byte mark. Each test uses a new photo-series working
 * copy, with plots added through AddPlot; the last test reads the site's type and book label and a
 * plot's number text.
 */
#include "store/PlotPhotoValues.h"
#include "TestFolder.h"
#include "store/PlotEditing.h"
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;

namespace {

struct PlotPhotoValuesTest : ::testing::Test {
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};
    Database& db() { return work.db(); }
    void SetUp() override { work.create(InventoryKind::PhotoSeries, " "); }
};

TEST_F(PlotPhotoValuesTest, WrittenValuesReadBackIncludingEmptiesAndEveryLabel) {
    const auto id = AddPlot(db());
    PlotPhotoValues v;
    // Mixes a high-precision value, an empty third loading and zeros, so precision, NULL and 0 are
    // all exercised.
    v.tonsPerAcre = {0.123456789, 1.5, std::nullopt, 10.25, 0.0, 0.0, 0.0};
    v.duffDepthAvgInches = 1.25;
    v.bookLabel = "B1/B2";
    v.photoLabel = "p\"1/p'2";
    v.sources[0] = {"B1", "p\"1"};
    v.sources[3] = {"B2", "p'2"};
    // The duff entry has a book label but no photo label, and that empty label must read back as
    // empty.
    v.sources[kDuffLabelIndex] = {"B1", std::nullopt};
    WritePlotPhotoValues(db(), id, v);
    const auto back = ReadPlotPhotoValues(db(), id);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    // Full precision reaches the file, and an empty value is stored as empty.
    EXPECT_EQ(std::get<double>(*db().scalar("SELECT TPABrk1 FROM Plot")), 0.123456789);
    // The empty third loading is stored as NULL, so IS NULL yields 1.
    EXPECT_EQ(std::get<std::int64_t>(*db().scalar("SELECT TPABrk3 IS NULL FROM Plot")), 1);
    // sources[3] lands in TPA4PhotoLabel, so the array index is the loading number minus one.
    EXPECT_EQ(std::get<std::string>(*db().scalar("SELECT TPA4PhotoLabel FROM Plot")), "p'2");
    // An ID with no plot gives an empty result.
    EXPECT_FALSE(ReadPlotPhotoValues(db(), id + 100));
}

TEST_F(PlotPhotoValuesTest, LabelsLongerThanTheirFieldAreCutWithAnEllipsis) {
    const auto id = AddPlot(db());
    PlotPhotoValues v;
    // The 61-character photo label is cut to 30 a's, the slash, 18 b's and the mark, which is 50
    // characters. The 41-character book label becomes 39 c's and the mark, which is 40.
    v.photoLabel = std::string(30, 'a') + "/" + std::string(30, 'b');
    v.bookLabel = std::string(41, 'c');
    WritePlotPhotoValues(db(), id, v);
    const auto back = ReadPlotPhotoValues(db(), id);
    EXPECT_EQ(*back->photoLabel, std::string(30, 'a') + "/" + std::string(18, 'b') + "\xE2\x80\xA6");
    EXPECT_EQ(*back->bookLabel, std::string(39, 'c') + "\xE2\x80\xA6");
    // Counted in characters, not bytes: 50 two-byte letters fit.
    std::string wide;
    for (int i = 0; i < 50; ++i) wide += "\xC3\xA9";
    EXPECT_EQ(FitToField(wide, 50), wide);
    // 51 characters are cut to 49 two-byte letters (98 bytes) plus the three-byte mark, which is
    // 101 bytes and still 50 characters.
    EXPECT_EQ(FitToField(wide + "x", 50).size(), 49u * 2 + 3);
}

TEST_F(PlotPhotoValuesTest, SiteTypeAndBookAndPlotNumber) {
    db().exec("UPDATE InventoryArea SET InventoryType = 'SB', BookLabel = 'NF-3'");
    const auto site = ReadPhotoSeriesSite(db());
    EXPECT_EQ(site.inventoryType, "SB");
    EXPECT_EQ(site.bookLabel, "NF-3");
    AddPlot(db());
    const auto id = AddPlot(db());
    // The second plot added gets number 2, read back as the text "2".
    EXPECT_EQ(PlotNumberText(db(), id), "2");
}

} // namespace
