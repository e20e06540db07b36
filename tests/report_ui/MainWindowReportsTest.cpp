#include "ReportUiFixture.h"
#include "UiTestSupport.h"

#include "app/ui/ResultsTab.h"
#include "report/ChartData.h"
#include "report/ui/PrintContext.h"
#include "report/ui/ReportOutput.h"
#include "report/ui/ReportSaving.h"
#include "report/ui/UserReportDialogs.h"
#include "report/ui/ResultChart.h"
#include "report/ui/ResultCharts.h"
#include "report/ui/ReportViewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>

using namespace sorrelby;
using store::InventoryKind;

namespace fs = std::filesystem;

namespace {

const QString in = QStringLiteral("\"");

QString Number(const store::Statement& st, const char* field) {
    return QString::number(st.getDouble(field), 'f', 2);
}

} // namespace

class MainWindowReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void calculatingTheExampleFillsAllSixCharts();
    void breakTextsReachTheChartsOnlyAtTheNextFill();
    void everyReportOpensInTheViewerAndPrintsPageByPage_data();
    void everyReportOpensInTheViewerAndPrintsPageByPage();
    void savingAsksThroughTheProgramsDialogs();
    void printerSetupIsOffered();

private:
    app::ui::MainWindow& w() { return *f->window; }
    report::ui::ResultCharts& charts() { return *w().resultsTab()->charts(); }
    QAction* act(const char* key) { return w().action(QLatin1String(key)); }

    std::unique_ptr<test::WindowFixture> f;
    test::FakeReportDialogs printDialogs;
};

void MainWindowReportsTest::init() {
    f = std::make_unique<test::WindowFixture>();
    printDialogs = test::FakeReportDialogs();
    w().reportOutput().printContext().setDialogs(printDialogs);
    w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&w()));
}

void MainWindowReportsTest::cleanup() { f.reset(); }

void MainWindowReportsTest::calculatingTheExampleFillsAllSixCharts() {
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    QVERIFY(!charts().chtTotal()->isVisible());
    w().mainTabs()->setCurrentIndex(1);
    QCOMPARE(w().mainTabs()->currentIndex(), 1);
    QVERIFY(!f->state.session.resultsStale());
    QCOMPARE(f->state.values.LargeClassCount, 4);

    store::Database db = f->workDb();
    // The plot charts: one category per plot, in the table's order, the stored loadings.
    QStringList plotNumbers;
    QList<QList<qreal>> fine(3), large(4);
    auto plots = db.prepare("SELECT * FROM Plot ORDER BY ID");
    while (plots.step()) {
        plotNumbers << QString::number(plots.getInt("PlotNumber"));
        for (int k = 0; k < 3; ++k) fine[k] << plots.getDouble(("TPABrk" + std::to_string(k + 1)).c_str());
        for (int k = 0; k < 4; ++k) large[k] << plots.getDouble(("TPABrk" + std::to_string(k + 4)).c_str());
    }
    QCOMPARE(plotNumbers.size(), 12);
    QCOMPARE(charts().chtFines()->categories(), plotNumbers);
    QCOMPARE(charts().chtLarge()->categories(), plotNumbers);
    for (int k = 0; k < 3; ++k) QCOMPARE(charts().chtFines()->seriesValues(k), fine[k]);
    for (int k = 0; k < 4; ++k) QCOMPARE(charts().chtLarge()->seriesValues(k), large[k]);
    QCOMPARE(charts().chtLarge()->seriesLabels(),
             (QStringList{"3" + in + " - 6" + in, "6" + in + " - 9" + in, "9" + in + " - 20" + in, "20" + in + "+"}));
    QVERIFY(std::any_of(large[3].begin(), large[3].end(), [](qreal v) { return v > 0; }));

    // The total loading chart and its line, from the site's stored values.
    auto site = db.prepare("SELECT * FROM InventoryArea");
    QVERIFY(site.step());
    QVERIFY(charts().chtTotal()->isVisible());
    const QStringList total = charts().chtTotal()->seriesLabels();
    QCOMPARE(total.size(), 8);
    QCOMPARE(total.at(0), "Needles    " + Number(site, "tpaneedles") + " Tons per Acre  ");
    QCOMPARE(total.at(7), "20" + in + "+     " + Number(site, "TPABrk7") + " Tons per Acre  ");
    QCOMPARE(charts().chtTotal()->seriesValues(1).at(0), site.getDouble("TPABrk1"));
    QVERIFY(charts().lblTotal()->text().startsWith(QStringLiteral("Total Site Tons per Acre: ")));
    QVERIFY(charts().lblTotal()->text().contains("Average Duff Depth: " + Number(site, "DuffDepthAvg") + " Inches"));

    // The statistics charts: nine categories, the stored statistics.
    QCOMPARE(charts().chtStatA()->categories().size(), 9);
    QCOMPARE(charts().chtStatA()->seriesValues(0).at(0), site.getDouble("PerrTPABrk1"));
    QCOMPARE(charts().chtStatB()->seriesValues(0).at(7), site.getDouble("StdDuffDepth"));
    QCOMPARE(charts().chtStatC()->seriesValues(0).at(8), site.getDouble("SerrFuelBedDepth"));

    w().resize(1100, 760);
    for (int page = 0; page < charts().count(); ++page) {
        charts().setCurrentIndex(page);
        test::SaveScreenshot(&w(), QStringLiteral("main-results-page%1").arg(page + 1));
    }
}

