/*
 * Draws a ChartGrid as a Qt bar chart. The constructor makes the chart, a category axis and a
 * value axis once. Every change (apply, setStacked, setValueAxisTitle) calls redraw, which drops
 * the old series, builds a new one from the grid, sets the category labels and recomputes the
 * value range. In the SeriesPerColumn layout the category axis is hidden and a second
 * QCategoryAxis writes the plot numbers; labelPlots rebuilds it after each redraw and each
 * plot-area change, thinning the labels to what fits. The query methods read back what the chart
 * holds now.
 */
#include "ResultChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QLegend>
#include <QSet>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace sorrelby::report::ui {

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Axis texts are drawn as rich text, where a line break is written <br>.
QString AxisText(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}
QString PlainAxisText(QString text) {
    return text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
}

// The category axis keeps one category per distinct, non-empty text; plots may share a
// number, so repeated and empty labels are told apart by invisible zero-width spaces.
constexpr QChar kZeroWidthSpace(0x200B);

// Zero-width spaces are appended until the text is new: "1", "1", "" becomes "1", "1" plus one
// space, and a single zero-width space.
QStringList DistinctCategories(const QStringList& labels) {
    QStringList out;
    QSet<QString> taken; // a list search per label would make thousands of plots crawl
    for (QString label : labels) {
        while (label.isEmpty() || taken.contains(label)) label += kZeroWidthSpace;
        taken.insert(label);
        out << label;
    }
    return out;
}

// Saturated colours that stay apart from each other and from the white background.
QColor SeriesColor(int index) {
    static const QRgb kColors[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b, 0xe377c2, 0x7f7f7f};
    // Indices wrap every eight, so column 8 gets the colour of column 0.
    return QColor(kColors[index % 8]);
}

QAbstractBarSeries* FindBars(const QChart* chart) {
    for (QAbstractSeries* s : chart->series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) return bars;
    return nullptr;
}

} // namespace

// The chart is handed to the view's constructor: setChart() would release the view's own
// default chart without deleting it.
ResultChart::ResultChart(Layout layout, QWidget* parent) : QChartView(new QChart, parent), layout_(layout) {
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(6, 6, 6, 6));
    // The axes stay for the chart's life; each redraw replaces only the bars.
    categoryAxis_ = new QBarCategoryAxis;
    valueAxis_ = new QValueAxis;
    chart->addAxis(categoryAxis_, Qt::AlignBottom);
    chart->addAxis(valueAxis_, Qt::AlignLeft);
    if (layout_ == Layout::SeriesPerColumn) {
        // The bar axis would cut every number to its bar's width ("…"): it is hidden and an
        // axis of labels placed under their bars writes the numbers that fit.
        categoryAxis_->setVisible(false);
        plotLabels_ = new QCategoryAxis;
        plotLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        plotLabels_->setGridLineVisible(false);
        chart->addAxis(plotLabels_, Qt::AlignBottom);
        // Each resize of the plot area can change how many numbers fit, so the labels are worked
        // out again.
        connect(chart, &QChart::plotAreaChanged, this, [this] { labelPlots(); });
    }
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(360, 240);
    redraw();
}

void ResultChart::apply(const ChartFill& fill) {
    grid_.apply(fill);
    redraw();
}

void ResultChart::setStacked(bool stacked) {
    if (stacked_ == stacked) return;
    stacked_ = stacked;
    redraw();
}

void ResultChart::setValueAxisTitle(const QString& title) {
    valueAxisTitle_ = title;
    redraw();
}

void ResultChart::setLegendPointSize(qreal points) {
    legendPoints_ = points;
    QFont f = chart()->legend()->font();
    f.setPointSizeF(points);
    // The size is also kept in legendPoints_ because redraw sets the legend font again from it.
    chart()->legend()->setFont(f);
}

