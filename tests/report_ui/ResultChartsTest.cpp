/*
 * Checks the tabbed result-chart widget against the example planar-intercept inventory, with its
 * stored results overwritten by round figures, by reading back each chart's title, legend,
 * categories and bar values. Before each slot init() builds a fresh folder, database and widget.
 * The widget gets its inputs through a callback that returns inputs_, so a test can change the
 * inventory kind or clear the database after the widget exists and the next draw sees the change.
 * Charts are drawn by drawAll(), by DrawResultChart for one kind, or by clicking a stack box.
 * Tests that change rows between draws check which charts read them again. A separate data-driven
 * slot builds a lone chart with hundreds of plots to check how plot numbers are thinned.
 */
#include "ReportUiFixture.h"
#include "TestFolder.h"

#include "report/ui/ResultChart.h"
#include "report/ui/ResultCharts.h"
#include "store/Database.h"

#include <QBarSeries>
#include <QCheckBox>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QStackedBarSeries>
#include <QtTest>

using namespace sorrelby;
using report::ui::ResultChart;
using report::ui::ResultChartInputs;
using report::ui::ResultCharts;

namespace {

// A single double-quote character, joined into the expected size-class labels, titles and captions
// so those literals stay readable.
const QString in = QStringLiteral("\"");

// Results as a calculation stores them, in round figures that are easy to check: plot k
// has TPABrk j = k + j / 10; the site and its statistics have values of their own.
void StoreResults(store::Database& db) {
    // The values key off each row's ID, and the example's IDs run 1 to 12 in chart order. So
    // position 4 of the second fine series reads 5.2, and plot 4 splits into 4.0 sound and 1.0
    // rotten.
    db.exec(
        "UPDATE Plot SET TPABrk1 = ID + 0.1, TPABrk2 = ID + 0.2, TPABrk3 = ID + 0.3, TPABrk4 = ID + 0.4, "
        "TPABrk5 = ID + 0.5, TPABrk6 = ID + 0.6, TPABrk7 = ID + 0.7, TPA3PlusSound = ID, TPA3PlusRotten = ID / 4.0");
    // The site loadings are k + 0.5 for class k, and each statistic is its base (10, 20 or 30)
    // plus the class number, with 8 for duff depth and 9 for fuel bed depth. The summary's 21.25
    // equals tpatotal plus tpaneedles, and 4.125 must show as 4.13.
    db.exec(
        "UPDATE InventoryArea SET tpaneedles = 0.75, tpatotal = 20.5, FuelBedDepthAvg = 4.125, DuffDepthAvg = 1.2, "
        "TPABrk1 = 1.5, TPABrk2 = 2.5, TPABrk3 = 3.5, TPABrk4 = 4.5, TPABrk5 = 5.5, TPABrk6 = 6.5, TPABrk7 = 7.5, "
        "PerrTPABrk1 = 11, PerrTPABrk2 = 12, PerrTPABrk3 = 13, PerrTPABrk4 = 14, PerrTPABrk5 = 15, PerrTPABrk6 = 16, "
        "PerrTPABrk7 = 17, PerrDuffDepth = 18, PerrFuelBedDepth = 19, "
        "StdTPABrk1 = 21, StdTPABrk2 = 22, StdTPABrk3 = 23, StdTPABrk4 = 24, StdTPABrk5 = 25, StdTPABrk6 = 26, "
        "StdTPABrk7 = 27, StdDuffDepth = 28, StdFuelBedDepth = 29, "
        "SerrTPABrk1 = 31, SerrTPABrk2 = 32, SerrTPABrk3 = 33, SerrTPABrk4 = 34, SerrTPABrk5 = 35, SerrTPABrk6 = 36, "
        "SerrTPABrk7 = 37, SerrDuffDepth = 38, SerrFuelBedDepth = 39");
}

// Expected category list "1" to "count", the plot numbers of the example's plots in chart order.
QStringList PlotNumbers(int count) {
    QStringList numbers;
    for (int k = 1; k <= count; ++k) numbers << QString::number(k);
    return numbers;
}

} // namespace

