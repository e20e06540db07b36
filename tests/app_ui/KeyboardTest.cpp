// The main window by keyboard alone: where the focus goes after New and Open, the file,
// print and quit keys, the key between the grid and the results, the recent files, and
// what F9 says.
#include "UiTestSupport.h"
#include "app/RecentFileList.h"
#include "app/ui/EntryGridView.h"
#include "app/ui/EntryTab.h"
#include "app/ui/FileCommands.h"
#include "app/ui/GridTableModel.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/ResultsTab.h"
#include "report/ui/ReportOutput.h"
#include "report/ui/ReportViewWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

using namespace sorrelby;
namespace fs = std::filesystem;

// Works the main window by key clicks and follows QApplication's focus widget. Most slots first
// show the window and wait for it to become active, so that key clicks and focus have an active
// window to act in. File dialogs are answered by the fixture as in the other window tests. The
// recent files list is seeded directly with app::RecordRecentFile in the fixture's home folder.
class KeyboardTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;
    app::ui::MainWindow& w() { return *f->window; }
    // Can be null when no widget has focus, so callers check it before using it.
    QWidget* focus() { return QApplication::focusWidget(); }
    void showWindow() {
        w().show();
        // Waits until the window is active, not just shown, before any key is sent.
        QVERIFY(QTest::qWaitForWindowActive(&w()));
    }

