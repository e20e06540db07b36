/*
 * Tests how inventory tables turn into chart data. Plot rows and site results are read from a
 * freshly created database, shaped into ChartFill values for the fine, large, total and statistics
 * charts, and then applied to a ChartGrid, which keeps or clears cells depending on the kind of
 * fill. The tests also pin down the size-class names that every caller shares, how planar breaks
 * are rounded, two-decimal formatting, and how more than 1,000 plots are averaged into fewer bars.
 * Expected labels are built from the inch mark `in`, so the quotes stay readable.
 */
#include "report/ChartData.h"
#include "report/ClassLabels.h"
#include "report/ReportFields.h"
#include "store/InventoryRecords.h"
#include "store/Schema.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using report::ChartFill;
using report::ChartValue;

namespace {

// A single double-quote character, the inch mark used in class labels and chart titles.
const std::string in = "\"";

// A fresh inventory of the current structure with no plots and no results.
class ChartDataTest : public ::testing::Test {
protected:
    // Each test creates a new database file inside its own test folder and builds the inventory
    // schema, so the Plot and InventoryArea tables exist before any insert or update.
    void SetUp() override {
        db_ = std::make_unique<store::Database>(store::Database::open(folder_ / "inv.spi", store::OpenMode::Create));
        store::createInventorySchema(*db_);
    }
    // Both arguments are spliced into the SQL as written, so passing "NULL" stores an empty field.
    // tpaSql must hold exactly seven comma-separated values, one for each of TPABrk1 to TPABrk7.
    void addPlot(int id, const char* plotNumberSql, const char* tpaSql) {
        db_->exec("INSERT INTO Plot (ID, PlotNumber, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, TPABrk7) "
                  "VALUES (" +
                  std::to_string(id) + ", " + plotNumberSql + ", " + tpaSql + ")");
    }
    store::Database& db() { return *db_; }

    // Declared before db_, so the folder is constructed first and destroyed last, after the
    // database has been closed.
    test::TestFolder folder_;
    std::unique_ptr<store::Database> db_;
};

// Breaks 6, 9 and 20 as the site boxes would show them as text.
const report::ClassBreakTexts kBreaks{"6", "9", "20"};

} // namespace

TEST_F(ChartDataTest, PlotRowsComeInTableOrderWithEmptyValuesKeptApart) {
    addPlot(1, "7", "1.5, NULL, 0, 4, 5, 6, 7");
    // Plot 2 has no plot number and an empty fourth class, which the later label and large-chart
    // checks rely on.
    addPlot(2, "NULL", "2, 2.25, 3, NULL, 0, 0, 0");
    addPlot(3, "3", "0, 0, 0, 0, 0, 0, 0");

    auto rows = report::ReadPlotChartRows(db());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].plotNumber, "7");
    EXPECT_FALSE(rows[1].plotNumber.has_value());
    EXPECT_EQ(rows[0].tonsPerAcre[0], 1.5);
    EXPECT_FALSE(rows[0].tonsPerAcre[1].has_value());
    EXPECT_EQ(rows[0].tonsPerAcre[2], 0.0); // zero is a value, not an empty field

    ChartFill fine = report::FineChartFill(rows);
    // The title joins 0" straight to "To" with no space between them.
    EXPECT_EQ(fine.title, "Plot Tons Per Acre for 0" + in + "To 2.9" + in);
    EXPECT_EQ(fine.rowCount, 3);
    ASSERT_EQ(fine.columnLabels.size(), 3u);
    EXPECT_EQ(*fine.columnLabels[0], "0" + in + " - .24" + in + " ");
    EXPECT_EQ(*fine.columnLabels[1], ".25" + in + " - .9" + in + " ");
    EXPECT_EQ(*fine.columnLabels[2], "1" + in + " - 2.9" + in + " ");
    EXPECT_EQ(fine.rowLabels[0], "7");
    // A plot whose plot number is empty is labelled "?" in the chart.
    EXPECT_EQ(fine.rowLabels[1], "?"); // an unreadable plot number keeps the "?"
    EXPECT_EQ(fine.values[1][1], 2.25);

    // With two large classes, the chart takes TPABrk4 and TPABrk5. Row 0 gives 4 and 5, and row 1
    // has NULL in TPABrk4, so its first large value stays empty.
    ChartFill large = report::LargeChartFill(rows, 2, kBreaks);
    EXPECT_EQ(large.title, "Plot Tons Per Acre for 3" + in + " +");
    EXPECT_EQ(large.columnCount, 2);
    EXPECT_EQ(large.values[0], (std::vector<ChartValue>{4.0, 5.0}));
    EXPECT_FALSE(large.values[1][0].has_value());
}

