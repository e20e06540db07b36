// The inventory session: what each named operation tells its listener, when the results
// are stale, and the one validate → calculate → save run.
#include "app/InventorySession.h"
#include "TableDump.h"
#include "TestFolder.h"
#include "app/InventoryRun.h"
#include "store/MaterialRows.h"
#include "store/PlotRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace sorrelby;
using app::ChangeKind;
using app::InventoryChange;
namespace fs = std::filesystem;

namespace {

// Builds the program values a session starts from: the program folder, the inventory file and its
// kind.
app::ProgramValues ValuesIn(const fs::path& folder, const fs::path& file, store::InventoryKind kind) {
    app::ProgramValues v;
    v.files = store::ProgramFiles{folder};
    v.CurrentFile = file;
    v.InventoryKind = kind;
    return v;
}

// Comparing whole-database dumps as strings shows whether an operation changed any stored row.
std::string Dump(store::Database& db) {
    return test::DumpInventoryTables(db);
}

// Each test starts with the example planar-intercept inventory open. The notifications sent while
// opening are cleared, so changes holds only those the test's own calls send.
struct InventorySessionTest : ::testing::Test {
    test::TestProgramFolder home;
    app::MemorySettings settings;
    app::InventorySession session{ValuesIn(home.path(), home / "PIExample.spi", store::InventoryKind::PlanarIntercept),
                                  settings};
    std::vector<InventoryChange> changes;

    InventorySessionTest() {
        session.setListener([this](const InventoryChange& c) { changes.push_back(c); });
        const auto opened = session.openInventory();
        EXPECT_TRUE(opened.ok) << opened.message;
        changes.clear();
    }
    // Reads the id of the first stored plot; at throws if the inventory has no plots.
    std::int64_t FirstPlot() { return store::PlotRows(session.db()).readAll().at(0).id; }
    std::int64_t FirstLineOf(std::int64_t plot) { return store::MaterialRows(session.db()).readForPlot(plot).at(0).id; }
};

} // namespace

// A freshly opened inventory has no current results. Calculating sends Results, then Staleness,
// both naming plot 0; closing clears the stale flag and ends with an Inventory notice.
TEST_F(InventorySessionTest, AnOpenedInventoryIsStaleUntilCalculated) {
    EXPECT_TRUE(session.resultsStale());
    const auto outcome = session.calculate();
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_FALSE(session.resultsStale());
    EXPECT_EQ(changes, (std::vector<InventoryChange>{{ChangeKind::Results, 0}, {ChangeKind::Staleness, 0}}));

    session.closeInventory();
    EXPECT_FALSE(session.resultsStale());
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(changes.back(), (InventoryChange{ChangeKind::Inventory, 0}));
}

