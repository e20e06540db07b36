/*
 * Turns inventory results into the fills that a chart grid applies. It makes per-plot rows for the
 * fine, large and sound/rotten charts, one-row fills for the site totals and statistics, and the
 * class labels these share. Plot rows come from PlotChartRows and may be merged by PlotBarsOf into
 * fewer bars; they then go into a ChartFill, which ChartGrid::apply writes over the grid.
 * FormatTwoDecimals formats every figure printed in a label.
 */
#include "ChartData.h"

#include "ClassLabels.h"

#include "store/InventoryRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sorrelby::report {

namespace {

constexpr const char* kInch = "\"";
constexpr const char* kTonsPerAcre = " Tons per Acre  ";

// A plot number as a chart labels its plot: whole numbers plainly, others with up to six
// digits, text as it stands; nothing when the plot has none.
std::optional<std::string> LabelOf(const store::Value& v) {
    // For example, 12 as an integer gives "12", 12.0 as a double also gives "12", and 12.5 gives
    // "12.5" through %g. Longer fractions are cut to six significant digits.
    if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) {
        // The 1e15 bound keeps the cast to long long in range and leaves larger whole numbers to
        // %g.
        if (std::floor(*d) == *d && std::fabs(*d) < 1e15) return std::to_string(static_cast<long long>(*d));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", *d);
        return std::string(buf);
    }
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::nullopt;
}

int ClampClassCount(int n) {
    // Counts outside 1 to 4 are pulled in, so 0 gives 1 and 6 gives 4. This keeps the large
    // classes within the seven tonsPerAcre slots.
    return std::clamp(n, 1, 4);
}

std::vector<std::optional<std::string>> Labels(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

} // namespace