void ResultChart::redraw() {
    QChart* c = chart();
    // Only the series are dropped; the axes made in the constructor are reused and attached again
    // below.
    c->removeAllSeries();
    c->setTitle(Text(grid_.title));
    QFont titleFont = c->titleFont();
    titleFont.setPointSizeF(11);
    titleFont.setBold(true);
    c->setTitleFont(titleFont);

    QAbstractBarSeries* series = stacked_ ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries)
                                          : static_cast<QAbstractBarSeries*>(new QBarSeries);
    QStringList categories;
    double low = 0, high = 0;
    // An empty cell counts as 0.
    auto value = [](const ChartValue& v) { return v.value_or(0.0); };

    if (layout_ == Layout::SeriesPerColumn) {
        for (const std::string& label : grid_.rowLabels) categories << Text(label);
        std::vector<double> stackUp(grid_.rowCount(), 0.0), stackDown(grid_.rowCount(), 0.0);
        for (int col = 0; col < grid_.columnCount(); ++col) {
            auto* set = new QBarSet(Text(grid_.columnLabels[col]));
            set->setColor(SeriesColor(col));
            set->setBorderColor(SeriesColor(col).darker(130));
            for (int row = 0; row < grid_.rowCount(); ++row) {
                double v = value(grid_.values[row][col]);
                set->append(v);
                (v >= 0 ? stackUp[row] : stackDown[row]) += v;
                low = std::min(low, stacked_ ? stackDown[row] : v);
                high = std::max(high, stacked_ ? stackUp[row] : v);
            }
            series->append(set);
        }
    } else {
        for (const std::string& label : grid_.columnLabels) categories << AxisText(Text(label));
        auto* set = new QBarSet(Text(grid_.title));
        set->setColor(SeriesColor(0));
        set->setBorderColor(SeriesColor(0).darker(130));
        for (int col = 0; col < grid_.columnCount(); ++col) {
            // Only row 0 is drawn in this layout; with no rows, each column gets a bar of 0.
            double v = grid_.rowCount() > 0 ? value(grid_.values[0][col]) : 0.0;
            set->append(v);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        series->append(set);
    }
    series->setBarWidth(layout_ == Layout::CategoryPerColumn ? 0.6 : 0.8);
    c->addSeries(series);

    QBarCategoryAxis* categoryAxis = categoryAxis_;
    // The labels are made distinct so that each bar keeps a category of its own.
    categoryAxis->setCategories(DistinctCategories(categories));
    QFont axisFont = categoryAxis->labelsFont();
    axisFont.setPointSizeF(8);
    categoryAxis->setLabelsFont(axisFont);
    series->attachAxis(categoryAxis);
    if (plotLabels_) {
        plotLabels_->setLabelsFont(axisFont);
        // labelStep_ is set to 0, a step labelPlots never computes, so it rebuilds the labels for
        // the new numbers.
        plotNumbers_ = categories;
        labelStep_ = 0;
        labelPlots();
    }

    QValueAxis* valueAxis = valueAxis_;
    valueAxis->setLabelFormat(QStringLiteral("%.2f"));
    valueAxis->setLabelsFont(axisFont);
    // A flat range is widened by 1, so all-zero values give 0 to 1.05 before nice numbers are
    // applied.
    if (high <= low) high = low + 1;
    // The top of the range gets 5 % headroom.
    valueAxis->setRange(low, high * 1.05);
    valueAxis->applyNiceNumbers();
    // Nice numbers may leave only three ticks; halve the step so values can be read off.
    if (valueAxis->tickCount() < 5) valueAxis->setTickCount((valueAxis->tickCount() - 1) * 2 + 1);
    if (!valueAxisTitle_.isEmpty()) {
        valueAxis->setTitleText(AxisText(valueAxisTitle_));
        QFont titleFont = valueAxis->titleFont();
        titleFont.setPointSizeF(9);
        valueAxis->setTitleFont(titleFont);
    }
    series->attachAxis(valueAxis);

    QLegend* legend = c->legend();
    // The legend is shown only in the series layout, and only when the grid asks for it.
    legend->setVisible(grid_.legendShown && layout_ == Layout::SeriesPerColumn);
    legend->setAlignment(Qt::AlignRight);
    legend->setShowToolTips(true);
    QFont legendFont = legend->font();
    legendFont.setPointSizeF(legendPoints_);
    legend->setFont(legendFont);
}