// QtTest runs init() before and cleanup() after every private slot, and each _data slot feeds rows
// to the slot of the same name.
class ResultChartsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesStartEmptyWithTheirCaptions();
    void fillsEveryChartFromTheStoredResults_data();
    void fillsEveryChartFromTheStoredResults();
    void stackBoxRedrawsOnlyItsOwnChart();
    void emptyInventoryGivesEmptyCharts();
    void emptyFieldsLeaveTheTotalChartAsItWas();
    void unreadableWorkingCopyLeavesTheChartsAndSaysWhy();
    void plotNumbersAreNeverCutAtManyPlots_data();
    void plotNumbersAreNeverCutAtManyPlots();

private:
    // Returns a copy of inputs_ as it stands at the moment of the call, so edits made after the
    // widget was built reach its next draw.
    ResultChartInputs inputs() const { return inputs_; }

    // Holds PIExample.spi; it is reset last, after the database that has a file open in it.
    std::unique_ptr<test::TestProgramFolder> folder_;
    // inputs_.db points into this object, so it must outlive charts_.
    std::unique_ptr<store::Database> db_;
    ResultChartInputs inputs_;
    // Built with a callback that captures this, so it must go before the members the callback
    // reads; cleanup resets it first.
    std::unique_ptr<ResultCharts> charts_;
};

// Order matters: the database opens in the fresh folder, results are stored before the widget
// exists, and the widget is shown at a fixed size so chart geometry is the same each run.
void ResultChartsTest::init() {
    folder_ = std::make_unique<test::TestProgramFolder>();
    // The default kind; the fill test switches to photo series when it needs fewer than four large
    // classes.
    inputs_.kind = store::InventoryKind::PlanarIntercept; // breaks 6, 9 and 20
    db_ = std::make_unique<store::Database>(store::Database::open(folder_->path() / "PIExample.spi"));
    inputs_.db = db_.get();
    StoreResults(*db_);
    charts_ = std::make_unique<ResultCharts>([this] { return inputs(); });
    charts_->resize(1000, 620);
    charts_->show();
}

// Reverse of init: the widget can reach db_ through inputs_, and db_ has its file in folder_.
void ResultChartsTest::cleanup() {
    charts_.reset();
    db_.reset();
    folder_.reset();
}

// Before any draw there are six tabs with fixed captions, the total chart is hidden, its summary
// label is blank and the fine chart has no series.
void ResultChartsTest::pagesStartEmptyWithTheirCaptions() {
    const QStringList captions = {"Total Loading",         "Loading:  0" + in + " -  2.9" + in,
                                  "Loading: 3" + in + "+", "Percent Error",
                                  "Stand. Deviation",      "Stand. Error"};
    QCOMPARE(charts_->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i) QCOMPARE(charts_->tabText(i), captions[i]);
    QVERIFY(!charts_->chtTotal()->isVisible());
    QVERIFY(charts_->lblTotal()->text().isEmpty());
    QCOMPARE(charts_->chkStackFines()->text(), QStringLiteral("Stack Bars (Cumlative Tons Per Acre)"));
    QCOMPARE(charts_->chkStackLarge()->text(), QStringLiteral("Stack Bars (Cumlative Tons Per Acre)"));
    QVERIFY(charts_->chtFines()->seriesLabels().isEmpty());
}