TEST_F(InventorySessionTest, EachEditNamesWhatItChangedAndMakesTheResultsStale) {
    const std::int64_t plot = FirstPlot();
    const std::int64_t line = FirstLineOf(plot);
    const auto slope = store::PlotField::TrnsSlope;
    const auto dia1 = store::LineField::Dia1;
    // One edit, with the plot its notification must name (0 for site-level edits) and the expected
    // change kind.
    struct Case {
        const char* what;
        std::function<std::int64_t()> run; // returns the plot the change should name
        ChangeKind kind;
    };
    // The cases share one session and run in order. The plot and line ids taken above must still
    // exist when their cases run, so deleting the plot comes last.
    const std::vector<Case> cases = {
        {"site field",
         [&] {
             session.setSiteField(store::SiteField::SiteName, store::Value{std::string("Ridge")});
             return 0;
         },
         ChangeKind::Site},
        {"site species",
         [&] {
             session.chooseSpecies(2, store::SpeciesChoice{108, "lodgepole pine"});
             return 0;
         },
         ChangeKind::Site},
        {"site species cleared",
         [&] {
             session.chooseSpecies(3, std::nullopt);
             return 0;
         },
         ChangeKind::Site},
        {"age class",
         [&] {
             session.chooseAgeClass(store::AgeClassChoice{4, "Slash more than 3 years old"});
             return 0;
         },
         ChangeKind::Site},
        {"plot cell",
         [&] {
             session.editPlotCell(plot, slope, store::Value{std::int64_t{15}});
             return plot;
         },
         ChangeKind::Plot},
        {"line cell",
         [&] {
             session.editLineCell(line, dia1, store::Value{std::int64_t{7}});
             return plot;
         },
         ChangeKind::PlotLines},
        {"line species",
         [&] {
             session.setLineSpecies(line, {202, "Douglas-fir"});
             return plot;
         },
         ChangeKind::PlotLines},
        {"clear line",
         [&] {
             session.clearLine(line);
             return plot;
         },
         ChangeKind::PlotLines},
        {"add plot", [&] { return session.addPlot(); }, ChangeKind::PlotAdded},
        {"duplicate plot", [&] { return *session.duplicatePlot(plot); }, ChangeKind::PlotAdded},
        {"delete plot",
         [&] {
             session.deletePlot(plot);
             return plot;
         },
         ChangeKind::PlotRemoved},
    };
    // Calculating first makes the results current. Each edit must then turn them stale and send
    // exactly two notices: its own kind naming the plot, then Staleness. The dump check makes sure
    // each edit really wrote something.
    for (const auto& c : cases) {
        ASSERT_TRUE(session.calculate().ok) << c.what;
        changes.clear();
        const std::string before = Dump(session.db());
        const std::int64_t named = c.run();
        EXPECT_NE(Dump(session.db()), before) << c.what;
        ASSERT_EQ(changes.size(), 2u) << c.what;
        EXPECT_EQ(changes[0], (InventoryChange{c.kind, named})) << c.what;
        EXPECT_EQ(changes[1], (InventoryChange{ChangeKind::Staleness, 0})) << c.what;
        EXPECT_TRUE(session.resultsStale()) << c.what;
    }
}

// Species slot 4 is refused with an exception, and an unknown plot cannot be duplicated; neither
// writes a row nor notifies the listener.
TEST_F(InventorySessionTest, AFailedEditChangesNothingAndTellsNothing) {
    const std::string before = Dump(session.db());
    EXPECT_THROW(session.chooseSpecies(4, store::SpeciesChoice{108, "lodgepole pine"}), std::exception);
    EXPECT_FALSE(session.duplicatePlot(999999));
    EXPECT_EQ(Dump(session.db()), before);
    EXPECT_TRUE(changes.empty());
}

// A line with an unknown species code and a diameter makes the calculation stop with a message
// naming the plot. The stopped calculation writes no partial results, keeps the results stale and
// sends nothing.
TEST_F(InventorySessionTest, AStoppedCalculationKeepsTheResultsStale) {
    session.editLineCell(FirstLineOf(FirstPlot()), store::LineField::Species,
                         store::Value{std::string("no such tree")});
    session.editLineCell(FirstLineOf(FirstPlot()), store::LineField::Dia1, store::Value{std::int64_t{9}});
    changes.clear();
    const std::string before = Dump(session.db());
    const auto outcome = session.calculate();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message.rfind("Invalid Species code: plot ", 0), 0u) << outcome.message;
    EXPECT_TRUE(session.resultsStale());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Dump(session.db()), before);
}

