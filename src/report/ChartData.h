#pragma once
#include "store/Database.h"
#include "store/InventoryRecords.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

// What the six result charts show, read from what the last calculation stored in the
// working copy. An empty field is kept apart from zero: it is std::nullopt.

using ChartValue = std::optional<double>;

// One plot's results, in the order the plots were stored.
struct PlotChartRow {
    std::optional<std::string> plotNumber;  // the plot number as text; nothing when it has none
    std::array<ChartValue, 7> tonsPerAcre;  // classes 1 to 7
    ChartValue sound3Plus{}, rotten3Plus{}; // classes 4 to 7 by the wood's condition
};

std::vector<PlotChartRow> PlotChartRows(const std::vector<store::PlotRecord>& plots);
std::vector<PlotChartRow> ReadPlotChartRows(store::Database& db);

// A plot chart draws at most this many bars per class. Past it, a bar stands for a run of
// consecutive plots and shows their mean, so the chart of 50,000 plots costs what one of
// 1,000 does and every bar keeps a visible width.
constexpr std::size_t kMostPlotBars = 1000;

// The rows a plot chart draws: the plots themselves up to `mostBars`, else runs of
// `plotsPerBar` consecutive plots (the last run may be shorter), labelled "first-last",
// each value the mean of the run's non-empty values (empty when all are).
struct PlotChartBars {
    std::vector<PlotChartRow> rows;
    std::size_t plotsPerBar = 1;
};
PlotChartBars PlotBarsOf(std::vector<PlotChartRow> plots, std::size_t mostBars = kMostPlotBars);
// The class break texts as the user typed them (txtLrgeWdyBp1 to 3), which label the
// classes of 3 in. and over, whatever the stored breaks are.
struct ClassBreakTexts {
    std::string b1, b2, b3;
};

// One fill of a bar chart: the columns are the data series (with legend labels), the rows
// the categories. `keepMissing` says what an empty label or value means: leave what the
// chart showed before (total loading chart) or show no bar (plot charts).
struct ChartFill {
    enum class Legend { Shown, Hidden, Unchanged };
    bool clearFirst = false;
    std::string title;
    Legend legend = Legend::Shown;
    bool keepMissing = false;
    int columnCount = 0;
    int rowCount = 0;
    std::vector<std::optional<std::string>> columnLabels;
    std::vector<std::optional<std::string>> rowLabels;
    std::vector<std::vector<ChartValue>> values; // [row][column]
};

// The chart as it stands after its fills: labels, values and legend state.
struct ChartGrid {
    std::string title;
    bool legendShown = true;
    std::vector<std::string> columnLabels;
    std::vector<std::string> rowLabels;
    std::vector<std::vector<ChartValue>> values; // [row][column]

    int columnCount() const { return static_cast<int>(columnLabels.size()); }
    int rowCount() const { return static_cast<int>(rowLabels.size()); }
    void resize(int rows, int columns);
    void apply(const ChartFill& fill);
};

// The chart's title says when a bar stands for more than one plot.
void NotePlotsPerBar(ChartFill& fill, std::size_t plotsPerBar);

// Selector 1: plot loadings of the three fine classes.
ChartFill FineChartFill(const std::vector<PlotChartRow>& plots);
// Selector 2: plot loadings of the N classes of 3 in. and over.
ChartFill LargeChartFill(const std::vector<PlotChartRow>& plots, int largeClassCount, const ClassBreakTexts& breaks);
// Selector 2 as well: each plot's 3-inch-plus loading as a stacked pair, sound wood below
// and rotten wood above.
ChartFill LargeSplitChartFill(const std::vector<PlotChartRow>& plots);
// Selector 3: the site's loading by class, needles first, one labelled column each.
ChartFill TotalChartFill(const store::SiteResults& site, int largeClassCount, const ClassBreakTexts& breaks);
// The line under the total loading chart; nothing when a value in it is empty.
std::optional<std::string> TotalSummaryText(const store::SiteResults& site);

// Selector 4: the three statistics charts.
enum class StatisticKind { PercentError, StandardDeviation, StandardError };
ChartFill StatisticsChartFill(const store::SiteResults& site, StatisticKind kind, int largeClassCount,
                              const ClassBreakTexts& breaks);
// Title of the value axis, two lines.
std::string StatisticsAxisTitle(StatisticKind kind);

// Labels of the classes of 3 in. and over: as the plot chart's legend shows them (with
// their trailing spaces), as the statistics charts' categories show them (without).
std::vector<std::string> LargeClassLabels(int largeClassCount, const ClassBreakTexts& breaks);
std::vector<std::string> LargeClassCategoryLabels(int largeClassCount, const ClassBreakTexts& breaks);

// A value with two decimals and no thousands separator ("####0.00").
std::string FormatTwoDecimals(double value);

} // namespace sorrelby::report