// Each row gives the number N of 3-inch-plus classes, the legend labels of the large plot chart
// and the category labels of the statistics charts. The open-ended last class gets five trailing
// spaces in the legend for N 1 to 3 but none at N=4. At N=1 the legend also has no quote mark,
// which the category keeps.
void ResultChartsTest::fillsEveryChartFromTheStoredResults_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("largeLegend");
    QTest::addColumn<QStringList>("largeCategories");
    QTest::newRow("N=4") << 4
                         << QStringList{"3" + in + " - 6" + in, "6" + in + " - 9" + in, "9" + in + " - 20" + in,
                                        "20" + in + "+"}
                         << QStringList{"3" + in + " - 6" + in, "6" + in + " - 9" + in, "9" + in + " - 20" + in,
                                        "20" + in + "+"};
    QTest::newRow("N=3") << 3 << QStringList{"3" + in + " - 6" + in, "6" + in + " - 9" + in, "9" + in + "+     "}
                         << QStringList{"3" + in + " - 6" + in, "6" + in + " - 9" + in, "9" + in + "+"};
    QTest::newRow("N=2") << 2 << QStringList{"3" + in + " - 6" + in, "6" + in + "+"}
                         << QStringList{"3" + in + " - 6" + in, "6" + in + "+"};
    QTest::newRow("N=1") << 1 << QStringList{"3+     "} << QStringList{"3" + in + "+"};
}

// N=4 keeps the planar-intercept default. Lower N switches the inventory to photo series and sets
// the three large breaks so that only N-1 of them are nonzero.
void ResultChartsTest::fillsEveryChartFromTheStoredResults() {
    QFETCH(int, n);
    QFETCH(QStringList, largeLegend);
    QFETCH(QStringList, largeCategories);
    // The classes in use follow the site row: a photo series inventory's breaks (0 = none)
    // make fewer than four.
    if (n < 4) {
        inputs_.kind = store::InventoryKind::PhotoSeries;
        const char* breaks[] = {"0, 0, 0", "6, 0, 0", "6, 9, 0"};
        // breaks[n - 1] picks the row: n=1 sets all three to 0, n=2 keeps only 6, and n=3 keeps 6
        // and 9.
        db_->exec(std::string("UPDATE InventoryArea SET (LrgeBrk1, LrgeBrk2, LrgeBrk3) = (") + breaks[n - 1] + ")");
    }
    charts_->drawAll();

    // Fine plot chart: three series, one bar per plot.
    ResultChart* fines = charts_->chtFines();
    QCOMPARE(fines->chart()->title(), "Plot Tons Per Acre for 0" + in + "To 2.9" + in);
    QCOMPARE(fines->seriesLabels(), (QStringList{"0" + in + " - .24" + in + " ", ".25" + in + " - .9" + in + " ",
                                                 "1" + in + " - 2.9" + in + " "}));
    QCOMPARE(fines->categories(), PlotNumbers(12));
    // Second series at the fifth plot is plot 5's TPABrk2, 5 + 0.2.
    QCOMPARE(fines->seriesValues(1).at(4), 5.2);
    QVERIFY(fines->chart()->legend()->isVisible());

    // 3-inch-plus plot chart: N series.
    ResultChart* large = charts_->chtLarge();
    QCOMPARE(large->chart()->title(), "Plot Tons Per Acre for 3" + in + " +");
    QCOMPARE(large->seriesLabels(), largeLegend);
    QCOMPARE(large->categories(), PlotNumbers(12));
    // Last large series at the last plot is plot 12's TPABrk(3+N), 12 + (3+N)/10; for N=4 that is
    // 12.7.
    QCOMPARE(large->seriesValues(n - 1).at(11), 12 + (3 + n) / 10.0);
    // Below it the same plots' sound and rotten loading, stacked.
    ResultChart* split = charts_->chtLargeSplit();
    QVERIFY(split->stacked());
    QVERIFY(qobject_cast<QStackedBarSeries*>(split->chart()->series().at(0)));
    QCOMPARE(split->seriesLabels(), (QStringList{"Sound", "Rotten"}));
    QCOMPARE(split->categories(), PlotNumbers(12));
    // Plot 4: sound equals its ID, 4.0, and rotten is ID/4, 1.0.
    QCOMPARE(split->seriesValues(0).at(3), 4.0);
    QCOMPARE(split->seriesValues(1).at(3), 1.0);

    // Total loading chart: N + 4 labelled columns and the summary line.
    ResultChart* total = charts_->chtTotal();
    QVERIFY(total->isVisible());
    QCOMPARE(total->chart()->title(), QStringLiteral("Total Tons per Acre by Size Class"));
    const QStringList totalLabels = total->seriesLabels();
    // Three fine classes, N large classes and needles. The last label's load 3.5+N is the site
    // TPABrk(3+N), for example 7.5 at N=4.
    QCOMPARE(totalLabels.size(), n + 4);
    QCOMPARE(totalLabels.at(0), QStringLiteral("Needles    0.75 Tons per Acre  "));
    QCOMPARE(totalLabels.at(3), "1" + in + " - 2.9" + in + "      3.50 Tons per Acre  ");
    const QString lastClass = n == 1 ? "3" + in + "+     " : largeCategories.last() + "     ";
    QCOMPARE(totalLabels.last(), lastClass + QString::number(3.5 + n, 'f', 2) + " Tons per Acre  ");
    // Series N+3 is the last column, and it holds the same 3.5+N as its label.
    QCOMPARE(total->seriesValues(n + 3).at(0), 3.5 + n);
    // Two decimals throughout: 4.125 appears as 4.13 and 1.2 as 1.20.
    QCOMPARE(charts_->lblTotal()->text(), QStringLiteral("Total Site Tons per Acre: 21.25     Average Fuel Bed Depth: "
                                                         "4.13 Inches     Average Duff Depth: 1.20 Inches"));

    // Statistics charts: N + 5 categories, one bar each, no legend.
    const QStringList statCategories =
        QStringList{"0" + in + " - .24" + in, ".25" + in + " - .9" + in, "1" + in + " - 2.9" + in} + largeCategories +
        QStringList{"Duff\nDepth", "FuelBed\nDepth"};
    struct Stat {
        ResultChart* chart;
        const char* title;
        double base;
    };
    // Class k's stored statistic is base + k. So the bars are base+1 to base+3+N for the size
    // classes, then base+8 and base+9 for duff and fuel bed depth, whatever N is. For example,
    // Percent Error at N=2 expects 11 to 15, then 18 and 19.
    for (const Stat& s :
         {Stat{charts_->chtStatA(), "Percent Error", 10}, Stat{charts_->chtStatB(), "Standard Deviation", 20},
          Stat{charts_->chtStatC(), "Standard Error", 30}}) {
        QCOMPARE(s.chart->chart()->title(), QString::fromLatin1(s.title));
        QCOMPARE(s.chart->categories(), statCategories);
        QList<qreal> expected;
        for (int k = 1; k <= 3 + n; ++k) expected << s.base + k;
        expected << s.base + 8 << s.base + 9;
        QCOMPARE(s.chart->seriesValues(0), expected);
        QVERIFY(!s.chart->chart()->legend()->isVisible());
    }

    // Makes every tab current in turn so each page is laid out before its screenshot, named by
    // page and N.
    for (int page = 0; page < charts_->count(); ++page) {
        charts_->setCurrentIndex(page);
        test::SaveScreenshot(charts_.get(), QStringLiteral("chart-page%1-N%2").arg(page + 1).arg(n));
    }
}

