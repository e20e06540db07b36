// Hostile values in the measured fields, each named by validation with its plot and field;
// tables the engine cannot read reported as problems; infinite results refused.
#include "calc/InputChecks.h"
#include "TestFolder.h"
#include "calc/CalcStop.h"
#include "calc/CalculateInventory.h"
#include "calc/FiniteResults.h"
#include "calc/Validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

using namespace sorrelby;
using namespace sorrelby::calc;
namespace fs = std::filesystem;

namespace {

// Runs input validation and the finite-results check against scratch copies of the example
// inventories. ValidateAfter copies the planar intercept or photo series example to a fresh file,
// applies one SQL change, reads the validation input for that kind and returns the text
// ValidateInventory builds. The tests compare that text word for word: each problem is a line
// opening with "-  " and ending in a newline, and an untouched example gives an empty text. The
// last test calculates the example's results in memory and changes copies of them, expecting
// RequireFiniteResults to throw a CalcStop that names the plot and field.
struct InputChecksTest : ::testing::Test {
    // Holds the example files the copies start from; every scratch file is written beside them.
    test::TestProgramFolder home;
    // The validation text of the example inventory after `sql`.
    std::string ValidateAfter(const std::string& sql,
                              store::InventoryKind kind = store::InventoryKind::PlanarIntercept) {
        // The kind picks both the example copied and the extension given to the copy: .spi for
        // planar intercept, .sps for photo series, the same extensions the kind-mismatch messages
        // tell the user to use.
        const bool planar = kind == store::InventoryKind::PlanarIntercept;
        const fs::path file = home / (planar ? "hostile.spi" : "hostile.sps");
        // std::filesystem::copy_file with default options fails when the target exists, so the
        // previous case's copy is removed first; every call therefore starts from the unchanged
        // example, and no case sees another's edit.
        fs::remove(file);
        fs::copy_file(home / (planar ? "PIExample.spi" : "PSExample.sps"), file);
        auto db = store::Database::open(file);
        // One string may carry several statements joined by semicolons; the zero-length cases rely
        // on that to change the site and the plots in one call.
        db.exec(sql);
        // Validation reads through the same handle that applied the change, so the edit is seen
        // without reopening the file.
        return ValidateInventory(ReadValidationInput(db, kind));
    }
};

// Each case spoils one field of the planar example and expects exactly that field's line, named by
// plot number and field.
TEST_F(InputChecksTest, EachHostileValueIsNamedByPlotAndField) {
    // sql is the change made; line is the expected problem text without the "-  " opening and
    // closing newline, which the loop adds.
    struct Case {
        const char* sql;
        const char* line;
    };
    // The zero-length cases clear the counts of plots above 2, so only plots 1 and 2 still count
    // pieces and are named; renumbering plot 2 to 1 then shows a number met twice listed once.
    const Case cases[] = {
        {"UPDATE Plot SET TrnsSlope = 'steep' WHERE PlotNumber = 1",
         "Plot 1, slope: \"steep\" is not a number; enter the slope in percent."},
        {"UPDATE Plot SET TrnsSlope = 'NaN' WHERE PlotNumber = 2",
         "Plot 2, slope: \"NaN\" is not a number; enter the slope in percent."},
        {"UPDATE Plot SET TrnsSlope = 301 WHERE PlotNumber = 3",
         "Plot 3, slope: 301 % is more than 300 %; check the slope entered."},
        {"UPDATE Plot SET TrnsSlope = -5 WHERE PlotNumber = 4",
         "Plot 4, slope: -5 is negative; enter the slope in percent."},
        {"UPDATE Plot SET FuelBedDepth2 = -0.5 WHERE PlotNumber = 2",
         "Plot 2, fuelbed depth 2: -0.5 is negative; enter the depth measured, in inches."},
        {"UPDATE Plot SET DuffDepth1 = 100.5 WHERE PlotNumber = 3",
         "Plot 3, duff depth 1: 100.5 in. is more than 100 in.; check the depth entered."},
        {"UPDATE Plot SET FuelBedDepth3 = 9e999 WHERE PlotNumber = 3",
         "Plot 3, fuelbed depth 3: holds no finite number; enter the depth measured, in inches."},
        {"UPDATE Plot SET ParticleCount25_1 = x'00ff' WHERE PlotNumber = 5",
         "Plot 5, count 0.25-0.9 in.: holds binary data, not a number; enter the number of pieces counted."},
        {"UPDATE Plot SET ParticleCount1_3 = -3 WHERE PlotNumber = 6",
         "Plot 6, count 1-2.9 in.: -3 is negative; enter the number of pieces counted."},
        {"UPDATE Material3Plus SET dia2 = -7 WHERE ID = (SELECT min(m.ID) FROM Material3Plus m JOIN Plot p ON "
         "p.ID = m.PlotID WHERE p.PlotNumber = 7)",
         "Plot 7, 3-inch-plus line 1, diameter 2: -7 is negative; enter the diameter measured, in inches."},
        {"UPDATE InventoryArea SET TrnsLen1_3 = -180.192",
         "Transect length for 1-2.9 in.: -180.192 is negative; enter the length walked, in feet."},
        {"UPDATE InventoryArea SET TrnsLen0_25 = 'six'",
         "Transect length for 0-0.24 in.: \"six\" is not a number; enter the length walked, in feet."},
        {"UPDATE InventoryArea SET TrnsLen0_25 = 0; UPDATE Plot SET ParticleCount0_25 = 0 WHERE PlotNumber > 2",
         "Transect length for 0-0.24 in. is 0 but plots 1, 2 count pieces of that size; enter the length walked."},
        // A plot number met twice is listed once.
        {"UPDATE InventoryArea SET TrnsLen1_3 = 0; UPDATE Plot SET ParticleCount1_3 = 0 WHERE PlotNumber > 2; "
         "UPDATE Plot SET PlotNumber = 1 WHERE PlotNumber = 2",
         "Transect length for 1-2.9 in. is 0 but plot 1 counts pieces of that size; enter the length walked."},
        {"UPDATE InventoryArea SET TrnsLen3 = NULL; DELETE FROM Material3Plus WHERE PlotID <> "
         "(SELECT ID FROM Plot WHERE PlotNumber = 4)",
         "Transect length for 3 in. and over is empty but plot 4 counts pieces of that size; enter the length walked."},
    };
    // The example itself has nothing to report, so every line below comes from its case.
    ASSERT_EQ(ValidateAfter("SELECT 1"), "");
    // ValidateAfter recopies the example for every case, so the cases can run in any order without
    // leaking into one another.
    for (const Case& c : cases) {
        // Failures carry the statement, since several cases touch the same field on different
        // plots.
        SCOPED_TRACE(c.sql);
        // An exact match means the change must give this one line and nothing more; a second
        // problem caused by the same edit fails the case.
        EXPECT_EQ(ValidateAfter(c.sql), std::string("-  ") + c.line + "\n");
    }
}

// Values past what a crew can measure (the ranges table), site values, photo values and a
// file of the other method, in both methods.
TEST_F(InputChecksTest, ImplausibleSiteAndPhotoValuesAreNamedByField) {
    using K = store::InventoryKind;
    // kind chooses the example the change is applied to; the photo series loadings and average
    // depths are changed in the .sps example.
    struct Case {
        K kind;
        const char* sql;
        const char* line;
    };
    // A break of 1e308 gives two problems, the order check and the range check, so its expected
    // text holds the inner "\n-  " joining them while the loop supplies the outer opening and
    // closing. The kind-mismatch cases change InventoryType so the file no longer matches the kind
    // it is read as.
    const Case cases[] = {
        {K::PlanarIntercept, "UPDATE InventoryArea SET TrnsLen0_25 = 0.000001",
         "Transect length for 0-0.24 in.: 1e-06 ft is less than 0.5 ft; check the length entered."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET TrnsLen3 = 5280",
         "Transect length for 3 in. and over: 5280 ft is more than 1000 ft; check the length entered."},
        {K::PlanarIntercept,
         "UPDATE Material3Plus SET dia1 = 1000000 WHERE ID = (SELECT min(m.ID) FROM Material3Plus m JOIN Plot p ON "
         "p.ID = m.PlotID WHERE p.PlotNumber = 7)",
         "Plot 7, 3-inch-plus line 1, diameter 1: 1e+06 in. is more than 200 in.; check the diameter entered."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET LrgeBrk1 = -5",
         "Large woody class break 1: -5 is negative; enter the break in inches, or 0 for none."},
        // The break box reads the number its text starts with, "1" of "1e+308": out of order too.
        {K::PlanarIntercept, "UPDATE InventoryArea SET LrgeBrk3 = 1e308",
         "Large Woody Breakpoints. Not in increasing value\n-  Large woody class break 3: 1e+308 in. is more than 200 "
         "in.; check the break entered."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET LrgeBrk1 = 9e999",
         "Large woody class break 1: holds no finite number; enter the break in inches, or 0 for none."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET SpeciesPercent2 = -30",
         "Species 2 percent: -30 is negative; enter a percent from 0 to 100."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET SpeciesPercent3 = 'lots'",
         "Species 3 percent: \"lots\" is not a number; enter a percent from 0 to 100."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET Species1DBH = 5000",
         "Species 1 average diameter: 5000 in. is more than 200 in.; check the diameter entered."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET NeedlesRetainedPercent = -10",
         "Foliage retained: -10 is negative; enter a percent from 0 to 100."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET NeedlesRetainedPercent = 250",
         "Foliage retained: 250 % is more than 100 %; check the percent entered."},
        {K::PlanarIntercept, "UPDATE InventoryArea SET InventoryType = 'SB'",
         "The file is a photo series inventory, not a planar intercept one; give it the extension .sps and open it "
         "as such."},
        {K::PhotoSeries, "UPDATE InventoryArea SET InventoryType = NULL",
         "The file is a planar intercept inventory, not a photo series one; give it the extension .spi and open it "
         "as such."},
        {K::PhotoSeries, "UPDATE Plot SET TPABrk3 = -4 WHERE PlotNumber = 2",
         "Plot 2, loading of class 3 from photos: -4 is negative; enter the loading in tons per acre."},
        {K::PhotoSeries, "UPDATE Plot SET TPABrk1 = 'heavy' WHERE PlotNumber = 3",
         "Plot 3, loading of class 1 from photos: \"heavy\" is not a number; enter the loading in tons per acre."},
        {K::PhotoSeries, "UPDATE Plot SET DuffDepthAvg = -1 WHERE PlotNumber = 1",
         "Plot 1, duff depth from photos: -1 is negative; enter the depth measured, in inches."},
        {K::PhotoSeries, "UPDATE Plot SET FuelBedDepthAvg = 'deep' WHERE PlotNumber = 4",
         "Plot 4, fuelbed depth from photos: \"deep\" is not a number; enter the depth measured, in inches."},
        {K::PhotoSeries, "UPDATE InventoryArea SET LrgeBrk2 = 1e308",
         "Large Woody Breakpoints. Not in increasing value\n-  Large woody class break 2: 1e+308 in. is more than 200 "
         "in.; check the break entered."},
        // A book's classes end at its last break; a used break after an unused one is out of order.
        {K::PhotoSeries, "UPDATE InventoryArea SET LrgeBrk1 = 0", "Large Woody Breakpoints. Not in increasing value"},
        {K::PhotoSeries, "UPDATE InventoryArea SET LrgeBrk1 = 30", "Large Woody Breakpoints. Not in increasing value"},
    };
    // The photo series example must validate clean too, or every photo series case below would
    // also carry the example's own lines.
    ASSERT_EQ(ValidateAfter("SELECT 1", K::PhotoSeries), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Same exact comparison as above, so each case yields only the lines written out for it.
        EXPECT_EQ(ValidateAfter(c.sql, c.kind), std::string("-  ") + c.line + "\n");
    }
    // The end of a book's classes and the demonstration books' breaks are no problem.
    EXPECT_EQ(ValidateAfter("UPDATE InventoryArea SET LrgeBrk1 = 3, LrgeBrk2 = 6, LrgeBrk3 = 0", K::PhotoSeries), "");
    // Leaving all three breaks empty is accepted as well, unlike a 0 or a 30 in break 1 with the
    // example's later breaks.
    EXPECT_EQ(
        ValidateAfter("UPDATE InventoryArea SET LrgeBrk1 = NULL, LrgeBrk2 = NULL, LrgeBrk3 = NULL", K::PhotoSeries),
        "");
}

// RangeOf must return the entry for the measure asked for; a range table listed out of order would
// hand one measure another's limits. Only the eight measures written here are checked, so a new
// Measure needs adding to this list.
TEST_F(InputChecksTest, EveryMeasureHasItsRange) {
    for (Measure m : {Measure::Count, Measure::Length, Measure::Depth, Measure::Slope, Measure::Diameter,
                      Measure::Percent, Measure::ClassBreak, Measure::PhotoLoading})
        EXPECT_EQ(RangeOf(m).measure, m);
}

// Dropping a column the engine reads, or the whole 3-inch-plus table, must give a problem text
// saying what cannot be read and telling the user to restore the file, without echoing the query
// that failed.
TEST_F(InputChecksTest, PartsTheEngineCannotReadAreProblemsWithoutTheStatement) {
    for (const char* sql : {"ALTER TABLE Plot DROP COLUMN DuffDepth2", "DROP TABLE Material3Plus",
                            "ALTER TABLE InventoryArea DROP COLUMN LrgeBrk2"}) {
        SCOPED_TRACE(sql);
        // Only fragments are checked; the rest of the wording is not fixed by this test.
        const std::string text = ValidateAfter(sql);
        EXPECT_NE(text.find("cannot be read ("), std::string::npos) << text;
        EXPECT_NE(text.find("restore it from a copy"), std::string::npos) << text;
        // No "SELECT" anywhere means the statement the read used stays out of the user's text.
        EXPECT_EQ(text.find("SELECT"), std::string::npos) << text;
    }
}

// CalculateRecords hands back the example's results in memory; each case edits its own copy of
// them and asks RequireFiniteResults about that copy, checking the message against the stored plot
// numbers.
TEST_F(InputChecksTest, InfiniteResultsStopTheRunNamingThePlotBeforeAnythingIsStored) {
    const fs::path file = home / "PIExample.spi";
    const fs::path lookup = home / "LUInvent.mdb";
    auto db = store::Database::open(file);
    store::InventoryResults results = CalculateRecords(db, lookup, store::InventoryKind::PlanarIntercept);
    // The untouched results pass, so any stop below comes from the one value a case makes
    // infinite.
    EXPECT_NO_THROW(RequireFiniteResults(db, results));
    const auto plots = store::ReadPlotRecords(db);
    const auto lines = store::ReadTallyLines(db);
    // The cases index plots[3] and lines[0], so the example needs at least four plots and one
    // tally line.
    ASSERT_GE(plots.size(), 4u);
    ASSERT_FALSE(lines.empty());
    // Maps a plot id to the number users see; an id not found gives "?", so the expected text
    // still builds.
    const auto plotNumberOf = [&plots](std::int64_t id) {
        for (const auto& p : plots)
            if (p.id == id) return p.number;
        return std::string("?");
    };
    // Used with both signs; a negative infinity must be refused like a positive one.
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(store::InventoryResults&)> change;
        std::string where, field;
    };
    // The expected field follows the array slot: a plot's cfpa[5] is reported as CFPABrk6, and a
    // tally line's tpa[1] as TPABkr5, so the expectations put line slot 0 at class 4.
    const std::vector<Case> cases = {
        {"a plot's total", [](store::InventoryResults& r) { r.plots[3].total = kInf; },
         "plot " + plotNumberOf(results.plots[3].id), "TotTPAPlot"},
        {"a plot's class", [](store::InventoryResults& r) { r.plots[3].loadings->cfpa[5] = kInf; },
         "plot " + plotNumberOf(results.plots[3].id), "CFPABrk6"},
        {"a tally line", [](store::InventoryResults& r) { r.lines[0].tpa[1] = kInf; },
         "plot " + plotNumberOf(lines[0].plotId), "TPABkr5"},
        {"the site, named after the plots",
         [](store::InventoryResults& r) {
             // With both the site and a plot infinite, the message must name the plot, so plots
             // are checked before the site.
             r.site.plotTotal.stdErr = -kInf;
             r.plots[3].loadings->duffDepth = kInf;
         },
         "plot " + plotNumberOf(results.plots[3].id), "DuffDepthAvg"},
        {"the site alone", [](store::InventoryResults& r) { r.site.needles = kInf; }, "the site results", "tpaneedles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case keeps each case to its own infinite value.
        store::InventoryResults changed = results;
        c.change(changed);
        try {
            RequireFiniteResults(db, changed);
            // Reached only when nothing was thrown; an exception of another type than CalcStop
            // leaves through gtest's own handler and fails the test too.
            FAIL() << "an infinite result was accepted";
        } catch (const CalcStop& e) {
            // The message must hold the place followed by " gives", such as the plot's number or
            // "the site results", and the field in parentheses, such as "(TotTPAPlot)".
            EXPECT_NE(std::string(e.what()).find(c.where + " gives"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("(" + c.field + ")"), std::string::npos) << e.what();
        }
    }
}

} // namespace
