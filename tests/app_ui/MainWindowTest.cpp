// The main window: menus and toolbar, the status line and keys, calculation, the results
// tab switch, closing.
#include "UiTestSupport.h"
#include "app/ui/CalcCommands.h"
#include "app/ui/EntryGridView.h"
#include "app/ui/EntryTab.h"
#include "app/ui/GridTableModel.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/ResultsTab.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

using namespace sorrelby;
using app::ui::MainWindow;
using store::InventoryKind;
namespace fs = std::filesystem;

// Qt Test case: each private slot is one test, and QtTest calls init before and cleanup after
// every one of them, so each test starts with a new WindowFixture and its own main window and work
// database.
class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;
    // Valid only between init and cleanup; outside them the fixture pointer is empty.
    MainWindow& w() { return *f->window; }
    // Looks up an action by its key through MainWindow::action, so the same call serves toolbar
    // keys such as "Calc" and menu keys such as "mnuCalc"; the result may be null, which the
    // toolbar test checks before use.
    QAction* act(const char* key) { return w().action(QString::fromUtf8(key)); }
    // Runs one scalar query on the fixture's work database and gives -1 when the query yields no
    // value or a value that is not an integer, so a missing row (-1) stays distinct from a count
    // of 0.
    std::int64_t stored(const char* sql) {
        auto db = f->workDb();
        auto v = db.scalar(sql);
        return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : -1;
    }