// The one run: each stage that fails stops it, and the file takes only a run that got
// through (or, asked as the window asks, the inputs of a run whose calculation stopped).
TEST_F(InventorySessionTest, RunStopsAtTheFirstStageThatFailsAndSavesOnlyWhatItFinished) {
    const fs::path file = session.values().CurrentFile;
    const std::string original = test::ReadFile(file);
    // made counts how often the plan's make step runs; it stays 0 until a run gets through
    // calculation.
    int made = 0;
    app::RunPlan plan;
    plan.make = [&] { ++made; };

    // Two species at 90 percent total 180, so the run fails validation before any calculation,
    // does not call checked and does not try to save.
    session.setSiteField(store::SiteField::Species1Percent, store::Value{std::int64_t{90}});
    session.setSiteField(store::SiteField::Species2Percent, store::Value{std::int64_t{90}});
    const std::string invalid = Dump(session.db());
    std::vector<std::string> checked;
    plan.checked = [&](const app::RunChecks& checks) { checked.push_back(checks.warnings); };
    auto run = app::RunInventory(session, plan);
    EXPECT_EQ(run.stage, app::RunStage::Invalid);
    EXPECT_NE(run.message.find("Total percent greater then 100."), std::string::npos) << run.message;
    EXPECT_EQ(Dump(session.db()), invalid); // nothing calculated
    EXPECT_TRUE(session.resultsStale());
    EXPECT_TRUE(checked.empty());
    EXPECT_FALSE(run.saveTried);

    // With the percents back at 0 the checks run and call checked once, but age class 9 stops the
    // calculation. make is not called and the file keeps its original bytes.
    session.setSiteField(store::SiteField::Species1Percent, store::Value{std::int64_t{0}});
    session.setSiteField(store::SiteField::Species2Percent, store::Value{std::int64_t{0}});
    session.setSiteField(store::SiteField::AgeClassCode, store::Value{std::int64_t{9}});
    run = app::RunInventory(session, plan);
    EXPECT_EQ(run.stage, app::RunStage::Stopped);
    EXPECT_EQ(run.message, " Slash age is outside the allowable range - stopped ");
    EXPECT_TRUE(session.resultsStale());
    EXPECT_EQ(checked.size(), 1u);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(test::ReadFile(file), original);

    // The window keeps what the user typed even when the calculation stops.
    plan.saveWhenStopped = true;
    // With saveWhenStopped the stopped run still saves, writing the inputs without results;
    // inputsOnly keeps that file's content for the next step.
    run = app::RunInventory(session, plan);
    EXPECT_EQ(run.stage, app::RunStage::Stopped);
    EXPECT_TRUE(run.saveTried && run.saved.ok) << run.saved.message;
    const std::string inputsOnly = test::ReadFile(file);
    EXPECT_NE(inputsOnly, original);
    plan.saveWhenStopped = false;

    // A product that fails leaves the file as it was; the results stay in the working copy.
    session.setSiteField(store::SiteField::AgeClassCode, store::Value{std::int64_t{2}});
    // Age class 2 lets the calculation finish. The throwing make step gives stage NotMade with the
    // exception's text, the results stay current in the working copy, and the file is not saved
    // again.
    plan.make = [] { throw std::runtime_error("the printer is out of paper"); };
    run = app::RunInventory(session, plan);
    EXPECT_EQ(run.stage, app::RunStage::NotMade);
    EXPECT_EQ(run.message, "the printer is out of paper");
    EXPECT_FALSE(session.resultsStale());
    EXPECT_EQ(test::ReadFile(file), inputsOnly);

    // The session is told the inputs changed before the last run, which must reach Done: make runs
    // again, so made goes from 0 to 1, and the save succeeds.
    session.noteInputChanged({ChangeKind::Inputs});
    plan.make = [&] { ++made; };
    run = app::RunInventory(session, plan);
    EXPECT_EQ(run.stage, app::RunStage::Done) << run.message;
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(session.resultsStale());
    EXPECT_TRUE(run.saveTried && run.saved.ok);
    // The file holds the inputs and their results.
    auto saved = store::Database::open(file, store::OpenMode::ReadOnly);
    EXPECT_EQ(Dump(saved), Dump(session.db()));
}

// A front end may cancel the run until its results are written; nothing of it is stored.
TEST_F(InventorySessionTest, ARunCancelledBeforeItsResultsAreWrittenStoresNothing) {
    const fs::path file = session.values().CurrentFile;
    const std::string original = test::ReadFile(file);
    const std::string before = Dump(session.db());
    // Each pass cancels by returning false from progress at one step. The last step seen must be
    // that one, so no later step was reported, and the database, the stale flag and the file must
    // be as before. make is left unset because each cancel comes before Making.
    for (const app::RunStep cancelAt : {app::RunStep::Checking, app::RunStep::Calculating, app::RunStep::Writing}) {
        std::vector<app::RunStep> seen;
        app::RunPlan plan;
        plan.progress = [&](app::RunStep step) {
            seen.push_back(step);
            return step != cancelAt;
        };
        const auto run = app::RunInventory(session, plan);
        EXPECT_EQ(run.stage, app::RunStage::Cancelled);
        EXPECT_EQ(seen.back(), cancelAt);
        EXPECT_EQ(Dump(session.db()), before);
        EXPECT_TRUE(session.resultsStale());
        EXPECT_EQ(test::ReadFile(file), original);
    }
    // An uncancelled run reports all five steps in order, ends Done and leaves the results
    // current.
    std::vector<app::RunStep> seen;
    app::RunPlan plan;
    plan.progress = [&](app::RunStep step) {
        seen.push_back(step);
        return true;
    };
    plan.make = [] {};
    EXPECT_EQ(app::RunInventory(session, plan).stage, app::RunStage::Done);
    EXPECT_EQ(seen, (std::vector<app::RunStep>{app::RunStep::Checking, app::RunStep::Calculating, app::RunStep::Writing,
                                               app::RunStep::Making, app::RunStep::Saving}));
    EXPECT_FALSE(session.resultsStale());
}

