// Page breaks of the three reports: how many plot lines each page holds, and which blocks
// are not counted.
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

enum class Kind { PlanarLoading, PhotoLoading, PlanarInputs };

// An inventory of `plots` plots (numbered from 1) with results, and `species` species in
// the 3-inch-plus lines of the first plot.
fs::path makeInventory(const TestFolder& folder, int plots, int species = 0) {
    const fs::path file = MakeInventory(folder, "inv.db",
                                        "UPDATE InventoryArea SET LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20, "
                                        "TPABrk1 = 1, tpatotal = 1, Notes = 'A note.';");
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

std::string writeReport(const TestFolder& folder, Kind kind, int plots, int species = 0) {
    const fs::path inv = makeInventory(folder, plots, species);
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
    const std::regex re("^\\\\par \\\\fs18       \\\\fs1[68] " + pattern);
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

// First page: loading report 58 (3.15 + 58/8 = 10.4), photo series 56 (3.45 + 56/8 = 10.45),
// input report 61 (2.85 + 61/8 = 10.475); every later page 75 (1.25 + 74/8 = 10.5).
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportPaging,
    ::testing::Values(PagingCase{"PlanarLoading58", Kind::PlanarLoading, 58, {58}},
                      PagingCase{"PlanarLoading59", Kind::PlanarLoading, 59, {58, 1}},
                      PagingCase{"PlanarLoading134", Kind::PlanarLoading, 134, {58, 75, 1}},
                      PagingCase{"PhotoLoading56", Kind::PhotoLoading, 56, {56}},
                      PagingCase{"PhotoLoading57", Kind::PhotoLoading, 57, {56, 1}},
                      PagingCase{"PhotoLoading132", Kind::PhotoLoading, 132, {56, 75, 1}},
                      PagingCase{"PlanarInputs61", Kind::PlanarInputs, 61, {61}},
                      PagingCase{"PlanarInputs137", Kind::PlanarInputs, 137, {61, 75, 1}},
                      PagingCase{"NoPlots", Kind::PlanarLoading, 0, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportPaging, StatisticsFollowAFullPageWithoutBlankLines) {
    TestFolder folder;
    const auto pages = SplitPages(writeReport(folder, Kind::PlanarLoading, 58));
    ASSERT_EQ(pages.size(), 1u);
    // The statistics and needle lines are not counted: they run past the page depth and
    // the footer follows them directly.
    const std::string ending = "(Tons Per Acre):    \\b    1.00\\b0\r\n\\par \\fs18       \\fs16 Page: 1";
    EXPECT_NE(pages[0].find(ending), std::string::npos);
}

TEST(ReportPaging, SpeciesLinesBreakAfterWriting) {
    TestFolder folder;
    // One plot: 3.275 after its line, 4.775 after the species headings; the 38th species
    // line takes the position to 9.525, past 9.5, so the 39th starts page 2.
    const std::string report = writeReport(folder, Kind::PlanarLoading, 1, 45);
    EXPECT_EQ(linesPerPage(report, "\\\\b species 1"), (std::vector<int>{38, 7}));
    EXPECT_EQ(linesPerPage(report, "\\\\b Total: "), (std::vector<int>{0, 1}));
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
