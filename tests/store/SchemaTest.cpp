/*
 * Checks the database files the build places in the program folder, and the inventory schema that
 * createInventorySchema builds. Three tests open the template, lookup, example and photo files
 * read-only and check row counts, column and view presence, and stored values. The lookup file
 * also serves as the reference that every tally species in the planar-intercept example must name.
 * The last test builds a schema in a temporary folder and checks that deleting a plot takes its
 * tally lines with it and that the materials view leaves out lines whose plot does not exist.
 */
#include "store/Schema.h"
#include "TestFolder.h"
#include "store/Database.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;
namespace fs = std::filesystem;

namespace {

// Takes the single value a query returns as a 64-bit integer. The result of scalar is dereferenced
// without a check, and std::get throws if the value is not an integer, so use this only for
// queries such as count(*) that always yield one integer row.
std::int64_t count(Database& db, const std::string& sql) {
    return std::get<std::int64_t>(*db.scalar(sql));
}

// The template must hold exactly one InventoryArea row and no plots, and must report structure
// version 2.5 as text.
TEST(GeneratedFiles, TemplateHasOneAreaRowStructure24AndEveryField) {
    auto db = Database::open(sorrelby::test::BuildProgramFolder() / "MasterInv.Mdb", OpenMode::ReadOnly);
    EXPECT_EQ(count(db, "SELECT count(*) FROM InventoryArea"), 1);
    EXPECT_EQ(count(db, "SELECT count(*) FROM Plot"), 0);
    EXPECT_EQ(std::get<std::string>(*db.scalar("SELECT TableStructureVersion FROM DBinformation")), "2.5");
    // Names are checked with the exact spelling the schema uses, and streaming f into the failure
    // message shows which field is absent.
    for (const char* f : {"LocationName",
                          "TrnsLen0_25",
                          "LrgeBrk3",
                          "Species3Text",
                          "Species2DBH",
                          "AgeClassText",
                          "NeedlesRetainedPercent",
                          "InventoryType",
                          "BookLabel",
                          "Notes",
                          "tpaneedles",
                          "CFPATotal",
                          "StdTPABrk7",
                          "stdtottpaplot",
                          "SerrtottpaPlot",
                          "PerrFuelBedDepth",
                          "Perrtottpa3plus",
                          "TPA3PlusSound",
                          "StdTPA3PlusSound",
                          "SerrTPA3PlusRotten",
                          "PerrTPA3PlusRotten"})
        EXPECT_TRUE(db.columnExists("InventoryArea", f)) << f;
    for (const char* f : {"PlotNumber", "TrnsSlope", "ParticleCount25_1", "TotTPAPlot", "CFPABrk7", "tpaneedles",
                          "FuelBedPhotoLabel", "TPA7BookLabel", "PhotoID", "TPA3PlusSound", "TPA3PlusRotten"})
        EXPECT_TRUE(db.columnExists("Plot", f)) << f;
    for (const char* f : {"PlotID", "Species", "SpeciesCode", "dia20", "TPABkr4", "CFPABrk7", "ChangedDate", "Rotten"})
        EXPECT_TRUE(db.columnExists("Material3Plus", f)) << f;
    EXPECT_TRUE(db.tableExists("qryPlotOutput"));
    EXPECT_TRUE(db.tableExists("QRYMATERIALSOUTPUT"));
    // This passes only if some index's stored CREATE statement contains the text
    // Material3Plus(PlotID), so a change in spacing or quoting inside that statement would fail
    // it.
    EXPECT_TRUE(db.scalar("SELECT 1 FROM sqlite_master WHERE type='index' AND sql LIKE '%Material3Plus(PlotID)%'"));
}

TEST(GeneratedFiles, LookupHoldsSpeciesInStoredOrderAndAgeClasses) {
    auto db = Database::open(sorrelby::test::BuildProgramFolder() / "LUInvent.mdb", OpenMode::ReadOnly);
    // The lookup file must ship exactly 26 species and 4 age classes.
    EXPECT_EQ(count(db, "SELECT count(*) FROM Species"), 26);
    EXPECT_EQ(count(db, "SELECT count(*) FROM AgeClass"), 4);
    // The species that sorts first by SortOrder must carry code 122.
    auto st = db.prepare("SELECT SpeciesCode, SpeciesText FROM Species ORDER BY SortOrder");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt(0), 122);
    // The row at SortOrder 20 must have code 999, and its size-class value must match to within
    // 1e-9.
    auto mixed = db.prepare("SELECT SpeciesCode, NonSlashDSqrSizeCls_3 FROM Species WHERE SortOrder = 20");
    ASSERT_TRUE(mixed.step());
    EXPECT_EQ(mixed.getInt(0), 999);
    EXPECT_NEAR(mixed.getDouble(1), 12.8506, 1e-9);
    // Use holds -1 for a set flag, the same convention the lock column follows in the preference
    // tests.
    EXPECT_GT(count(db, "Select count(*) from Species where Use = -1"), 10);

