/*
 * Builds the results tab widget: seven ResultChart views on six pages, covering total loading,
 * fine and large loading by plot, and three statistics charts. Each time it is called,
 * DrawResultChart asks the inputs function for the open database and inventory kind. It then reads
 * the labels and results for one chart kind, turns them into ChartFill values and applies them.
 * drawAll runs every kind, and clearAll empties every chart. The total chart stays hidden until a
 * fill reaches it, and totalFilled_ lets setTotalChartHidden show it only after such a fill.
 */
#include "ResultCharts.h"

#include "ResultChart.h"
#include "report/InventoryReports.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sorrelby::report::ui {

namespace {

// A tab page: the chart takes all spare height, with an optional widget beneath it.
QWidget* Page(const char* name, QWidget* chart, QWidget* below) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(chart, 1);
    if (below) layout->addWidget(below);
    return page;
}

ResultChart* MakeChart(ResultChart::Layout layout, const char* name) {
    auto* chart = new ResultChart(layout);
    chart->setObjectName(name);
    return chart;
}

QCheckBox* StackBox(const char* name) {
    auto* box = new QCheckBox(QStringLiteral("Stack Bars (Cumlative Tons Per Acre)"));
    box->setObjectName(name);
    return box;
}

} // namespace

ResultCharts::ResultCharts(InputsFunction inputs, QWidget* parent) : QTabWidget(parent), inputs_(std::move(inputs)) {
    setObjectName("tabResults");
    chtTotal_ = MakeChart(ResultChart::Layout::SeriesPerColumn, "chtTotal");
    chtFines_ = MakeChart(ResultChart::Layout::SeriesPerColumn, "chtFines");
    chtLarge_ = MakeChart(ResultChart::Layout::SeriesPerColumn, "chtLarge");
    chtLargeSplit_ = MakeChart(ResultChart::Layout::SeriesPerColumn, "chtLargeSplit");
    // The sound and rotten split chart is always stacked; the Stack Bars box on the large page
    // switches only chtLarge_.
    chtLargeSplit_->setStacked(true);
    chtStatA_ = MakeChart(ResultChart::Layout::CategoryPerColumn, "chtStatA");
    chtStatB_ = MakeChart(ResultChart::Layout::CategoryPerColumn, "chtStatB");
    chtStatC_ = MakeChart(ResultChart::Layout::CategoryPerColumn, "chtStatC");
    chtStatA_->setValueAxisTitle(QString::fromStdString(StatisticsAxisTitle(StatisticKind::PercentError)));
    chtStatB_->setValueAxisTitle(QString::fromStdString(StatisticsAxisTitle(StatisticKind::StandardDeviation)));
    chtStatC_->setValueAxisTitle(QString::fromStdString(StatisticsAxisTitle(StatisticKind::StandardError)));

    lblTotal_ = new QLabel;
    lblTotal_->setObjectName("lblTotal");
    lblTotal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The minimum height is one line of text plus 8 pixels, so the label keeps its room while
    // empty.
    lblTotal_->setMinimumHeight(lblTotal_->fontMetrics().height() + 8);
    chkStackFines_ = StackBox("chkStackFines");
    chkStackLarge_ = StackBox("chkStackLarge");

    // The total loading chart shows nothing until the first fill.
    chtTotal_->setVisible(false);

    const QString inch = QStringLiteral("\"");
    addTab(Page("pageTotal", chtTotal_, lblTotal_), QStringLiteral("Total Loading"));
    addTab(Page("pageFines", chtFines_, chkStackFines_),
           QStringLiteral("Loading:  0") + inch + QStringLiteral(" -  2.9") + inch);
    // The class chart above, the sound and rotten split of the same plots below it.
    auto* largeCharts = new QWidget;
    auto* largeLayout = new QVBoxLayout(largeCharts);
    largeLayout->setContentsMargins(0, 0, 0, 0);
    largeLayout->addWidget(chtLarge_, 3);
    // The class chart gets three parts of the height and the split chart two.
    largeLayout->addWidget(chtLargeSplit_, 2);
    addTab(Page("pageLarge", largeCharts, chkStackLarge_), QStringLiteral("Loading: 3") + inch + QStringLiteral("+"));
    addTab(Page("pageStatA", chtStatA_, nullptr), QStringLiteral("Percent Error"));
    addTab(Page("pageStatB", chtStatB_, nullptr), QStringLiteral("Stand. Deviation"));
    addTab(Page("pageStatC", chtStatC_, nullptr), QStringLiteral("Stand. Error"));

    connect(chkStackFines_, &QCheckBox::clicked, this,
            [this] { stackClicked(chtFines_, chkStackFines_, ChartKind::Fines); });
    connect(chkStackLarge_, &QCheckBox::clicked, this,
            [this] { stackClicked(chtLarge_, chkStackLarge_, ChartKind::Large); });
}