void MainWindowReportsTest::breakTextsReachTheChartsOnlyAtTheNextFill() {
    f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    act("mnuCalc")->trigger();
    QCOMPARE(charts().chtLarge()->seriesLabels().at(1), "6" + in + " - 9" + in);
    auto* box = w().findChild<QLineEdit*>(QStringLiteral("txtLrgeWdyBp2"));
    QVERIFY(box);
    box->setText(QStringLiteral("10"));
    QCOMPARE(charts().chtLarge()->seriesLabels().at(1), "6" + in + " - 9" + in);
    w().mainTabs()->setCurrentIndex(1);
    charts().setCurrentIndex(2);
    QTest::mouseClick(charts().chkStackLarge(), Qt::LeftButton, {}, QPoint(5, charts().chkStackLarge()->height() / 2));
    QCOMPARE(charts().chtLarge()->seriesLabels().at(1), "6" + in + " - 10" + in);
    QVERIFY(charts().chtLarge()->stacked());
    QVERIFY(!charts().chtFines()->stacked());
}

void MainWindowReportsTest::everyReportOpensInTheViewerAndPrintsPageByPage_data() {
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
    if (photo) f->openThroughMenu(InventoryKind::PhotoSeries, f->copyExample("PSExample.sps", "a.sps"));
    else f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
    w().action(command)->trigger();

    report::ui::ReportViewWindow* viewer = w().reportOutput().viewer().window();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    const QString shown = viewer->view()->toPlainText();
    QVERIFY2(shown.contains("      " + title), qPrintable(shown.left(400)));
    QVERIFY(shown.contains(QStringLiteral("      Site:         ")));
    QVERIFY(viewer->view()->document()->find(title).charFormat().font().bold());
    viewer->resize(1000, 900);
    test::SaveScreenshot(viewer, QStringLiteral("viewer-%1").arg(command));

    const std::string report = test::ReadFile(f->state.values.files.reportFile());
    const int pages = static_cast<int>(std::count(report.begin(), report.end(), '\f'));
    QVERIFY(pages >= 1);
    printDialogs.pdfFile = QString::fromStdString((f->home / "printed.pdf").string());
    QTest::mouseClick(viewer->printButton(), Qt::LeftButton);
    QCOMPARE(viewer->lastPrint().jobs, pages);
    QCOMPARE(viewer->lastPrint().outputFiles.size(), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString file = viewer->lastPrint().outputFiles.at(page - 1);
        const QString text = test::PdfText(file).replace(QRegularExpression(" +"), " ");
        QCOMPARE(test::PdfPageCount(file), 1);
        test::KeepPrintout(file, QStringLiteral("printed-%1-page%2").arg(command).arg(page));
        QVERIFY2(text.contains(title), qPrintable(file));
        QVERIFY2(text.contains(QStringLiteral("Page: %1").arg(page)), qPrintable(text.right(300)));
        if (page < pages) QVERIFY(!text.contains(QStringLiteral("Page: %1").arg(page + 1)));
    }

    // Saved as rich text into Reports, exactly as written.
    printDialogs.saveAnswer = QString::fromStdString((f->home / "Reports" / "saved.rtf").string());
    QTest::mouseClick(viewer->saveButton(), Qt::LeftButton);
    QCOMPARE(test::ReadFile(f->home / "Reports" / "saved.rtf"), report);
    QCOMPARE(printDialogs.saveFolder, QString::fromStdString((f->home / "Reports").string()));

    // The next report reuses the open viewer.
    w().action(command)->trigger();
    QCOMPARE(w().reportOutput().viewer().window(), viewer);
}

void MainWindowReportsTest::savingAsksThroughTheProgramsDialogs() {
    // The window's own report dialogs: the program's file dialog and message boxes.
    report::ui::UserReportDialogs dialogs(app::ui::UserDialogs{f->files, f->asker});
    const fs::path report = f->state.values.files.reportFile();
    test::WriteFile(report, "{\\rtf1 saved\\par }");
    const fs::path folder = f->home / "Reports";
    const fs::path target = folder / "kept.rtf";
    f->files.answers.push_back(QString::fromStdString(target.string()));
    QVERIFY(report::ui::SaveReport(dialogs, &w(), folder, report));
    QCOMPARE(f->files.calls.back().request.title, QStringLiteral("Save File as Rich Text ..."));
    QCOMPARE(f->files.calls.back().request.filter, QStringLiteral("Richtext (*.rtf)|*.rtf"));
    QCOMPARE(test::ReadFile(target), test::ReadFile(report));

    test::WriteFile(target, "older");
    f->files.answers.push_back(QString::fromStdString(target.string()));
    f->asker.answers.push_back(false);
    QVERIFY(!report::ui::SaveReport(dialogs, &w(), folder, report));
    QCOMPARE(f->asker.boxes.back().text, QString::fromStdString(target.string()) + " exists. Do you wish to replace it?");
    QCOMPARE(f->asker.boxes.back().icon, QMessageBox::Warning);
    QVERIFY(f->asker.boxes.back().title.isEmpty());
    QCOMPARE(test::ReadFile(target), std::string("older"));
}

void MainWindowReportsTest::printerSetupIsOffered() {
    QAction* setup = act("mnuPrinterSetup");
    QVERIFY(setup);
    QVERIFY(setup->isEnabled());
    setup->trigger();
    QCOMPARE(printDialogs.setupDialogs, 1);
}

QTEST_MAIN(MainWindowReportsTest)
#include "MainWindowReportsTest.moc"