// The Validate command of every front end rehearses the calculation: a stop is a problem,
// found without storing anything; the run's own checks leave it to the calculation.
TEST_F(InventorySessionTest, ValidationRehearsesTheCalculationOnlyWhenAsked) {
    // Age class 9 is outside the range the calculation accepts. The plain checks pass; only the
    // rehearsal reports the stop, as a dash-led line ending in a newline, and it still writes no
    // row.
    session.setSiteField(store::SiteField::AgeClassCode, store::Value{std::int64_t{9}});
    const std::string before = Dump(session.db());
    EXPECT_TRUE(app::CheckInventory(session, app::Rehearsal::Skip).passed());
    const app::RunChecks rehearsed = app::CheckInventory(session, app::Rehearsal::Run);
    EXPECT_EQ(rehearsed.problems, "-   Slash age is outside the allowable range - stopped \n");
    EXPECT_EQ(Dump(session.db()), before);
    EXPECT_TRUE(session.resultsStale());
}

// The notes are the one field of the site row no calculation reads.
TEST_F(InventorySessionTest, OnlyTheNotesLeaveTheResultsCurrent) {
    // Notes change through setNotes or through setSiteField with Notes, and both leave calculated
    // results current; notes() returns the last value set. Another site field, such as
    // ClassBreak2, makes the results stale.
    ASSERT_TRUE(session.calculate().ok);
    session.setNotes("Windthrow in plot 7.");
    EXPECT_FALSE(session.resultsStale());
    session.setSiteField(store::SiteField::Notes, std::string("Burned in 2024."));
    EXPECT_FALSE(session.resultsStale());
    EXPECT_EQ(session.notes(), "Burned in 2024.");
    session.setSiteField(store::SiteField::ClassBreak2, store::Value{10.0});
    EXPECT_TRUE(session.resultsStale());
}

TEST_F(InventorySessionTest, ImagesPutDeletedAndClearedRowsBackAsTheyWere) {
    const std::int64_t plot = FirstPlot();
    const std::int64_t line = FirstLineOf(plot);
    const std::string original = Dump(session.db());

    // capturePlot takes the plot with its lines. Restoring it after deletion must bring back the
    // same rows and ids, and the first notice is PlotAdded for the original plot id.
    auto image = session.capturePlot(plot);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->lines.empty());
    session.deletePlot(plot);
    EXPECT_NE(Dump(session.db()), original);
    changes.clear();
    session.restorePlot(*image);
    EXPECT_EQ(Dump(session.db()), original);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), (InventoryChange{ChangeKind::PlotAdded, plot}));

    // A line image restores a cleared line exactly, and the restore is announced as PlotLines for
    // the line's plot.
    auto lineImage = session.captureLine(line);
    ASSERT_TRUE(lineImage);
    session.clearLine(line);
    changes.clear();
    session.restoreLine(*lineImage);
    EXPECT_EQ(Dump(session.db()), original);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), (InventoryChange{ChangeKind::PlotLines, plot}));

    // An added plot taken back and made again is the same plot, under the same key.
    const std::int64_t added = session.addPlot();
    const std::string withAdded = Dump(session.db());
    auto addedImage = session.capturePlot(added);
    ASSERT_TRUE(addedImage);
    // Deleting the added plot returns the dump to the original; restoring its image must then
    // reproduce withAdded, ids included.
    session.deletePlot(added);
    EXPECT_EQ(Dump(session.db()), original);
    session.restorePlot(*addedImage);
    EXPECT_EQ(Dump(session.db()), withAdded);

    // Unknown plot and line ids give no image.
    EXPECT_FALSE(session.capturePlot(999999));
    EXPECT_FALSE(session.captureLine(999999));
}

