// Page breaks of the three reports: how many plot lines each page holds, and that every
// page fits its sheet with its blocks whole and its table headings repeated.
#include "ReportTestSupport.h"
#include "report/PhotoLoadingReport.h"
#include "report/PlanarInputReport.h"
#include "report/PlanarLoadingReport.h"
#include "report/PlotGridRows.h"
#include "report/ReportSiteValues.h"
#include "report/ReportWriter.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using namespace sorrelby;
using namespace sorrelby::test;

namespace {

// The prefix of every report line, up to its size code.
const std::string kLinePattern = "\\\\par \\\\sl-180\\\\slmult0\\\\fs18       \\\\fs1[68] ";

enum class Kind { PlanarLoading, PhotoLoading, PlanarInputs };

// An inventory of `plots` plots (numbered from 1) with results, and `species` species in
// the 3-inch-plus lines of the first plot.
fs::path makeInventory(const TestFolder& folder, int plots, int species = 0, const std::string& notes = "A note.") {
    const fs::path file = MakeInventory(folder, "inv.db",
                                        "UPDATE InventoryArea SET LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20, "
                                        "TPABrk1 = 1, tpatotal = 1, SerrTPABrk1 = 0.25, PerrTPABrk1 = 25;");
    {
        auto db = store::Database::open(file);
        db.prepare("UPDATE InventoryArea SET Notes = ?").bindAll(notes).run();
    }
    auto db = store::Database::open(file);
    store::Transaction tx(db);
    auto plot = db.prepare("INSERT INTO Plot (ID, PlotNumber, TrnsSlope, TPABrk1, BookLabel, PhotoLabel) "
                           "VALUES (?, ?, 10, 1.5, 'B', 'P')");
    for (int i = 1; i <= plots; ++i) {
        plot.bindAll(i, i).run();
        plot.reset();
    }
    auto line = db.prepare("INSERT INTO Material3Plus (PlotID, Species, dia1, TPABkr4) VALUES (1, ?, 3, 0.5)");
    for (int i = 1; i <= species; ++i) {
        line.bindAll("species " + std::to_string(100 + i)).run();
        line.reset();
    }
    tx.commit();
    return file;
}

std::string writeReport(const TestFolder& folder, Kind kind, int plots, int species = 0,
                        const std::string& notes = "A note.") {
    const fs::path inv = makeInventory(folder, plots, species, notes);
    auto db = store::Database::open(inv, store::OpenMode::ReadOnly);
    const auto site = report::ReadReportSiteValues(db);
    const fs::path out = folder / "tmp_rpt.tmp";
    switch (kind) {
    case Kind::PlanarLoading: report::WritePlanarLoadingReport(db, site, out); break;
    case Kind::PhotoLoading: report::WritePhotoLoadingReport(db, site, out); break;
    case Kind::PlanarInputs: report::WritePlanarInputReport(db, site, report::ReadPlotGridRows(db), out); break;
    }
    const std::string text = ReadFile(out);
    EXPECT_EQ(RichTextProblems(text, report::ReportDocumentHead(18)), "");
    return text;
}

// Report lines of each page that match `pattern` (after the line prefix).
std::vector<int> linesPerPage(const std::string& report, const std::string& pattern) {
    const std::regex re("^" + kLinePattern + pattern);
    std::vector<int> counts;
    for (const auto& page : SplitPages(report)) {
        int n = 0;
        std::istringstream in(page);
        std::string line;
        while (std::getline(in, line))
            if (std::regex_search(line, re)) ++n;
        counts.push_back(n);
    }
    return counts;
}

// Lines on a page: every paragraph from the page's start to its "Page:" line.
int linesOf(const std::string& page) {
    int n = 0;
    std::istringstream in(page);
    std::string line;
    while (std::getline(in, line))
        if (std::regex_search(line, std::regex("^" + kLinePattern))) ++n;
    return n;
}

// A plot line starts with the bold plot number field.
const std::string kLoadingPlotLine = "\\\\b +[0-9]+\\\\b0   \\\\b ";
const std::string kInputPlotLine = "\\\\b +[0-9]+\\\\b0      \\\\b ";

struct PagingCase {
    const char* name;
    Kind kind;
    int plots;
    std::vector<int> expected;
};

class ReportPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ReportPaging, PlotLinesPerPage) {
    TestFolder folder;
    const auto& c = GetParam();
    const std::string report = writeReport(folder, c.kind, c.plots);
    EXPECT_EQ(linesPerPage(report, c.kind == Kind::PlanarInputs ? kInputPlotLine : kLoadingPlotLine), c.expected);
}