// The plot rows change after drawAll. Only the chart whose stack box is clicked reads them again,
// so the fine chart shows 50 while the large chart keeps plot 1's old TPABrk4 of 1.4 until its own
// box is clicked and it shows 60.
void ResultChartsTest::stackBoxRedrawsOnlyItsOwnChart() {
    charts_->drawAll();
    // Results change without a recalculation of the charts; only the clicked chart rereads.
    db_->exec("UPDATE Plot SET TPABrk1 = 50, TPABrk4 = 60");
    // The fine stack box sits on the second tab, which is made current so the click reaches a
    // visible widget.
    charts_->setCurrentIndex(1);
    // Clicks near the left edge at mid-height, where the box's check indicator is drawn.
    QTest::mouseClick(charts_->chkStackFines(), Qt::LeftButton, {}, QPoint(5, charts_->chkStackFines()->height() / 2));
    QVERIFY(charts_->chkStackFines()->isChecked());
    QVERIFY(charts_->chtFines()->stacked());
    QCOMPARE(charts_->chtFines()->seriesValues(0).at(0), 50.0);
    // Stacking changes the series type: QStackedBarSeries when checked, QBarSeries after a second
    // click clears it.
    QVERIFY(qobject_cast<QStackedBarSeries*>(charts_->chtFines()->chart()->series().at(0)));
    QVERIFY(!charts_->chtLarge()->stacked());
    QCOMPARE(charts_->chtLarge()->seriesValues(0).at(0), 1.4);
    test::SaveScreenshot(charts_.get(), QStringLiteral("chart-fines-stacked"));

    QTest::mouseClick(charts_->chkStackFines(), Qt::LeftButton, {}, QPoint(5, charts_->chkStackFines()->height() / 2));
    QVERIFY(!charts_->chtFines()->stacked());
    QVERIFY(qobject_cast<QBarSeries*>(charts_->chtFines()->chart()->series().at(0)));

    charts_->setCurrentIndex(2);
    QTest::mouseClick(charts_->chkStackLarge(), Qt::LeftButton, {}, QPoint(5, charts_->chkStackLarge()->height() / 2));
    QVERIFY(charts_->chtLarge()->stacked());
    QCOMPARE(charts_->chtLarge()->seriesValues(0).at(0), 60.0);
}

