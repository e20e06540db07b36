// The edit functions: each edit is one command that makes it through the session, Undo
// and Redo put the working copy back byte for byte and announce what they changed, and a
// step that fails empties the stack and says so.
#include "app/ui/InventoryEdits.h"
#include "EntryUiFixture.h"
#include "store/PlotEditing.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <set>
#include <vector>

using namespace sorrelby;
using app::ChangeKind;
using store::InventoryKind;
using P = store::PlotField;
using L = store::LineField;
using S = store::SiteField;

namespace {

// Every row of the inventory's tables as stored: each value's kind and text.
std::string Dump(store::Database& db) {
    // Used to compare the working copy before and after an edit. Two dumps are equal only if every
    // stored value and its kind match.
    std::string out;
    for (const char* t : {"InventoryArea", "Plot", "Material3Plus"}) {
        // Rows come in rowid order, so the same data always dumps the same way and any reordering
        // shows up as a difference.
        auto st = db.prepare(std::string("SELECT * FROM ") + t + " ORDER BY rowid");
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c)
                out += std::to_string(st.getValue(c).index()) + ":" + (st.isNull(c) ? "~" : st.getText(c)) + "|";
            // One line per row, so an added or removed row changes the line count.
            out += "\n";
        }
    }
    return out;
}

} // namespace

// Drives InventoryEdits directly on an open example inventory, with no window. Each test checks
// the stack count, undo text, stored bytes and announced changes.
class InventoryEditsTest : public QObject {
    Q_OBJECT

