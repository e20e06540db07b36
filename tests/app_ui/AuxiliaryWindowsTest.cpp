// The preferences window, the database browser and the support page command, opened from
// the main window's menus.
#include "UiTestSupport.h"
#include "app/ui/DatabaseBrowser.h"
#include "app/ui/EntryGridView.h"
#include "app/ui/PreferencesWindow.h"
#include "app/ui/SiteParametersPanel.h"
#include "store/CoefficientSets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

using namespace sorrelby;
using app::ui::MainWindow;
using store::InventoryKind;
namespace fs = std::filesystem;

// Receives the URLs the program hands to the desktop's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the handler, in order; the tests count these to see whether a command
    // reached the browser at all.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name "open" given in setUrlHandler, so renaming it
    // stops the URLs from arriving here.
    void open(const QUrl& url) { urls << url; }
};

// Each test gets a new WindowFixture from init and loses it in cleanup, so settings, files and the
// open inventory never carry from one test to the next.
class AuxiliaryWindowsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;
    // Dereferences the fixture's window, so it is only usable between init and cleanup.
    MainWindow& w() { return *f->window; }
    // Looks an action up by its key; callers call trigger() or isEnabled() on the result directly,
    // so the key must name an existing action.
    QAction* act(const char* key) { return w().action(QString::fromUtf8(key)); }

    // The species the entry tab offers, read from its first species box; counting from 1 leaves
    // out the box's first item, so only the items after it are compared.
    QStringList offeredSpecies() {
        auto* box = w().findChild<QComboBox*>(QStringLiteral("cboSpPercent1"));
        QStringList out;
        for (int i = 1; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // Opens the preferences from the menu, lets `edit` work in the window, then closes it.
    void inPreferences(const std::function<void(app::ui::PreferencesWindow&)>& edit) {
        // Stays false when the timer finds no preferences window as the active modal widget, so
        // the QVERIFY below fails instead of the edits being skipped unnoticed.
        bool seen = false;
        // trigger() below shows the window modally and does not return until it closes; a
        // zero-delay timer fires inside that modal loop, which is how the lambda reaches the open
        // window, and why capturing by reference is sound.
        QTimer::singleShot(0, this, [&] {
            // Any other active modal widget, or none, makes the lambda return without touching
            // anything.
            auto* p = qobject_cast<app::ui::PreferencesWindow*>(QApplication::activeModalWidget());
            if (!p) return;
            seen = true;
            edit(*p);
            // Close both stores the edits and ends the modal loop, letting trigger() return; the
            // checks after each inPreferences call rely on it.
            p->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        act("mnuPreferences")->trigger();
        QVERIFY(seen);
    }
    // Brings one species row's Present check to `present`, pressing Space only when it differs, so
    // asking for the current state leaves the row untouched.
    static void tick(app::ui::PreferencesWindow& p, const QString& species, bool present) {
        QTableWidget* grid = p.speciesGrid();
        const auto found = grid->findItems(species, Qt::MatchExactly);
        // Exactly one row must carry the name; a missing or repeated species fails before any key
        // is sent.
        QCOMPARE(found.size(), 1);
        // Space is pressed with the species column current, so the grid must toggle the row's
        // Present box from that column.
        grid->setCurrentCell(found[0]->row(), 1);
        const bool now = grid->item(found[0]->row(), 0)->checkState() == Qt::Checked;
        if (now != present) QTest::keyClick(grid, Qt::Key_Space);
    }
    // The browser is not modal, so trigger() returns with it open and it is found as a child of
    // the main window; the result is null if none was made.
    app::ui::DatabaseBrowser* openBrowser() {
        act("mnuViewDB")->trigger();
        return w().findChild<app::ui::DatabaseBrowser*>();
    }
    // Saves a picture of a window when SORRELBY_SCREENSHOTS names a folder.
    static void screenshot(QWidget* window, const char* name) {
        // An unset or empty variable means no picture and no check.
        const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
        if (!folder.isEmpty()) QVERIFY(window->grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
    }
    // The horizontal header labels in model order; the tests find columns by name rather than
    // trusting their positions.
    QStringList headers(QTableView* grid) {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

private slots:
    void init() { f = std::make_unique<test::WindowFixture>(); }
    void cleanup() { f.reset(); }

    void preferencesDecideTheSpeciesOfferedAndTheNextOrganization() {
        // Set before the inventory opens, so the preferences show it and the open inventory can
        // later be checked not to take the new name.
        f->settings.setValue(app::settings::Org, "Old Crew");
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        QVERIFY(act("mnuPreferences")->isEnabled());
        // Before any change larch is offered and juniper is not; the two ticks below reverse both.
        QVERIFY(offeredSpecies().contains(QStringLiteral("western larch")));
        QVERIFY(!offeredSpecies().contains(QStringLiteral("western juniper")));

        inPreferences([&](app::ui::PreferencesWindow& p) {
            QCOMPARE(p.organizationBox()->text(), QStringLiteral("Old Crew"));
            QTableWidget* grid = p.speciesGrid();
            QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Present"));
            QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Species"));
            // The locked mixed-species row is never offered.
            QVERIFY(grid->findItems(QStringLiteral("Mixed"), Qt::MatchStartsWith).isEmpty());
            // Each species names, as its tooltip, the publications behind its numbers.
            const auto pine = grid->findItems(QStringLiteral("ponderosa pine"), Qt::MatchExactly);
            QCOMPARE(pine.size(), 1);
            // The tooltip is checked against the Source column itself, after its HTML is turned
            // into plain text.
            const auto source = store::Database::open(f->state.values.LookupFile(), store::OpenMode::ReadOnly)
                                    .scalar("SELECT Source FROM Species WHERE SpeciesText = 'ponderosa pine'");
            // A non-empty source keeps the comparison below from passing on two empty strings.
            QVERIFY(source && !std::get<std::string>(*source).empty());
            QCOMPARE(QTextDocumentFragment::fromHtml(pine[0]->toolTip()).toPlainText(),
                     QString::fromStdString(std::get<std::string>(*source)));
            tick(p, QStringLiteral("western larch"), false);
            tick(p, QStringLiteral("western juniper"), true);
            p.organizationBox()->setText(QStringLiteral("Sawtooth RD"));
            screenshot(&p, "preferences.png");
        });
        // Closing the preferences alone updates the entry tab's species box; the inventory is not
        // reopened.
        QVERIFY(!offeredSpecies().contains(QStringLiteral("western larch")));
        QVERIFY(offeredSpecies().contains(QStringLiteral("western juniper")));
        QCOMPARE(f->settings.value(app::settings::Org, ""), std::string("Sawtooth RD"));
        // The open inventory keeps its organization; the next new one takes the new one.
        auto org = [&] { return f->workDb().scalar("SELECT Organization FROM InventoryArea"); };
        // The inventory already open keeps the organization it was created with.
        QVERIFY(std::get<std::string>(*org()) != "Sawtooth RD");

        inPreferences([&](app::ui::PreferencesWindow& p) {
            QCOMPARE(p.organizationBox()->text(), QStringLiteral("Sawtooth RD"));
            // Only larch is ticked back; juniper keeps its earlier tick, so both end up offered.
            tick(p, QStringLiteral("western larch"), true);
        });
        QVERIFY(offeredSpecies().contains(QStringLiteral("western larch")));
        QVERIFY(offeredSpecies().contains(QStringLiteral("western juniper")));

        // Queues the answer the scripted file dialog gives New Intercept as the new file's path.
        f->files.answers.push_back(QString::fromStdString((f->dataFolder / "Unit 9.spi").string()));
        act("New Intercept")->trigger();
        QCOMPARE(std::get<std::string>(*org()), std::string("Sawtooth RD"));
    }

    // The preferences list every coefficient set with its description and sources, choose the
    // set of new inventories, and import, export and remove the user's own; the set the open
    // inventory uses stays.
    void preferencesListChooseAndKeepTheCoefficientSets() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        const fs::path csv = f->dataFolder / "ours.csv";
        inPreferences([&](app::ui::PreferencesWindow& p) {
            QListWidget* sets = p.setList();
            // The fixture's built-in sets, in this order; the user's own come after them.
            QCOMPARE(sets->count(), 2);
            QCOMPARE(sets->item(0)->text(), QString(store::kBrownGeneralSet));
            QCOMPARE(sets->item(1)->text(), QString(store::kMeasuredSecantsSet));
            QCOMPARE(p.defaultSetList()->currentText(), QString(store::kDefaultCoefficientSet));
            // Choosing row 1 fills the description pane with the measured secants set's text and
            // sources.
            sets->setCurrentRow(1);
            const QString about = p.setAbout()->toPlainText();
            QVERIFY2(about.contains("van Wagtendonk, Benedict and Sydoriak (1996)"), qPrintable(about));
            QVERIFY2(about.contains("Sources:") && about.contains("Int. J. Wildland Fire 6(3):117-123"),
                     qPrintable(about));
            screenshot(&p, "preferences-coefficients.png");
            QVERIFY(p.exportSet(store::kMeasuredSecantsSet, csv));
            // Exporting and importing the same set back gives a third set under the new name.
            QVERIFY(p.importSet(csv, "Ours", false));
            QCOMPARE(sets->count(), 3);
            // The imported set is listed with the " (own)" suffix and becomes the current row, and
            // Remove is enabled for it.
            QCOMPARE(sets->currentItem()->text(), QStringLiteral("Ours (own)"));
            QVERIFY(p.findChild<QPushButton*>(QStringLiteral("cmdRemoveSet"))->isEnabled());
            // A faulty file is refused with its line and column, and nothing is installed.
            std::string text = test::ReadFile(csv);
            // Finds the white fir row by its leading number and name and overwrites the four
            // characters after them, keeping the line's length.
            const std::string fir = "\n15,white fir,";
            text.replace(text.find(fir) + fir.size(), 4, "9.99"); // its class 1 gravity, 0.53
            test::WriteFile(csv, text);
            QVERIFY(!p.importSet(csv, "Faulty", false));
            auto* problem = p.findChild<QLabel*>(QStringLiteral("lblPreferencesProblem"));
            // The refusal names both the file line and the column heading of the bad value.
            QVERIFY2(problem->text().contains("line 12, column sg_0-0.24in"), qPrintable(problem->text()));
            // Still three: the faulty file added nothing.
            QCOMPARE(sets->count(), 3);
            const int brown = p.defaultSetList()->findText(store::kBrownGeneralSet);
            // The default chosen here is what the settings hold once Close runs.
            p.defaultSetList()->setCurrentIndex(brown);
        });
        QCOMPARE(f->settings.value(app::settings::CoefficientSet, ""), std::string(store::kBrownGeneralSet));
        // The open inventory uses the set of the user's: it is not removed.
        f->state.session.chooseCoefficientSet("Ours");
        inPreferences([&](app::ui::PreferencesWindow& p) {
            // Refused while the session uses "Ours"; the list keeps all three.
            QVERIFY(!p.removeSet("Ours"));
            QCOMPARE(p.setList()->count(), 3);
        });
        // With the session back on a built-in set, the same removal goes through.
        f->state.session.chooseCoefficientSet(store::kMeasuredSecantsSet);
        inPreferences([&](app::ui::PreferencesWindow& p) {
            QVERIFY(p.removeSet("Ours"));
            QCOMPARE(p.setList()->count(), 2);
        });
        // The next new inventory takes the chosen default.
        f->files.answers.push_back(QString::fromStdString((f->dataFolder / "Unit 9.spi").string()));
        act("New Intercept")->trigger();
        // The new inventory takes the default from the settings, not the set the previous
        // inventory used.
        QCOMPARE(f->state.session.coefficientSet(), std::string(store::kBrownGeneralSet));
    }

    void aSpeciesChangeThatCannotBeStoredKeepsThePreferencesOpen() {
        {
            // The braces close this handle before the window opens; the trigger aborts every
            // UPDATE on Species with the given message.
            auto lookup = store::Database::open(f->state.values.LookupFile());
            lookup.exec(
                "CREATE TRIGGER NoChange BEFORE UPDATE ON Species BEGIN SELECT RAISE(ABORT, 'lookup is locked'); END;");
        }
        QString problem;
        bool stillOpen = false;
        // The same modal-timer approach as inPreferences, written out because the window must be
        // looked at after a Close that did not close it.
        QTimer::singleShot(0, this, [&] {
            auto* p = qobject_cast<app::ui::PreferencesWindow*>(QApplication::activeModalWidget());
            if (!p) return;
            tick(*p, QStringLiteral("western juniper"), true);
            p->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            // The first Close fails to store the tick, so the window stays visible and its problem
            // label carries the database's message.
            stillOpen = p->isVisible();
            problem = p->findChild<QLabel*>(QStringLiteral("lblPreferencesProblem"))->text();
            // Once the database takes the change, Close stores it.
            store::Database::open(f->state.values.LookupFile()).exec("DROP TRIGGER NoChange");
            // With the trigger dropped, this second Close stores the tick and ends the modal loop
            // so trigger() returns.
            p->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        act("mnuPreferences")->trigger();
        QVERIFY(stillOpen);
        QVERIFY2(problem.contains(QStringLiteral("lookup is locked")), qPrintable(problem));
        // Juniper is offered, so the tick survived the failed Close and was stored by the second.
        QVERIFY(offeredSpecies().contains(QStringLiteral("western juniper")));
    }

    void browserShowsItsSixSourcesReadOnly() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        auto* b = openBrowser();
        QVERIFY(b && b->isVisible() && !b->isModal());
        QStringList entries;
        for (int i = 0; i < b->sourceList()->count(); ++i) entries << b->sourceList()->item(i)->text();
        // The source list's order; the Case entries below address the sources by these positions.
        QCOMPARE(entries, (QStringList{"Plot: Output", "3 Plus Data: Output", "Plot: All", "3 Plus Data: All",
                                       "Species Data", "Area: All"}));
        QVERIFY(b->findChild<QLabel*>(QStringLiteral("lblReadOnly"))->text().contains(QStringLiteral("Read-only")));

        // Expected row counts are read from the databases themselves, not fixed in the test.
        const auto plots = std::get<std::int64_t>(*f->workDb().scalar("SELECT count(*) FROM Plot"));
        const auto lines = std::get<std::int64_t>(*f->workDb().scalar("SELECT count(*) FROM Material3Plus"));
        const auto species = std::get<std::int64_t>(
            *store::Database::open(f->state.values.LookupFile()).scalar("SELECT count(*) FROM Species"));
        // One source: its list position, its row count, its first heading (empty skips that check)
        // and a heading it must contain.
        struct Case {
            int entry;
            std::int64_t rows;
            QString firstColumn;
            QString column;
        };
        // Area: All, entry 5, expects exactly one row and has no first-column check.
        for (const Case& c : {Case{0, plots, "PlotNumber", "TotTPAPlot"}, Case{1, lines, "PlotNumber", "CFPABrk7"},
                              Case{2, plots, "ID", "TrnsSlope"}, Case{3, lines, "ID", "dia20"},
                              Case{4, species, "SortOrder", "SpeciesText"}, Case{5, 1, "", "Organization"}}) {
            b->sourceList()->setCurrentRow(c.entry);
            // The problem line stays hidden for every source; its text is printed if it shows.
            QVERIFY2(b->problemLine()->isHidden(), qPrintable(b->problemLine()->text()));
            QCOMPARE(b->grid()->model()->rowCount(), int(c.rows));
            const QStringList h = headers(b->grid());
            if (!c.firstColumn.isEmpty()) QCOMPARE(h.first(), c.firstColumn);
            QVERIFY2(h.contains(c.column), qPrintable(c.column));
            // Nothing can be edited.
            const QModelIndex cell = b->grid()->model()->index(0, 0);
            // The model offers no edit flag, and F2, typing and Return open no editor and leave
            // the cell as it was.
            QVERIFY(!(b->grid()->model()->flags(cell) & Qt::ItemIsEditable));
            const QString before = cell.data().toString();
            b->grid()->setCurrentIndex(cell);
            QTest::keyClick(b->grid(), Qt::Key_F2);
            QTest::keyClicks(b->grid(), QStringLiteral("99"));
            QTest::keyClick(b->grid(), Qt::Key_Return);
            QVERIFY(!b->grid()->findChild<QLineEdit*>());
            QCOMPARE(cell.data().toString(), before);
        }

        b->sourceList()->setCurrentRow(0);
        screenshot(b, "browser.png");
        // Fit columns switches the first section between Stretch and Interactive, both ways.
        b->fitColumnsBox()->setChecked(true);
        QCOMPARE(b->grid()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        b->fitColumnsBox()->setChecked(false);
        QCOMPARE(b->grid()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

        // Area: All is selected before the edit and Save, so the grid below must reflect the saved
        // database.
        b->sourceList()->setCurrentRow(5);
        // An edit on the entry tab shows on choosing the entry again; a saved inventory is shown
        // as it is after the save.
        {
            // The handle is closed at the end of the block, before Save runs.
            auto db = f->workDb();
            db.exec("UPDATE InventoryArea SET Organization = 'Typed Crew'");
        }
        act("Save")->trigger();
        const int orgColumn = headers(b->grid()).indexOf(QStringLiteral("Organization"));
        // Typed Crew shows without choosing the entry again, so the browser reloads after the
        // save.
        QCOMPARE(b->grid()->model()->index(0, orgColumn).data().toString(), QStringLiteral("Typed Crew"));
        b->close();
    }

    void copyingCellsGivesTabSeparatedRowsUnderTheirHeadings() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        auto* b = openBrowser();
        // Plot: All holds both PlotNumber and TrnsSlope.
        b->sourceList()->setCurrentRow(2); // Plot: All
        QTableView* grid = b->grid();
        const QStringList names = headers(grid);
        const int number = names.indexOf(QStringLiteral("PlotNumber")),
                  slope = names.indexOf(QStringLiteral("TrnsSlope"));
        QVERIFY(number >= 0 && slope > number);
        // Two columns, two rows: only the cells selected are copied.
        auto* model = grid->model();
        // ClearAndSelect drops any earlier selection; the three Select calls then build a
        // two-by-two block.
        grid->selectionModel()->select(model->index(0, number), QItemSelectionModel::ClearAndSelect);
        for (const auto& index : {model->index(1, number), model->index(0, slope), model->index(1, slope)})
            grid->selectionModel()->select(index, QItemSelectionModel::Select);
        QGuiApplication::clipboard()->clear();
        // The copy puts the headings first, then each row, tab separated and each line ending in a
        // newline.
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        // The example's first plots: 1 on a 30 % slope, 2 on 35 %.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("PlotNumber\tTrnsSlope\n1\t30\n2\t35\n"));

        // The plot grid copies its selected cell under its caption, on one line.
        b->close();
        auto* plots = w().findChild<app::ui::EntryGridView*>(QStringLiteral("grdPlot"));
        QVERIFY(plots);
        // The slope column is found as the first column whose first-row cell reads "30", plot 1's
        // slope; -1 if none does.
        const int slopeColumn = [&] {
            for (int c = 0; c < plots->model()->columnCount(); ++c)
                if (plots->model()->index(0, c).data().toString() == QStringLiteral("30")) return c;
            return -1;
        }();
        QVERIFY(slopeColumn >= 0);
        // Focus is set first so Ctrl+C reaches the plot grid.
        plots->setFocus();
        plots->setCurrentIndex(plots->model()->index(0, slopeColumn));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(plots, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        // "heading\n30\n" splits into three parts, the last empty.
        QCOMPARE(copied.size(), 3); // heading, the cell, and the closing line end
        QVERIFY(!copied[0].isEmpty());
        QCOMPARE(copied[1], QStringLiteral("30"));
    }

    void aBrowserSourceThatFailsLeavesTheGridEmptyAndSaysWhy() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        // Dropping the view before the browser opens makes the Plot: Output source fail.
        f->workDb().exec("DROP VIEW qryPlotOutput");
        auto* b = openBrowser();
        b->sourceList()->setCurrentRow(2);
        // Plot: All still loads, so the failure belongs to one source only.
        QVERIFY(b->grid()->model()->rowCount() > 0);
        b->sourceList()->setCurrentRow(0);
        // Moving to the failing source empties the grid instead of leaving the previous source's
        // rows.
        QCOMPARE(b->grid()->model()->rowCount(), 0);
        QVERIFY(!b->problemLine()->isHidden());
        QVERIFY2(b->problemLine()->text().contains(QStringLiteral("qryPlotOutput")),
                 qPrintable(b->problemLine()->text()));
        // With no inventory open the lookup database can still be browsed.
        w().unbindInventory();
        f->state.work.close();
        w().inventoryUnavailable();
        QCOMPARE(b->grid()->model()->rowCount(), 0);
        QCOMPARE(b->problemLine()->text(), QStringLiteral("No inventory is open."));
        // Species Data comes from the lookup database, so it still loads with no inventory.
        b->sourceList()->setCurrentRow(4);
        QVERIFY(b->grid()->model()->rowCount() > 20);
    }

    void webSupportOpensTheSupportSectionOrSaysItCouldNot() {
        UrlCatcher catcher;
        // URLs with the file scheme go to the catcher's open slot instead of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        act("mnuWebSupport")->trigger();
        QCOMPARE(catcher.urls.size(), 1);
        // The command hands over the local help page with the support fragment.
        QCOMPARE(catcher.urls[0].fragment(), QStringLiteral("support"));
        QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("help/Sorrelby.html")));
        // A page that opens shows no message.
        QVERIFY(f->asker.boxes.empty());

        // With the help page gone, the second trigger hands no URL over and shows one box instead.
        fs::remove(f->home / "help" / "Sorrelby.html");
        act("mnuWebSupport")->trigger();
        // Removed so the handler does not outlive this test's catcher.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(f->asker.texts(), QStringList{QStringLiteral("Web Page not Opened")});
    }
};

// Runs every private slot as a test, with init before and cleanup after each.
QTEST_MAIN(AuxiliaryWindowsTest)
#include "AuxiliaryWindowsTest.moc"
