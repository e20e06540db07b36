/*
 * Tests the main window's report features against an example inventory. They check that the result
 * charts and precision page match the values the calculation stored, and that the compare window
 * pairs plots of two inventories. They also check that text reports open in the viewer, print page
 * by page to PDF and save as rich text, and that loading and statistical graphs print as vector
 * charts at fixed places. A last test runs the separate command-line and print programs as
 * processes and compares their reports and stored results with the window's. Each test gets a new
 * window fixture and fresh fake print dialogs from init, and cleanup drops them.
 * Anonymous-namespace helpers read the database, run processes and measure words and pixels in the
 * printed PDFs.
 */
#include "ReportUiFixture.h"
#include "UiTestSupport.h"

#include "app/ui/CompareInventoriesWindow.h"
#include "app/ui/ResultsTab.h"
#include "report/ChartData.h"
#include "report/ui/PrecisionPage.h"
#include "report/ui/PrintContext.h"
#include "report/ui/PrintingWindow.h"
#include "report/ui/ReportOutput.h"
#include "report/ui/ReportSaving.h"
#include "report/ui/ReportViewWindow.h"
#include "report/ui/ResultChart.h"
#include "report/ui/ResultCharts.h"
#include "report/ui/UserReportDialogs.h"
#include "store/InventoryRecords.h"

#include <QAction>
#include <QBoxPlotSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace sorrelby;
using store::InventoryKind;

namespace fs = std::filesystem;

namespace {

// A double-quote character, used as the inch mark in size-class labels such as 3" - 6".
const QString in = QStringLiteral("\"");

// Formats a column with two decimals, the form the chart labels use, so a label can be rebuilt and
// compared as text.
QString Number(const store::Statement& st, const char* field) {
    return QString::number(st.getDouble(field), 'f', 2);
}

// Every stored value of the inventory's tables, numbers to the last bit: what a run left in
// the file.
std::string StoredValues(const fs::path& file) {
    // Opened read-only so that taking the snapshot cannot itself change the file being compared.
    auto db = store::Database::open(file, store::OpenMode::ReadOnly);
    std::string out;
    // Each table's name is written before its rows, so rows moving from one table to another would
    // still show as a difference.
    for (const char* table : {"InventoryArea", "Plot", "Material3Plus", "DBinformation"}) {
        auto st = db.prepare(std::string("SELECT * FROM ") + table + " ORDER BY rowid");
        out += std::string(table) + "\n";
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) {
                const store::Value v = st.getValue(c);
                // "%a" writes a double in hexadecimal floating form, exact to the last bit, so
                // tiny differences between front ends are not hidden by rounding; only doubles are
                // formatted here.
                char number[40];
                if (const auto* d = std::get_if<double>(&v)) std::snprintf(number, sizeof number, "%a", *d);
                // Cells are written as "~" for null, decimal for integers, hex for doubles and
                // quoted for text, each followed by "|"; e.g. the row (1, 2.5, NULL, 'fir')
                // becomes "1|0x1.4p+1|~|'fir'|".
                if (std::holds_alternative<std::monostate>(v)) out += "~";
                else if (const auto* i = std::get_if<std::int64_t>(&v)) out += std::to_string(*i);
                else if (std::holds_alternative<double>(v)) out += number;
                else out += "'" + std::get<std::string>(v) + "'";
                out += "|";
            }
            out += "\n";
        }
    }
    return out;
}

// Runs a program of the build with `args` and waits for it; what went wrong, or nothing.
QString RunProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // Waits up to 180000 ms, three minutes; a process still running after that is reported as not
    // finished.
    if (!process.waitForFinished(180000)) return program + QStringLiteral(" did not finish");
    // A crash or a nonzero exit code gives the command line, the code and everything the program
    // wrote to standard error.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + " " + args.join(' ') + ": exit " + QString::number(process.exitCode()) + "\n" +
               QString::fromLocal8Bit(process.readAllStandardError());
    // An empty string means success; callers check it with isEmpty.
    return {};
}

} // namespace

// Each private slot is one test. QtTest calls init before it and cleanup after it, so no test sees
// another's window, files or dialog counters.
class MainWindowReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void calculatingTheExampleFillsAllSixCharts();
    void precisionPageFollowsTheResultsAndTheTarget();
    void compareWindowPairsRemeasuredPlotsAndNamesAFileItCannotUse();
    void breakTextsReachTheChartsOnlyAtTheNextFill();
    void chartsOfAnotherInventoryOrAStoppedRunAreCleared();
    // The _data slot supplies the command, inventory kind and report title rows that the test of
    // the same name fetches.
    void everyReportOpensInTheViewerAndPrintsPageByPage_data();
    void everyReportOpensInTheViewerAndPrintsPageByPage();
    void savingAsksThroughTheProgramsDialogs();
    void loadingGraphsPrintTwoPagesOfVectorCharts();
    void statisticalGraphsPrintOnePageAndCancelPrintsNothing();
    void printerSetupIsOffered();
    void everyFrontEndGivesTheSameReportAndResults_data();
    void everyFrontEndGivesTheSameReportAndResults();