private slots:
    void init() { f = std::make_unique<test::WindowFixture>(); }
    void cleanup() { f.reset(); }

    void newPutsTheFocusInTheSiteNameAndOpenInThePlotGrid() {
        showWindow();
        f->files.answers.push_back(QString::fromStdString((f->dataFolder / "typed.spi").string()));
        // Ctrl+N with the dialog answered binds a new inventory and leaves the focus in the site
        // name.
        QTest::keyClick(&w(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f->state.work.isBound());
        QVERIFY(focus());
        QCOMPARE(focus()->objectName(), QStringLiteral("txtAreaLocation"));
        // Typing goes into the site name, not to a button.
        QTest::keyClicks(focus(), QStringLiteral("Ridge"));
        // The cast rests on the object name checked above, which belongs to the site name line
        // edit.
        QCOMPARE(static_cast<QLineEdit*>(focus())->text(), QStringLiteral("Ridge"));
        QCOMPARE(w().entryTab()->plotModel()->rowCount(), 0);

        f->copyExample("PIExample.spi", "open.spi");
        f->files.answers.push_back(QString::fromStdString((f->dataFolder / "open.spi").string()));
        // Ctrl+O works even when sent to the site name field. After the open, the plot grid holds
        // focus with a valid current cell.
        QTest::keyClick(focus(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f->state.values.CurrentFile, f->dataFolder / "open.spi");
        QCOMPARE(focus(), static_cast<QWidget*>(w().entryTab()->plotView()));
        QVERIFY(w().entryTab()->plotView()->currentIndex().isValid());
        // The photo series keys answer the same way.
        const std::size_t asked = f->files.calls.size();
        f->files.answers.push_back(std::nullopt);
        // Ctrl+Shift+O asks the photo series open dialog, which adds exactly one call with an sps
        // filter. It is then cancelled.
        QTest::keyClick(focus(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->files.calls.size(), asked + 1);
        QVERIFY(f->files.calls.back().request.filter.contains(QStringLiteral("sps")));
    }

    void f6GoesToTheResultsAndBackAndAltPReachesThePlotsFromThere() {
        showWindow();
        f->openThroughMenu(store::InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "keys.spi"));
        // F6 moves from the plot grid to the results tab, and reaching that tab runs the
        // calculation.
        QTest::keyClick(focus(), Qt::Key_F6);
        QCOMPARE(w().mainTabs()->currentWidget(), static_cast<QWidget*>(w().resultsTab()));
        QVERIFY(!f->state.session.resultsStale()); // reaching the results calculated them
        QVERIFY(w().resultsTab()->isAncestorOf(focus()));
        QTest::keyClick(focus(), Qt::Key_F6);
        QCOMPARE(w().mainTabs()->currentWidget(), static_cast<QWidget*>(w().entryTab()));
        QCOMPARE(focus(), static_cast<QWidget*>(w().entryTab()->plotView()));

        // From the results, Alt+P brings back the entry tab and puts the focus in the plot grid.
        QTest::keyClick(focus(), Qt::Key_F6);
        QTest::keyClick(focus(), Qt::Key_P, Qt::AltModifier);
        QCOMPARE(w().mainTabs()->currentWidget(), static_cast<QWidget*>(w().entryTab()));
        QCOMPARE(focus(), static_cast<QWidget*>(w().entryTab()->plotView()));
    }

    void f9SaysTheCalculationFinished() {
        showWindow();
        f->openThroughMenu(store::InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "calc.spi"));
        QVERIFY(f->state.session.resultsStale());
        // F9 calculates. The status text is included in the failure message so a different wording
        // shows.
        QTest::keyClick(focus(), Qt::Key_F9);
        QVERIFY(!f->state.session.resultsStale());
        QVERIFY2(w().statusLine()->text().startsWith(QStringLiteral("Calculation finished")),
                 qPrintable(w().statusLine()->text()));
    }

    void escapeClosesTheHelpAndTheReportViewer() {
        showWindow();
        QTest::keyClick(&w(), Qt::Key_F1);
        auto* help = w().findChild<app::ui::HelpWindow*>();
        QVERIFY(help && help->isVisible());
        help->activateWindow();
        // Activation happens asynchronously, so QTRY_COMPARE polls until the help window is active
        // before Escape is sent.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(help));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());

        f->openThroughMenu(store::InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "report.spi"));
        w().action(QStringLiteral("mnuInputs"))->trigger();
        // QPointer becomes null if the viewer is deleted, so the check after Escape accepts either
        // a deleted or a hidden window.
        QPointer<QWidget> viewer = w().reportOutput().viewer().window();
        QVERIFY(viewer && viewer->isVisible());
        viewer->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), viewer.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!viewer || !viewer->isVisible());
    }

    // The dialog's start folder follows the last inventory used and falls back to the data folder
    // when that folder is gone.
    void fileDialogsStartInTheFolderLastUsed() {
        f->files.answers.push_back(std::nullopt);
        w().action(QStringLiteral("mnuOpenIntercept"))->trigger();
        QCOMPARE(fs::path(f->files.calls.back().request.folder.toStdString()), f->dataFolder);
        const fs::path elsewhere = f->home / "crews" / "north";
        fs::create_directories(elsewhere);
        // The fixture's home holds a copy of the planar example, which is copied into a new nested
        // folder.
        fs::copy_file(f->home / "PIExample.spi", elsewhere / "north.spi");
        f->openThroughMenu(store::InventoryKind::PlanarIntercept, elsewhere / "north.spi");
        f->files.answers.push_back(std::nullopt);
        w().action(QStringLiteral("mnuNewPhoto"))->trigger();
        // After opening from crews/north, New proposes both that folder and a file name inside it.
        QCOMPARE(fs::path(f->files.calls.back().request.folder.toStdString()), elsewhere);
        QCOMPARE(fs::path(f->files.calls.back().request.fileName.toStdString()).parent_path(), elsewhere);
        // A folder that is gone gives way to the data folder.
        w().fileCommands().CloseInventory();
        fs::remove_all(f->home / "crews");
        f->files.answers.push_back(std::nullopt);
        w().action(QStringLiteral("mnuOpenPhoto"))->trigger();
        QCOMPARE(fs::path(f->files.calls.back().request.folder.toStdString()), f->dataFolder);
    }

    void helpOnItemOpensTheSectionOfThePartWithTheFocus() {
        showWindow();
        f->openThroughMenu(store::InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "item.spi"));
        w().entryTab()->plotView()->setFocus();
        w().showHelpOnItem();
        auto* help = w().findChild<app::ui::HelpWindow*>();
        QVERIFY(help && help->isVisible());
        // Each help call scrolls the browser, so scroll positions stand in for sections. The test
        // requires the contents first, then the entry section, then the results section.
        const int entry = help->browser()->verticalScrollBar()->value();
        QTest::keyClick(focus(), Qt::Key_F6);
        w().showHelpOnItem();
        const int results = help->browser()->verticalScrollBar()->value();
        help->showContents();
        const int contents = help->browser()->verticalScrollBar()->value();
        QVERIFY2(contents < entry && entry < results,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(contents).arg(entry).arg(results)));
    }

    void quitKeyClosesTheWindow() {
        showWindow();
        // Ctrl+Q closes the window, so it is no longer visible.
        QTest::keyClick(&w(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!w().isVisible());
    }

    void recentFilesListTheNewestSavedInventoriesThatExist() {
        const fs::path older = f->copyExample("PIExample.spi", "older.spi");
        const fs::path newer = f->copyExample("PSExample.sps", "newer.sps");
        // Three records are written. gone.spi is never created, so only two can be listed, and
        // their stamps put newer before older.
        app::RecordRecentFile(f->home.path(), older.string(), "spi", "01/02/2026 09:00:00");
        app::RecordRecentFile(f->home.path(), (f->dataFolder / "gone.spi").string(), "spi", "03/01/2026 10:00:00");
        app::RecordRecentFile(f->home.path(), newer.string(), "sps", "12/24/2026 08:30:00");
        auto* recent = w().findChild<QMenu*>(QStringLiteral("mnuRecent"));
        QVERIFY(recent);
        // Emitting aboutToShow makes the menu build its entries, as it would when the user opens
        // it.
        emit recent->aboutToShow();
        QStringList texts;
        for (QAction* a : recent->actions()) texts << a->text();
        // Entries are numbered with '&' accelerators, newest first, and the missing file is left
        // out.
        QCOMPARE(texts, (QStringList{"&1 newer.sps", "&2 older.spi"}));
        recent->actions().first()->trigger();
        QVERIFY(f->state.work.isBound());
        QCOMPARE(f->state.values.CurrentFile, newer);
        // The recent entry opens without a dialog, and the .sps file opens as a photo series
        // inventory.
        QCOMPARE(f->state.values.InventoryKind, store::InventoryKind::PhotoSeries);
        QVERIFY(f->files.calls.empty()); // no file dialog
    }
};

// QTEST_MAIN runs the slots, and the moc include serves the Q_OBJECT class in this .cpp.
QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
