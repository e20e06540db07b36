/*
 * Drives the export window through the main window's File > Export... menu and checks what lands
 * on disk and what the user is told. Each test gets a fresh WindowFixture from init and opens a
 * copy of the planar intercept example through the menu. It then calls exportThroughMenu with a
 * lambda that reads and sets the window's controls by their object names. exportThroughMenu queues
 * that lambda before triggering the menu, so it runs while the modal export window is up.
 * windowSeen records that the lambda found the window, and the fixture's asker collects the
 * message boxes the tests count.
 */
#include "UiTestSupport.h"

#include "exchange/ui/ExportWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace sorrelby;
using store::InventoryKind;
namespace fs = std::filesystem;

class ExportWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void csvTablesGoIntoTheFolderChosenAndTheInventoryStaysAsItWas();
    void theConsumptionFileTakesNoUnitsAndListsWhatIsNotMeasured();
    void aFolderThatCannotBeMadeIsToldAndNothingIsWritten();

private:
    app::ui::MainWindow& w() { return *f->window; }
    // Triggers File > Export... and, once the export window is up, lets `fill` set it and
    // presses Export (or Cancel when `fill` returns false).
    void exportThroughMenu(const std::function<bool(exchange::ui::ExportWindow&)>& fill);

    // Rebuilt by init and dropped by cleanup, so no window, open inventory or message box carries
    // from one test into the next.
    std::unique_ptr<test::WindowFixture> f;
    // Set only inside the queued lambda; a test that finds it false knows the export window never
    // became the active modal widget, and its other checks then mean nothing.
    bool windowSeen = false;
};

void ExportWindowTest::init() {
    f = std::make_unique<test::WindowFixture>();
    w().show();
    // Waits until the main window is on screen before any test drives its menus.
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
    windowSeen = false;
}

void ExportWindowTest::cleanup() {
    f.reset();
}

void ExportWindowTest::exportThroughMenu(const std::function<bool(exchange::ui::ExportWindow&)>& fill) {
    // Queued before the menu action, the zero-delay timer fires from the event loop that runs
    // while the modal export window is open.
    QTimer::singleShot(0, this, [this, fill] {
        auto* window = qobject_cast<exchange::ui::ExportWindow*>(QApplication::activeModalWidget());
        // Any other modal widget, or none, leaves windowSeen false and presses nothing.
        if (!window) return;
        windowSeen = true;
        // For looking at the window: SORRELBY_SCREENSHOTS names a folder for its picture.
        if (const QString shots = qEnvironmentVariable("SORRELBY_SCREENSHOTS"); !shots.isEmpty())
            window->grab().save(QDir(shots).filePath(QStringLiteral("export-window.png")));
        // A fill that returns false rejects the window as Cancel would, so a test can check that
        // cancelling writes nothing and tells nothing.
        if (fill(*window)) window->findChild<QPushButton*>(QStringLiteral("cmdExport"))->click();
        else window->reject();
    });
    w().action(QStringLiteral("mnuExport"))->trigger();
}

void ExportWindowTest::csvTablesGoIntoTheFolderChosenAndTheInventoryStaysAsItWas() {
    // Works on a copy named crew.spi so the example file is never changed and the proposed export
    // folder takes the name crew.
    const fs::path file = f->copyExample("PIExample.spi", "crew.spi");
    f->openThroughMenu(InventoryKind::PlanarIntercept, file);
    const fs::path folder = f->dataFolder / "out" / "tables";
    QString proposed;
    // fill records the folder the window first proposes before overwriting it, then picks index 1
    // of the units box so the site table uses metric column names such as load_total_Mg_ha.
    exportThroughMenu([&](exchange::ui::ExportWindow& window) {
        proposed = window.findChild<QLineEdit*>(QStringLiteral("txtExportFolder"))->text();
        window.findChild<QLineEdit*>(QStringLiteral("txtExportFolder"))
            ->setText(QString::fromStdString(folder.string()));
        window.findChild<QComboBox*>(QStringLiteral("cboExportUnits"))->setCurrentIndex(1); // metric
        return true;
    });
    QVERIFY(windowSeen);
    // Proposed beside the inventory, under its name.
    QCOMPARE(proposed, QString::fromStdString((f->dataFolder / "crew export").string()));
    for (const char* name : {"site.csv", "plots.csv", "pieces.csv", "precision.csv", "README.txt"})
        QVERIFY2(fs::exists(folder / name), name);
    const std::string site = test::ReadFile(folder / "site.csv");
    QVERIFY(site.find("load_total_Mg_ha,") != std::string::npos);
    QVERIFY(site.find("Bear Creek Unit 4") != std::string::npos);
    // No message box at all: the export went through without a warning or an error.
    QVERIFY(f->asker.boxes.empty());
    // The status line counts the five files checked above.
    QVERIFY(w().findChild<QLabel*>(QStringLiteral("lblStatus"))->text().contains(QStringLiteral("Exported 5 files")));
}