// With no plot or line rows the fine chart keeps its three series but has no categories or values.
// Clicking the large stack box afterwards still gives no categories.
void ResultChartsTest::emptyInventoryGivesEmptyCharts() {
    db_->exec("DELETE FROM Material3Plus; DELETE FROM Plot");
    charts_->drawAll();
    QVERIFY(charts_->chtFines()->categories().isEmpty());
    QCOMPARE(charts_->chtFines()->seriesLabels().size(), 3);
    QVERIFY(charts_->chtFines()->seriesValues(0).isEmpty());
    charts_->setCurrentIndex(2);
    QTest::mouseClick(charts_->chkStackLarge(), Qt::LeftButton, {}, QPoint(5, charts_->chkStackLarge()->height() / 2));
    QVERIFY(charts_->chtLarge()->categories().isEmpty());

    // With no inventory open a click changes the stacking and reads nothing.
    inputs_.db = nullptr;
    charts_->setCurrentIndex(1);
    QTest::mouseClick(charts_->chkStackFines(), Qt::LeftButton, {}, QPoint(5, charts_->chkStackFines()->height() / 2));
    // The stacking flag follows the box even though no rows are read.
    QVERIFY(charts_->chtFines()->stacked());
}

// After site fields are set NULL, the total redraw keeps the earlier label and the 2.5 bar for
// TPABrk2 and takes the new needles value. The summary text stays as first drawn even though
// tpatotal is now NULL.
void ResultChartsTest::emptyFieldsLeaveTheTotalChartAsItWas() {
    charts_->drawAll();
    const QStringList before = charts_->chtTotal()->seriesLabels();
    const QString summary = charts_->lblTotal()->text();
    db_->exec("UPDATE InventoryArea SET TPABrk2 = NULL, tpatotal = NULL, tpaneedles = 1.25, PerrTPABrk1 = NULL");
    // Redraws only the total chart, so the other pages keep their earlier contents.
    charts_->DrawResultChart(report::ui::ChartKind::Total);
    const QStringList after = charts_->chtTotal()->seriesLabels();
    QCOMPARE(after.at(2), before.at(2));
    QCOMPARE(charts_->chtTotal()->seriesValues(2).at(0), 2.5);
    QCOMPARE(after.at(0), QStringLiteral("Needles    1.25 Tons per Acre  "));
    QCOMPARE(charts_->lblTotal()->text(), summary);

    // The statistics charts start from nothing, so an empty field shows no bar.
    charts_->DrawResultChart(report::ui::ChartKind::Statistics);
    // PerrTPABrk1 is NULL, so its bar is 0; the next class still shows PerrTPABrk2, 12.
    QCOMPARE(charts_->chtStatA()->seriesValues(0).at(0), 0.0);
    QCOMPARE(charts_->chtStatA()->seriesValues(0).at(1), 12.0);
}