TEST_F(InventorySessionTest, PhotosTakenForAPlotAndCancelledLeaveThePlotAndTheResultsAsTheyWere) {
    const std::int64_t plot = FirstPlot();
    store::PlotPhotoValues taken;
    taken.tonsPerAcre[0] = 1.5;
    taken.photoLabel = "p1";
    // Runs once with stale results and once after a calculation, to check that cancelling restores
    // whichever staleness held when the photos began.
    for (const bool calculated : {false, true}) {
        if (calculated) {
            ASSERT_TRUE(session.calculate().ok);
        }
        const bool staleBefore = session.resultsStale();
        ASSERT_EQ(staleBefore, !calculated);
        const std::string original = Dump(session.db());
        const auto begun = session.beginPlotPhotos(plot);
        ASSERT_TRUE(begun);
        changes.clear();
        // Setting the values twice means cancelling must return to the state at beginPlotPhotos,
        // not just undo the last set.
        session.setPlotPhotoValues(plot, taken);
        session.setPlotPhotoValues(plot, taken);
        EXPECT_NE(Dump(session.db()), original);
        EXPECT_TRUE(session.resultsStale());
        EXPECT_EQ(changes.front(), (InventoryChange{ChangeKind::Plot, plot}));
        changes.clear();
        session.cancelPlotPhotos(*begun);
        EXPECT_EQ(Dump(session.db()), original) << calculated;
        EXPECT_EQ(session.resultsStale(), staleBefore);
        // Cancelling announces the plot; Staleness follows only after a calculation, because only
        // then does the stale flag change back.
        std::vector<InventoryChange> told = {{ChangeKind::Plot, plot}};
        if (calculated) told.push_back({ChangeKind::Staleness, 0});
        EXPECT_EQ(changes, told);
    }
    // An unknown plot cannot begin a photo session.
    EXPECT_FALSE(session.beginPlotPhotos(999999));
}

TEST_F(InventorySessionTest, ASiteImagePutsTheSiteRowBackExactly) {
    const std::string original = Dump(session.db());
    // The image holds the whole site row, including the species, age class, transect length and
    // date that the following edits change or clear.
    const store::SiteImage image = session.captureSite();
    session.chooseSpecies(1, std::nullopt);
    session.chooseAgeClass(std::nullopt);
    session.setSiteField(store::SiteField::TransectLength2, store::Value{7.5});
    session.setSiteField(store::SiteField::DateTaken, store::Value{});
    session.setSiteField(store::SiteField::SiteName, store::Value{std::string("Ridge")});
    EXPECT_NE(Dump(session.db()), original);
    changes.clear();
    session.restoreSite(image);
    EXPECT_EQ(Dump(session.db()), original);
    // The results were already stale from opening, so restoring sends only the Site notice.
    EXPECT_EQ(changes, (std::vector<InventoryChange>{{ChangeKind::Site, 0}}));

    // Taken back after a calculation: the site fields come back, the results of the
    // calculation stay and are stale.
    session.setSiteField(store::SiteField::Species1Percent, store::Value{std::int64_t{50}});
    // After a calculation, restoring the site undoes the 50 percent edit. The dump therefore
    // differs from the calculated one, and the results turn stale, which adds a Staleness notice.
    ASSERT_TRUE(session.calculate().ok);
    const std::string calculated = Dump(session.db());
    changes.clear();
    session.restoreSite(image);
    EXPECT_EQ(session.captureSite(), image);
    EXPECT_NE(Dump(session.db()), calculated);
    EXPECT_EQ(changes, (std::vector<InventoryChange>{{ChangeKind::Site, 0}, {ChangeKind::Staleness, 0}}));
    EXPECT_TRUE(session.resultsStale());
}
