// Plot and 3-inch-plus editing in the main window: the plot commands, the grid rules, the
// site parameters in their area, and a crew's tally typed in by keyboard.
#include "app/ui/PlotEditingCommands.h"
#include "TableDump.h"
#include "UiTestSupport.h"
#include "app/ui/EntryGridView.h"
#include "app/ui/EntryTab.h"
#include "app/ui/GridTableModel.h"
#include "app/ui/NotesWindow.h"
#include "app/ui/SiteParametersPanel.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <vector>

using namespace sorrelby;
using app::ui::EntryGridView;
using app::ui::GridTableModel;
using store::InventoryKind;
using P = store::PlotField;
using L = store::LineField;
namespace fs = std::filesystem;

// Drives the main window through WindowFixture, with keys and actions as a user gives them. init
// and cleanup build a fresh fixture for each test, so no state carries from one test to the next.
class PlotEditingCommandsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;

    app::ui::MainWindow& w() { return *f->window; }
    app::ui::EntryTab& tab() { return *w().entryTab(); }
    app::ui::PlotTableModel& plots() { return *tab().plotModel(); }
    app::ui::MaterialTableModel& lines() { return *tab().materialModel(); }
    // Looks up a window action by its key, such as "Add Plot" or "mnuUndo".
    QAction* act(const char* key) { return w().action(QString::fromUtf8(key)); }
    QString status() { return w().statusLine()->text(); }

    // Key clicks go to the focus widget, so the window must be exposed and active before any
    // typing.
    void show() {
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QApplication::setActiveWindow(&w());
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }
    void openExample(InventoryKind kind = InventoryKind::PlanarIntercept) {
        // The example is copied under a new name first, so the tests edit the copy, never the
        // example file.
        if (kind == InventoryKind::PlanarIntercept)
            f->openThroughMenu(kind, f->copyExample("PIExample.spi", "bear.spi"));
        else f->openThroughMenu(kind, f->copyExample("PSExample.sps", "photo.sps"));
        show();
    }
    void newInventory() {
        // The fixture answers the file dialog from this queue, so the answer must be queued before
        // New Intercept asks.
        f->files.answers.push_back(QString::fromStdString((f->dataFolder / "tally.spi").string()));
        act("New Intercept")->trigger();
        show();
    }
    // Keys go where the focus is, as the user's keys do.
    void type(const QString& text) {
        // The focus widget is looked up again for each character, so keys follow the focus when a
        // key moves it.
        for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    // Reads the cell's EditRole text at the column FieldPosition gives for the field.
    template <typename Field> QString cell(GridTableModel& m, int row, Field field) {
        return m.index(row, store::FieldPosition(field)).data(Qt::EditRole).toString();
    }
    // Focus is set before the current index, so the move happens in a focused grid as keyboard
    // moves do.
    template <typename Field> void goTo(EntryGridView* view, int row, Field field) {
        auto* m = static_cast<GridTableModel*>(view->model());
        view->setFocus(Qt::OtherFocusReason);
        view->setCurrentIndex(m->index(row, store::FieldPosition(field)));
        QVERIFY(view->hasFocus());
    }
    // Reads the value from a fresh handle on the working copy. Gives -1 when the query returns no
    // value or a value that is not an integer.
    long long stored(const std::string& sql) {
        auto db = f->workDb();
        auto v = db.scalar(sql);
        return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : -1;
    }
    QString storedText(const std::string& sql) {
        auto db = f->workDb();
        auto v = db.scalar(sql);
        // An empty QString when the value is missing or not text.
        return v && std::holds_alternative<std::string>(*v) ? QString::fromStdString(std::get<std::string>(*v))
                                                            : QString();
    }
    int currentField(EntryGridView* view) { return view->currentIndex().column(); }

    // Through the site boxes, then cell by cell through every row of both grids, and row by
    // row down them, changing no text.
    void passThroughEverything() {
        auto* panel = tab().siteParametersArea()->findChild<app::ui::SiteParametersPanel*>();
        panel->findChild<QLineEdit*>("txtAreaLocation")->setFocus(Qt::TabFocusReason);
        // Bounded to 40 presses, so a tab order that never reaches the plot grid fails the check
        // below instead of looping forever.
        for (int i = 0; i < 40 && !tab().plotView()->hasFocus(); ++i) press(Qt::Key_Tab);
        QVERIFY(tab().plotView()->hasFocus());
        for (EntryGridView* view : {tab().plotView(), tab().materialView()}) {
            auto* m = static_cast<GridTableModel*>(view->model());
            // Hidden grids and grids with no rows are skipped.
            if (!view->isVisible() || m->rowCount() == 0) continue;
            view->setFocus(Qt::OtherFocusReason);
            view->setCurrentIndex(m->index(0, 0));
            // Tab from the last cell leaves the grid.
            for (int i = 0; i + 1 < m->rowCount() * m->columnCount(); ++i) press(Qt::Key_Tab);
            for (int c = 0; c < m->columnCount(); ++c) {
                view->setFocus(Qt::OtherFocusReason);
                view->setCurrentIndex(m->index(0, c));
                // Down and back up through every row of each column, so each row change is made in
                // every field.
                for (int r = 0; r < m->rowCount(); ++r) press(Qt::Key_Down);
                for (int r = 0; r < m->rowCount(); ++r) press(Qt::Key_Up);
            }
        }
    }

private slots:
    // A new fixture, and with it a new window and work folder, for each test.
    void init() { f = std::make_unique<test::WindowFixture>(); }
    void cleanup() { f.reset(); }

    void siteParametersSitInTheirArea() {
        openExample();
        auto* panel = tab().siteParametersArea()->findChild<app::ui::SiteParametersPanel*>();
        QVERIFY(panel && panel->isVisible());
        auto* name = panel->findChild<QLineEdit*>("txtAreaLocation");
        QCOMPARE(name->text(), QString("Bear Creek Unit 4"));
        // Calculated first so Calc is off. Typing one character turns it back on: an edit makes
        // the results out of date.
        QVERIFY(f->state.session.calculate().ok);
        QVERIFY(!act("Calc")->isEnabled());
        name->setFocus();
        type("!");
        QVERIFY(act("Calc")->isEnabled());
        // A single keystroke is stored at once, without leaving the box.
        QCOMPARE(storedText("SELECT LocationName FROM InventoryArea"), QString("Bear Creek Unit 4!"));
        // Its messages reach the status line.
        auto* p3 = panel->findChild<QLineEdit*>("txtPercent3");
        p3->setFocus();
        // Selected first, so "20" replaces the percent instead of being appended. The panel
        // refuses the total and reports it on the status line.
        p3->selectAll();
        type("20");
        QCOMPARE(status(), QString("Can't allocate more than 100 percent"));
        // Each of these actions must be enabled once an example inventory is open.
        for (const char* key : {"Add Plot", "Delete Plot", "Sort Plot", "Delete 3\"+", "Notes"})
            QVERIFY2(act(key)->isEnabled(), key);
    }

    // The site panel's edits are steps of the Edit menu; taken back from there, the boxes
    // show the row as it was.
    void siteEditsAreTakenBackFromTheEditMenu() {
        openExample();
        auto* panel = tab().siteParametersArea()->findChild<app::ui::SiteParametersPanel*>();
        auto* name = panel->findChild<QLineEdit*>("txtAreaLocation");
        auto* species = panel->findChild<QComboBox*>("cboSpPercent2");
        // A snapshot taken before any edit. Undo must bring back exactly these bytes.
        const std::string original = dump();
        name->setFocus(Qt::TabFocusReason);
        // Cursor to the end with nothing selected, so " II" is appended to the name.
        name->end(false);
        type(" II");
        QCOMPARE(act("mnuUndo")->text(), QString("Undo Edit Site Name"));
        QVERIFY(w().isWindowModified());
        species->setFocus(Qt::TabFocusReason);
        // Delete on the species list clears species 2, and its percent box drops to 0 with it.
        press(Qt::Key_Delete);
        QCOMPARE(act("mnuUndo")->text(), QString("Undo Clear Species 2"));
        QCOMPARE(panel->findChild<QLineEdit*>("txtPercent2")->text(), QString("0"));
        const std::string edited = dump();

        // Ctrl+Z undoes the last step, the species clear, and the percent comes back to 30.
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!species->currentText().isEmpty());
        QCOMPARE(panel->findChild<QLineEdit*>("txtPercent2")->text(), QString("30"));
        // One Undo takes back the whole typed " II", so the three keystrokes made a single step.
        // With both steps gone, the window is no longer marked modified.
        act("mnuUndo")->trigger();
        QCOMPARE(name->text(), QString("Bear Creek Unit 4"));
        QVERIFY(dump() == original);
        QVERIFY(!w().isWindowModified());
        act("mnuRedo")->trigger();
        // Two Redos make both steps again, in order.
        act("mnuRedo")->trigger();
        QVERIFY(dump() == edited);
        QCOMPARE(name->text(), QString("Bear Creek Unit 4 II"));
        QCOMPARE(species->currentText(), QString());
    }

    void tabGoesThroughTheSiteControlsToThePlots() {
        openExample();
        auto* panel = tab().siteParametersArea()->findChild<app::ui::SiteParametersPanel*>();
        panel->findChild<QLineEdit*>("txtAreaLocation")->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Bounded to 30 presses. The list records each box the focus passes before the plot grid
        // takes it.
        for (int i = 0; i < 30 && !tab().plotView()->hasFocus(); ++i) {
            QWidget* w = QApplication::focusWidget();
            // An editable list's box stands for the list.
            if (qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
            visited << w->objectName();
            press(Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 (QStringList{"txtAreaLocation", "txtOrg",          "txtDate",       "cmdCalendar",   "txtInventoryBy",
                              "cboAgeClass",     "cboCoefficients", "txtTranLen1",   "txtTranLen2",   "txtTranLen3",
                              "txtTranLen4",     "cboSpPercent1",   "txtPercent1",   "txtDBH1",       "cboSpPercent2",
                              "txtPercent2",     "txtDBH2",         "cboSpPercent3", "txtPercent3",   "txtDBH3",
                              "cboNeedles",      "txtAcres",        "cmdNotes",      "txtLrgeWdyBp1", "txtLrgeWdyBp2",
                              "txtLrgeWdyBp3"}));
        QVERIFY(tab().plotView()->hasFocus());
    }

    void addPlotNumbersAboveTheHighestAndGoesToItsFirstCell() {
        newInventory();
        for (int i = 0; i < 3; ++i) act("Add Plot")->trigger();
        QCOMPARE(plots().rowCount(), 3);
        // Each new plot comes with four empty 3"+ lines, so three plots give 12.
        QCOMPARE(stored("SELECT count(*) FROM Material3Plus"), 12LL);
        // Plots 1, 2 and 4: the next is 5, never a second 4.
        goTo(tab().plotView(), 2, P::PlotNumber);
        type("4");
        press(Qt::Key_Tab);
        QCOMPARE(cell(plots(), 2, P::PlotNumber), QString("4"));
        act("Add Plot")->trigger();
        // Only one plot 4 exists after Add Plot, because the new plot took the number above the
        // highest.
        QCOMPARE(stored("SELECT count(*) FROM Plot WHERE PlotNumber = 4"), 1LL);
        QCOMPARE(cell(plots(), 3, P::PlotNumber), QString("5"));
        auto* view = tab().plotView();
        QVERIFY(view->hasFocus());
        QCOMPARE(view->currentIndex().row(), 3);
        // The new row becomes current, with the cursor on its slope cell.
        QCOMPARE(currentField(view), plots().column(P::TrnsSlope));
        // The 3-inch-plus grid follows the new plot: four empty lines.
        QCOMPARE(lines().rowCount(), 4);
        // The material model now shows the new plot's lines, by plot ID.
        QCOMPARE(qint64(tab().materialModel()->plotId()), plots().rowId(3));
    }

    void dupPlotNeedsAPlot() {
        newInventory();
        act("Dup Plot")->trigger();
        // With no plots there is nothing to copy: the status line says so and no row is added.
        QCOMPARE(status(), QString("Can't duplicate. Select a plot first"));
        QCOMPARE(plots().rowCount(), 0);
    }

    void dupPlotCopiesTheCurrentPlot() {
        openExample(InventoryKind::PhotoSeries);
        const int before = plots().rowCount();
        goTo(tab().plotView(), 1, P::PlotNumber);
        const QString label = cell(plots(), 1, P::PhotoLabel);
        const QString tpa = cell(plots(), 1, P::TPABrk1);
        act("Dup Plot")->trigger();
        QCOMPARE(plots().rowCount(), before + 1);
        const int row = tab().plotView()->currentIndex().row();
        // The copy gets the number one above the old row count. Its photo label and loading are
        // the current plot's.
        QCOMPARE(cell(plots(), row, P::PlotNumber), QString::number(before + 1));
        QCOMPARE(cell(plots(), row, P::PhotoLabel), label);
        QCOMPARE(cell(plots(), row, P::TPABrk1), tpa);
    }

    void deletePlotAsksFirst() {
        openExample();
        const int before = plots().rowCount();
        goTo(tab().plotView(), 2, P::TrnsSlope);
        // The first answer is No. The question's text, icon and default button are checked before
        // anything is deleted.
        f->asker.answers = {false};
        act("Delete Plot")->trigger();
        QCOMPARE(f->asker.boxes.back().text, QStringLiteral("Delete plot %1?").arg(cell(plots(), 2, P::PlotNumber)));
        QCOMPARE(f->asker.boxes.back().icon, QMessageBox::Warning);
        QCOMPARE(f->asker.boxes.back().defaultButton, QMessageBox::No);
        QCOMPARE(status(), QString("Plot record not deleted"));
        QCOMPARE(plots().rowCount(), before);

        const qint64 id = plots().rowId(2);
        f->asker.answers = {true};
        // Calculated so Calc is off. The deletion below turns it back on.
        QVERIFY(f->state.session.calculate().ok);
        press(Qt::Key_Delete, Qt::ControlModifier); // the keyboard asks the same
        QCOMPARE(status(), QString("Plot record deleted"));
        QCOMPARE(plots().rowCount(), before - 1);
        // The deleted plot's 3"+ lines go with it.
        QCOMPARE(stored("SELECT count(*) FROM Material3Plus WHERE PlotID = " + std::to_string(id)), 0LL);
        QVERIFY(act("Calc")->isEnabled());
        // The cursor stays on row 2, which now holds the plot after the deleted one.
        QCOMPARE(tab().plotView()->currentIndex().row(), 2);
        QCOMPARE(f->asker.unexpected, 0);
    }

    // Every stored value of the edited tables, to compare the working copy byte for byte.
    std::string dump() {
        auto db = f->workDb();
        // A fresh handle on the working copy each time, so the dump reads what is stored now.
        return test::DumpInventoryTables(db);
    }

    void undoAndRedoPutTheWorkingCopyBackExactly() {
        openExample();
        // These testers check every signal the two models emit during the test, and report bad
        // ones as test failures.
        QAbstractItemModelTester plotTester(&plots(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester lineTester(&lines(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Undo has the platform's standard shortcut. Redo also answers to Ctrl+Shift+Z.
        QCOMPARE(act("mnuUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
        QVERIFY(act("mnuRedo")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        QVERIFY(!act("mnuUndo")->isEnabled());
        QVERIFY(!w().isWindowModified());

        // The plot numbers are read before any step changes the rows.
        const QString second = cell(plots(), 1, P::PlotNumber);
        const QString first = cell(plots(), 0, P::PlotNumber);
        // Each step goes to its cell first (which stores nothing), then makes the one edit that
        // Undo takes back.
        struct Step {
            const char* what;
            std::function<void()> go, run;
            QString undoText; // "+" ends one naming the plot Add Plot makes
        };
        // Add Plot numbers one above the highest plot.
        const auto nextNumber = [&] {
            long highest = 0;
            for (int r = 0; r < plots().rowCount(); ++r)
                highest = std::max(highest, cell(plots(), r, P::PlotNumber).toLong());
            return QString::number(highest + 1);
        };
        // Selects plot row 0 first, so the 3"+ grid shows that plot's lines, then moves to the
        // field of its first line.
        const auto line = [&](L field) {
            return [&, field] {
                goTo(tab().plotView(), 0, P::PlotNumber);
                goTo(tab().materialView(), 0, field);
            };
        };
        // Types the text and then presses Return, which ends the edit and stores it.
        const auto typed = [&](const char* text) {
            return [&, text] {
                type(QString::fromLatin1(text));
                press(Qt::Key_Return);
            };
        };
        // The steps run in order on one working copy. Each ends redone, so the next step starts
        // from the edits before it.
        const std::vector<Step> steps = {
            {"delete plot", [&] { goTo(tab().plotView(), 1, P::PlotNumber); },
             [&] {
                 f->asker.answers = {true};
                 act("Delete Plot")->trigger();
             },
             "Undo Delete Plot " + second},
            {"add plot", [] {}, [&] { act("Add Plot")->trigger(); }, "Undo Add Plot +"},
            // Offered on the toolbar of photo series inventories; the command is the same.
            {"duplicate plot", [&] { goTo(tab().plotView(), 0, P::PlotNumber); },
             [&] { w().findChild<app::ui::PlotEditingCommands*>()->dupPlot(); }, "Undo Duplicate Plot " + first},
            {"clear line", line(L::Species), [&] { act("Delete 3\"+")->trigger(); }, "Undo Clear 3\"+ Line 1"},
            {"plot cell", [&] { goTo(tab().plotView(), 0, P::TrnsSlope); }, typed("45"),
             "Undo Edit Slope of Plot " + first},
            {"count cell", [&] { goTo(tab().plotView(), 0, P::ParticleCount0_25); }, typed("31"),
             "Undo Edit 0–¼\" Count of Plot " + first},
            {"diameter cell", line(L::Dia2), typed("17"), "Undo Edit Diameter 2 of 3\"+ Line 1"},
            {"rotten box", line(L::Rotten), [&] { press(Qt::Key_Space); }, "Undo Edit Rotten of 3\"+ Line 1"},
        };
        for (const auto& s : steps) {
            s.go();
            // "+" is replaced with the number Add Plot will give, worked out before the run. If
            // the highest plot is 5, the text is "Undo Add Plot 6".
            const QString undoText = s.undoText.endsWith('+') ? s.undoText.chopped(1) + nextNumber() : s.undoText;
            const std::string before = dump();
            const int rows = plots().rowCount();
            // Each step must change the stored bytes, put its own text on Undo and mark the window
            // modified.
            s.run();
            const std::string after = dump();
            QVERIFY2(after != before, s.what);
            QCOMPARE(act("mnuUndo")->text(), undoText);
            QVERIFY2(w().isWindowModified(), s.what);
            // Undo gives back the same bytes and the same number of plot rows. Redo gives back the
            // edited bytes.
            act("mnuUndo")->trigger();
            QVERIFY2(dump() == before, s.what);
            QCOMPARE(plots().rowCount(), rows);
            act("mnuRedo")->trigger();
            QVERIFY2(dump() == after, s.what);
        }

        // Saving keeps the edits undoable and clears the title's mark.
        act("Save")->trigger();
        QVERIFY(!w().isWindowModified());
        QVERIFY(act("mnuUndo")->isEnabled());
        act("mnuUndo")->trigger();
        QVERIFY(w().isWindowModified());
        // Another inventory starts with nothing to undo.
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "another.spi"));
        QVERIFY(!act("mnuUndo")->isEnabled());
        QVERIFY(!w().isWindowModified());
        QCOMPARE(f->asker.unexpected, 0);
    }

    // An Undo that can no longer be made says so on the status line and leaves nothing to
    // undo or redo; the inventory still asks to be saved.
    void aFailedUndoIsShownAndEmptiesTheEditMenu() {
        openExample();
        goTo(tab().plotView(), 0, P::TrnsSlope);
        const QString number = cell(plots(), 0, P::PlotNumber);
        type("45");
        press(Qt::Key_Return);
        QVERIFY(act("mnuUndo")->isEnabled());
        // The plot goes by a path the Edit menu does not know of.
        f->state.session.deletePlot(plots().rowId(0));
        act("mnuUndo")->trigger();
        QVERIFY2(status().startsWith("Could not undo Edit Slope of Plot " + number + ": "), qPrintable(status()));
        // QTRY_COMPARE keeps running the event loop until the stack is empty or the timeout ends.
        QTRY_COMPARE(w().undoStack()->count(), 0);
        QVERIFY(!act("mnuUndo")->isEnabled());
        QVERIFY(!act("mnuRedo")->isEnabled());
        // The failure leaves the inventory marked modified, because whether it still matches its
        // file is not known.
        QVERIFY(w().isWindowModified());
    }

    void sortPlotKeepsTheCurrentPlot() {
        openExample();
        goTo(tab().plotView(), 0, P::PlotNumber);
        const qint64 id = plots().rowId(0);
        // Plot number 99, above every other, so sorting moves this plot to the last row.
        type("99");
        press(Qt::Key_Tab);
        QCOMPARE(plots().rowId(0), id); // not moved until sorted
        // After Sort Plot, the plot is found in the last row by its ID, and it is still the
        // current plot.
        act("Sort Plot")->trigger();
        QCOMPARE(plots().rowId(plots().rowCount() - 1), id);
        QCOMPARE(tab().currentPlotId(), id);
    }

    void plotGridKeysFollowTheFieldType() {
        openExample();
        goTo(tab().plotView(), 0, P::TrnsSlope);
        // A letter and a decimal point are both refused in the whole-number slope cell, so it
        // keeps 30.
        type("x");
        type(".");
        QCOMPARE(cell(plots(), 0, P::TrnsSlope), QString("30"));
        goTo(tab().plotView(), 0, P::DuffDepth1);
        type("1.5");
        // A second decimal point is refused, so the depth stays "1.5".
        type(".");
        press(Qt::Key_Tab);
        QCOMPARE(cell(plots(), 0, P::DuffDepth1), QString("1.5"));
    }

    // Moving the cursor stores nothing: leaving a cell, box or row without changing its text
    // leaves the working copy as it was, marks no photo as typed over and adds no undo step.
    void movingTheCursorStoresNothing() {
        // A new planar intercept inventory with two blank plots and their blank 3-inch-plus lines.
        newInventory();
        // Two plots, so both grids have rows to pass through.
        act("Add Plot")->trigger();
        act("Add Plot")->trigger();
        QVERIFY(lines().rowCount() > 0);
        QCOMPARE(cell(plots(), 0, P::TrnsSlope), QString());
        // The example photo series inventory, its first plot on a photo whose book gives no
        // depths.
        const fs::path photo = f->copyExample("PSExample.sps", "photo.sps");
        {
            // The example file is changed before the window opens it. The braces end the database
            // handle first.
            auto db = store::Database::open(photo);
            db.exec("UPDATE Plot SET DuffDepthAvg = NULL, FuelBedDepthAvg = NULL WHERE rowid = "
                    "(SELECT MIN(rowid) FROM Plot)");
        }
        // And the example planar intercept inventory, every site box filled.
        const fs::path planar = f->copyExample("PIExample.spi", "bear.spi");
        // Kind 0 is the new inventory already open. Kinds 1 and 2 open the copied examples.
        const char* const names[] = {"new planar intercept", "planar intercept example", "photo series"};
        for (int kind = 0; kind < 3; ++kind) {
            if (kind == 1) {
                f->openThroughMenu(InventoryKind::PlanarIntercept, planar);
                show();
            } else if (kind == 2) {
                f->openThroughMenu(InventoryKind::PhotoSeries, photo);
                show();
                QVERIFY(plots().rowCount() > 1);
            }
            // The stored bytes, the undo count and the modified mark are all taken before the
            // pass, because each must be the same after it.
            const std::string before = dump();
            const int steps = w().undoStack()->count();
            const bool modified = w().isWindowModified();
            passThroughEverything();
            QVERIFY2(dump() == before, names[kind]);
            QCOMPARE(w().undoStack()->count(), steps);
            QCOMPARE(w().isWindowModified(), modified);
        }
        // A blank cell still takes what is typed into it.
        goTo(tab().plotView(), 0, P::DuffDepthAvg);
        type("1.5");
        press(Qt::Key_Tab);
        QCOMPARE(cell(plots(), 0, P::DuffDepthAvg), QString("1.5"));
        // Typing over the loading marks the photo label with a trailing '*'.
        QVERIFY(cell(plots(), 0, P::PhotoLabel).endsWith('*'));
    }

    void speciesCellTakesOnlyThePickedSpecies() {
        openExample();
        // The 3"+ grid follows plot 2.
        goTo(tab().plotView(), 1, P::TrnsSlope); // plot 2: Douglas-fir, western larch
        auto* view = tab().materialView();
        goTo(view, 0, L::Species);
        // A letter typed on the species cell opens no editor and leaves the species as it was.
        type("p");
        QCOMPARE(cell(lines(), 0, L::Species), QString("Douglas-fir"));
        QVERIFY(!view->indexWidget(view->currentIndex()));

        // F2 opens the cell's list, on the species the line holds.
        press(Qt::Key_F2);
        auto* list = qobject_cast<QComboBox*>(view->indexWidget(view->currentIndex()));
        QVERIFY(list);
        QCOMPARE(list->currentText(), QString("Douglas-fir"));
        const int i = list->findText("lodgepole pine");
        QVERIFY(i >= 0);
        list->setCurrentIndex(i);
        // The activated signal is what commits the pick. Only setting the index would not.
        emit list->activated(i);
        QTRY_VERIFY(!view->indexWidget(lines().index(0, lines().column(L::Species))));
        QCOMPARE(cell(lines(), 0, L::Species), QString("lodgepole pine"));
        // The stored code follows the name that was picked.
        QCOMPARE(stored("SELECT SpeciesCode FROM Material3Plus WHERE ID = " + std::to_string(lines().rowId(0))), 108LL);
        QCOMPARE(currentField(view), lines().column(L::Dia1)); // the edit ended and moved on
    }

    // Diameters below 3 are refused, except 0 and blank, which store 0. Only one decimal is taken.
    void diameterRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("2 refused") << "2"
                                   << "3" << true;
        QTest::newRow("0") << "0"
                           << "0" << false;
        QTest::newRow("blank") << ""
                               << "0" << false;
        QTest::newRow("3") << "3"
                           << "3" << false;
        QTest::newRow("26") << "26"
                            << "26" << false;
        QTest::newRow("7.5") << "7.5"
                             << "7.5" << false;
        QTest::newRow("second decimal not taken") << "12.55"
                                                  << "12.5" << false;
        QTest::newRow("2.5 refused") << "2.5"
                                     << "3" << true;
    }
    void diameterRule() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        openExample();
        goTo(tab().plotView(), 1, P::TrnsSlope); // plot 2, line 1: Douglas-fir 16, 3, 8, ...
        goTo(tab().materialView(), 0, L::Dia2);
        // F2 opens the cell's line edit, and it takes the focus.
        press(Qt::Key_F2);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        edit->selectAll();
        // With all text selected, Backspace blanks the cell.
        if (typed.isEmpty()) press(Qt::Key_Backspace);
        else type(typed);
        press(Qt::Key_Tab);
        QCOMPARE(cell(lines(), 0, L::Dia2), stored);
        const QString message("You have entered a diameter less than 3 inches");
        QCOMPARE(status(), refused ? message : QString());
        auto* view = tab().materialView();
        // An accepted value moves the cursor on to Dia3. A refused one keeps it on Dia2.
        QCOMPARE(currentField(view), lines().column(refused ? L::Dia2 : L::Dia3));
        if (!refused) return;
        // The cursor stays in the cell, the refused text selected; the message stays while
        // the keys are refused (a letter, Enter) and goes with the first key accepted.
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->selectedText(), typed);
        // A letter and Return are both refused, so the message stays.
        type("x");
        press(Qt::Key_Return);
        QCOMPARE(status(), message);
        // Only when SORRELBY_SCREENSHOTS names a folder is the window saved there as a picture.
        if (const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS"); !folder.isEmpty())
            QVERIFY(w().grab().save(folder + "/diameter-refused.png"));
        QCOMPARE(QApplication::focusWidget(), edit);
        // "4" replaces the selected refused text. As the first key accepted, it clears the
        // message.
        type("4");
        QCOMPARE(status(), QString());
        press(Qt::Key_Tab);
        // Tab then stores 4 and moves on to Dia3.
        QCOMPARE(cell(lines(), 0, L::Dia2), QString("4"));
        QCOMPARE(currentField(view), lines().column(L::Dia3));
    }

    // The species reminder of the site panel is held the same way in the window.
    void refusedPercentKeepsItsMessageUntilAKeyIsAccepted() {
        openExample();
        auto* panel = tab().siteParametersArea()->findChild<app::ui::SiteParametersPanel*>();
        auto* species = panel->findChild<QComboBox*>("cboSpPercent3");
        species->setFocus(Qt::TabFocusReason);
        // Delete clears species 3, so any percent typed for it is refused.
        press(Qt::Key_Delete); // no third species
        auto* percent = panel->findChild<QLineEdit*>("txtPercent3");
        percent->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE keeps running the event loop until the percent box has the focus.
        QTRY_COMPARE(QApplication::focusWidget(), percent);
        type("5");
        const QString message("You must enter a species first");
        QCOMPARE(status(), message);
        type("5"); // refused again
        type("a"); // not a digit
        QCOMPARE(status(), message);
        // Neither the refused digits nor the letter reached the box.
        QCOMPARE(percent->text(), QString("0"));
        press(Qt::Key_Tab); // accepted: on to the diameter
        QCOMPARE(status(), QString());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtDBH3"));
        // Any other message still goes at any key.
        w().ShowStatus(app::ui::StatusMode::Error, "Plot record deleted");
        type("a");
        QCOMPARE(status(), QString());
    }

    // The rotten box beside the species: Space toggles it, other keys do nothing to it;
    // transect lengths take two decimals.
    void rottenBoxAndDecimalTransects() {
        openExample();
        goTo(tab().plotView(), 1, P::TrnsSlope); // plot 2, line 1: Douglas-fir
        auto* view = tab().materialView();
        // Two visual positions after the species column, because one hidden column lies between
        // them.
        QCOMPARE(view->horizontalHeader()->visualIndex(lines().column(L::Rotten)),
                 view->horizontalHeader()->visualIndex(lines().column(L::Species)) + 2); // the code between is hidden
        const std::string line = std::to_string(lines().rowId(0));
        // Calculated through the menu, so Calc starts off and the Space edit below must turn it
        // on.
        act("mnuCalc")->trigger(); // results up to date
        QVERIFY(!act("Calc")->isEnabled());
        // Back to the first tab, with plot 2 selected again, so the material grid is shown and can
        // take the focus.
        w().mainTabs()->setCurrentIndex(0);
        goTo(tab().plotView(), 1, P::TrnsSlope);
        goTo(view, 0, L::Rotten);
        QCOMPARE(lines().index(0, lines().column(L::Rotten)).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        press(Qt::Key_Space);
        // A checked box is stored as -1 and a cleared one as 0.
        QCOMPARE(stored("SELECT Rotten FROM Material3Plus WHERE ID = " + line), -1LL);
        QCOMPARE(lines().index(0, lines().column(L::Rotten)).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(act("Calc")->isEnabled());
        // A digit opens no editor on the box and leaves its value.
        type("1");
        QVERIFY(!view->indexWidget(view->currentIndex()));
        QCOMPARE(stored("SELECT Rotten FROM Material3Plus WHERE ID = " + line), -1LL);
        press(Qt::Key_Space);
        QCOMPARE(stored("SELECT Rotten FROM Material3Plus WHERE ID = " + line), 0LL);

        auto* panel = tab().siteParametersArea()->findChild<app::ui::SiteParametersPanel*>();
        auto* length = panel->findChild<QLineEdit*>("txtTranLen1");
        length->setFocus();
        length->selectAll();
        type("6.567");
        // The third decimal is refused, so 6.56 is both shown and stored.
        QCOMPARE(length->text(), QString("6.56"));
        auto db = f->workDb();
        QCOMPARE(std::get<double>(*db.scalar("SELECT TrnsLen0_25 FROM InventoryArea")), 6.56);
    }

    void lineWithoutSpeciesSendsToTheSpecies() {
        openExample();
        goTo(tab().plotView(), 1, P::TrnsSlope);
        auto* view = tab().materialView();
        // Row 2 is a line with no species.
        goTo(view, 2, L::Dia1); // an empty line
        type("1");
        QTRY_COMPARE(status(), QString("Please enter a species first"));
        // The second key is still taken into the cell. Only the message waits for it.
        type("2"); // the message stays until the next key
        press(Qt::Key_Tab);
        QCOMPARE(cell(lines(), 2, L::Dia1), QString("12")); // kept
        // Tab from the cell sends the cursor to the same line's species, which must be filled
        // first.
        QTRY_COMPARE(currentField(view), lines().column(L::Species));
        QCOMPARE(view->currentIndex().row(), 2);
    }

    void deleteLineClearsAndKeepsIt() {
        openExample();
        goTo(tab().plotView(), 1, P::TrnsSlope);
        goTo(tab().materialView(), 0, L::Dia3);
        const qint64 id = lines().rowId(0);
        act("Delete 3\"+")->trigger();
        // Clearing keeps the line, so the grid still has four rows.
        QCOMPARE(lines().rowCount(), 4);
        // The species is stored as five spaces, and the diameters sum to 0.
        QCOMPARE(storedText("SELECT Species FROM Material3Plus WHERE ID = " + std::to_string(id)), QString("     "));
        QCOMPARE(
            stored("SELECT CAST(dia1 + dia2 + dia3 AS INTEGER) FROM Material3Plus WHERE ID = " + std::to_string(id)),
            0LL);
        QCOMPARE(cell(lines(), 0, L::Dia1), QString("0"));

        // Deleting a line from the keyboard asks, then empties it as well.
        goTo(tab().materialView(), 1, L::Dia1);
        f->asker.answers = {false};
        // Ctrl+Delete asks first. Answered No, the line keeps its species.
        press(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(status(), QString("3\"+ record not deleted"));
        QCOMPARE(cell(lines(), 1, L::Species), QString("western larch"));
        f->asker.answers = {true};
        press(Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f->asker.boxes.back().text, QString("Do you wish to delete this 3\"+ record?"));
        QCOMPARE(status(), QString("3\"+ record deleted"));
        // Answered Yes, the line's species is emptied but the line stays.
        QCOMPARE(cell(lines(), 1, L::Species).trimmed(), QString());
        QCOMPARE(lines().rowCount(), 4);
    }

    void photoSeriesChangeByHandMarksTheLabelOnce() {
        openExample(InventoryKind::PhotoSeries);
        const qint64 id = plots().rowId(0);
        const QString label = cell(plots(), 0, P::PhotoLabel);
        QVERIFY(!label.isEmpty() && !label.endsWith('*'));
        goTo(tab().plotView(), 0, P::TPABrk1);
        type("1.25");
        press(Qt::Key_Tab);
        QCOMPARE(cell(plots(), 0, P::PhotoLabel), label + "*");
        // Typing over a loading marks the label once and stores BookUsed as 0.
        QCOMPARE(stored("SELECT BookUsed FROM Plot WHERE ID = " + std::to_string(id)), 0LL);
        goTo(tab().plotView(), 0, P::TPABrk2);
        type("2");
        press(Qt::Key_Tab);
        // A second loading typed over on the same plot adds no second '*'.
        QCOMPARE(cell(plots(), 0, P::PhotoLabel), label + "*");
        // The plot number is not a loading: no mark for it.
        const QString label1 = cell(plots(), 1, P::PhotoLabel);
        goTo(tab().plotView(), 1, P::PlotNumber);
        type("77");
        press(Qt::Key_Tab);
        // The edited plot is found again by its ID, in case its new number moved its row.
        const int row = plots().rowOf(plots().rowId(1));
        QCOMPARE(cell(plots(), row, P::PhotoLabel), label1);
    }

    // The notes window stores its text on Close and on Escape, each time as an edit Undo
    // takes back.
    void notesFromTheToolbarAreStoredAndUndoable() {
        openExample();
        const QString original = storedText("SELECT Notes FROM InventoryArea");
        QVERIFY(original.startsWith("Commercial thin"));
        // The notes window is modal, so trigger() only returns once it closes. The zero timer runs
        // the driver inside the window's own event loop.
        const auto withNotes = [&](std::function<void(app::ui::NotesWindow&)> drive) {
            QTimer::singleShot(0, this, [drive] {
                auto* notes = qobject_cast<app::ui::NotesWindow*>(QApplication::activeModalWidget());
                QVERIFY(notes);
                drive(*notes);
            });
            act("Notes")->trigger();
        };
        withNotes([&](app::ui::NotesWindow& notes) {
            QCOMPARE(notes.windowTitle(), QString("Notes"));
            QCOMPARE(notes.textBox()->toPlainText(), original);
            notes.textBox()->selectAll();
            QTest::keyClicks(notes.textBox(), "Windthrow in plot 7.");
            QTest::mouseClick(notes.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        });
        // Closing stores the text and makes a step.
        QCOMPARE(storedText("SELECT Notes FROM InventoryArea"), QString("Windthrow in plot 7."));
        QCOMPARE(act("mnuUndo")->text(), QString("Undo Edit Notes"));
        withNotes([](app::ui::NotesWindow& notes) {
            notes.textBox()->moveCursor(QTextCursor::End);
            QTest::keyClicks(notes.textBox(), " Again.");
            // Escape also stores the text, as a second step.
            QTest::keyClick(&notes, Qt::Key_Escape);
        });
        QCOMPARE(storedText("SELECT Notes FROM InventoryArea"), QString("Windthrow in plot 7. Again."));
        act("mnuUndo")->trigger();
        QCOMPARE(storedText("SELECT Notes FROM InventoryArea"), QString("Windthrow in plot 7."));
        // Two Undos take back both steps in turn, ending at the original notes.
        act("mnuUndo")->trigger();
        QCOMPARE(storedText("SELECT Notes FROM InventoryArea"), original);
    }

    // Ten plots of a paper tally typed by keyboard alone, as a crew types it from the sheet:
    // Tab and Enter between boxes and cells, species picked from their lists by typing,
    // depths with a decimal, a gap in a line's diameters, a slope mistyped and mended, a
    // diameter below 3 refused and corrected; saved, reopened unchanged, calculated with F9,
    // and every piece of 3 in. and over counted.
    void tallyTypedByKeyboard() {
        newInventory();
        // Keys go where the focus is, or into an open list; the window runs between keys.
        const auto key = [](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QWidget* popup = QApplication::activePopupWidget();
            QWidget* target =
                popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, static_cast<Qt::Key>(k), mods);
            QCoreApplication::processEvents();
        };
        const auto keys = [&key](const QString& text) {
            for (QChar c : text) {
                QWidget* popup = QApplication::activePopupWidget();
                QWidget* target =
                    popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
                QVERIFY(target);
                QTest::keyClick(target, c.toLatin1());
                QCoreApplication::processEvents();
            }
        };
        const auto focused = [] {
            // The focus widget's object name, or "" when nothing has the focus.
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };

        // The site: Tab round to the first transect length; Enter moves on as Tab does, and
        // the digits replace what each box held.
        key(Qt::Key_P, Qt::AltModifier);
        // Bounded to 80 presses, so a tab order that never reaches the first transect length fails
        // instead of looping.
        for (int i = 0; i < 80 && focused() != "txtTranLen1"; ++i) key(Qt::Key_Tab);
        QCOMPARE(focused(), QString("txtTranLen1"));
        for (const char* v : {"6", "6", "12", "35"}) {
            keys(v);
            key(Qt::Key_Return);
        }
        // printf's %g shows the stored lengths without trailing zeros, so all four come back as
        // typed.
        QCOMPARE(storedText(
                     "SELECT printf('%g,%g,%g,%g', TrnsLen0_25, TrnsLen25_1, TrnsLen1_3, TrnsLen3) FROM InventoryArea"),
                 QString("6,6,12,35"));
        // Return from the last length moves on to the first species list. "D" picks Douglas-fir,
        // and Return moves on to its percent.
        QCOMPARE(focused(), QString("cboSpPercent1"));
        keys("D");
        key(Qt::Key_Return);
        QCOMPARE(focused(), QString("txtPercent1"));
        keys("100");
        QCOMPARE(storedText("SELECT Species1Text || ' ' || SpeciesPercent1 FROM InventoryArea"),
                 QString("Douglas-fir 100"));
        // Shift+Tab back to the age class. Two Downs leave age class 2 stored.
        for (int i = 0; i < 20 && focused() != "cboAgeClass"; ++i) key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), QString("cboAgeClass"));
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(stored("SELECT AgeClass FROM InventoryArea"), 2LL);

        auto values = [](int plot) {
            // The nine values typed into a plot row from the slope on. Plot 1 gives 11, 1.5, 12.5,
            // 3, 0.5, 2.2, 21, 9 and 1, which the snapshot shows as
            // "1,11,1.5,12.5,3.0,0.5,2.2,21,9,1".
            return QStringList{QString::number(10 + plot),
                               "1.5",
                               "12.5",
                               "3",
                               "0.5",
                               QString::number(1 + plot % 3) + ".2",
                               QString::number(20 + plot),
                               "9",
                               QString::number(plot % 4)};
        };
        // Picks a species from the line's list by its first letters.
        const auto pickSpecies = [&](const QString& start) {
            QCOMPARE(currentField(tab().materialView()), lines().column(L::Species));
            // Space opens the species list, and the popup may appear a little later. Return picks
            // the match and moves on to Dia1.
            key(Qt::Key_Space);
            QTRY_VERIFY(QApplication::activePopupWidget());
            keys(start);
            key(Qt::Key_Return);
            QTRY_COMPARE(currentField(tab().materialView()), lines().column(L::Dia1));
        };
        for (int plot = 1; plot <= 10; ++plot) {
            key(Qt::Key_P, Qt::AltModifier); // to the plots
            QTRY_VERIFY(tab().plotView()->hasFocus());
            // Insert adds a plot and lands on its slope cell.
            key(Qt::Key_Insert); // Add Plot
            QCOMPARE(currentField(tab().plotView()), plots().column(P::TrnsSlope));
            for (const QString& v : values(plot)) {
                // Plot 5's slope is 15. "99" is typed and rubbed out first, and the snapshot still
                // shows 15.
                if (plot == 5 && v == "15") {
                    // A slope mistyped and mended before it is left.
                    keys("99");
                    key(Qt::Key_Backspace);
                    key(Qt::Key_Backspace);
                }
                keys(v);
                key(Qt::Key_Return);
            }
            key(Qt::Key_3, Qt::AltModifier); // to the 3-inch-plus lines
            QTRY_VERIFY(tab().materialView()->hasFocus());
            // Odd-numbered plots get Douglas-fir and even-numbered ones a species starting "pond".
            pickSpecies(plot % 2 ? "Douglas" : "pond");
            if (plot != 3) {
                // Each plot other than 3 gets the diameters 4, 12 and 7 on its first line.
                for (const char* d : {"4", "12", "7"}) {
                    keys(d);
                    key(Qt::Key_Tab);
                }
                continue;
            }
            // Plot 3: 4, a cell left blank, 9, and a 2 that should have been 12.
            keys("4");
            key(Qt::Key_Tab);
            // A second Tab leaves Dia2 blank, which is stored as 0.
            key(Qt::Key_Tab);
            keys("9");
            key(Qt::Key_Tab);
            keys("2");
            key(Qt::Key_Tab);
            // The 2 is refused, and the cursor stays on Dia4 with the 2 selected.
            QCOMPARE(status(), QString("You have entered a diameter less than 3 inches"));
            QCOMPARE(currentField(tab().materialView()), lines().column(L::Dia4));
            keys("12"); // over the refused text, which is selected
            key(Qt::Key_Tab);
            QCOMPARE(status(), QString());
            // The same pieces without the gap on the next line: Down, then Home to its species.
            key(Qt::Key_Down);
            key(Qt::Key_Home);
            pickSpecies("Douglas");
            for (const char* d : {"4", "9", "12"}) {
                keys(d);
                key(Qt::Key_Tab);
            }
        }
        QCOMPARE(plots().rowCount(), 10);
        QCOMPARE(f->asker.unexpected, 0);

        // Every plot joined with its lines, ordered by plot number and then line ID. Ten plots
        // with four lines each give 40 rows.
        auto snapshot = [this] {
            auto db = f->workDb();
            QStringList rows;
            auto st = db.prepare("SELECT p.PlotNumber, p.TrnsSlope, p.FuelBedDepth1, p.FuelBedDepth2, p.FuelBedDepth3, "
                                 "p.DuffDepth1, p.DuffDepth2, p.ParticleCount0_25, p.ParticleCount25_1, "
                                 "p.ParticleCount1_3, m.Species, m.SpeciesCode, m.dia1, m.dia2, m.dia3, m.dia4 "
                                 "FROM Plot p JOIN Material3Plus m ON m.PlotID = p.ID ORDER BY p.PlotNumber, m.ID");
            while (st.step()) {
                QStringList cols;
                for (int c = 0; c < st.columnCount(); ++c) cols << QString::fromStdString(st.getText(c));
                rows << cols.join(',');
            }
            return rows;
        };
        // Ctrl+S saves to tally.spi, which is opened again below to show the file holds what was
        // typed.
        key(Qt::Key_S, Qt::ControlModifier); // Save
        const QStringList typed = snapshot();
        QCOMPARE(typed.size(), 40);
        // Plot 3's first line is row 8, (3 − 1) × 4. It holds 4, the blank stored as 0, 9 and 12;
        // row 9 holds the same pieces without the gap.
        QCOMPARE(typed[0], QString("1,11,1.5,12.5,3.0,0.5,2.2,21,9,1,Douglas-fir,202,4.0,12.0,7.0,0.0"));
        QCOMPARE(typed[8], QString("3,13,1.5,12.5,3.0,0.5,1.2,23,9,3,Douglas-fir,202,4.0,0.0,9.0,12.0"));
        QCOMPARE(typed[9], QString("3,13,1.5,12.5,3.0,0.5,1.2,23,9,3,Douglas-fir,202,4.0,9.0,12.0,0.0"));
        // Row 16 is plot 5's first line, and it shows the mended slope of 15.
        QVERIFY(typed[16].startsWith("5,15,"));

        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "tally.spi");
        QCOMPARE(snapshot(), typed);
        QCOMPARE(plots().rowCount(), 10);

        key(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(tab().plotView()->hasFocus());
        // F9 calculates, turning Calc off, and each of the ten plots gets a positive total.
        key(Qt::Key_F9); // Calculate
        QVERIFY(!act("Calc")->isEnabled());
        QCOMPARE(stored("SELECT count(*) FROM Plot WHERE TotTPAPlot > 0"), 10LL);
        // Every piece counts: the line with the gap loads exactly as the same pieces without it.
        auto db = f->workDb();
        // The two lines of plot 3 in ID order: first the one with the gap, then the one without
        // it.
        auto lines3 =
            db.prepare("SELECT m.TPABkr4 + m.TPABkr5 + m.TPABkr6 + m.TPABkr7 FROM Material3Plus m JOIN Plot p "
                       "ON p.ID = m.PlotID WHERE p.PlotNumber = 3 ORDER BY m.ID");
        QVERIFY(lines3.step());
        const double withGap = lines3.getDouble(0);
        QVERIFY(lines3.step());
        const double withoutGap = lines3.getDouble(0);
        QVERIFY(withGap > 0);
        QCOMPARE(withGap, withoutGap);
        QCOMPARE(f->asker.unexpected, 0);
        // No question box was shown at any point while the tally was typed.
        QVERIFY(f->asker.boxes.empty());
    }

    void entryTabScreenshot() {
        openExample();
        goTo(tab().plotView(), 1, P::TrnsSlope);
        const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
        // Only when SORRELBY_SCREENSHOTS names a folder is the entry tab saved there as a picture.
        if (!folder.isEmpty()) QVERIFY(w().grab().save(folder + "/entry-tab.png"));
        // Nothing of the site controls is cut off at the window's size.
        auto* panel = tab().siteParametersArea()->findChild<app::ui::SiteParametersPanel*>();
        // The panel is at least as wide as its minimum size hint.
        QVERIFY(panel->width() >= panel->minimumSizeHint().width());

        f->openThroughMenu(InventoryKind::PhotoSeries, f->copyExample("PSExample.sps", "photo.sps"));
        // In a photo series inventory the transect frame is hidden and the needles list is shown.
        QVERIFY(!panel->findChild<QWidget*>("fraTransect")->isVisible());
        QVERIFY(panel->findChild<QWidget*>("cboNeedles")->isVisible());
        QCoreApplication::processEvents(); // the layout follows the hidden frames
        if (!folder.isEmpty()) QVERIFY(w().grab().save(folder + "/entry-tab-photo.png"));
    }
};

QTEST_MAIN(PlotEditingCommandsTest)
#include "PlotEditingCommandsTest.moc"