std::vector<PlotChartRow> PlotChartRows(const std::vector<store::PlotRecord>& plots) {
    std::vector<PlotChartRow> rows;
    rows.reserve(plots.size());
    // One row per plot, in the order given. A plot whose number is neither a number nor text gets
    // no label, and the fills print it as "?".
    for (const store::PlotRecord& p : plots) {
        PlotChartRow row;
        row.plotNumber = LabelOf(p.numberValue);
        row.tonsPerAcre = p.tpa;
        row.sound3Plus = p.sound3Plus;
        row.rotten3Plus = p.rotten3Plus;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PlotChartRow> ReadPlotChartRows(store::Database& db) {
    return PlotChartRows(store::ReadPlotRecords(db));
}

namespace {

// The mean of a run's non-empty values; empty when all are.
class RunMean {
public:
    void add(const ChartValue& v) {
        // Empty values are skipped, so they add to neither the sum nor the count.
        if (!v) return;
        sum_ += *v;
        ++count_;
    }
    ChartValue mean() const { return count_ ? ChartValue(sum_ / static_cast<double>(count_)) : std::nullopt; }

private:
    double sum_ = 0;
    std::size_t count_ = 0;
};

} // namespace

PlotChartBars PlotBarsOf(std::vector<PlotChartRow> plots, std::size_t mostBars) {
    PlotChartBars bars;
    // A limit of zero means no limit; a run that fits within the limit is returned unmerged.
    if (mostBars == 0 || plots.size() <= mostBars) {
        bars.rows = std::move(plots);
        return bars;
    }
    // Rounded up so that no more than mostBars bars are made. For example, 250 plots with mostBars
    // 100 give 3 plots a bar and 84 bars, the last holding plot 250 alone.
    bars.plotsPerBar = (plots.size() + mostBars - 1) / mostBars;
    bars.rows.reserve((plots.size() + bars.plotsPerBar - 1) / bars.plotsPerBar);
    for (std::size_t first = 0; first < plots.size(); first += bars.plotsPerBar) {
        const std::size_t end = std::min(first + bars.plotsPerBar, plots.size());
        std::array<RunMean, 7> tpa;
        RunMean sound, rotten;
        for (std::size_t i = first; i < end; ++i) {
            for (std::size_t c = 0; c < tpa.size(); ++c) tpa[c].add(plots[i].tonsPerAcre[c]);
            sound.add(plots[i].sound3Plus);
            rotten.add(plots[i].rotten3Plus);
        }
        PlotChartRow bar;
        // Each bar is labelled by its first and last plot, as in "1-3". A bar of one plot repeats
        // its number, and a plot with no number shows "?".
        bar.plotNumber = plots[first].plotNumber.value_or("?") + "-" + plots[end - 1].plotNumber.value_or("?");
        // Each class, and sound and rotten, is the mean over the plots that have a value, and is
        // empty when none has one.
        for (std::size_t c = 0; c < tpa.size(); ++c) bar.tonsPerAcre[c] = tpa[c].mean();
        bar.sound3Plus = sound.mean();
        bar.rotten3Plus = rotten.mean();
        bars.rows.push_back(std::move(bar));
    }
    return bars;
}

void NotePlotsPerBar(ChartFill& fill, std::size_t plotsPerBar) {
    // Only merged runs note the bar size in the title.
    if (plotsPerBar > 1) fill.title += " (each bar the mean of " + std::to_string(plotsPerBar) + " plots)";
}

void ChartGrid::resize(int rows, int columns) {
    // Negative sizes become 0, and every row of values is resized to the column count so the grid
    // stays rectangular.
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    rowLabels.resize(rows);
    columnLabels.resize(columns);
    values.resize(rows);
    for (auto& row : values) row.resize(columns);
}

void ChartGrid::apply(const ChartFill& fill) {
    // Dropping every column first discards the old labels and values, so the resize below brings
    // the columns back empty.
    if (fill.clearFirst) resize(rowCount(), 0);
    title = fill.title;
    if (fill.legend != ChartFill::Legend::Unchanged) legendShown = fill.legend == ChartFill::Legend::Shown;
    resize(fill.rowCount, fill.columnCount);
    // Only as many labels and values as both the fill and the grid have are written. With
    // keepMissing, a missing entry leaves the grid's old text; otherwise the text is emptied.
    for (int c = 0; c < columnCount() && c < static_cast<int>(fill.columnLabels.size()); ++c) {
        if (fill.columnLabels[c]) columnLabels[c] = *fill.columnLabels[c];
        else if (!fill.keepMissing) columnLabels[c].clear();
    }
    for (int r = 0; r < rowCount() && r < static_cast<int>(fill.rowLabels.size()); ++r) {
        if (fill.rowLabels[r]) rowLabels[r] = *fill.rowLabels[r];
        else if (!fill.keepMissing) rowLabels[r].clear();
    }
    for (int r = 0; r < rowCount() && r < static_cast<int>(fill.values.size()); ++r) {
        const auto& src = fill.values[r];
        for (int c = 0; c < columnCount() && c < static_cast<int>(src.size()); ++c) {
            // A present value is always written; an empty one overwrites only when keepMissing is
            // off.
            if (src[c] || !fill.keepMissing) values[r][c] = src[c];
        }
    }
}

std::string FormatTwoDecimals(double value) {
    // Rounded as the decimal figure shows to 15 digits, halves away from zero, so 4.125
    // gives 4.13 and 1.005 gives 1.01 although neither is exact in binary.
    if (!std::isfinite(value)) return "0.00";
    char buf[64];
    // Gives 15 significant digits in exponent form, with the sign dropped. For 4.125 this is
    // "4.12500000000000e+00", so the mantissa digits are "412500000000000" and the exponent is 0.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string mantissa;
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // Digits of the integer part and two decimals, then the rounding digit.
    const int keep = exponent + 1 + 2;
    std::string digits;
    bool roundUp = false;
    if (keep >= 0) {
        // Zeros pad the mantissa when keep reaches past its 15 digits, which happens from 1e12 up,
        // so padded[keep] always exists.
        std::string padded = mantissa + std::string(std::max(0, keep + 1 - static_cast<int>(mantissa.size())), '0');
        digits = padded.substr(0, keep);
        roundUp = padded[keep] >= '5';
    }
    // When nothing is kept, the integer part is 0. For 0.006, the rounding digit 6 then turns it
    // into "1", printed as 0.01.
    if (digits.empty()) digits = "0";
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i];
        else digits.insert(digits.begin(), '1');
    }
    while (digits.size() < 3) digits.insert(digits.begin(), '0');
    std::string out = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    size_t firstNonZero = out.find_first_not_of('0');
    // Leading zeros are stripped, but one zero stays when the first character that is not a zero
    // is the point.
    if (firstNonZero != std::string::npos && out[firstNonZero] == '.') out.erase(0, firstNonZero - 1);
    else if (firstNonZero != std::string::npos) out.erase(0, firstNonZero);
    bool zero = out.find_first_not_of("0.") == std::string::npos;
    // A value that rounds to 0.00 prints without a minus sign, so -0.001 gives "0.00".
    return (value < 0 && !zero ? "-" : "") + out;
}

