// The photo series loading report's plot table over the shipped books (two breaks, three,
// a fractional break, none, several books): each plot row summed by the test agrees with
// its own totals, with the stored results, and with the report's Mean line; the columns
// are headed by the inventory's classes.
#include "ReportTestSupport.h"
#include "calc/CalculateInventory.h"
#include "report/PhotoLoadingReport.h"
#include "report/ReportSiteValues.h"
#include "report/RtfReader.h"
#include "store/InventoryRecords.h"
#include "store/PhotoLibraryTables.h"
#include "store/PhotoSeriesBasis.h"
#include "store/PlotPhotoValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sorrelby;
using namespace sorrelby::test;

namespace {

using Row = std::vector<std::optional<double>>;

// A report line as printed: the line's text after the six-character margin.
std::vector<std::string> PrintedLines(const fs::path& report) {
    std::vector<std::string> lines;
    for (const report::RtfParagraph& p : report::ReadRtfFile(report).paragraphs) {
        std::string t = p.text();
        lines.push_back(t.size() > 6 ? t.substr(6) : std::string());
    }
    return lines;
}

// The seven-character value fields after the first `start` characters; nothing for a
// blank field.
Row Fields(const std::string& line, std::size_t start) {
    Row values;
    for (std::size_t at = start; at < line.size(); at += 7) {
        const std::string field = line.substr(at, 7);
        if (field.find_first_not_of(' ') == std::string::npos) values.emplace_back();
        else values.emplace_back(std::stod(field));
    }
    return values;
}

struct BookCase {
    const char* name;
    std::vector<const char*> books; // several books make a multiple-book inventory
    // The headings of the class columns on the heading's last line, in order; none when the
    // large wood is one 3"+ column.
    std::vector<std::string> classHeadings;
};

class PhotoReportColumns : public ::testing::TestWithParam<BookCase> {};

TEST_P(PhotoReportColumns, RowsAgreeWithTheirTotalsTheStoredResultsAndTheMeanLine) {
    const BookCase& c = GetParam();
    TestFolder folder;
    const fs::path inv = MakeInventory(folder, "inv.sps",
                                       "UPDATE InventoryArea SET SpeciesPercent1 = 0, SpeciesPercent2 = 0, "
                                       "SpeciesPercent3 = 0, LocationName = 'Books'");
    auto db = store::Database::open(inv);
    auto photoDb = store::Database::open(BuildProgramFolder() / "photo.mdb", store::OpenMode::ReadOnly);
    const bool multiple = c.books.size() > 1;
    store::PhotoSeriesBasis basis;
    if (!multiple) {
        const auto book = store::ReadBookRow(photoDb, c.books[0]);
        ASSERT_TRUE(book) << c.books[0];
        basis = {store::PhotoSeriesType::SingleBook, book->label, book->breakInches};
    }
    store::WritePhotoSeriesBasis(db, basis);

    // Up to six photos of each book that carry some fuel, as the photo window takes them: a
    // book's -1 (a value it does not give) is stored empty; several books keep the whole
    // large loading in class 4.
    const auto given = [](const std::optional<double>& v) { return v && *v != -1 ? v : std::nullopt; };
    std::int64_t id = 0;
    for (const char* label : c.books) {
        int taken = 0;
        for (const store::PhotoRow& photo : store::ReadPhotoRowsOfBook(photoDb, label)) {
            if (taken == 6 || given(photo.totalFL).value_or(0) == 0) continue;
            ++taken;
            ++id;
            db.exec("INSERT INTO Plot (ID, PlotNumber) VALUES (" + std::to_string(id) + ", " + std::to_string(id) +
                    ")");
            store::PlotPhotoValues v;
            for (std::size_t k = 0; k < 7; ++k) v.tonsPerAcre[k] = given(photo.tonsPerAcre[k]);
            if (multiple) {
                double large = 0;
                for (std::size_t k = 3; k < 7; ++k) large += v.tonsPerAcre[k].value_or(0);
                v.tonsPerAcre = {v.tonsPerAcre[0], v.tonsPerAcre[1], v.tonsPerAcre[2], large, {}, {}, {}};
            }
            v.duffDepthAvgInches = given(photo.averageDuffDepthInches);
            v.fuelBedDepthAvgInches = given(photo.averageFuelbedDepthInches);
            v.bookLabel = photo.bookLabel;
            v.photoLabel = photo.photoLabel;
            store::WritePlotPhotoValues(db, id, v);
        }
        ASSERT_GT(taken, 1) << label;
    }
    const calc::CalcOutcome outcome =
        calc::CalculateInventory(db, BuildProgramFolder() / "LUInvent.mdb", store::InventoryKind::PhotoSeries);
    ASSERT_TRUE(outcome.ok) << outcome.message;

    const fs::path out = folder / "report.rtf";
    report::WritePhotoLoadingReport(db, report::ReadReportSiteValues(db), out);
    const std::vector<std::string> lines = PrintedLines(out);

    // The heading's last line names the classes in order, each over its own column.
    std::size_t heading = 0;
    while (heading < lines.size() && lines[heading].rfind("Plot  Photo Series", 0) != 0) ++heading;
    ASSERT_LT(heading, lines.size());
    const std::string& names = lines[heading];
    std::size_t at = names.find("0\"-2.9\"");
    ASSERT_NE(at, std::string::npos) << names;
    at += 6; // its last character
    for (const std::string& h : c.classHeadings) {
        const std::size_t next = names.find(" " + h + " ", at);
        ASSERT_NE(next, std::string::npos) << h << " after column " << at << " in\n" << names;
        at = next + h.size();
    }
    // The 3"+ total follows the last class and ends with its column.
    EXPECT_EQ(names.find("3\"+", at) + 3, 25 + 7 * (5 + c.classHeadings.size())) << names;
    EXPECT_EQ(names.find("\"\""), std::string::npos) << "a class heading with no bound\n" << names;

    // Columns: three fine classes and their total, the classes, the 3"+ total, the plot
    // total, two depths.
    const std::size_t shown = c.classHeadings.size();
    const std::size_t columns = 4 + shown + 4, large3 = 4 + shown, plotTotal = large3 + 1;
    std::vector<Row> rows;
    std::size_t i = heading + 1;
    for (; i < lines.size() && lines[i].find_first_not_of(' ') != std::string::npos; ++i) {
        // A long label's own line.
        if (lines[i].size() <= 25 || lines[i].find_first_not_of("0123456789.- ", 25) != std::string::npos) continue;
        rows.push_back(Fields(lines[i], 25));
        ASSERT_EQ(rows.back().size(), columns) << lines[i];
    }
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(id));
    ++i;
    ASSERT_LT(i, lines.size());
    ASSERT_EQ(lines[i].substr(0, 25), std::string(20, ' ') + "Mean:");
    const Row mean = Fields(lines[i], 25);
    ASSERT_EQ(mean.size(), columns);

