// What the reports, charts, validation and the command line take from the typed records:
// the site as entered, each plot's number as stored with its results and photo labels,
// each tally line's stored loadings, the counts and the structure version.
#include "store/InventoryRecords.h"
#include "TestFolder.h"
#include "store/Schema.h"
#include "store/StructureUpgrade.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;

namespace {

// Each test gets a new database file in its own TestFolder, given the inventory schema in SetUp.
// The folder is declared before db because members are built in declaration order, and db's
// initializer builds its path from folder.
struct InventoryRecordsTest : ::testing::Test {
    sorrelby::test::TestFolder folder;
    Database db = Database::open(folder / "inv.spi", OpenMode::Create);
    void SetUp() override { createInventorySchema(db); }
};

TEST_F(InventoryRecordsTest, SiteRecordCarriesTheSiteAsEntered) {
    // The UPDATE has no WHERE clause, so it writes whichever site row the schema made. The
    // non-ASCII organization checks that text comes back byte for byte.
    db.exec("UPDATE InventoryArea SET LocationName = 'Ash Flat', Organization = 'Forêt Nord', InventoryBy = 'R. Pell', "
            "InventoryDate = '2024-05-07', Acres = 40, AgeClassText = 'Slash 1 to 3 years old', "
            "Species2Text = 'ponderosa pine', Notes = 'Logs were rare.'");
    const auto site = ReadSiteRecord(db);
    ASSERT_TRUE(site);
    EXPECT_EQ(site->locationName, "Ash Flat");
    EXPECT_EQ(site->organization, "Forêt Nord");
    EXPECT_EQ(site->inventoryBy, "R. Pell");
    EXPECT_EQ(site->inventoryDate, "2024-05-07");
    EXPECT_EQ(site->acres, 40.0);
    EXPECT_EQ(site->ageClassText, "Slash 1 to 3 years old");
    // Only Species2Text was set, so the zero-based array holds species 1 to 3 as "", "ponderosa
    // pine", "".
    EXPECT_EQ(site->speciesText, (std::array<std::string, 3>{"", "ponderosa pine", ""}));
    EXPECT_EQ(site->notes, "Logs were rare.");

    // After the NULLs, text fields read back as empty strings, but acres reads back as an empty
    // optional. A missing number is therefore told apart from 0.
    db.exec("UPDATE InventoryArea SET LocationName = NULL, Acres = NULL, Notes = NULL");
    EXPECT_EQ(ReadSiteRecord(db)->locationName, "");
    EXPECT_FALSE(ReadSiteRecord(db)->acres);
    EXPECT_EQ(ReadSiteRecord(db)->notes, "");
}

TEST_F(InventoryRecordsTest, PlotsKeepTheirNumberAsStoredWithResultsAndLabels) {
    // The plots cover three cases: an integer number with results, a row of NULLs, and '12b'.
    // SQLite keeps '12b' as text because it is not a number.
    db.exec("INSERT INTO Plot (ID, PlotNumber, TPA3PlusSound, TPA3PlusRotten, BookLabel, PhotoLabel) VALUES "
            "(1, 7, 1.5, 0, 'PPLP-2', 'PPLP-2 5C'), (2, NULL, NULL, NULL, NULL, NULL), (3, '12b', NULL, 2, NULL, '')");
    const auto plots = ReadPlotRecords(db);
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_EQ(plots[0].numberValue, Value{std::int64_t{7}});
    // number is the text form of numberValue, so the integer 7 gives "7".
    EXPECT_EQ(plots[0].number, "7");
    EXPECT_EQ(plots[1].numberValue, Value{});
    EXPECT_EQ(plots[2].numberValue, Value{std::string("12b")}); // text is kept as text
    EXPECT_EQ(plots[0].sound3Plus, 1.5);
    EXPECT_EQ(plots[0].rotten3Plus, 0.0); // zero is a value, not an empty field
    // A NULL result reads as an empty Number, unlike plot 1's stored 0.
    EXPECT_FALSE(plots[1].sound3Plus);
    EXPECT_EQ(plots[2].rotten3Plus, 2.0);
    EXPECT_EQ(plots[0].bookLabel, "PPLP-2");
    EXPECT_EQ(plots[0].photoLabel, "PPLP-2 5C");
    EXPECT_EQ(plots[1].bookLabel, "");
}

TEST_F(InventoryRecordsTest, TallyLinesCarryTheirStoredLoadingsAndCountsFollowTheRows) {
    db.exec("INSERT INTO Plot (ID, PlotNumber) VALUES (1, 1), (2, 2);"
            "INSERT INTO Material3Plus (ID, PlotID, Species, TPABkr4, TPABkr5, TPABkr6, TPABkr7) VALUES "
            "(1, 2, 'aspen', 0.5, 0, NULL, 1.25), (2, 1, NULL, NULL, NULL, NULL, NULL), (3, 1, 'fir', 0, 0, 0, 0)");
    const auto lines = ReadTallyLines(db, TallyColumns::Loadings);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].id, 2); // by plot, then in the order made
    EXPECT_EQ(lines[2].id, 1);
    EXPECT_EQ(lines[2].tpa, (std::array<Number, 4>{0.5, 0.0, std::nullopt, 1.25}));
    EXPECT_EQ(lines[0].tpa, (std::array<Number, 4>{}));
    EXPECT_EQ(lines[0].species, "");
    EXPECT_EQ(ReadTallyLines(db)[2].tpa, (std::array<Number, 4>{})); // measured values only

    EXPECT_EQ(CountPlots(db), 2);
    EXPECT_EQ(CountTallyLines(db), 3);
    db.exec("DELETE FROM Plot WHERE ID = 1"); // its lines go with it
    EXPECT_EQ(CountPlots(db), 1);
    EXPECT_EQ(CountTallyLines(db), 1);
}

TEST_F(InventoryRecordsTest, StructureVersionIsTheStatedText) {
    // A freshly made schema already states the current version.
    EXPECT_EQ(StructureVersionText(db), kCurrentStructureVersion);
    db.exec("UPDATE DBinformation SET TableStructureVersion = NULL");
    // A NULL version reads as "". Without the table, the call throws DbError instead of returning
    // empty text.
    EXPECT_EQ(StructureVersionText(db), "");
    db.exec("DROP TABLE DBinformation");
    EXPECT_THROW(StructureVersionText(db), DbError);
}

} // namespace