private slots:
    void init() { f = std::make_unique<test::WindowFixture>(); }
    // Destroying the fixture drops the window, the helper widgets parented to it and the work
    // database, so nothing carries over to the next test.
    void cleanup() { f.reset(); }

    // Walks the menu bar's top-level actions, skips separators, and strips '&' so "&File" compares
    // as "File"; separators inside a menu are recorded as "-" so their positions are checked too.
    void menusFollowTheirOrderAndTexts() {
        QStringList titles;
        QList<QStringList> entries;
        for (QAction* m : w().menuBar()->actions()) {
            if (m->isSeparator()) continue;
            titles << m->text().remove(QLatin1Char('&'));
            QStringList items;
            for (QAction* a : m->menu()->actions())
                items << (a->isSeparator() ? QStringLiteral("-") : a->text().remove(QLatin1Char('&')));
            entries << items;
        }
        // The order of these titles also fixes the indexes entries[0] to entries[6] used below.
        QCOMPARE(titles, (QStringList{"File", "Edit", "Data", "Calculate", "Reports", "Tools", "Help"}));
        QCOMPARE(entries[0], (QStringList{"New Planar Intercept...", "New Photo Series...", "Open Planar Intercept...",
                                          "Open Photo Series...", "-", "Save", "Save As", "Export ...", "-",
                                          "Print Graphs", "Printer Setup ...", "Preferences ...",
                                          "Manage Photo Series ...", "-", "Recent Files", "-", "Exit"}));
        QCOMPARE(entries[1], (QStringList{"Undo", "Redo"})); // named after the edit once there is one
        QCOMPARE(entries[2],
                 (QStringList{"Validate Data", "View Data Base", "Browse Photo Series", "-", "Data Entry / Results"}));
        QCOMPARE(entries[3], (QStringList{"Calculate Fuel Loadings"}));
        QCOMPARE(entries[4], (QStringList{"Planar Intercept Inputs", "Planar Intercept Loading", "Photo Series Loading",
                                          "Print Loading Graphs", "Print Statistical Graphs"}));
        QCOMPARE(entries[5], (QStringList{"Compare Inventories ..."}));
        QCOMPARE(entries[6], (QStringList{"Help Contents", "Web Based Support", "About"}));
        // Every entry's window is part of this build: none is shown as not available.
        for (const QAction* a : w().findChildren<QAction*>())
            QVERIFY2(a->toolTip() != app::ui::NotAvailableText(), qPrintable(a->objectName()));
        // Browse Photo Series must be usable here even though this test opens no inventory.
        QVERIFY(act("mnuBrowsePhoto")->isEnabled());
    }

    // Each pair is an action key and its expected tooltip; an empty tooltip only checks that the
    // button exists, is on barMain and has a picture.
    void toolbarButtonsCarryKeysTipsAndPictures() {
        auto* bar = w().findChild<QToolBar*>(QStringLiteral("barMain"));
        QVERIFY(bar);
        const QList<std::pair<const char*, const char*>> buttons = {{"New Intercept", "New Planar Intercept"},
                                                                    {"Open Intercept", "Open Planar Intercept"},
                                                                    {"New Photo", "New Photo Series"},
                                                                    {"Open Photo", "Open Photo Series"},
                                                                    {"Save", ""},
                                                                    {"Validate", "Validate Data"},
                                                                    {"Calc", "Calculate"},
                                                                    {"Notes", "Enter Notes"},
                                                                    {"Help", ""},
                                                                    {"Exit", ""}};
        // The key doubles as the failure message, so a failing button names itself.
        for (const auto& [key, tip] : buttons) {
            QAction* a = act(key);
            QVERIFY2(a && bar->actions().contains(a), key);
            // A null 24x24 pixmap means the icon has nothing to draw at toolbar size.
            QVERIFY2(!a->icon().pixmap(24, 24).isNull(), key);
            if (*tip) QCOMPARE(a->toolTip(), QString::fromUtf8(tip));
        }
        // The toolbar Calc and the Calculate menu entry are one QAction, so enabling or disabling
        // it changes both; the calculation tests read only "Calc".
        QCOMPARE(act("Calc"), act("mnuCalc"));
        // Index 0 is the entry tab and index 1 the results tab; later tests switch with
        // setCurrentIndex(1) and rely on this order.
        QCOMPARE(w().mainTabs()->tabText(0), QStringLiteral("Data Entry"));
        QCOMPARE(w().mainTabs()->tabText(1), QStringLiteral("Results - Quick View"));
        QStringList pages;
        // Collects the results tab's inner page titles in order, including their exact spacing and
        // quotes.
        for (int i = 0; i < w().resultsTab()->pages()->count(); ++i) pages << w().resultsTab()->pages()->tabText(i);
        QCOMPARE(pages, (QStringList{"Total Loading", "Loading:  0\" -  2.9\"", "Loading: 3\"+", "Percent Error",
                                     "Stand. Deviation", "Stand. Error", "Precision"}));
        // Commands another part connects are there and wait for it.
        for (const char* key : {"Add Plot", "Delete Plot", "Sort Plot", "Dup Plot", "Delete 3\"+"})
            QVERIFY2(act(key) && !act(key)->isEnabled(), key);
    }

    // Covers the two status colours, the clearing of the status line by any key, and Enter moving
    // focus like Tab.
    void statusLineModesAndAnyKeyClearsIt() {
        // An open inventory gives the entry tab a plot view to send keys to.
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        w().show();
        // Keys only reach widgets of a window that is shown, so the test waits for it to be
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        QLabel* status = w().statusLine();
        // Error mode must colour the text red (#c00000); Information mode, next, blue (#0000c0).
        w().ShowStatus(app::ui::StatusMode::Error, QStringLiteral("You must enter a species first"));
        QCOMPARE(status->text(), QStringLiteral("You must enter a species first"));
        QVERIFY(status->styleSheet().contains(QStringLiteral("#c00000")));
        w().ShowStatus(app::ui::StatusMode::Information, QStringLiteral("Inventory OK"));
        QVERIFY(status->isVisible());
        QVERIFY(status->styleSheet().contains(QStringLiteral("#0000c0")));
        // Any key in the plot view, here an arrow, empties the status line.
        QTest::keyClick(w().entryTab()->plotView(), Qt::Key_Right);
        QCOMPARE(status->text(), QString());

        // Enter moves on as Tab does; in a box of several lines it stays a line break.
        auto* first = new QLineEdit(w().entryTab());
        auto* second = new QLineEdit(w().entryTab());
        auto* notes = new QPlainTextEdit(w().entryTab());
        // This tab order, first then second then notes, is what Enter is expected to follow.
        QWidget::setTabOrder(first, second);
        QWidget::setTabOrder(second, notes);
        for (QWidget* box : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(notes)})
            box->show();
        // Focus is only given inside the active window, so the window is activated and the test
        // waits before setting focus.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        first->setFocus();
        // QTRY_VERIFY spins the event loop until focus has arrived, as it may not at once.
        QTRY_VERIFY(first->hasFocus());
        w().ShowStatus(app::ui::StatusMode::Error, QStringLiteral("Not a valid date"));
        // Return in a single-line box both moves on and clears the error shown just before it.
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(second->hasFocus());
        QCOMPARE(status->text(), QString());
        // Keypad Enter, sent with KeypadModifier, must act like Return.
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(notes->hasFocus());
        QTest::keyClicks(notes, QStringLiteral("a"));
        // In the several-line box Return is a line break: focus stays and the text becomes "a\n".
        QTest::keyClick(notes, Qt::Key_Return);
        QVERIFY(notes->hasFocus());
        QCOMPARE(notes->toPlainText(), QStringLiteral("a\n"));
    }

    // A cell edit must reach the work database on Enter, with no save, and make the results stale
    // again.
    void editingACellStoresItAtOnceAndCalculationDisablesCalculate() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        QVERIFY(act("Calc")->isEnabled()); // an opened inventory is stale until calculated
        act("Calc")->trigger();
        // The fixture's asker records every message box; none means the run finished without a
        // message.
        QVERIFY(f->asker.boxes.empty());
        QVERIFY(!act("Calc")->isEnabled());
        QVERIFY(!f->state.session.resultsStale());
        // A non-null TPABrk1 on the single InventoryArea row is the mark used here that results
        // were stored.
        QVERIFY(stored("SELECT count(*) FROM InventoryArea WHERE TPABrk1 IS NOT NULL") == 1);
        // The busy cursor the run sets must be gone afterwards.
        QVERIFY(QApplication::overrideCursor() == nullptr);

        w().show();
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        auto* view = w().entryTab()->plotView();
        auto* model = w().entryTab()->plotModel();
        // Column positions come from the model by field, not fixed indexes, so the test holds if
        // columns move.
        const int slope = model->column(store::PlotField::TrnsSlope);
        view->setFocus();
        view->setCurrentIndex(model->index(0, slope));
        QTest::keyClick(view, Qt::Key_4); // typing starts the edit
        // After the first key the cell editor has focus, so the rest goes to whatever widget has
        // focus: "4" then "5" gives 45.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(stored("SELECT TrnsSlope FROM Plot WHERE PlotNumber = 1"), 45);
        // The edit makes the results stale, so Calculate is enabled again.
        QVERIFY(act("Calc")->isEnabled());
        QVERIFY(f->state.session.resultsStale());
        // Enter moved on to the next cell, as Tab does.
        QCOMPARE(view->currentIndex().column(), model->column(store::PlotField::FuelBedDepth1));
    }

    // A calculation that stops with an error must leave everything as it was before the run:
    // stale, Calculate enabled, no busy cursor, empty status line, no results stored.
    void aCalculationThatStopsSaysWhyAndLeavesTheResultsStale() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        // Writes the work database directly, bypassing the entry grid, so the bad species is only
        // met by the calculation.
        f->state.work.db().exec("UPDATE Material3Plus SET Species = 'no such tree' WHERE ID = 1");
        act("Calc")->trigger();
        // All box texts are joined so the message may be in any box.
        QVERIFY(f->asker.texts().join('|').contains(QStringLiteral("Invalid Species code")));
        QVERIFY(f->state.session.resultsStale());
        QVERIFY(act("Calc")->isEnabled());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(w().statusLine()->text(), QString());
        QCOMPARE(stored("SELECT count(*) FROM InventoryArea WHERE TPABrk1 IS NOT NULL"), 0);
    }

    // A run's progress window: its Cancel stops the run before anything of it is stored.
    void cancellingTheCalculationStoresNothing() {
        const fs::path file = f->copyExample("PIExample.spi", "a.spi");
        // The file's bytes are kept so the test can show the cancelled run never wrote to it.
        const std::string before = test::ReadFile(file);
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        // A delay of 0 makes the progress window appear at once, which the canceller depends on,
        // since shown must reach 1.
        w().calcCommands().setProgressDelay(0);
        // Watches every object in the application for the Show event of the widget named
        // frmCalculating and cancels it if it is a modal QProgressDialog; returning false lets the
        // event go on.
        struct Canceller : QObject {
            int shown = 0;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmCalculating")) {
                    ++shown;
                    auto* progress = qobject_cast<QProgressDialog*>(o);
                    if (progress && progress->isModal()) progress->cancel();
                }
                return false;
            }
        } canceller;
        // Installed on the whole application because the progress window only exists inside the
        // trigger call; it is removed straight after so the second run goes through.
        qApp->installEventFilter(&canceller);
        act("Calc")->trigger();
        qApp->removeEventFilter(&canceller);
        // Exactly one progress window per run.
        QCOMPARE(canceller.shown, 1);
        QVERIFY(f->asker.boxes.empty());
        QVERIFY(f->state.session.resultsStale());
        QVERIFY(act("Calc")->isEnabled());
        QCOMPARE(stored("SELECT count(*) FROM InventoryArea WHERE TPABrk1 IS NOT NULL"), 0);
        QVERIFY(test::ReadFile(file) == before);
        // Cancelling reports itself in the status line, not in a box, which is why asker.boxes
        // stays empty.
        QCOMPARE(w().statusLine()->text(), QStringLiteral("The calculation was cancelled; nothing of it was stored."));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Left alone, the same run goes through and saves the inventory with its results.
        act("Calc")->trigger();
        QVERIFY(!f->state.session.resultsStale());
        // The completed run changed the file on disk, so finishing a calculation also saves.
        QVERIFY(test::ReadFile(file) != before);
    }

    // Repeated plot numbers are a warning, not an error: validation still says Inventory OK, and
    // the calculation goes on.
    void repeatedPlotNumbersAreAWarningAfterTheErrors() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        // After these two renumberings, plot numbers 2 and 10 each appear twice; the message lists
        // them in ascending order, comma-separated.
        f->state.work.db().exec("UPDATE Plot SET PlotNumber = 10 WHERE PlotNumber = 4; "
                                "UPDATE Plot SET PlotNumber = 2 WHERE PlotNumber = 7");
        act("Validate")->trigger();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QCOMPARE(f->asker.boxes[0].title, QStringLiteral("Warning"));
        QCOMPARE(f->asker.boxes[0].text, QStringLiteral("- Plot numbers repeated: 2, 10"));
        QCOMPARE(w().statusLine()->text(), QStringLiteral("Inventory OK"));
        // The run goes on after the warning.
        act("Calc")->trigger();
        // Calc shows the same warning once more, as a second box, and still brings the results up
        // to date.
        QCOMPARE(f->asker.boxes.size(), size_t(2));
        QVERIFY(!f->state.session.resultsStale());
        // With errors the warning comes after them, in the one box.
        f->state.work.db().exec("UPDATE InventoryArea SET LrgeBrk2 = 5");
        act("Validate")->trigger();
        QCOMPARE(f->asker.boxes.back().title, QStringLiteral("Error Found"));
        // The error lines start with "-  " (two blanks) and the warning with "- " (one); the
        // expected text is compared exactly.
        QCOMPARE(f->asker.boxes.back().text, QStringLiteral("-  Large Woody Breakpoints. Not in increasing value\n"
                                                            "- Plot numbers repeated: 2, 10"));
    }

    // All problems come in one box, joined by newlines, not one box per problem.
    void validateListsEveryProblemInOneBox() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        f->state.work.db().exec("UPDATE InventoryArea SET LrgeBrk2 = 5; DELETE FROM Plot");
        act("Validate")->trigger();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QCOMPARE(f->asker.boxes[0].title, QStringLiteral("Error Found"));
        QCOMPARE(f->asker.boxes[0].text, QStringLiteral("-  Large Woody Breakpoints. Not in increasing value\n"
                                                        "-  No Plots Entered"));
        // Fixing both problems adds no box (the count stays 1) and sets the status to Inventory
        // OK.
        f->state.work.db().exec("UPDATE InventoryArea SET LrgeBrk2 = 9; INSERT INTO Plot (PlotNumber) VALUES (1)");
        act("Validate")->trigger();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QCOMPARE(w().statusLine()->text(), QStringLiteral("Inventory OK"));
    }

    // Asking for the results tab runs validation first; invalid data keeps the entry tab current,
    // and valid data calculates and draws the charts.
    void resultsTabWithInvalidDataStaysOnTheEntryTab() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        // A second species percentage of 90 pushes the total over 100.
        f->state.work.db().exec("UPDATE InventoryArea SET SpeciesPercent2 = 90");
        // The switch is refused by setting the index back, so currentIndex reads 0 right after.
        w().mainTabs()->setCurrentIndex(1);
        QCOMPARE(w().mainTabs()->currentIndex(), 0);
        QVERIFY(f->asker.texts().join('|').contains(QStringLiteral("Total percent greater then 100.")));
        QVERIFY(f->state.session.resultsStale());

        f->state.work.db().exec("UPDATE InventoryArea SET SpeciesPercent2 = 30");
        // The spy is made after the fix, so it counts only the next switch.
        QSignalSpy redrawn(w().resultsTab(), &app::ui::ResultsTab::chartsRedrawn);
        w().mainTabs()->setCurrentIndex(1);
        QCOMPARE(w().mainTabs()->currentIndex(), 1);
        QCOMPARE(redrawn.count(), 1);
        QVERIFY(!f->state.session.resultsStale());
        QVERIFY(w().resultsTab()->totalChartArea()->isVisibleTo(w().resultsTab()));
        // Current results: going back and forth does not calculate again.
        w().mainTabs()->setCurrentIndex(0);
        w().mainTabs()->setCurrentIndex(1);
        QCOMPARE(redrawn.count(), 1);
    }

    // mnuLoadingText writes tmp_rpt.tmp in the fixture's home folder; the first run calculates the
    // stale results and redraws, the second only writes the report again.
    void reportsCalculateOnlyWhenTheResultsAreStale() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        QSignalSpy redrawn(w().resultsTab(), &app::ui::ResultsTab::chartsRedrawn);
        const fs::path report = f->home / "tmp_rpt.tmp";
        act("mnuLoadingText")->trigger();
        QCOMPARE(redrawn.count(), 1);
        QVERIFY(fs::file_size(report) > 0);
        // Removing the report proves that the second trigger writes it anew even without
        // calculating.
        fs::remove(report);
        act("mnuLoadingText")->trigger();
        QCOMPARE(redrawn.count(), 1);
        QVERIFY(fs::exists(report));
        QVERIFY(f->asker.boxes.empty());
    }

    // A window that was never shown closes without any question, even with an inventory open; once
    // shown, a changed inventory asks whether to save.
    void closingAsksOnlyAfterTheWindowWasShown() {
        const fs::path file = f->copyExample("PIExample.spi", "a.spi");
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        QSignalSpy ending(&w(), &MainWindow::programEnding);
        w().close();
        QVERIFY(f->asker.boxes.empty());
        QCOMPARE(ending.count(), 1);

        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        f->state.work.db().exec("UPDATE Plot SET TrnsSlope = 77 WHERE PlotNumber = 1");
        // The asker's queued answers are given in order; true accepts the save.
        f->asker.answers = {true};
        w().close();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QCOMPARE(f->asker.boxes[0].text, QStringLiteral("Save Changes?"));
        QCOMPARE(f->asker.boxes[0].icon, QMessageBox::Question);
        QVERIFY(f->asker.boxes[0].title.isEmpty());
        // Closing records the saved file as the last intercept file; "none" is the default that
        // appears when it was not recorded.
        QCOMPARE(QString::fromStdString(f->settings.value(app::settings::LastInterceptFile, "none")),
                 QString::fromStdString(file.string()));
        // The file is opened separately from the window to prove the 77 reached the disk.
        auto saved = store::Database::open(file);
        QCOMPARE(std::get<std::int64_t>(*saved.scalar("SELECT TrnsSlope FROM Plot WHERE PlotNumber = 1")), 77);
    }

    // If the save on closing fails, the close is refused: the window stays, programEnding is not
    // sent, the error is shown and the inventory stays bound.
    void aSaveThatFailsOnClosingKeepsTheWindowOpen() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        w().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        // This folder is never created, so the save cannot succeed.
        f->state.values.CurrentFile = f->dataFolder / "removed folder" / "a.spi";
        QSignalSpy ending(&w(), &MainWindow::programEnding);
        f->asker.answers = {true};
        QVERIFY(!w().close());
        QVERIFY(w().isVisible());
        QCOMPARE(ending.count(), 0);
        QVERIFY(f->asker.boxes.back().text.startsWith(QStringLiteral("Error while saving file: \nError: ")));
        QVERIFY(f->state.work.isBound());
        // Saved elsewhere, the window closes.
        f->state.values.CurrentFile = f->dataFolder / "b.spi";
        f->asker.answers = {true};
        QVERIFY(w().close());
        QVERIFY(fs::exists(f->dataFolder / "b.spi"));
    }

    void helpContentsShowsTheHelpPage() {
        // Help Contents is reached through the toolbar key "Help" and must open a visible
        // HelpWindow with its page loaded.
        act("Help")->trigger();
        auto* help = w().findChild<app::ui::HelpWindow*>();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Sorrelby Help")));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Calculate Fuel Loadings")));
        help->close();
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