void ResultChart::labelPlots() {
    // labelling_ is set while the axis is being rebuilt, so a plot-area change raised in the
    // meantime returns here at once.
    if (!plotLabels_ || labelling_) return;
    const int count = static_cast<int>(plotNumbers_.size());
    const qreal width = chart()->plotArea().width();
    if (count == 0 || width <= 0) {
        // With no numbers, the labels are removed once and labelStep_ -1 records that they are
        // gone. A zero width does nothing until the next plot-area change.
        if (count == 0 && labelStep_ != -1) {
            const QScopedValueRollback busy(labelling_, true);
            for (const QString& label : plotLabels_->categoriesLabels()) plotLabels_->remove(label);
            labelStep_ = -1;
        }
        return;
    }
    const QFontMetricsF metrics(plotLabels_->labelsFont());
    qreal widest = 0;
    for (const QString& number : plotNumbers_) widest = std::max(widest, metrics.horizontalAdvance(number));
    // A number takes its own width and a blank on each side; it is written under every
    // step-th bar.
    const qreal room = width / count;
    // E.g. 600 pixels for 100 bars gives 6 per bar; a widest number of 18 pixels plus two average
    // characters of 6 needs 30, so every 5th number is written.
    const int step = std::max(1, static_cast<int>(std::ceil((widest + 2 * metrics.averageCharWidth()) / room)));
    // If the step is the same as last time, the labels already in place stay.
    if (step == labelStep_) return;
    const QScopedValueRollback busy(labelling_, true);
    labelStep_ = step;
    for (const QString& label : plotLabels_->categoriesLabels()) plotLabels_->remove(label);
    // The bars sit at whole indices 0 to count-1, and the half-unit edges line the axis up with
    // them.
    plotLabels_->setRange(-0.5, count - 0.5);
    plotLabels_->setStartValue(-0.5);
    QStringList shown;
    for (int i = 0; i < count; i += step) shown << plotNumbers_[i];
    // The thinned labels may repeat, so they are made distinct again; each is placed at its bar's
    // index, k*step.
    shown = DistinctCategories(shown);
    for (int k = 0; k < static_cast<int>(shown.size()); ++k) plotLabels_->append(shown[k], k * step);
}

QStringList ResultChart::shownCategories() const {
    if (!plotLabels_) return categories();
    QStringList out(static_cast<int>(plotNumbers_.size()));
    for (const QString& label : plotLabels_->categoriesLabels()) {
        // Each label's end value is its bar's index; bars without a label stay as empty strings.
        const int at = qRound(plotLabels_->endValue(label));
        if (at >= 0 && at < out.size()) out[at] = QString(label).remove(kZeroWidthSpace);
    }
    return out;
}

QStringList ResultChart::seriesLabels() const {
    QStringList labels;
    if (auto* bars = FindBars(chart()))
        for (QBarSet* set : bars->barSets()) labels << set->label();
    return labels;
}

QStringList ResultChart::categories() const {
    QStringList labels = categoryAxis_->categories();
    // Strips the zero-width spaces and turns <br> back into line breaks, giving the texts as the
    // grid held them.
    for (QString& label : labels) label = PlainAxisText(label.remove(kZeroWidthSpace));
    return labels;
}

QList<qreal> ResultChart::seriesValues(int series) const {
    QList<qreal> values;
    auto* bars = FindBars(chart());
    // No bars, or a series index out of range, gives an empty list.
    if (!bars || series < 0 || series >= bars->count()) return values;
    QBarSet* set = bars->barSets().at(series);
    for (int i = 0; i < set->count(); ++i) values << set->at(i);
    return values;
}

} // namespace sorrelby::report::ui