// The schema alone leaves an InventoryArea row with every result empty and no Plot rows.
TEST_F(ChartDataTest, InventoryWithoutPlotsOrResultsGivesEmptyCharts) {
    auto rows = report::ReadPlotChartRows(db());
    EXPECT_TRUE(rows.empty());
    ChartFill fine = report::FineChartFill(rows);
    EXPECT_EQ(fine.rowCount, 0);
    report::ChartGrid grid;
    grid.apply(fine);
    EXPECT_EQ(grid.rowCount(), 0);
    // Even with no rows, the fine chart still sets its three class columns.
    EXPECT_EQ(grid.columnCount(), 3);

    auto site = store::ReadSiteResults(db());
    EXPECT_FALSE(site.plotTotal.mean.has_value());
    EXPECT_FALSE(site.classTpa[0].percentErr.has_value());
    EXPECT_FALSE(report::TotalSummaryText(site).has_value());

    // Once the InventoryArea row is gone, reading the site still returns results, just with empty
    // fields.
    db().exec("DELETE FROM InventoryArea");
    EXPECT_FALSE(store::ReadSiteResults(db()).needles.has_value());
}

TEST_F(ChartDataTest, SiteValuesFillTheTotalChartAndItsSummaryLine) {
    db().exec("UPDATE InventoryArea SET tpaneedles = 0.5, tpatotal = 12.345, FuelBedDepthAvg = 4.2, "
              "DuffDepthAvg = 1, TPABrk1 = 0.25, TPABrk2 = 1.5, TPABrk3 = 2, TPABrk4 = 3.456, TPABrk5 = 4, "
              "TPABrk6 = 99, TPABrk7 = 98");
    auto site = store::ReadSiteResults(db());
    // With two large classes the total chart has needles, the three fine classes and classes 4 and
    // 5, so 1 + 3 + 2 = 6 columns. The values 99 and 98 in TPABrk6 and TPABrk7 never appear.
    ChartFill total = report::TotalChartFill(site, 2, {"6", "9", "20"});
    EXPECT_EQ(total.title, "Total Tons per Acre by Size Class");
    EXPECT_EQ(total.columnCount, 6);
    EXPECT_EQ(total.rowCount, 1);
    std::vector<std::string> expected = {
        "Needles    0.50 Tons per Acre  ",
        "0" + in + " - .24" + in + "    0.25 Tons per Acre  ",
        ".25" + in + " - .9" + in + "    1.50 Tons per Acre  ",
        "1" + in + " - 2.9" + in + "      2.00 Tons per Acre  ",
        "3" + in + " - 6" + in + "      3.46 Tons per Acre  ",
        "6" + in + "+     4.00 Tons per Acre  ",
    };
    ASSERT_EQ(total.columnLabels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(*total.columnLabels[i], expected[i]) << i;
    EXPECT_EQ(total.values[0][4], 3.456);
    EXPECT_EQ(total.values[0].size(), 6u); // classes beyond N are not shown

    // The summary total is tpatotal plus needles: 12.345 + 0.5 = 12.845, which rounds half away
    // from zero to 12.85.
    EXPECT_EQ(
        report::TotalSummaryText(site),
        "Total Site Tons per Acre: 12.85     Average Fuel Bed Depth: 4.20 Inches     Average Duff Depth: 1.00 Inches");
    // A depth that some plots' photos do not give says how many plots it rests on.
    site.plots = 3;
    // Only duff depth rests on fewer than all the plots, so only duff depth gets the "(2 of 3
    // plots)" note.
    site.duffDepthPlots = 2;
    site.fuelBedDepthPlots = 3;
    EXPECT_EQ(report::TotalSummaryText(site),
              "Total Site Tons per Acre: 12.85     Average Fuel Bed Depth: 4.20 Inches     "
              "Average Duff Depth: 1.00 Inches (2 of 3 plots)");
}

TEST_F(ChartDataTest, StatisticsChartsTakeTheirOwnFieldsInColumnOrder) {
    // PerrTPABrk7 is left empty, and only some of the Std and Serr fields are set, so unset
    // columns must come back empty rather than as zero.
    db().exec("UPDATE InventoryArea SET PerrTPABrk1 = 11, PerrTPABrk2 = 12, PerrTPABrk3 = 13, PerrTPABrk4 = 14, "
              "PerrTPABrk5 = 15, PerrTPABrk6 = 16, PerrDuffDepth = 18, PerrFuelBedDepth = 19, "
              "StdTPABrk1 = 21, StdDuffDepth = 28, StdFuelBedDepth = 29, SerrTPABrk3 = 33, SerrFuelBedDepth = 39");
    auto site = store::ReadSiteResults(db());

    // Three large classes give 3 fine + 3 large + duff + fuel bed = 8 columns, and the last class
    // is named by the third break as "9"+".
    ChartFill a = report::StatisticsChartFill(site, report::StatisticKind::PercentError, 3, kBreaks);
    EXPECT_EQ(a.title, "Percent Error");
    EXPECT_TRUE(a.clearFirst);
    EXPECT_EQ(a.legend, ChartFill::Legend::Hidden);
    EXPECT_EQ(a.columnCount, 8);
    EXPECT_EQ(a.values[0], (std::vector<ChartValue>{11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 18.0, 19.0}));
    std::vector<std::optional<std::string>> labels = {"0" + in + " - .24" + in,
                                                      ".25" + in + " - .9" + in,
                                                      "1" + in + " - 2.9" + in,
                                                      "3" + in + " - 6" + in,
                                                      "6" + in + " - 9" + in,
                                                      "9" + in + "+",
                                                      "Duff\nDepth",
                                                      "FuelBed\nDepth"};
    EXPECT_EQ(a.columnLabels, labels);

    // With one large class there are 6 columns. Classes 2 to 4 have no StdTPABrk value, so they
    // stay empty, and the only large class is "3"+".
    ChartFill b = report::StatisticsChartFill(site, report::StatisticKind::StandardDeviation, 1, kBreaks);
    EXPECT_EQ(b.title, "Standard Deviation");
    EXPECT_EQ(b.columnCount, 6);
    EXPECT_EQ(*b.columnLabels[3], "3" + in + "+");
    EXPECT_EQ(b.values[0], (std::vector<ChartValue>{21.0, std::nullopt, std::nullopt, std::nullopt, 28.0, 29.0}));

    ChartFill c = report::StatisticsChartFill(site, report::StatisticKind::StandardError, 4, kBreaks);
    EXPECT_EQ(c.title, "Standard Error");
    // Four large classes give 9 columns. Index 2 is the third fine class and index 8 is fuel bed
    // depth.
    EXPECT_EQ(c.columnCount, 9);
    EXPECT_EQ(c.values[0][2], 33.0);
    EXPECT_EQ(c.values[0][8], 39.0);
    EXPECT_EQ(report::StatisticsAxisTitle(report::StatisticKind::StandardError), "Standard\nError");
}

// Legend labels and category labels differ only in the open last class. For N of 1 and 3, the
// legend pads it with trailing spaces, and for N = 1 it also drops the inch mark.
TEST(ChartLabels, ClassLabelsFollowTheClassCountAndTheTypedBreaks) {
    struct Case {
        int n;
        std::vector<std::string> legend;
        std::vector<std::string> categories;
    };
    const report::ClassBreakTexts b{"5", "12", "25"};
    const std::vector<Case> cases = {
        {4,
         {"3" + in + " - 5" + in, "5" + in + " - 12" + in, "12" + in + " - 25" + in, "25" + in + "+"},
         {"3" + in + " - 5" + in, "5" + in + " - 12" + in, "12" + in + " - 25" + in, "25" + in + "+"}},
        {3,
         {"3" + in + " - 5" + in, "5" + in + " - 12" + in, "12" + in + "+     "},
         {"3" + in + " - 5" + in, "5" + in + " - 12" + in, "12" + in + "+"}},
        {2, {"3" + in + " - 5" + in, "5" + in + "+"}, {"3" + in + " - 5" + in, "5" + in + "+"}},
        {1, {"3+     "}, {"3" + in + "+"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report::LargeClassLabels(c.n, b), c.legend) << "N = " << c.n;
        EXPECT_EQ(report::LargeClassCategoryLabels(c.n, b), c.categories) << "N = " << c.n;
        // The total chart has needles, three fine classes and N large classes, so N + 4 columns.
        // The statistics chart has three fine classes, N large, duff and fuel bed, so N + 5.
        EXPECT_EQ(report::TotalChartFill({}, c.n, b).columnCount, c.n + 4);
        EXPECT_EQ(report::StatisticsChartFill({}, report::StatisticKind::PercentError, c.n, b).columnCount, c.n + 5);
    }
    // A typed break is named as every class name prints its number; text that is no number
    // is shown as typed.
    EXPECT_EQ(report::LargeClassLabels(2, {"07", "x", ""})[1], "7" + in + "+");
    // "7.50" prints as 7.5, and "x" is shown unchanged because it does not read as a number.
    EXPECT_EQ(report::LargeClassLabels(3, {"7.50", "x", ""})[1], "7.5" + in + " - x" + in);
}

// The one formatter of class names: every caller (reports, charts, printed graphs, the
// command line, the grid headings) names the same bounds in the same way.
TEST(ClassLabels, EveryCallerNamesTheBoundsAlike) {
    struct Case {
        std::array<std::optional<double>, 3> breaks;
        std::vector<std::string> names; // with no inch mark
    };
    const std::vector<Case> cases = {
        {{6.0, 12.0, 20.0}, {"3-6", "6-12", "12-20", "20+"}},
        {{7.5, 15.0, 30.0}, {"3-7.5", "7.5-15", "15-30", "30+"}},
        {{9.0, 20.0, 0.0}, {"3-9", "9-20", "20+"}},
        {{9.0, 20.0, std::nullopt}, {"3-9", "9-20", "20+"}},
        {{12.25, 0.0, 40.0}, {"3-12.25", "12.25+"}}, // a 0 ends the breaks in use
        {{0.0, 0.0, 0.0}, {"3+"}},
        {{std::nullopt, std::nullopt, std::nullopt}, {"3+"}},
    };
    for (const Case& c : cases) {
        // The number of classes is one more than the count of leading breaks that are present and
        // non-zero. For {12.25, 0, 40}, the 0 stops the count after one break, which gives two
        // classes.
        const report::LargeClasses classes(c.breaks);
        ASSERT_EQ(classes.count(), static_cast<int>(c.names.size()));
        std::vector<std::string> names, inches, typed;
        for (int k = 0; k < classes.count(); ++k) {
            // An empty mark with the default separator gives names like 3-6; the inch mark with "
            // - " gives the chart category form.
            names.push_back(classes.label(k, ""));
            inches.push_back(classes.label(k, in, " - "));
        }
        EXPECT_EQ(names, c.names);
        // The charts, given the breaks as the site boxes show them, name them alike.
        report::ClassBreakTexts boxes;
        std::string* box[] = {&boxes.b1, &boxes.b2, &boxes.b3};
        // Breaks that are absent leave their box empty, while a break of 0 is written as its text.
        for (std::size_t b = 0; b < 3; ++b)
            if (c.breaks[b]) *box[b] = report::GeneralNumberText(*c.breaks[b]);
        // Only cases with more than one class are compared here; the single-class names are
        // checked in the earlier label test.
        if (classes.count() > 1) {
            EXPECT_EQ(report::LargeClassCategoryLabels(classes.count(), boxes), inches) << names.front();
        }
    }
    // A planar intercept calculation splits at whole inches (halves to the even one), and a
    // first break of 0 means 6, 9 and 20: its classes are named by those.
    using Breaks = std::array<std::optional<double>, 3>;
    // 7.5 rounds to 8 and 8.5 also rounds to 8, because halves go to the even whole inch.
    EXPECT_EQ(report::PlanarBreaksUsed(Breaks{7.5, 15.0, 30.0}), (Breaks{8.0, 15.0, 30.0}));
    EXPECT_EQ(report::PlanarBreaksUsed(Breaks{8.5, 12.0, 20.0}), (Breaks{8.0, 12.0, 20.0}));
    EXPECT_EQ(report::PlanarBreaksUsed(Breaks{0.0, 0.0, 0.0}), (Breaks{6.0, 9.0, 20.0}));
    // A missing first break counts like 0: the defaults replace every break, even when the later
    // ones are set.
    EXPECT_EQ(report::PlanarBreaksUsed(Breaks{std::nullopt, 4.0, 5.0}), (Breaks{6.0, 9.0, 20.0}));
    struct Bound {
        double inches;
        const char* text;
    };
    // 20.0000001 prints as 20 and 7.499 as 7.5, so InchesText rounds away differences smaller than
    // the digits it shows.
    for (const Bound& b : std::vector<Bound>{{9, "9"},
                                             {7.5, "7.5"},
                                             {12.25, "12.25"},
                                             {0.25, "0.25"},
                                             {20.0000001, "20"},
                                             {7.499, "7.5"},
                                             {100, "100"}})
        EXPECT_EQ(report::InchesText(b.inches), b.text) << b.inches;
}

TEST(ChartGridTest, EmptyValuesLeaveTheTotalChartButClearPlotCells) {
    report::ChartGrid grid;
    store::SiteResults site;
    site.needles = 1.0;
    // Classes 1 to 4 get means of 2, 3, 4 and 5.
    for (std::size_t c = 0; c < 4; ++c) site.classTpa[c].mean = 2.0 + static_cast<double>(c);
    grid.apply(report::TotalChartFill(site, 1, kBreaks));
    ASSERT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.values[0][1], 2.0);
    std::string oldLabel = grid.columnLabels[1];

    // The total chart treats an empty field as "leave the cell", not "clear it", so both the value
    // and its label stay. Needles changes, and its label follows the new value.
    site.classTpa[0].mean = std::nullopt;
    site.needles = 7.0;
    grid.apply(report::TotalChartFill(site, 1, kBreaks));
    EXPECT_EQ(grid.values[0][1], 2.0) << "an empty field leaves the cell as it was";
    EXPECT_EQ(grid.columnLabels[1], oldLabel);
    EXPECT_EQ(grid.values[0][0], 7.0);
    EXPECT_EQ(grid.columnLabels[0], "Needles    7.00 Tons per Acre  ");

    report::ChartGrid plots;
    plots.apply(report::FineChartFill({{"1", {1.0, 2.0, 3.0}}}));
    // In the plot chart, an empty value clears its cell, and the row labels are replaced by those
    // of the new fill.
    plots.apply(report::FineChartFill({{"1", {1.0, std::nullopt, 3.0}}, {"2", {4.0, 5.0, 6.0}}}));
    EXPECT_FALSE(plots.values[0][1].has_value());
    EXPECT_EQ(plots.rowLabels, (std::vector<std::string>{"1", "2"}));
    // Applying an empty plot fill drops every row.
    plots.apply(report::FineChartFill({}));
    EXPECT_EQ(plots.rowCount(), 0);

    report::ChartGrid large;
    // Two or more large classes turn the legend on. One class leaves it untouched, so the false
    // set by hand survives until three classes turn it on again.
    large.apply(report::LargeChartFill({}, 2, kBreaks));
    EXPECT_TRUE(large.legendShown);
    large.legendShown = false;
    large.apply(report::LargeChartFill({}, 1, kBreaks));
    EXPECT_FALSE(large.legendShown) << "with one class the legend keeps its state";
    large.apply(report::LargeChartFill({}, 3, kBreaks));
    EXPECT_TRUE(large.legendShown);

    // A statistics fill clears the chart first, so the previous columns' values go.
    report::ChartGrid stat;
    store::SiteResults s;
    for (std::size_t c = 0; c < 7; ++c) s.classTpa[c].percentErr = 1.0 + static_cast<double>(c);
    stat.apply(report::StatisticsChartFill(s, report::StatisticKind::PercentError, 4, kBreaks));
    // The second fill has no values, but because it clears first, the 1.0 from the earlier fill is
    // gone too.
    stat.apply(report::StatisticsChartFill({}, report::StatisticKind::PercentError, 4, kBreaks));
    EXPECT_FALSE(stat.values[0][0].has_value());
    EXPECT_EQ(stat.columnCount(), 9);
}

TEST(ChartLabels, TwoDecimalsRoundHalvesAwayFromZeroAndKeepNoSeparators) {
    EXPECT_EQ(report::FormatTwoDecimals(0), "0.00");
    EXPECT_EQ(report::FormatTwoDecimals(12345.678), "12345.68");
    // A negative value that rounds to zero prints with no minus sign.
    EXPECT_EQ(report::FormatTwoDecimals(-0.001), "0.00");
    EXPECT_EQ(report::FormatTwoDecimals(-2.5), "-2.50");
    EXPECT_EQ(report::FormatTwoDecimals(4.125), "4.13");
    // The double nearest 1.005 lies just below it, so plain %.2f would give 1.00. The expected
    // 1.01, like 4.13 and 100.00, requires decimal half-away rounding.
    EXPECT_EQ(report::FormatTwoDecimals(1.005), "1.01");
    EXPECT_EQ(report::FormatTwoDecimals(-1.005), "-1.01");
    EXPECT_EQ(report::FormatTwoDecimals(0.004), "0.00");
    EXPECT_EQ(report::FormatTwoDecimals(0.005), "0.01");
    EXPECT_EQ(report::FormatTwoDecimals(99.995), "100.00");
    EXPECT_EQ(report::FormatTwoDecimals(1e-7), "0.00");
    EXPECT_EQ(report::FormatTwoDecimals(123456789.5), "123456789.50");
}

TEST(PlotChartBars, PastTheMostBarsEachBarIsTheMeanOfARunOfPlots) {
    std::vector<report::PlotChartRow> plots(2500);
    for (int i = 0; i < 2500; ++i) {
        auto& p = plots[static_cast<std::size_t>(i)];
        const int number = i + 1;
        p.plotNumber = std::to_string(number);
        p.tonsPerAcre[0] = number;
        // Only even plots have a value in class 3, and no plot sets class 2.
        if (number % 2 == 0) p.tonsPerAcre[2] = number; // odd plots leave it empty
        p.sound3Plus = 1.5;
    }
    // Up to the bound every plot is its own bar, untouched.
    const auto same = report::PlotBarsOf({plots.begin(), plots.begin() + 1000});
    // With 1,000 plots or fewer, each plot is its own bar, and its number and values are kept as
    // they were.
    EXPECT_EQ(same.plotsPerBar, 1u);
    ASSERT_EQ(same.rows.size(), 1000u);
    EXPECT_EQ(same.rows[999].plotNumber, "1000");
    EXPECT_EQ(same.rows[999].tonsPerAcre[0], 1000.0);

    // 2,500 plots in at most 1,000 bars: runs of 3, the last one plot 2,500 alone.
    const auto bars = report::PlotBarsOf(plots);
    EXPECT_EQ(bars.plotsPerBar, 3u);
    ASSERT_EQ(bars.rows.size(), 834u);
    EXPECT_EQ(bars.rows[0].plotNumber, "1-3");
    EXPECT_EQ(bars.rows[0].tonsPerAcre[0], 2.0); // (1 + 2 + 3) / 3
    // A bar averages only the plots that have a value. In plots 1 to 3, only plot 2 has one, so
    // the mean is 2.
    EXPECT_EQ(bars.rows[0].tonsPerAcre[2], 2.0); // plot 2 alone gave one
    EXPECT_FALSE(bars.rows[0].tonsPerAcre[1].has_value());
    EXPECT_EQ(bars.rows[0].sound3Plus, 1.5);
    EXPECT_EQ(bars.rows[1].tonsPerAcre[0], 5.0); // plots 4 to 6
    // A bar is named by its first and last plot even when they are the same plot.
    EXPECT_EQ(bars.rows[833].plotNumber, "2500-2500");
    EXPECT_EQ(bars.rows[833].tonsPerAcre[0], 2500.0);

    ChartFill fill = report::FineChartFill(bars.rows);
    // The fill's title gets the averaging note only through this call, using the bar width found
    // above.
    report::NotePlotsPerBar(fill, bars.plotsPerBar);
    EXPECT_EQ(fill.rowCount, 834);
    EXPECT_EQ(fill.title, "Plot Tons Per Acre for 0" + in + "To 2.9" + in + " (each bar the mean of 3 plots)");
}