    // Measured secants and rotten specific gravity where published, and a source for every row.
    auto cedar = db.prepare("SELECT SecantSizeCls_1, SecantSizeCls_3, SecantSizeCls_4, SpGravityRotten, Source "
                            "FROM Species WHERE SpeciesCode = 81");
    ASSERT_TRUE(cedar.step());
    EXPECT_DOUBLE_EQ(cedar.getDouble(0), 1.02);
    EXPECT_DOUBLE_EQ(cedar.getDouble(1), 1.03);
    EXPECT_DOUBLE_EQ(cedar.getDouble(2), 1.06);
    EXPECT_DOUBLE_EQ(cedar.getDouble(3), 0.36);
    EXPECT_NE(cedar.getText(4).find("Wildland Fire"), std::string::npos) << cedar.getText(4);
    // Exactly 16 species carry a measured first secant, and the 10 without one are the rows with
    // SortOrder up to 9 plus row 20.
    EXPECT_EQ(count(db, "SELECT count(*) FROM Species WHERE SecantSizeCls_1 IS NOT NULL"), 16);
    EXPECT_EQ(
        count(db, "SELECT count(*) FROM Species WHERE SecantSizeCls_1 IS NULL AND (SortOrder <= 9 OR SortOrder = 20)"),
        10);
    // Those same 10 rows store a rotten specific gravity of exactly 0.3. The comparison is an
    // exact REAL equality, so the stored value must be the literal 0.3.
    EXPECT_EQ(
        count(db, "SELECT count(*) FROM Species WHERE SpGravityRotten = 0.3 AND (SortOrder <= 9 OR SortOrder = 20)"),
        10);
    // ifnull turns a NULL Source into an empty string so that trim catches both NULL and blank
    // sources. Together with the NULL gravity check, no row may lack either value.
    EXPECT_EQ(count(db, "SELECT count(*) FROM Species WHERE SpGravityRotten IS NULL OR trim(ifnull(Source, '')) = ''"),
              0);
}

TEST(GeneratedFiles, ExamplesAreRealisticInventories) {
    const fs::path bin = sorrelby::test::BuildProgramFolder();
    auto pi = Database::open(bin / "PIExample.spi", OpenMode::ReadOnly);
    EXPECT_GE(count(pi, "SELECT count(*) FROM Plot"), 10);
    // Each plot in the example must have exactly four tally lines. For example, 12 plots require
    // 48 rows.
    EXPECT_EQ(count(pi, "SELECT count(*) FROM Material3Plus"), 4 * count(pi, "SELECT count(*) FROM Plot"));
    EXPECT_GT(count(pi, "SELECT count(*) FROM Material3Plus WHERE dia1 >= 3"), 10);
    // Every tally species names a lookup species.
    auto lu = Database::open(bin / "LUInvent.mdb", OpenMode::ReadOnly);
    // Blank and whitespace-only names are skipped. Every other distinct name must equal some
    // SpeciesText in the lookup.
    auto names = pi.prepare("SELECT DISTINCT Species FROM Material3Plus WHERE trim(Species) <> ''");
    while (names.step()) {
        // The name is bound as a parameter, so quotes in a species name cannot break the query.
        auto q = lu.prepare("SELECT 1 FROM Species WHERE SpeciesText = ?");
        q.bind(1, names.getText(0));
        EXPECT_TRUE(q.step()) << names.getText(0);
    }
    auto ps = Database::open(bin / "PSExample.sps", OpenMode::ReadOnly);
    // At least five plots in the PS example must have both a first-break value and an average duff
    // depth filled in.
    EXPECT_GE(count(ps, "SELECT count(*) FROM Plot WHERE TPABrk1 IS NOT NULL AND DuffDepthAvg IS NOT NULL"), 5);
    auto photo = Database::open(bin / "photo.mdb", OpenMode::ReadOnly);
    EXPECT_TRUE(photo.columnExists("Photos", "TonsPerAcreBreak7"));
    EXPECT_TRUE(photo.columnExists("Books", "BreakInches6"));
}

TEST(Schema, DeletingAPlotDeletesItsTallyLinesAndViewsSkipOrphans) {
    sorrelby::test::TestFolder dir;
    auto db = Database::open(dir / "x.spi", OpenMode::Create);
    createInventorySchema(db);
    db.exec("INSERT INTO Plot (ID, PlotNumber) VALUES (1, 1), (2, 2);"
            "INSERT INTO Material3Plus (PlotID, Species) VALUES (1, 'a'), (1, 'b'), (2, 'c'), (99, 'orphan');");
    // The view returns only the three lines whose plot exists. The orphan line stays in the table
    // but is not shown.
    EXPECT_EQ(count(db, "SELECT count(*) FROM qryMaterialsOutput"), 3);
    // Deleting plot 1 must remove its lines a and b. That leaves only c in the view, while the
    // orphan is still hidden.
    db.exec("DELETE FROM Plot WHERE ID = 1");
    EXPECT_EQ(count(db, "SELECT count(*) FROM Material3Plus WHERE PlotID = 1"), 0);
    EXPECT_EQ(count(db, "SELECT count(*) FROM qryMaterialsOutput"), 1);
}

} // namespace
