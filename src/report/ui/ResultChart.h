#pragma once
#include "report/ChartData.h"

#include <QChartView>
#include <QString>

class QBarCategoryAxis;
class QCategoryAxis;
class QValueAxis;

namespace sorrelby::report::ui {

// One bar chart of the results tab. It keeps what its fills gave it (ChartGrid) and draws
// that: either every column as a data series with its label in the legend and the rows as
// categories (plot and total loading charts), or one bar per column with the column
// labels along the category axis (statistics charts). Empty cells draw no bar.
class ResultChart : public QChartView {
    Q_OBJECT
public:
    enum class Layout { SeriesPerColumn, CategoryPerColumn };

    explicit ResultChart(Layout layout, QWidget* parent = nullptr);

    // Merges one fill into what the chart shows and redraws.
    void apply(const ChartFill& fill);
    const ChartGrid& grid() const { return grid_; }

    void setStacked(bool stacked);
    bool stacked() const { return stacked_; }
    void setValueAxisTitle(const QString& title);
    void setLegendPointSize(qreal points);

    // The drawn series' labels and values and each bar's category label.
    QStringList seriesLabels() const;
    QStringList categories() const;
    QList<qreal> seriesValues(int series) const;
    // The labels written under the bars: on a plot chart, every n-th plot's number when
    // the numbers would not fit side by side (the others empty), so none is ever cut.
    QStringList shownCategories() const;

    void redraw();

private:
    // Writes the plot numbers that fit the plot area's width under their bars.
    void labelPlots();

    Layout layout_;
    QBarCategoryAxis* categoryAxis_ = nullptr;
    QCategoryAxis* plotLabels_ = nullptr; // the plot charts' numbers, every n-th
    QStringList plotNumbers_;
    int labelStep_ = 0;
    bool labelling_ = false;
    QValueAxis* valueAxis_ = nullptr;
    ChartGrid grid_;
    bool stacked_ = false;
    QString valueAxisTitle_;
    qreal legendPoints_ = 8.0;
};

} // namespace sorrelby::report::ui