void ExportWindowTest::theConsumptionFileTakesNoUnitsAndListsWhatIsNotMeasured() {
    const fs::path file = f->copyExample("PIExample.spi", "crew.spi");
    f->openThroughMenu(InventoryKind::PlanarIntercept, file);
    const fs::path folder = f->dataFolder / "consume";
    // Each flag starts at the opposite of its expected value, so a lambda that never runs fails
    // the checks below.
    bool unitsOffered = true, perPlotOffered = false, perPlotAtFirst = true;
    QString told;
    exportThroughMenu([&](exchange::ui::ExportWindow& window) {
        // Read before the consumption choice is made, to show that the per-plot box starts
        // disabled.
        perPlotAtFirst = window.findChild<QCheckBox*>(QStringLiteral("chkExportPerPlot"))->isEnabled();
        window.findChild<QRadioButton*>(QStringLiteral("optExportConsume"))->click();
        unitsOffered = window.findChild<QComboBox*>(QStringLiteral("cboExportUnits"))->isEnabled();
        perPlotOffered = window.findChild<QCheckBox*>(QStringLiteral("chkExportPerPlot"))->isEnabled();
        told = window.findChild<QPlainTextEdit*>(QStringLiteral("txtNotMeasured"))->toPlainText();
        // Lets the window repaint after the radio button change, before it is grabbed.
        QCoreApplication::processEvents();
        if (const QString shots = qEnvironmentVariable("SORRELBY_SCREENSHOTS"); !shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("export-window-consume.png")));
        // Checked so the file holds a row for each plot as well as the site row.
        window.findChild<QCheckBox*>(QStringLiteral("chkExportPerPlot"))->setChecked(true);
        window.findChild<QLineEdit*>(QStringLiteral("txtExportFolder"))
            ->setText(QString::fromStdString(folder.string()));
        return true;
    });
    QVERIFY(windowSeen);
    QVERIFY(!perPlotAtFirst); // a row per plot belongs to the consumption file only
    QVERIFY(!unitsOffered);
    QVERIFY(perPlotOffered);
    QVERIFY(told.contains(QStringLiteral("litter_loading")));
    QVERIFY(!told.contains(QStringLiteral("w_rotten_3_9_loading"))); // planar intercept measures rotten wood
    const std::string text = test::ReadFile(folder / "fuel_loadings.csv");
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 2 + 1 + 12); // generator, header, site, 12 plots
}

void ExportWindowTest::aFolderThatCannotBeMadeIsToldAndNothingIsWritten() {
    const fs::path file = f->copyExample("PIExample.spi", "crew.spi");
    f->openThroughMenu(InventoryKind::PlanarIntercept, file);
    // A regular file named blocked makes blocked/out impossible to create, since no folder can be
    // made under a file.
    test::WriteFile(f->dataFolder / "blocked", "a file, not a folder");
    exportThroughMenu([&](exchange::ui::ExportWindow& window) {
        window.findChild<QLineEdit*>(QStringLiteral("txtExportFolder"))
            ->setText(QString::fromStdString((f->dataFolder / "blocked" / "out").string()));
        return true;
    });
    QVERIFY(windowSeen);
    // Exactly one message box: the refusal, which names the blocked path.
    QCOMPARE(int(f->asker.boxes.size()), 1);
    QVERIFY(f->asker.boxes[0].text.startsWith(QStringLiteral("Nothing was exported.")));
    QVERIFY(f->asker.boxes[0].text.contains(QStringLiteral("blocked")));
    // The refusal leaves nothing behind on disk.
    QVERIFY(!fs::exists(f->dataFolder / "blocked" / "out"));

    // Cancel writes nothing and tells nothing.
    windowSeen = false;
    exportThroughMenu([](exchange::ui::ExportWindow&) { return false; });
    QVERIFY(windowSeen);
    // Still the one box from the failed export above; the cancelled window added none.
    QCOMPARE(int(f->asker.boxes.size()), 1);
}

QTEST_MAIN(ExportWindowTest)
#include "ExportWindowTest.moc"