    const std::vector<store::PlotRecord> plots = store::ReadPlotRecords(db);
    ASSERT_EQ(plots.size(), rows.size());
    auto stored = [&db](const std::string& sql) { return std::get<double>(*db.scalar(sql)); };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const std::string plot = " of plot " + std::to_string(r + 1);
        double fine = 0, classes = 0;
        for (std::size_t k = 0; k < 3; ++k) fine += row[k].value_or(0);
        for (std::size_t k = 4; k < large3; ++k) classes += row[k].value_or(0);
        EXPECT_NEAR(*row[3], fine, 0.0151) << "0-2.9 total" << plot;
        if (shown > 0) {
            EXPECT_NEAR(*row[large3], classes, 0.0051 * (shown + 1)) << "3\"+ total" << plot;
        }
        EXPECT_NEAR(*row[plotTotal], *row[3] + *row[large3], 0.0151) << "plot total" << plot;
        // The stored results of the plot, which every class enters.
        const std::string where = " FROM Plot WHERE ID = " + std::to_string(plots[r].id);
        EXPECT_NEAR(*row[large3], stored("SELECT TotTPA3Plus" + where), 0.0051) << plot;
        EXPECT_NEAR(*row[plotTotal], stored("SELECT TotTPAPlot" + where), 0.0051) << plot;
    }
    // Each column's rows average to the Mean line; a depth no plot gave has none.
    for (std::size_t k = 0; k < columns; ++k) {
        double sum = 0;
        int n = 0;
        for (const Row& row : rows)
            if (row[k]) {
                sum += *row[k];
                ++n;
            }
        if (n == 0) {
            EXPECT_FALSE(mean[k]) << "column " << k;
            continue;
        }
        ASSERT_TRUE(mean[k]) << "column " << k;
        EXPECT_NEAR(*mean[k], sum / n, 0.0101) << "column " << k;
    }
    const store::SiteResults site = store::ReadSiteResults(db);
    EXPECT_NEAR(*mean[large3], *site.total3Plus.mean, 0.0051);
    EXPECT_NEAR(*mean[plotTotal], *site.plotTotal.mean, 0.0051);
}