private:
    // Valid only between init and cleanup, when the fixture exists.
    app::ui::MainWindow& w() { return *f->window; }
    // The charts widget on the results tab; the tests reach all six charts and their label through
    // it.
    report::ui::ResultCharts& charts() { return *w().resultsTab()->charts(); }
    // Finds a window action by its key name, such as "mnuCalc".
    QAction* act(const char* key) { return w().action(QLatin1String(key)); }
    // Reads the text of an edit box by object name; the tests use it to rebuild the header lines
    // the printed graphs show.
    QString box(const char* name) { return w().findChild<QLineEdit*>(QLatin1String(name))->text(); }

    // Rebuilt in init and destroyed in cleanup, so each test starts on a new window and a new data
    // folder.
    std::unique_ptr<test::WindowFixture> f;
    // A fake that stands in for the print, save and printer setup dialogs. Tests set pdfFile or
    // saveAnswer to choose what it answers and read its counters to see which dialogs were asked
    // for.
    test::FakeReportDialogs printDialogs;
};

void MainWindowReportsTest::init() {
    f = std::make_unique<test::WindowFixture>();
    // Reset before it is handed to the print context, so counters such as printDialogs and
    // setupDialogs start at zero in every test.
    printDialogs = test::FakeReportDialogs();
    w().reportOutput().printContext().setDialogs(printDialogs);
    // Shown and waited on until exposed, because later checks depend on widget visibility and on
    // focus.
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
}

void MainWindowReportsTest::cleanup() {
    // Destroys the window and its fixture before the next test's init builds new ones.
    f.reset();
}

void MainWindowReportsTest::calculatingTheExampleFillsAllSixCharts() {
    // A copy of the example is opened, so no test changes the example file itself.
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    // The total chart is not yet visible while the entry tab is current.
    QVERIFY(!charts().chtTotal()->isVisible());
    // Switching to the results tab calculates the stale results; the next lines check that the tab
    // took and that the results are fresh.
    w().mainTabs()->setCurrentIndex(1);
    QCOMPARE(w().mainTabs()->currentIndex(), 1);
    QVERIFY(!f->state.session.resultsStale());
    // Four large classes, so the large chart has four series.
    QCOMPARE(f->state.values.LargeClassCount, 4);

    store::Database db = f->workDb();
    // The plot charts: one category per plot, in the table's order, the stored loadings.
    QStringList plotNumbers;
    // Three fine classes, TPABrk1 to TPABrk3, and four large classes, TPABrk4 to TPABrk7.
    QList<QList<qreal>> fine(3), large(4);
    auto plots = db.prepare("SELECT * FROM Plot ORDER BY ID");
    while (plots.step()) {
        plotNumbers << QString::number(plots.getInt("PlotNumber"));
        // Column names are built from the loop index: k = 0..2 gives TPABrk1..TPABrk3 here, and k
        // = 0..3 gives TPABrk4..TPABrk7 on the next line.
        for (int k = 0; k < 3; ++k) fine[k] << plots.getDouble(("TPABrk" + std::to_string(k + 1)).c_str());
        for (int k = 0; k < 4; ++k) large[k] << plots.getDouble(("TPABrk" + std::to_string(k + 4)).c_str());
    }
    // The example holds 12 plots, one chart category each.
    QCOMPARE(plotNumbers.size(), 12);
    QCOMPARE(charts().chtFines()->categories(), plotNumbers);
    QCOMPARE(charts().chtLarge()->categories(), plotNumbers);
    for (int k = 0; k < 3; ++k) QCOMPARE(charts().chtFines()->seriesValues(k), fine[k]);
    for (int k = 0; k < 4; ++k) QCOMPARE(charts().chtLarge()->seriesValues(k), large[k]);
    QCOMPARE(charts().chtLarge()->seriesLabels(),
             (QStringList{"3" + in + " - 6" + in, "6" + in + " - 9" + in, "9" + in + " - 20" + in, "20" + in + "+"}));
    // At least one plot has loading in the largest class, so the last series is checked against
    // real numbers and not only zeros.
    QVERIFY(std::any_of(large[3].begin(), large[3].end(), [](qreal v) { return v > 0; }));

    // The total loading chart and its line, from the site's stored values.
    auto site = db.prepare("SELECT * FROM InventoryArea");
    QVERIFY(site.step());
    QVERIFY(charts().chtTotal()->isVisible());
    const QStringList total = charts().chtTotal()->seriesLabels();
    // Needles plus the seven breaks: label k names class TPABrk k, so label 0 is needles and label
    // 7 is TPABrk7.
    QCOMPARE(total.size(), 8);
    QCOMPARE(total.at(0), "Needles    " + Number(site, "tpaneedles") + " Tons per Acre  ");
    QCOMPARE(total.at(7), "20" + in + "+     " + Number(site, "TPABrk7") + " Tons per Acre  ");
    // Series 1 is the first size class, since series 0 holds needles.
    QCOMPARE(charts().chtTotal()->seriesValues(1).at(0), site.getDouble("TPABrk1"));
    QVERIFY(charts().lblTotal()->text().startsWith(QStringLiteral("Total Site Tons per Acre: ")));
    QVERIFY(charts().lblTotal()->text().contains("Average Duff Depth: " + Number(site, "DuffDepthAvg") + " Inches"));

    // The statistics charts: nine categories, the stored statistics.
    QCOMPARE(charts().chtStatA()->categories().size(), 9);
    // The nine statistics categories put TPABrk1 at index 0, duff depth at 7 and fuel bed depth at
    // 8.
    QCOMPARE(charts().chtStatA()->seriesValues(0).at(0), site.getDouble("PerrTPABrk1"));
    QCOMPARE(charts().chtStatB()->seriesValues(0).at(7), site.getDouble("StdDuffDepth"));
    QCOMPARE(charts().chtStatC()->seriesValues(0).at(8), site.getDouble("SerrFuelBedDepth"));

    // A fixed size keeps the screenshots of each chart page comparable from run to run.
    w().resize(1100, 760);
    for (int page = 0; page < charts().count(); ++page) {
        charts().setCurrentIndex(page);
        test::SaveScreenshot(&w(), QStringLiteral("main-results-page%1").arg(page + 1));
    }
}