std::vector<std::string> LargeClassLabels(int largeClassCount, const ClassBreakTexts& typed) {
    const std::string in = kInch;
    // The bounds as every class name prints them.
    const ClassBreakTexts b{InchesText(typed.b1), InchesText(typed.b2), InchesText(typed.b3)};
    // With four classes, all three breaks are used; three classes use b1 and b2, two use b1 alone,
    // and one is just 3"+. Some labels carry trailing spaces, which the category labels strip.
    switch (ClampClassCount(largeClassCount)) {
    case 4:
        return {"3" + in + " - " + b.b1 + in, b.b1 + in + " - " + b.b2 + in, b.b2 + in + " - " + b.b3 + in,
                b.b3 + in + "+"};
    case 3: return {"3" + in + " - " + b.b1 + in, b.b1 + in + " - " + b.b2 + in, b.b2 + in + "+     "};
    case 2: return {"3" + in + " - " + b.b1 + in, b.b1 + in + "+"};
    default: return {"3+     "};
    }
}

std::vector<std::string> LargeClassCategoryLabels(int largeClassCount, const ClassBreakTexts& b) {
    // A single class is 3"+ with no padding; more classes take the LargeClassLabels texts with
    // their trailing spaces removed.
    if (ClampClassCount(largeClassCount) == 1) return {std::string("3") + kInch + "+"};
    std::vector<std::string> labels = LargeClassLabels(largeClassCount, b);
    for (std::string& s : labels)
        while (!s.empty() && s.back() == ' ') s.pop_back();
    return labels;
}

ChartFill FineChartFill(const std::vector<PlotChartRow>& plots) {
    const std::string in = kInch;
    ChartFill f;
    f.title = "Plot Tons Per Acre for 0" + in + "To 2.9" + in;
    f.columnCount = 3;
    f.columnLabels = {"0" + in + " - .24" + in + " ", ".25" + in + " - .9" + in + " ", "1" + in + " - 2.9" + in + " "};
    f.legend = ChartFill::Legend::Shown;
    f.rowCount = static_cast<int>(plots.size());
    for (const PlotChartRow& p : plots) {
        f.rowLabels.push_back(p.plotNumber.value_or("?"));
        f.values.push_back({p.tonsPerAcre[0], p.tonsPerAcre[1], p.tonsPerAcre[2]});
    }
    return f;
}

ChartFill LargeChartFill(const std::vector<PlotChartRow>& plots, int largeClassCount, const ClassBreakTexts& breaks) {
    const int n = ClampClassCount(largeClassCount);
    ChartFill f;
    f.title = std::string("Plot Tons Per Acre for 3") + kInch + " +";
    f.columnCount = n;
    f.columnLabels = Labels(LargeClassLabels(n, breaks));
    // A single large class leaves the legend as the grid had it.
    f.legend = n >= 2 ? ChartFill::Legend::Shown : ChartFill::Legend::Unchanged;
    f.rowCount = static_cast<int>(plots.size());
    for (const PlotChartRow& p : plots) {
        f.rowLabels.push_back(p.plotNumber.value_or("?"));
        // Slots 3 through 3+n-1 hold the large classes; n is at most 4, so the range stays within
        // the seven slots.
        f.values.emplace_back(p.tonsPerAcre.begin() + 3, p.tonsPerAcre.begin() + 3 + n);
    }
    return f;
}

ChartFill LargeSplitChartFill(const std::vector<PlotChartRow>& plots) {
    ChartFill f;
    f.title = std::string("Plot Tons Per Acre for 3") + kInch + " +: Sound and Rotten";
    f.columnCount = 2;
    f.columnLabels = Labels({"Sound", "Rotten"});
    f.rowCount = static_cast<int>(plots.size());
    for (const PlotChartRow& p : plots) {
        f.rowLabels.push_back(p.plotNumber.value_or("?"));
        f.values.push_back({p.sound3Plus, p.rotten3Plus});
    }
    return f;
}

