// Whole small reports against goldens written by hand from the layout rules.
#include "ReportFixtures.h"
#include "ReportTestSupport.h"
#include "report/PhotoLoadingReport.h"
#include "report/PlanarInputReport.h"
#include "report/PlanarLoadingReport.h"
#include "report/PlotGridRows.h"
#include "report/ReportSiteValues.h"
#include "report/ReportWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using namespace sorrelby;
using namespace sorrelby::test;

namespace {

enum class Kind { PlanarLoading, PhotoLoading, PlanarInputs };

struct GoldenCase {
    const char* name;
    Kind kind;
    const std::string* fixture;
    const char* golden;
};

// Builds the inventory from the fixture and opens it read-only, so the report writers only read
// what the fixture stored; the report goes to a temporary file and is returned as read back.
std::string writeReport(const TestFolder& folder, const GoldenCase& c) {
    const fs::path inv = MakeInventory(folder, "inv.db", *c.fixture);
    auto db = store::Database::open(inv, store::OpenMode::ReadOnly);
    report::ReportSiteValues site = report::ReadReportSiteValues(db);
    // Source path and production time are fixed so the printed header is the same wherever and
    // whenever the test runs, which a byte-for-byte golden needs.
    site.sourceFile = "/home/crew/Data/Bear Creek.spi";
    site.producedAt = "06/14/2026 16:05";
    const fs::path out = folder / "tmp_rpt.tmp";
    switch (c.kind) {
    case Kind::PlanarLoading: report::WritePlanarLoadingReport(db, site, out); break;
    case Kind::PhotoLoading: report::WritePhotoLoadingReport(db, site, out); break;
    // Only the input report also takes the plot grid rows, read from the same database.
    case Kind::PlanarInputs: report::WritePlanarInputReport(db, site, report::ReadPlotGridRows(db), out); break;
    }
    return ReadFile(out);
}

// The first differing line of two reports, for a readable failure.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (actual[i] != expected[i]) {
            const auto endA = actual.find('\n', i), endE = expected.find('\n', i);
            return "line " + std::to_string(line) + "\n actual:   " + actual.substr(start, endA - start) +
                   "\n expected: " + expected.substr(start, endE - start);
        }
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    // Reached only when one report is a prefix of the other, or both are equal, so only the
    // lengths can tell them apart.
    return "lengths " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
}

class ReportGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReportGolden, MatchesTheHandWrittenReportByteForByte) {
    TestFolder folder;
    const std::string actual = writeReport(folder, GetParam());
    const std::string expected = ReadGolden(GetParam().golden);
    // A plain boolean check, so a failure prints just the first differing line rather than both
    // whole reports.
    EXPECT_TRUE(actual == expected) << firstDifference(actual, expected);
    // The output must also pass the rich-text check against the report's document head; an empty
    // string means no problem was found.
    EXPECT_EQ(RichTextProblems(actual, report::ReportDocumentHead(18)), "");
}

// Several fixtures feed more than one report kind, so changing a fixture changes several goldens.
// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportGolden,
    ::testing::Values(
        GoldenCase{"PlanarLoadingOnePlot", Kind::PlanarLoading, &fixtures::kPlanarOnePlot, "planar_loading_1.rtf"},
        GoldenCase{"PlanarLoadingThreePlots", Kind::PlanarLoading, &fixtures::kPlanarThreePlots,
                   "planar_loading_3.rtf"},
        GoldenCase{"PhotoLoadingOnePlot", Kind::PhotoLoading, &fixtures::kPhotoOnePlot, "photo_loading_1.rtf"},
        GoldenCase{"PhotoLoadingThreePlots", Kind::PhotoLoading, &fixtures::kPhotoThreePlots, "photo_loading_3.rtf"},
        GoldenCase{"PlanarInputsOnePlot", Kind::PlanarInputs, &fixtures::kPlanarOnePlot, "planar_inputs_1.rtf"},
        GoldenCase{"PlanarInputsThreePlots", Kind::PlanarInputs, &fixtures::kPlanarThreePlots, "planar_inputs_3.rtf"},
        GoldenCase{"PlanarLoadingLinesOutOfOrder", Kind::PlanarLoading, &fixtures::kPlanarLinesOutOfOrder,
                   "planar_loading_order.rtf"},
        GoldenCase{"PlanarInputsLinesOutOfOrder", Kind::PlanarInputs, &fixtures::kPlanarLinesOutOfOrder,
                   "planar_inputs_order.rtf"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