void MainWindowReportsTest::precisionPageFollowsTheResultsAndTheTarget() {
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    w().mainTabs()->setCurrentIndex(1);
    auto* page = w().resultsTab()->precision();
    charts().setCurrentWidget(page);
    QVERIFY(page->isVisible());

    // The stored total loading of the 12 plots, with the table's t(11): 1.363, 1.796, 2.201.
    const store::SiteResults site = store::ReadSiteResults(f->state.session.db());
    // Standard error of the mean over the 12 plots is SD / sqrt(12).
    const double mean = *site.plotTotal.mean, se = *site.plotTotal.stdDev / std::sqrt(12.0);
    // Finds a table row by its first-column label, or -1; the position of the total row is not
    // assumed.
    const auto rowOf = [page](const QString& label) {
        for (int r = 0; r < page->table()->rowCount(); ++r)
            if (page->table()->item(r, 0)->text() == label) return r;
        return -1;
    };
    const int total = rowOf(QStringLiteral("Total of all classes"));
    QVERIFY(total >= 0);
    QCOMPARE(page->table()->item(total, 2)->text(), QStringLiteral("12"));
    // The 90 % interval is shown as "low – high" with an en dash, and column 8 holds it.
    const QStringList ninety = page->table()->item(total, 8)->text().split(QStringLiteral(" – "));
    QCOMPARE(ninety.size(), 2);
    // 1.796 is the t value for 11 degrees of freedom at 90 %. The 0.02 tolerance allows for the
    // rounding of the shown numbers.
    QVERIFY(std::abs(ninety[0].toDouble() - (mean - 1.796 * se)) < 0.02);
    QVERIFY(std::abs(ninety[1].toDouble() - (mean + 1.796 * se)) < 0.02);
    // CV = SD / mean; n from (1.2816 x CV / 20)^2 stepped on t until it settles.
    QCOMPARE(
        page->sentence()->text(),
        QStringLiteral("For 20 % error at 80 % confidence on the total loading you need about 19 plots; you have 12."));

    // A stricter target redraws the page at once and is remembered.
    w().activateWindow();
    // Key clicks reach the box only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    page->targetError()->setFocus();
    page->targetError()->selectAll();
    QTest::keyClicks(page->targetError(), QStringLiteral("10"));
    QTest::keyClick(page->targetError(), Qt::Key_Return);
    // Halving the target error roughly quadruples the plots needed, since n grows with the square
    // of CV over the error; 19 becomes about 70.
    QCOMPARE(
        page->sentence()->text(),
        QStringLiteral("For 10 % error at 80 % confidence on the total loading you need about 70 plots; you have 12."));
    // The setting is stored as text, so it is parsed back to a number before it is compared.
    QCOMPARE(std::stod(f->state.settings.value("PrecisionTargetError", "")), 10.0);
    test::SaveScreenshot(&w(), QStringLiteral("main-results-precision"));
}

void MainWindowReportsTest::compareWindowPairsRemeasuredPlotsAndNamesAFileItCannotUse() {
    const fs::path before = f->copyExample("PIExample.spi", "before.spi");
    const fs::path after = f->copyExample("PIExample.spi", "after.spi");
    // Every plot's first duff point 1 in. deeper: each plot's duff depth, the mean of its two
    // points, is 0.5 in. deeper; the loadings are the same.
    store::Database::open(after).exec("UPDATE Plot SET DuffDepth1 = DuffDepth1 + 1");

    // The window starts with the after file, and the before file is typed in as a user would.
    app::ui::CompareInventoriesWindow window(f->state.values.files, f->state.settings,
                                             QString::fromStdString(after.string()), &w());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.beforeFile()->setText(QString::fromStdString(before.string()));
    QTest::mouseClick(window.compareButton(), Qt::LeftButton);
    // Both copies share plot numbers, so all 12 plots pair.
    QCOMPARE(window.method()->text(), QStringLiteral("Paired: 12 plots matched by plot number."));
    QStringList changes;
    for (int r = 0; r < window.table()->rowCount(); ++r)
        changes << window.table()->item(r, 0)->text() + QStringLiteral(" ") + window.table()->item(r, 4)->text();
    QVERIFY2(changes.contains(QStringLiteral("Duff depth 0.50")), qPrintable(changes.join(QStringLiteral("; "))));
    // The loadings are untouched, so the total's change is zero.
    QVERIFY(changes.contains(QStringLiteral("Total of all classes 0.000")));
    // The loadings before and after, side by side: seven classes and three totals.
    const auto series = window.chart()->chart()->series();
    QCOMPARE(series.size(), 2);
    // Ten boxes per series, one for each of the seven classes and three totals.
    QCOMPARE(static_cast<QBoxPlotSeries*>(series.at(0))->count(), 10);
    test::SaveScreenshot(&window, QStringLiteral("compare-inventories"));

    // A path with no file behind it: the window must say why nothing was compared and leave no
    // stale rows.
    window.beforeFile()->setText(QString::fromStdString((f->dataFolder / "gone.spi").string()));
    QTest::mouseClick(window.compareButton(), Qt::LeftButton);
    QVERIFY2(window.method()->text().startsWith(QStringLiteral("Nothing was compared: ")) &&
                 window.method()->text().contains(QStringLiteral("gone.spi: no such file")),
             qPrintable(window.method()->text()));
    QCOMPARE(window.table()->rowCount(), 0);
}