ChartFill TotalChartFill(const store::SiteResults& site, int largeClassCount, const ClassBreakTexts& breaks) {
    const int n = ClampClassCount(largeClassCount);
    const std::string in = kInch;
    ChartFill f;
    f.title = "Total Tons per Acre by Size Class";
    f.legend = ChartFill::Legend::Shown;
    // keepMissing lets a class with no value keep the grid's old label and value.
    f.keepMissing = true;
    // The columns are needles, the three fine classes and n large classes, so two large classes
    // give 6 columns.
    f.columnCount = n + 4;
    f.rowCount = 1;
    f.rowLabels = {std::string()};

    std::vector<std::string> classLabels = {"Needles    ", "0" + in + " - .24" + in + "    ",
                                            ".25" + in + " - .9" + in + "    ", "1" + in + " - 2.9" + in + "      "};
    std::vector<std::string> large = LargeClassCategoryLabels(n, breaks);
    for (int k = 0; k < n; ++k) classLabels.push_back(large[k] + (k < n - 1 ? "      " : "     "));

    std::vector<ChartValue> values = {site.needles, site.classTpa[0].mean, site.classTpa[1].mean,
                                      site.classTpa[2].mean};
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) values.push_back(site.classTpa[3 + k].mean);

    for (size_t c = 0; c < values.size(); ++c) {
        // A class with a value is labelled with its name, its figure to two decimals and the unit;
        // a class without a value gets no label.
        if (values[c]) f.columnLabels.push_back(classLabels[c] + FormatTwoDecimals(*values[c]) + kTonsPerAcre);
        else f.columnLabels.push_back(std::nullopt);
    }
    f.values = {values};
    return f;
}

std::optional<std::string> TotalSummaryText(const store::SiteResults& site) {
    const ChartValue &needles = site.needles, &total = site.plotTotal.mean;
    const ChartValue &fuelBed = site.fuelBedDepth.mean, &duff = site.duffDepth.mean;
    // There is no text unless needles, the plot total and both depth means are all known.
    if (!needles || !total || !fuelBed || !duff) return std::nullopt;
    // A depth some plots gave none of says how many it is over.
    const auto over = [&site](int given) {
        // For a depth that missingFrom reports some plots lack, a count such as " (8 of 10 plots)"
        // is added.
        return site.missingFrom(given) ? " (" + std::to_string(given) + " of " + std::to_string(site.plots) + " plots)"
                                       : std::string();
    };
    return "Total Site Tons per Acre: " + FormatTwoDecimals(*needles + *total) +
           "     Average Fuel Bed Depth: " + FormatTwoDecimals(*fuelBed) + " Inches" + over(site.fuelBedDepthPlots) +
           "     Average Duff Depth: " + FormatTwoDecimals(*duff) + " Inches" + over(site.duffDepthPlots);
}

ChartFill StatisticsChartFill(const store::SiteResults& site, StatisticKind kind, int largeClassCount,
                              const ClassBreakTexts& breaks) {
    const int n = ClampClassCount(largeClassCount);
    const std::string in = kInch;
    ChartFill f;
    // Cleared first, so a grid that showed more classes before keeps none of its old columns.
    f.clearFirst = true;
    f.legend = ChartFill::Legend::Hidden;
    f.keepMissing = true;
    f.rowCount = 1;
    f.rowLabels = {std::string()};
    // The columns are the three fine classes, n large ones, then duff and fuel bed depth, so four
    // large classes give 9 columns.
    f.columnCount = n + 5;

    std::vector<std::string> labels = {"0" + in + " - .24" + in, ".25" + in + " - .9" + in, "1" + in + " - 2.9" + in};
    for (const std::string& s : LargeClassCategoryLabels(n, breaks)) labels.push_back(s);
    labels.push_back("Duff\nDepth");
    labels.push_back("FuelBed\nDepth");
    f.columnLabels = Labels(labels);

    // Points to the SiteFigure member that the kind selects, so one loop reads the same statistic
    // from every class and depth; it starts at percentErr.
    store::Number store::SiteFigure::*statistic = &store::SiteFigure::percentErr;
    switch (kind) {
    case StatisticKind::PercentError:
        f.title = "Percent Error";
        statistic = &store::SiteFigure::percentErr;
        break;
    case StatisticKind::StandardDeviation:
        f.title = "Standard Deviation";
        statistic = &store::SiteFigure::stdDev;
        break;
    case StatisticKind::StandardError:
        f.title = "Standard Error";
        statistic = &store::SiteFigure::stdErr;
        break;
    }
    std::vector<ChartValue> row;
    // The values follow the labels above: classes 0 to 2+n, then duff, then fuel bed depth.
    for (std::size_t c = 0; c < static_cast<std::size_t>(3 + n); ++c) row.push_back(site.classTpa[c].*statistic);
    row.push_back(site.duffDepth.*statistic);
    row.push_back(site.fuelBedDepth.*statistic);
    f.values = {row};
    return f;
}

std::string StatisticsAxisTitle(StatisticKind kind) {
    switch (kind) {
    case StatisticKind::PercentError: return "Percent\nError";
    case StatisticKind::StandardDeviation: return "Standard\nDeviation";
    case StatisticKind::StandardError: return "Standard\nError";
    }
    return {};
}

} // namespace sorrelby::report