INSTANTIATE_TEST_SUITE_P(ShippedBooks, PhotoReportColumns,
                         ::testing::Values(BookCase{"TwoBreaks", {"PPLP-2"}, {"9\"", "20\"", "20\"+"}},
                                           BookCase{"ThreeBreaks", {"NFPS-1"}, {"6\"", "12\"", "20\"", "20\"+"}},
                                           BookCase{"ThinningSlash", {"TS-NI"}, {"6\"", "12\"", "20\"", "20\"+"}},
                                           BookCase{"FractionalBreak", {"MC-7.5"}, {"7.5\"", "15\"", "30\"", "30\"+"}},
                                           BookCase{"NoBreak", {"SLASH-0"}, {}},
                                           BookCase{"MultipleBooks", {"PPLP-2", "NFPS-1", "MC-7.5"}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The issue's own plot: NFPS-1 MC04 holds 3.3 + 6.3 + 8.3 + 5.1 = 23.00 t/ac of 3 in. and over
// and 0.3 + 1 + 1.4 + 23 = 25.70 in all; the 12-20 in. class is headed by its own bounds.
TEST(PhotoReportColumnsByHand, AThreeBreakPlotPrintsEveryClass) {
    TestFolder folder;
    const fs::path inv = MakeInventory(
        folder, "inv.sps",
        "UPDATE InventoryArea SET SpeciesPercent1 = 0, SpeciesPercent2 = 0, SpeciesPercent3 = 0, InventoryType = 'SB', "
        "LrgeBrk1 = 6, LrgeBrk2 = 12, LrgeBrk3 = 20;"
        "INSERT INTO Plot (ID, PlotNumber, BookLabel, PhotoLabel, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, "
        "TPABrk6, TPABrk7) VALUES (1, 1, 'NFPS-1', 'MC04', 0.3, 1, 1.4, 3.3, 6.3, 8.3, 5.1);"
        // A second plot on a photo whose book gives its depths.
        "INSERT INTO Plot (ID, PlotNumber, BookLabel, PhotoLabel, TPABrk1, DuffDepthAvg, FuelBedDepthAvg) VALUES "
        "(2, 2, 'NFPS-1', 'X1', 0.5, 1.2, 2.5)");
    auto db = store::Database::open(inv);
    ASSERT_TRUE(
        calc::CalculateInventory(db, BuildProgramFolder() / "LUInvent.mdb", store::InventoryKind::PhotoSeries).ok);
    const fs::path out = folder / "report.rtf";
    report::WritePhotoLoadingReport(db, report::ReadReportSiteValues(db), out);
    const std::vector<std::string> lines = PrintedLines(out);
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind("  1  ", 0) != 0) ++i;
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i],
              "  1  NFPS-1 MC04            0.30   1.00   1.40   2.70   3.30   6.30   8.30   5.10  23.00  25.70" +
                  std::string(14, ' '));
    EXPECT_NE(lines[i - 1].find("    6\"    12\"    20\"   20\"+    3\"+   Plot Inches Inches"), std::string::npos)
        << lines[i - 1];
    EXPECT_NE(lines[i - 2].find("3\"-    6\"-   12\"-"), std::string::npos) << lines[i - 2];
    // The depths rest on the one plot that gave them, and the statistics say so.
    const auto mean =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Mean:") != l.npos; });
    ASSERT_NE(mean, lines.end());
    EXPECT_EQ(mean->substr(mean->size() - 14), "   1.20   2.50");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::string(20, ' ') + "Depths over the plots that gave them: duff 1 of 2, fuelbed 1 of 2"),
              lines.end());
}

} // namespace