void MainWindowReportsTest::chartsOfAnotherInventoryOrAStoppedRunAreCleared() {
    // isVisibleTo is used rather than isVisible, so the check holds whichever tab is current.
    const auto filled = [this] {
        return charts().chtTotal()->isVisibleTo(&charts()) && !charts().lblTotal()->text().isEmpty() &&
               !charts().chtFines()->categories().isEmpty() && !charts().chtStatA()->categories().isEmpty();
    };
    // Empty means every one of the six charts has no categories or labels and the total label is
    // blank.
    const auto empty = [this] {
        return !charts().chtTotal()->isVisibleTo(&charts()) && charts().lblTotal()->text().isEmpty() &&
               charts().chtTotal()->seriesLabels().isEmpty() && charts().chtFines()->categories().isEmpty() &&
               charts().chtLarge()->categories().isEmpty() && charts().chtLargeSplit()->categories().isEmpty() &&
               charts().chtStatA()->categories().isEmpty() && charts().chtStatB()->categories().isEmpty() &&
               charts().chtStatC()->categories().isEmpty();
    };
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    act("mnuCalc")->trigger();
    QVERIFY(filled());
    // Another inventory opened.
    f->openThroughMenu(InventoryKind::PhotoSeries, f->copyExample("PSExample.sps", "b.sps"));
    QVERIFY(empty());

    // A run that stops: the charts of the last run go, and the results tab gives way to
    // the entry tab.
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "c.spi"));
    act("mnuCalc")->trigger();
    QVERIFY(filled());
    w().mainTabs()->setCurrentIndex(0);
    // The row chosen has a first diameter, so it takes part in the calculation and the unknown
    // species stops the run.
    f->state.work.db().exec("UPDATE Material3Plus SET Species = 'no such tree' WHERE ID = (SELECT min(ID) FROM "
                            "Material3Plus WHERE dia1 > 0)");
    // Marking the results stale makes the next switch to the results tab calculate again.
    w().MarkCalcNeeded();
    // Cleared so that the check below sees only the message of this run.
    f->asker.boxes.clear();
    w().mainTabs()->setCurrentIndex(1);
    // The failed run both reports the bad species and sends the window back to the entry tab with
    // the charts cleared.
    QVERIFY(f->asker.texts().join('|').contains(QStringLiteral("Invalid Species code")));
    QCOMPARE(w().mainTabs()->currentIndex(), 0);
    QVERIFY(empty());
}

void MainWindowReportsTest::breakTextsReachTheChartsOnlyAtTheNextFill() {
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    act("mnuCalc")->trigger();
    QCOMPARE(charts().chtLarge()->seriesLabels().at(1), "6" + in + " - 9" + in);
    // The labels come from the site row, never from the boxes: a break typed but not yet
    // stored names nothing, a stored one names its class at the next fill.
    auto* box = w().findChild<QLineEdit*>(QStringLiteral("txtLrgeWdyBp2"));
    QVERIFY(box);
    // Text typed in the box is not stored, so it must not reach the labels.
    box->setText(QStringLiteral("12"));
    // The stored break changes the site row but does not refill the charts by itself; the label
    // stays 6" - 9".
    f->state.session.setSiteField(store::SiteField::ClassBreak2, store::Value{10.0});
    QCOMPARE(charts().chtLarge()->seriesLabels().at(1), "6" + in + " - 9" + in);
    charts().setCurrentIndex(2);
    // Clicking the stack box on the large chart's page refills the charts, and the stored break of
    // 10 now names the class.
    charts().chkStackLarge()->click();
    QCOMPARE(charts().chtLarge()->seriesLabels().at(1), "6" + in + " - 10" + in);
    QVERIFY(charts().chtLarge()->stacked());
    // Stacking applies to the large chart only.
    QVERIFY(!charts().chtFines()->stacked());
}

void MainWindowReportsTest::everyReportOpensInTheViewerAndPrintsPageByPage_data() {
    // Each row gives the menu command, whether a photo-series inventory is used, and the title the
    // report must show.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<QString>("title");
    QTest::newRow("planar loading") << "mnuLoadingText" << false << "Sorrelby - Planar Intercept Loading";
    QTest::newRow("planar inputs") << "mnuInputs" << false << "Sorrelby - Planar Intercept Input Data";
    QTest::newRow("photo loading") << "mnuPhoto" << true << "Sorrelby - Photo Series Loading";
}