// First page: loading report 57 (3.375 + 57/8 = 10.5), photo series 58 (3.25 + 58/8, its
// three breaks making four class rows in the parameter block), input report 60 (3.0 +
// 60/8), each header with its line naming the coefficient set; later pages hold what fits
// below the repeated headings: 68 (2.0 + 68/8), 69 (1.875 + 69/8) and 71 (1.625 + 71/8).
// The statistics block of the loading reports goes to the next page whole when it does not
// fit below the last plot.
INSTANTIATE_TEST_SUITE_P(Reports, ReportPaging,
                         ::testing::Values(PagingCase{"PlanarLoading47", Kind::PlanarLoading, 47, {47}},
                                           PagingCase{"PlanarLoading48", Kind::PlanarLoading, 48, {48, 0}},
                                           PagingCase{"PlanarLoading57", Kind::PlanarLoading, 57, {57, 0}},
                                           PagingCase{"PlanarLoading58", Kind::PlanarLoading, 58, {57, 1}},
                                           PagingCase{"PlanarLoading134", Kind::PlanarLoading, 134, {57, 68, 9}},
                                           PagingCase{"PhotoLoading58", Kind::PhotoLoading, 58, {58, 0}},
                                           PagingCase{"PhotoLoading130", Kind::PhotoLoading, 130, {58, 69, 3}},
                                           PagingCase{"PlanarInputs60", Kind::PlanarInputs, 60, {60, 0}},
                                           PagingCase{"PlanarInputs133", Kind::PlanarInputs, 133, {60, 71, 2}},
                                           PagingCase{"NoPlots", Kind::PlanarLoading, 0, {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a reader needs of every page: it fits one letter sheet (the header, 74 lines, the
// footer), the column headings stand above the plot lines that continue on it, the
// statistics block is whole, and no heading is left alone at the foot of a page.
void expectPagesFit(const std::string& report, const std::string& plotLine, const std::string& columnHeading) {
    const auto pages = SplitPages(report);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string& page = pages[p];
        const std::string at = "page " + std::to_string(p + 1);
        EXPECT_LE(linesOf(page), 7 + 1 + 74 + 1) << at;
        std::smatch m;
        if (std::regex_search(page, m, std::regex(kLinePattern + plotLine))) {
            const auto heading = page.find(columnHeading);
            EXPECT_NE(heading, std::string::npos) << at;
            EXPECT_LT(heading, static_cast<std::size_t>(m.position(0))) << at;
        }
        EXPECT_EQ(page.find("Mean:") == std::string::npos, page.find("%Err:") == std::string::npos) << at;
        EXPECT_EQ(page.find("Mean:") == std::string::npos, page.find("(Tons Per Acre):") == std::string::npos) << at;
        // A section heading is followed by at least one of its lines on the same page: the
        // lines after it up to the footer, its own heading lines included.
        const std::pair<const char*, int> sections[] = {
            {"Notes: ", 3}, {"Species Delineation:", 5}, {"3\"+ Material:", 4}};
        for (const auto& [heading, least] : sections) {
            const auto h = page.find(heading);
            if (h == std::string::npos) continue;
            EXPECT_GE(linesOf(page.substr(h)), least) << at << " " << heading;
        }
    }
}

TEST(ReportPaging, LongReportsFitTheirSheets) {
    TestFolder folder;
    std::string notes;
    while (notes.size() < 10000) notes += "Heavy slash along the skid trail near the landing, mostly lodgepole. ";
    {
        SCOPED_TRACE("planar loading");
        const std::string report = writeReport(folder, Kind::PlanarLoading, 58, 4, notes);
        expectPagesFit(report, kLoadingPlotLine, "Fuel Loading and Depth Results:");
        EXPECT_EQ(SplitPages(report).size(), 2u);
    }
    for (Kind kind : {Kind::PhotoLoading, Kind::PlanarInputs}) {
        SCOPED_TRACE(kind == Kind::PhotoLoading ? "photo loading" : "planar inputs");
        TestFolder f;
        const std::string report = writeReport(f, kind, 58, 4, notes);
        expectPagesFit(report, kind == Kind::PlanarInputs ? kInputPlotLine : kLoadingPlotLine,
                       kind == Kind::PlanarInputs ? "Particle Count" : "Photo Series");
        // Every word of the notes is printed, on as many pages as they need.
        EXPECT_GE(SplitPages(report).size(), 3u);
    }
    // Two-line photo series entries count both lines.
    TestFolder f;
    const fs::path inv = makeInventory(f, 70);
    {
        auto db = store::Database::open(inv);
        db.exec("UPDATE Plot SET BookLabel = 'A long photo series book label', PhotoLabel = '12-3'");
    }
    auto db = store::Database::open(inv, store::OpenMode::ReadOnly);
    report::WritePhotoLoadingReport(db, report::ReadReportSiteValues(db), f / "two.tmp");
    const std::string report = ReadFile(f / "two.tmp");
    expectPagesFit(report, kLoadingPlotLine, "Photo Series");
    // Three breaks give four class rows in the parameter block, and the coefficient set its
    // line: 3.25 + 29 * 2/8 = 10.5 on the first page, and a 30th entry would pass it.
    EXPECT_EQ(linesPerPage(report, kLoadingPlotLine)[0], 29);
}

TEST(ReportPaging, OnePlotHasNoPrecisionAndTheStatisticsSayWhatTheyRestOn) {
    TestFolder folder;
    const std::string one = writeReport(folder, Kind::PlanarLoading, 1);
    const std::string blank12 = [] {
        std::string s;
        for (int i = 0; i < 12; ++i) s += std::string(i ? " " : "") + "\\b        \\b0";
        return s;
    }();
    EXPECT_NE(one.find("\\fs16 S.E.:" + blank12 + "\r\n"), std::string::npos);
    EXPECT_NE(one.find("\\fs16 %Err:" + blank12 + "\r\n"), std::string::npos);
    EXPECT_NE(
        one.find("\\fs16 n = 1 plot;  S.E. = standard error of the mean; %Err = S.E. as a percent of the mean\r\n"),
        std::string::npos);
    TestFolder two;
    const std::string more = writeReport(two, Kind::PhotoLoading, 2);
    EXPECT_NE(more.find("\\fs16 " + std::string(20, ' ') + "S.E.:\\b    0.25\\b0 "), std::string::npos);
    EXPECT_NE(more.find("%Err:\\b   25.00\\b0 "), std::string::npos);
    EXPECT_NE(more.find(std::string(20, ' ') + "n = 2 plots;  S.E. = standard error"), std::string::npos);
}

TEST(ReportPaging, SpeciesLinesContinueUnderTheirHeading) {
    TestFolder folder;
    // One plot: 3.5 after its line, the statistics (with the sound and rotten line) take
    // it to 4.75 and the species headings to 5.5; 40 species lines reach 10.5, the rest
    // go to page 2 under the repeated column heading, the total with them.
    const std::string report = writeReport(folder, Kind::PlanarLoading, 1, 45);
    EXPECT_EQ(linesPerPage(report, "\\\\b species 1"), (std::vector<int>{40, 5}));
    EXPECT_EQ(linesPerPage(report, "\\\\b Total: "), (std::vector<int>{0, 1}));
    EXPECT_EQ(linesPerPage(report, "\\\\ulth {41}3\""), (std::vector<int>{1, 1}));
}
TEST(ReportPaging, TallyLinesWithoutSpeciesAreLeftOut) {
    TestFolder folder;
    const fs::path inv = makeInventory(folder, 2, 1);
    {
        auto db = store::Database::open(inv);
        db.exec("INSERT INTO Material3Plus (PlotID, Species, dia1) VALUES (2, NULL, 5), (2, '     ', 6), "
                "(2, '', 7), (2, 'grand fir', 8)");
    }
    auto db = store::Database::open(inv, store::OpenMode::ReadOnly);
    const fs::path out = folder / "inputs.tmp";
    report::WritePlanarInputReport(db, report::ReadReportSiteValues(db), report::ReadPlotGridRows(db), out);
    const std::string text = ReadFile(out);
    EXPECT_EQ(linesPerPage(text, "\\\\b +[0-9]+\\\\b0   \\\\b [a-z0-9 ]+\\\\b0   "), (std::vector<int>{2}));
    EXPECT_NE(text.find("\\b    2\\b0   \\b grand fir           \\b0   \\b    8\\b0 \\b     \\b0 "), std::string::npos);
}

} // namespace