    struct Session {
        // inv is declared before edits, so edits is bound to a session that is already open.
        test::ExampleInventory inv;
        app::ui::InventoryEdits edits{inv.session};
        std::vector<app::InventoryChange> changes;
        explicit Session(InventoryKind kind) : inv(kind) {
            // Records every change the session announces except Staleness ones, so the tests see
            // only what the edits themselves report.
            inv.session.setListener([this](const app::InventoryChange& c) {
                if (c.kind != ChangeKind::Staleness) changes.push_back(c);
            });
        }
        // Drops the listener while inv still lives. changes is destroyed before inv, so an
        // announcement made during teardown must not reach it.
        ~Session() { inv.session.setListener({}); }
        // The lowest 3"+ line ID of the plot. The tests take it as the plot's first line and line1
        // + 1 as its second.
        std::int64_t firstLine(std::int64_t plot) {
            return inv.number("SELECT min(ID) FROM Material3Plus WHERE PlotID = " + std::to_string(plot));
        }
    };

private slots:
    // Each row gives the inventory kind, which case of the switch below to run, the expected undo
    // text, and what the first announcement after Undo must be.
    void everyEditIsUndoneAndRedoneExactly_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("undoText");
        // What Undo announces: the kind of change and whether it names plot 1.
        QTest::addColumn<int>("announced");
        QTest::addColumn<bool>("ofPlot1");
        // Kinds go into the table as ints and are cast back in the test.
        const int pi = int(InventoryKind::PlanarIntercept), ps = int(InventoryKind::PhotoSeries);
        QTest::newRow("plot cell") << pi << 0 << "Edit Slope of Plot 1" << int(ChangeKind::Plot) << true;
        QTest::newRow("count cell") << pi << 1 << "Edit 0–¼\" Count of Plot 1" << int(ChangeKind::Plot) << true;
        QTest::newRow("diameter") << pi << 2 << "Edit Diameter 3 of 3\"+ Line 1" << int(ChangeKind::PlotLines) << true;
        QTest::newRow("line species") << pi << 3 << "Edit Species of 3\"+ Line 2" << int(ChangeKind::PlotLines) << true;
        QTest::newRow("clear line") << pi << 4 << "Clear 3\"+ Line 1" << int(ChangeKind::PlotLines) << true;
        // "%1" is filled in after the edit with the number of the plot Add Plot made. Undoing an
        // add announces PlotRemoved of that plot, not of plot 1.
        QTest::newRow("add plot") << pi << 5 << "Add Plot %1" << int(ChangeKind::PlotRemoved) << false;
        QTest::newRow("duplicate plot") << pi << 6 << "Duplicate Plot 1" << int(ChangeKind::PlotRemoved) << false;
        // Undoing a delete announces PlotAdded, and it names plot 1 again.
        QTest::newRow("delete plot") << pi << 7 << "Delete Plot 1" << int(ChangeKind::PlotAdded) << true;
        QTest::newRow("site field") << pi << 8 << "Edit Acres" << int(ChangeKind::Site) << false;
        QTest::newRow("species") << pi << 9 << "Choose Species 3" << int(ChangeKind::Site) << false;
        QTest::newRow("no species") << pi << 10 << "Clear Species 1" << int(ChangeKind::Site) << false;
        QTest::newRow("age class") << pi << 11 << "Choose Age Class" << int(ChangeKind::Site) << false;
        QTest::newRow("notes") << pi << 12 << "Edit Notes" << int(ChangeKind::Site) << false;
        // Typed over, a photo series plot is marked as no longer the book's.
        QTest::newRow("photo plot cell") << ps << 13 << "Edit 0–¼\" Loading of Plot 1" << int(ChangeKind::Plot) << true;
        QTest::newRow("photos") << ps << 14 << "Photos of Plot 1" << int(ChangeKind::Plot) << true;
    }

    void everyEditIsUndoneAndRedoneExactly() {
        QFETCH(int, kind);
        QFETCH(int, edit);
        QFETCH(QString, undoText);
        QFETCH(int, announced);
        QFETCH(bool, ofPlot1);
        // A fresh session per row, so each edit starts from the unedited example.
        Session s(static_cast<InventoryKind>(kind));
        auto& e = s.edits;
        auto& db = s.inv.db();
        const std::int64_t plot1 = s.inv.number("SELECT ID FROM Plot WHERE PlotNumber = 1");
        const std::int64_t line1 = s.firstLine(plot1);
        // The lookup database is the source of the species and age classes the edits choose from.
        // The check below makes sure species[2] and ageClasses[1] exist.
        auto lookup = s.inv.lookup();
        const auto species = store::SpeciesInUse(lookup);
        const auto ageClasses = store::AgeClasses(lookup);
        QVERIFY(species.size() > 2 && ageClasses.size() > 1);
        const std::string before = Dump(db);
        // Stays 0 unless the edit adds a plot. A duplicate that fails also leaves 0, through
        // value_or.
        std::int64_t added = 0;
        switch (edit) {
        case 0: e.editPlotCell(plot1, P::TrnsSlope, std::int64_t{45}); break;
        case 1: e.editPlotCell(plot1, P::ParticleCount0_25, std::int64_t{31}); break;
        case 2: e.editLineCell(line1, L::Dia3, 17.5); break;
        case 3: e.setLineSpecies(line1 + 1, species[2]); break;
        case 4: e.clearLine(line1); break;
        case 5: added = e.addPlot(); break;
        case 6: added = e.duplicatePlot(plot1).value_or(0); break;
        case 7: e.deletePlot(plot1); break;
        case 8: e.setSiteField(S::Acres, 80.5, 0); break;
        case 9: e.chooseSpecies(3, species[1]); break;
        case 10: e.chooseSpecies(1, std::nullopt); break;
        case 11: {
            // One the site does not hold.
            const auto held = s.inv.session.siteField(S::AgeClassCode);
            // Picks the first age class unless the site already holds it, in which case it picks
            // the second. The edit therefore always changes something; an unchanged value would
            // make no step.
            e.chooseAgeClass(store::Value{ageClasses[0].code} == held ? ageClasses[1] : ageClasses[0]);
            break;
        }
        case 12: e.setNotes("burnt stumps\nnorth slope"); break;
        case 13: e.editPlotCell(plot1, P::TPABrk1, 2.5); break;
        // The session stores the new photo values first. takePlotPhotos then records old and new
        // as the step, so Undo has both to go between.
        case 14: {
            auto values = store::ReadPlotPhotoValues(db, plot1);
            QVERIFY(values);
            const auto old = *values;
            // Three fields are changed so that the step must restore more than one field of the
            // photo values.
            values->tonsPerAcre[4] = 2.0;
            values->photoLabel = "p1/p4";
            values->sources[0].photo = "p1";
            // The selection window writes as its boxes are clicked; the step comes on Accept.
            s.inv.session.setPlotPhotoValues(plot1, *values);
            e.takePlotPhotos(plot1, old, *values);
            break;
        }
        }
        // The plot number is read after the edit, from the stored row of the added plot.
        if (undoText.contains("%1")) undoText = undoText.arg(QString::fromStdString(store::PlotNumberText(db, added)));
        const std::string after = Dump(db);
        QVERIFY(after != before);
        // Every edit, including those touching several rows, is exactly one step.
        QCOMPARE(e.stack().count(), 1);
        QCOMPARE(e.stack().undoText(), undoText);
        // Typing over a photo series loading also rewrites the plot's stored photo label.
        if (edit == 13) QCOMPARE(store::PlotPhotoLabel(db, plot1), std::optional<std::string>("PPLP-2 5C*"));

        // Cleared so that only what Undo announces is checked.
        s.changes.clear();
        e.stack().undo();
        QCOMPARE(Dump(db), before);
        // Undo says what it changed, of which plot.
        QVERIFY(!s.changes.empty());
        QCOMPARE(int(s.changes.front().kind), announced);
        // After the first announcement, the others must be of the same kind, or PlotLines for the
        // plot's 3"+ lines.
        for (const auto& c : s.changes)
            QVERIFY2(c.kind == s.changes.front().kind || c.kind == ChangeKind::PlotLines, "one kind of change");
        if (ofPlot1) QCOMPARE(s.changes.front().plotId, plot1);
        // For add and duplicate, the announcement names the plot that was added, which Undo
        // removes.
        if (added) QCOMPARE(s.changes.front().plotId, added);

        // Redo and a second Undo show the step can be replayed both ways, not just undone once.
        e.stack().redo();
        QCOMPARE(Dump(db), after);
        e.stack().undo();
        QCOMPARE(Dump(db), before);
    }

    // Nothing to take back: no step.
    void unchangedValuesAreNoStep() {
        // Each call below passes back the value the session already holds.
        Session s(InventoryKind::PlanarIntercept);
        auto& e = s.edits;
        const store::Value acres = s.inv.session.siteField(S::Acres);
        e.setSiteField(S::Acres, acres, 0);
        e.setNotes(s.inv.session.notes());
        // The species the site holds already, chosen again.
        const store::Value code = s.inv.session.siteField(S::Species1Code);
        const store::Value name = s.inv.session.siteField(S::Species1Name);
        // Assumes species 1 is held as an integer code and a text name; std::get throws otherwise.
        e.chooseSpecies(1, store::SpeciesChoice{std::get<std::int64_t>(code), std::get<std::string>(name)});
        QCOMPARE(e.stack().count(), 0);
    }

    // An edit the engine refuses changes nothing and leaves no step; the caller gets the
    // engine's message.
    void aRefusedEditThrowsAndLeavesNoStep() {
        Session s(InventoryKind::PlanarIntercept);
        auto& e = s.edits;
        const std::int64_t plot1 = s.inv.number("SELECT ID FROM Plot WHERE PlotNumber = 1");
        // One good step first, so the count and undo text show that the refused edits added
        // nothing on top of it.
        e.editPlotCell(plot1, P::TrnsSlope, std::int64_t{20});
        const std::string before = Dump(s.inv.db());
        // Moving a line to another plot through its PlotID is refused.
        QVERIFY_THROWS_EXCEPTION(std::exception, e.editLineCell(s.firstLine(plot1), L::PlotID, std::int64_t{2}));
        // A plot ID that does not exist is refused too.
        QVERIFY_THROWS_EXCEPTION(std::exception, e.editPlotCell(999999, P::TrnsSlope, std::int64_t{1}));
        QCOMPARE(e.stack().count(), 1);
        QCOMPARE(e.stack().undoText(), QString("Edit Slope of Plot 1"));
        QCOMPARE(Dump(s.inv.db()), before);
        // A duplicate of an unknown plot gives an empty optional rather than throwing, and adds no
        // step.
        QVERIFY(!e.duplicatePlot(999999));
        QCOMPARE(e.stack().count(), 1);
    }

    // A step that can no longer be made (its plot went by another path) leaves the working
    // copy as it was, empties the stack and says which step failed and why.
    void aFailedUndoOrRedoClearsTheStackAndTells() {
        // Runs once with the failure on Undo and once with it on Redo.
        for (const bool undoing : {true, false}) {
            Session s(InventoryKind::PlanarIntercept);
            auto& e = s.edits;
            QSignalSpy told(&e, &app::ui::InventoryEdits::stepFailed);
            const std::int64_t plot1 = s.inv.number("SELECT ID FROM Plot WHERE PlotNumber = 1");
            const std::int64_t plot2 = s.inv.number("SELECT ID FROM Plot WHERE PlotNumber = 2");
            e.editPlotCell(plot2, P::TrnsSlope, std::int64_t{33});
            // The top step edits plot 1. In the redo pass, the Undo below leaves that same step
            // waiting to be redone.
            e.editPlotCell(plot1, P::TrnsSlope, std::int64_t{44});
            if (!undoing) e.stack().undo();
            // Marked clean, so the isClean check below shows that the failure itself made the
            // inventory ask to be saved.
            e.stack().setClean();
            // Deleted through the session, not through edits, so the stack still holds a step for
            // a plot that is gone.
            s.inv.session.deletePlot(plot1);
            const std::string before = Dump(s.inv.db());
            undoing ? e.stack().undo() : e.stack().redo();
            QCOMPARE(Dump(s.inv.db()), before);
            // Exactly one stepFailed signal. Its first argument is the message.
            QCOMPARE(told.size(), 1);
            const QString message = told.at(0).at(0).toString();
            QVERIFY2(message.startsWith(undoing ? "Could not undo Edit Slope of Plot 1: "
                                                : "Could not redo Edit "
                                                  "Slope of Plot 1: "),
                     qPrintable(message));
            QVERIFY2(message.contains("no longer"), qPrintable(message));
            // QTRY_COMPARE keeps running the event loop until the stack is empty or the timeout
            // ends.
            QTRY_COMPARE(e.stack().count(), 0);
            // Whether the inventory matches its file is no longer known: it asks to be saved.
            QVERIFY(!e.stack().isClean());
            // The edits go on from here.
            e.editPlotCell(plot2, P::TrnsSlope, std::int64_t{35});
            QCOMPARE(e.stack().count(), 1);
        }
    }
};

// Builds a QApplication and runs every private slot of the class as a test.
QTEST_MAIN(InventoryEditsTest)
#include "InventoryEditsTest.moc"