void MainWindowReportsTest::everyReportOpensInTheViewerAndPrintsPageByPage() {
    QFETCH(QString, command);
    QFETCH(bool, photo);
    QFETCH(QString, title);
    // The photo report needs a photo-series inventory; the other two use the planar-intercept
    // example.
    if (photo) f->openThroughMenu(InventoryKind::PhotoSeries, f->copyExample("PSExample.sps", "a.sps"));
    else f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    // The input report's widest line: a piece line with all twenty diameters.
    if (command == QLatin1String("mnuInputs")) {
        // Sets dia1 = 101 up to dia20 = 120 on one piece, which makes the widest line the input
        // report can have, ending " 119 120".
        std::string set = "UPDATE Material3Plus SET Species = 'Douglas-fir'";
        for (int i = 1; i <= 20; ++i) set += ", dia" + std::to_string(i) + " = " + std::to_string(100 + i);
        f->workDb().exec(set + " WHERE ID = (SELECT MIN(ID) FROM Material3Plus)");
    }
    w().action(command)->trigger();

    report::ui::ReportViewWindow* viewer = w().reportOutput().viewer().window();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const QString shown = viewer->view()->toPlainText();
    QVERIFY2(shown.contains("      " + title), qPrintable(shown.left(400)));
    QVERIFY(shown.contains(QStringLiteral("      Site:         ")));
    // The title is found in the viewer's document and its first match must be bold.
    QVERIFY(viewer->view()->document()->find(title).charFormat().font().bold());
    viewer->resize(1000, 900);
    test::SaveScreenshot(viewer, QStringLiteral("viewer-%1").arg(command));
    // No line wraps in the viewer: each report line is one line on screen, as on paper.
    if (command == QLatin1String("mnuInputs")) QVERIFY(shown.contains(QStringLiteral(" 119 120")));
    // Each text block must lay out as at most one line: a wrapped line would differ from the
    // printed page.
    for (QTextBlock b = viewer->view()->document()->begin(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() <= 1, qPrintable(b.text()));

    const std::string report = test::ReadFile(f->state.values.files.reportFile());
    // The report file marks pages with form feeds, and the count of them is the number of pages
    // printing must give.
    const int pages = static_cast<int>(std::count(report.begin(), report.end(), '\f'));
    QVERIFY(pages >= 1);
    // The fake print dialog answers with this file, so the print goes to a PDF the test can read.
    printDialogs.pdfFile = QString::fromStdString((f->home / "printed.pdf").string());
    QTest::mouseClick(viewer->printButton(), Qt::LeftButton);
    QCOMPARE(viewer->lastPrint().pages, pages);
    QCOMPARE(viewer->lastPrint().outputFile, printDialogs.pdfFile);
    QCOMPARE(test::PdfPageCount(printDialogs.pdfFile), pages);
    QVERIFY(w().statusLine()->text().contains(printDialogs.pdfFile));
    test::KeepPrintout(printDialogs.pdfFile, QStringLiteral("printed-%1").arg(command));
    // Runs of spaces are collapsed and the text is split at form feeds into one string per sheet.
    const QStringList sheets = test::PdfText(printDialogs.pdfFile).replace(QRegularExpression(" +"), " ").split('\f');
    for (int page = 1; page <= pages; ++page) {
        const QString text = sheets.at(page - 1);
        QVERIFY2(text.contains(title), qPrintable(text.left(300)));
        QVERIFY2(text.contains(QStringLiteral("Page: %1").arg(page)), qPrintable(text.right(300)));
        // Each sheet carries its own page number and not the next one's, so pages did not run
        // together.
        if (page < pages) QVERIFY(!text.contains(QStringLiteral("Page: %1").arg(page + 1)));
    }

    // Saved as rich text into Reports, exactly as written.
    printDialogs.saveAnswer = QString::fromStdString((f->home / "Reports" / "saved.rtf").string());
    QTest::mouseClick(viewer->saveButton(), Qt::LeftButton);
    QCOMPARE(test::ReadFile(f->home / "Reports" / "saved.rtf"), report);
    QCOMPARE(printDialogs.saveFolder, QString::fromStdString((f->home / "Reports").string()));
    // The proposed name is the inventory's stem plus the title without its program prefix, e.g. "a
    // Planar Intercept Loading.rtf" for a.spi.
    QCOMPARE(printDialogs.saveProposed, "a " + title.mid(QStringLiteral("Sorrelby - ").size()) + ".rtf");

    // The next report reuses the open viewer.
    w().action(command)->trigger();
    // Triggering the report again fills the same viewer window and opens no second one.
    QCOMPARE(w().reportOutput().viewer().window(), viewer);
}

void MainWindowReportsTest::savingAsksThroughTheProgramsDialogs() {
    // The window's own report dialogs: the program's file dialog and message boxes.
    report::ui::UserReportDialogs dialogs(app::ui::UserDialogs{f->files, f->asker});
    const fs::path report = f->state.values.files.reportFile();
    // A minimal rich-text report, enough to compare the copy byte for byte.
    test::WriteFile(report, "{\\rtf1 saved\\par }");
    const fs::path folder = f->home / "Reports";
    const fs::path target = folder / "kept.rtf";
    // The fake file dialog answers the next request with this path.
    f->files.answers.push_back(QString::fromStdString(target.string()));
    QVERIFY(report::ui::SaveReport(dialogs, &w(), folder, report));
    QCOMPARE(f->files.calls.back().request.title, QStringLiteral("Save File as Rich Text ..."));
    QCOMPARE(f->files.calls.back().request.filter, QStringLiteral("Richtext (*.rtf)|*.rtf"));
    QCOMPARE(test::ReadFile(target), test::ReadFile(report));

    test::WriteFile(target, "older");
    f->files.answers.push_back(QString::fromStdString(target.string()));
    // The overwrite question is answered no, so the save must report failure and leave the file
    // unchanged.
    f->asker.answers.push_back(false);
    QVERIFY(!report::ui::SaveReport(dialogs, &w(), folder, report));
    QCOMPARE(f->asker.boxes.back().text,
             QString::fromStdString(target.string()) + " exists. Do you wish to replace it?");
    QCOMPARE(f->asker.boxes.back().icon, QMessageBox::Warning);
    // The question is asked with no title.
    QVERIFY(f->asker.boxes.back().title.isEmpty());
    QCOMPARE(test::ReadFile(target), std::string("older"));
}

void MainWindowReportsTest::printerSetupIsOffered() {
    QAction* setup = act("mnuPrinterSetup");
    QVERIFY(setup);
    QVERIFY(setup->isEnabled());
    setup->trigger();
    // Triggering the action asks the fake for exactly one printer setup dialog.
    QCOMPARE(printDialogs.setupDialogs, 1);
}

namespace {

// The words of one sheet joined by single spaces, in reading order.
QString SheetText(const QList<test::PdfWord>& words, int sheet) {
    QStringList out;
    // Words are taken in the order the extraction returned them, which is the reading order.
    for (const auto& w : words)
        if (w.sheet == sheet) out << w.text;
    return out.join(' ');
}

// The box around the words of `phrase` on `sheet`; empty when the phrase is not there.
QRectF PhraseBox(const QList<test::PdfWord>& words, int sheet, const QString& phrase) {
    // Slides along the word list looking for the phrase's words in a row on one sheet; the box
    // grows to cover every word matched.
    const QStringList parts = phrase.split(' ');
    for (int i = 0; i + parts.size() <= words.size(); ++i) {
        bool match = true;
        QRectF box;
        for (int k = 0; k < parts.size() && match; ++k) {
            const auto& w = words.at(i + k);
            match = w.sheet == sheet && w.text == parts.at(k);
            // The first word starts the box and each later word is united into it.
            box = box.isNull() ? w.inches : box.united(w.inches);
        }
        if (match) return box;
    }
    // A null rectangle means the phrase was not found, and callers test it with isNull.
    return {};
}

// The dark pixels of one row of a sheet image, as the inches where they start and end.
std::pair<double, double> DarkSpan(const QImage& sheet, double yInches, int dpi) {
    // Starts at -1 to mean no dark pixel seen yet.
    int first = -1, last = -1;
    const int y = qRound(yInches * dpi);
    // Tries the rows one above, at and below the target, so a rule one pixel off still counts, and
    // stops after the first row that has any dark pixel.
    for (int dy = -1; dy <= 1 && first < 0; ++dy) {
        const uchar* row = sheet.constScanLine(y + dy);
        for (int x = 0; x < sheet.width(); ++x)
            if (row[x] < 128) {
                if (first < 0) first = x;
                last = x;
            }
    }
    // Adding one to last covers that pixel's width: at 100 dpi, dark pixels 25 to 824 give 0.25 to
    // 8.25 inches.
    return {first / double(dpi), (last + 1) / double(dpi)};
}

bool HasImages(const QString& pdf) {
    QFile f(pdf);
    // Searches the raw PDF bytes for an image object; finding none shows the charts were drawn as
    // vectors.
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("/Subtype /Image");
}

} // namespace

void MainWindowReportsTest::loadingGraphsPrintTwoPagesOfVectorCharts() {
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    // Opening alone leaves the results stale, so printing the graphs must first calculate.
    QVERIFY(f->state.session.resultsStale());
    QVERIFY(act("mnuGraphsLoading")->isEnabled());
    // Cleared first so that anything placed on it during printing would show up in the check
    // below.
    QGuiApplication::clipboard()->clear();
    w().resize(1100, 760);
    printDialogs.pdfFile = QString::fromStdString((f->home / "graphs.pdf").string());
    act("mnuGraphsLoading")->trigger();

    // Stale results are calculated first, and the charts drawn from them.
    QVERIFY(!f->state.session.resultsStale());
    QCOMPARE(charts().chtTotal()->seriesLabels().size(), 8);
    QCOMPARE(printDialogs.printDialogs, 1);
    QCOMPARE(w().statusLine()->text(), "Printing complete: " + printDialogs.pdfFile + " written (2 pages)");
    // The pictures never pass through the clipboard.
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!clip || clip->formats().isEmpty());
    test::KeepPrintout(printDialogs.pdfFile, QStringLiteral("graphs-loading"));

    QCOMPARE(test::PdfPageCount(printDialogs.pdfFile), 2);
    QVERIFY2(!HasImages(printDialogs.pdfFile), "charts are drawn as vectors, not pictures");
    const auto words = test::PdfWords(printDialogs.pdfFile);
    // The header names the area and date from the entry boxes, so it is rebuilt from their current
    // text.
    const QString area = "Area: " + box("txtAreaLocation") + " Date: " + box("txtDate");
    for (int sheet = 0; sheet < 2; ++sheet) {
        QVERIFY2(SheetText(words, sheet).contains("Sorrelby -- Loading Graphs " + area),
                 qPrintable(SheetText(words, sheet)));
        // Below the rule, the coefficient set the charts rest on (the extracted text may
        // join "ffi" into one letter).
        QVERIFY2(SheetText(words, sheet).contains("cients: Measured secants (van Wagtendonk et al. 1996)"),
                 qPrintable(SheetText(words, sheet)));
        // The header stands above the rule; the rule runs 8 inches at 0.75 inch below the
        // page's origin, a quarter inch in from the paper's corner.
        const QRectF title = PhraseBox(words, sheet, QStringLiteral("Sorrelby -- Loading Graphs"));
        QVERIFY(!title.isNull());
        // 1.0 inch from the top is where the rule lies, so the title and area line must sit above
        // it.
        QVERIFY(title.bottom() < 1.0);
        QVERIFY(PhraseBox(words, sheet, QStringLiteral("Area:")).bottom() < 1.0);
        const QImage image = test::PdfSheetImage(printDialogs.pdfFile, sheet, 100);
        QVERIFY(!image.isNull());
        // The dark span along the rule's row must run from 0.25 to 8.25 inches: 8 inches long, a
        // quarter inch in from the paper's edge.
        const auto [from, to] = DarkSpan(image, 1.0, 100);
        QVERIFY2(qAbs(from - 0.25) < 0.03 && qAbs(to - 8.25) < 0.03,
                 qPrintable(QStringLiteral("%1 %2").arg(from).arg(to)));
    }
    // Page 1: the total loading chart at (0.5, 2.5); page 2: the two plot charts at (1, 1)
    // and (1, 5.3), each kept to its sheet. Their titles are read back inside those places.
    const auto& placed = w().reportOutput().lastGraphs().charts;
    QCOMPARE(placed.size(), 3);
    // The places named above are measured from the page's origin; a quarter inch is added for the
    // paper's corner, so (0.5, 2.5) becomes (0.75, 2.75).
    const QList<QPointF> corners = {{0.75, 2.75}, {1.25, 1.25}, {1.25, 5.55}};
    const QList<int> sheets = {0, 1, 1};
    const QStringList titles = {"Total Tons per Acre by Size Class", "Plot Tons Per Acre for 0\"To 2.9\"",
                                "Plot Tons Per Acre for 3\" +"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(placed.at(i).sheet, sheets.at(i));
        QVERIFY(qAbs(placed.at(i).inches.left() - corners.at(i).x()) < 1e-9);
        QVERIFY(qAbs(placed.at(i).inches.top() - corners.at(i).y()) < 1e-9);
        // Each chart must end within 8.25 by 10.75 inches, so none runs off its sheet.
        QVERIFY(placed.at(i).inches.right() <= 8.25 + 1e-9);
        QVERIFY(placed.at(i).inches.bottom() <= 10.75 + 1e-9);
        const QRectF title = PhraseBox(words, sheets.at(i), titles.at(i));
        QVERIFY2(!title.isNull(), qPrintable(titles.at(i)));
        // Each chart's title is found on the chart's own sheet and lies inside its placed
        // rectangle.
        QVERIFY2(placed.at(i).inches.contains(title), qPrintable(titles.at(i)));
    }
    // The two plot charts on the second sheet do not overlap.
    QVERIFY(placed.at(1).inches.bottom() <= placed.at(2).inches.top());
}