// With the Plot table dropped the fine chart cannot be read. DrawResultChart returns false,
// drawFailed fires once with a non-empty message, and the chart keeps the 12 plot categories from
// the earlier draw.
void ResultChartsTest::unreadableWorkingCopyLeavesTheChartsAndSaysWhy() {
    charts_->drawAll();
    QSignalSpy failed(charts_.get(), &ResultCharts::drawFailed);
    db_->exec("DROP TABLE Plot");
    QVERIFY(!charts_->DrawResultChart(report::ui::ChartKind::Fines));
    QCOMPARE(failed.count(), 1);
    QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    QCOMPARE(charts_->chtFines()->categories(), PlotNumbers(12));
}

void ResultChartsTest::plotNumbersAreNeverCutAtManyPlots_data() {
    QTest::addColumn<int>("plots");
    QTest::newRow("40") << 40;
    QTest::newRow("70") << 70;
    QTest::newRow("300") << 300;
}

// Builds a standalone chart with two columns and one row per plot, shows it at 900 by 420, then
// checks that plot numbers are thinned evenly and that each written number fits the width it has.
void ResultChartsTest::plotNumbersAreNeverCutAtManyPlots() {
    QFETCH(int, plots);
    ResultChart chart(ResultChart::Layout::SeriesPerColumn);
    report::ChartFill fill;
    fill.title = "Loading";
    fill.columnCount = 2;
    fill.rowCount = plots;
    fill.columnLabels = {std::string("0\" - .24\""), std::string(".25\" - .9\"")};
    for (int p = 1; p <= plots; ++p) {
        fill.rowLabels.push_back(std::to_string(p * 10 + 100)); // three- and four-digit numbers
        // The first column cycles through 1 to 5 (1 + p mod 5) and the second stays 2.
        fill.values.push_back({1.0 + p % 5, 2.0});
    }
    chart.apply(fill);
    chart.resize(900, 420);
    chart.show();
    // Waits for the window to be exposed so the plot area has real geometry before it is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    test::SaveScreenshot(&chart, QStringLiteral("plot-numbers-%1").arg(plots));
    // Every bar keeps its number; the numbers written are every n-th one, from the first,
    // each as wide as the bars it stands under.
    QCOMPARE(chart.categories().size(), plots);
    const QStringList shown = chart.shownCategories();
    QCOMPARE(shown.size(), plots);
    QCOMPARE(shown.first(), QStringLiteral("110"));
    // The step is the first non-empty position after 0. For example, if shown[1] and shown[2] are
    // empty and shown[3] is "140", the step is 3; if every later label is empty it becomes plots.
    int step = 1;
    while (step < plots && shown[step].isEmpty()) ++step;
    // Width one written label may take: the plot area shared evenly over all bars, times the step.
    const qreal room = chart.chart()->plotArea().width() / plots * step;
    const QFontMetricsF metrics(QFont(chart.font().family(), 8));
    for (int i = 0; i < plots; ++i) {
        // Labels must appear exactly at positions 0, step, 2·step and so on, and nowhere else.
        QCOMPARE(shown[i].isEmpty(), i % step != 0);
        if (shown[i].isEmpty()) continue;
        QCOMPARE(shown[i], chart.categories()[i]);
        QVERIFY2(metrics.horizontalAdvance(shown[i]) < room, qPrintable(shown[i]));
    }
    // The labels Qt draws are the numbers whole, never cut with "…".
    for (QGraphicsItem* item : chart.scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
            QVERIFY2(!text->toPlainText().contains(QChar(0x2026)), qPrintable(text->toPlainText()));
        }
    }
}

// Creates the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(ResultChartsTest)
#include "ResultChartsTest.moc"