void ResultCharts::stackClicked(ResultChart* chart, QCheckBox* box, ChartKind kind) {
    // setStacked redraws the current grid at once, and the chart is then filled again from the
    // database.
    chart->setStacked(box->isChecked());
    DrawResultChart(kind);
}

bool ResultCharts::DrawResultChart(ChartKind kind) {
    // With no inputs function or no database, nothing is drawn and false comes back.
    const ResultChartInputs in = inputs_ ? inputs_() : ResultChartInputs{};
    if (!in.db) return false;
    try {
        store::Database& db = *in.db;
        const ResultLabels labels = ReadResultLabels(db, in.kind);
        switch (kind) {
        case ChartKind::Fines: {
            const PlotChartBars bars = PlotBarsOf(ReadPlotChartRows(db));
            ChartFill fill = FineChartFill(bars.rows);
            NotePlotsPerBar(fill, bars.plotsPerBar);
            chtFines_->apply(fill);
            break;
        }
        case ChartKind::Large: {
            const PlotChartBars bars = PlotBarsOf(ReadPlotChartRows(db));
            ChartFill fill = LargeChartFill(bars.rows, labels.largeClassCount, labels.breaks);
            NotePlotsPerBar(fill, bars.plotsPerBar);
            chtLarge_->apply(fill);
            // The split chart reuses the bars read for the class chart.
            fill = LargeSplitChartFill(bars.rows);
            NotePlotsPerBar(fill, bars.plotsPerBar);
            chtLargeSplit_->apply(fill);
            // Photo series loadings have no sound and rotten split to show.
            chtLargeSplit_->setVisible(in.kind == store::InventoryKind::PlanarIntercept);
            break;
        }
        case ChartKind::Total: {
            const store::SiteResults site = store::ReadSiteResults(db);
            // The chart is shown from the first fill on; totalFilled_ lets setTotalChartHidden
            // show it again later.
            chtTotal_->setVisible(true);
            totalFilled_ = true;
            chtTotal_->apply(TotalChartFill(site, labels.largeClassCount, labels.breaks));
            // The summary text changes only when there is one; otherwise the label keeps what it
            // showed.
            if (auto text = TotalSummaryText(site)) lblTotal_->setText(QString::fromStdString(*text));
            chtTotal_->setLegendPointSize(8.5);
            break;
        }
        case ChartKind::Statistics: {
            const store::SiteResults site = store::ReadSiteResults(db);
            chtStatA_->apply(
                StatisticsChartFill(site, StatisticKind::PercentError, labels.largeClassCount, labels.breaks));
            chtStatB_->apply(
                StatisticsChartFill(site, StatisticKind::StandardDeviation, labels.largeClassCount, labels.breaks));
            chtStatC_->apply(
                StatisticsChartFill(site, StatisticKind::StandardError, labels.largeClassCount, labels.breaks));
            break;
        }
        }
    } catch (const std::exception& e) {
        // Any exception from reading or filling is passed on as drawFailed; charts already applied
        // in this call keep their new data.
        emit drawFailed(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

void ResultCharts::setTotalChartHidden(bool hidden) {
    // Hiding always works; showing needs a fill since the last clearAll.
    chtTotal_->setVisible(!hidden && totalFilled_);
}

void ResultCharts::drawAll() {
    // Each kind is drawn on its own, so a failed kind, reported through drawFailed, does not stop
    // the next one.
    for (ChartKind kind : {ChartKind::Fines, ChartKind::Large, ChartKind::Total, ChartKind::Statistics})
        DrawResultChart(kind);
}

void ResultCharts::clearAll() {
    ChartFill empty;
    empty.clearFirst = true;
    // This fill clears each chart but leaves its legend setting as it was.
    empty.legend = ChartFill::Legend::Unchanged;
    for (ResultChart* chart : {chtTotal_, chtFines_, chtLarge_, chtLargeSplit_, chtStatA_, chtStatB_, chtStatC_})
        chart->apply(empty);
    lblTotal_->clear();
    totalFilled_ = false;
    // The total chart stays hidden until the next total fill.
    chtTotal_->setVisible(false);
}

} // namespace sorrelby::report::ui