void MainWindowReportsTest::statisticalGraphsPrintOnePageAndCancelPrintsNothing() {
    f->openThroughMenu(InventoryKind::PhotoSeries, f->copyExample("PSExample.sps", "a.sps"));
    act("mnuCalc")->trigger();
    QVERIFY(!f->state.session.resultsStale());
    const QString pdf = QString::fromStdString((f->home / "stats.pdf").string());

    // Cancelled in the print dialog: nothing printed, and the status line still ends.
    printDialogs.pdfFile.clear();
    act("mnuGraphsStats")->trigger();
    QCOMPARE(printDialogs.printDialogs, 1);
    QCOMPARE(w().statusLine()->text(), QStringLiteral("Printing complete"));
    QVERIFY(!QFileInfo::exists(pdf));

    // Cancelled in the progress window: the job is discarded, no file is left.
    printDialogs.pdfFile = pdf;
    bool clicked = false;
    // An application-wide event filter watches for the printing window to be shown. It then
    // connects to its progress signal and clicks Cancel once page 2 is reached. The flag keeps
    // this to one click and one connection.
    struct Canceller : QObject {
        bool* clicked;
        explicit Canceller(bool* c) : clicked(c) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmPrinting") && !*clicked) {
                auto* window = static_cast<report::ui::PrintingWindow*>(o);
                connect(window, &report::ui::PrintingWindow::progressChanged, window, [this, window](int page) {
                    if (page == 2 && !*clicked) {
                        *clicked = true;
                        QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
                    }
                });
            }
            // Returns false so that every event still reaches its object.
            return false;
        }
    } canceller(&clicked);
    // Installed only around this one print so the cancelling filter cannot affect the print that
    // follows.
    qApp->installEventFilter(&canceller);
    act("mnuGraphsStats")->trigger();
    qApp->removeEventFilter(&canceller);
    QVERIFY(clicked);
    // Cancelling part way discards the job: the graphs are marked cancelled and no file is
    // written.
    QVERIFY(w().reportOutput().lastGraphs().cancelled);
    QCOMPARE(w().statusLine()->text(), QStringLiteral("Printing complete"));
    QVERIFY(!QFileInfo::exists(pdf));

    // Printed: one page, three charts of 5 by 3.2 inches at 1, 4 and 7 inches down.
    act("mnuGraphsStats")->trigger();
    QCOMPARE(test::PdfPageCount(pdf), 1);
    test::KeepPrintout(pdf, QStringLiteral("graphs-statistics"));
    const auto words = test::PdfWords(pdf);
    QVERIFY(SheetText(words, 0).contains("Sorrelby -- Statistical Graphs Area: " + box("txtAreaLocation")));
    const auto& placed = w().reportOutput().lastGraphs().charts;
    QCOMPARE(placed.size(), 3);
    const QStringList titles = {"Percent Error", "Standard Deviation", "Standard Error"};
    for (int i = 0; i < 3; ++i) {
        // Charts stack at 3-inch steps: i = 0, 1 and 2 give tops of 1.25, 4.25 and 7.25 inches,
        // the quarter-inch offset included.
        QCOMPARE(placed.at(i).inches, QRectF(1.25, 1.25 + 3 * i, 5.0, 3.2));
        // The chart's title, not the axis title of the same words: the bold one above.
        QRectF title;
        // The title's first word also appears in the axis title, so of the matches inside the
        // chart the topmost is taken.
        for (const auto& word : words)
            if (word.text == titles.at(i).split(' ').first() && placed.at(i).inches.contains(word.inches.center()))
                title = title.isNull() || word.inches.top() < title.top() ? word.inches : title;
        QVERIFY2(!title.isNull(), qPrintable(titles.at(i)));
    }
}

void MainWindowReportsTest::everyFrontEndGivesTheSameReportAndResults_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("photo");
    // The type column is the name the other programs take with --type for the same report.
    QTest::newRow("planar loading") << "mnuLoadingText"
                                    << "loading" << false;
    QTest::newRow("photo loading") << "mnuPhoto"
                                   << "photo" << true;
    QTest::newRow("planar inputs") << "mnuInputs"
                                   << "inputs" << false;
}

// One run and one report path for every front end: the report of the same inventory is the
// same file, byte for byte, from the window and from sorrelby-cli, and prints the same from
// the window and from sorrelby-print; the results each front end saves are the same values.
// The inventory starts stale and edited (a diameter changed), so each runs its calculation.
void MainWindowReportsTest::everyFrontEndGivesTheSameReportAndResults() {
    QFETCH(QString, command);
    QFETCH(QString, type);
    QFETCH(bool, photo);
    const std::string example = photo ? "PSExample.sps" : "PIExample.spi";
    const fs::path file = f->dataFolder / (photo ? "unit.sps" : "unit.spi");
    // Makes a new copy and changes one value, so each front end starts from the same stale, edited
    // inventory and must calculate.
    const auto fresh = [&] {
        f->copyExample(example, file.filename().string());
        auto db = store::Database::open(file);
        if (photo) db.exec("UPDATE Plot SET TPABrk5 = 2.75 WHERE ID = (SELECT MIN(ID) FROM Plot)");
        else db.exec("UPDATE Material3Plus SET dia1 = 14.5 WHERE ID = (SELECT MIN(ID) FROM Material3Plus)");
    };
    // A report names when it was produced: one fixed time for every front end.
    qputenv("SOURCE_DATE_EPOCH", "1786000000");
    const QString home = QString::fromStdString(f->home.path().string());
    const QString target = QString::fromStdString(file.string());

    fresh();
    // The snapshot before any front end runs, against which the input report's "nothing
    // calculated" is checked.
    const std::string freshValues = StoredValues(file);
    const fs::path cliReport = f->home / "cli.rtf";
    // The command-line program writes the report to its own file, using the same home folder as
    // the window.
    QString failed = RunProgram(QStringLiteral(SORRELBY_CLI), {"--home", home, "report", target, "--type", type, "-o",
                                                               QString::fromStdString(cliReport.string())});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // The values this program left in the file; fresh() copies the inventory again before the next
    // front end runs.
    const std::string cliValues = StoredValues(file);

    fresh();
    const QString printed = QString::fromStdString((f->home / "print.pdf").string());
    failed =
        RunProgram(QStringLiteral(SORRELBY_PRINT), {"--home", home, "report", target, "--type", type, "-o", printed});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const std::string printValues = StoredValues(file);

    fresh();
    f->openThroughMenu(photo ? InventoryKind::PhotoSeries : InventoryKind::PlanarIntercept, file);
    w().action(command)->trigger();
    // Any message box would mean the window did not run the report the way the other programs did.
    QVERIFY2(f->asker.boxes.empty(), qPrintable(f->asker.texts().join('|')));
    report::ui::ReportViewWindow* viewer = w().reportOutput().viewer().window();
    QVERIFY(viewer);
    printDialogs.pdfFile = QString::fromStdString((f->home / "window.pdf").string());
    QTest::mouseClick(viewer->printButton(), Qt::LeftButton);
    // Removed once the window has printed, so later tests do not carry the fixed time.
    qunsetenv("SOURCE_DATE_EPOCH");

    const std::string report = test::ReadFile(f->state.values.files.reportFile());
    QVERIFY(report.find("08/06/2026") != std::string::npos); // the fixed time, 2026-08-06 UTC
    // The window's report file and the command-line program's must be the same bytes.
    QVERIFY(report == test::ReadFile(cliReport));
    const QString windowText = test::PdfText(printDialogs.pdfFile);
    QVERIFY(!windowText.isEmpty());
    // The text of the two printed PDFs is compared, not their bytes.
    QCOMPARE(test::PdfText(printed), windowText);
    // The loading reports calculate and save their results; the input report calculates
    // nothing and saves in the window only (its Save), the inputs as they are.
    const std::string windowValues = StoredValues(file);
    QVERIFY(windowValues == cliValues);
    QVERIFY(windowValues == printValues);
    // The loading reports store calculated results and so differ from the fresh snapshot; the
    // input report stores inputs only and must equal it.
    QCOMPARE(windowValues == freshValues, type == QLatin1String("inputs"));
}

// Creates the application object and runs each private slot as a test, with init and cleanup
// around each.
QTEST_MAIN(MainWindowReportsTest)
#include "MainWindowReportsTest.moc"
