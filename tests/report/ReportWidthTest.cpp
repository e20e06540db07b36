// Every value in its own column and every line on the sheet: the longest shipped species
// name, a plot of more than 1,000 tons per acre, long typed texts and notes with line breaks
// and a long word, in all three reports.
#include "ReportTestSupport.h"
#include "report/PhotoLoadingReport.h"
#include "report/PlanarInputReport.h"
#include "report/PlanarLoadingReport.h"
#include "report/PlotGridRows.h"
#include "report/ReportSiteValues.h"
#include "report/RtfReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sorrelby;
using namespace sorrelby::test;

namespace {

// The longest species name of the shipped lookup table.
const std::string kLongestSpecies = "Mixed or unknown species (Brown 1974 composite)";
const std::string kLongWord(130, 'x');

const std::string kPlanar = R"sql(
UPDATE InventoryArea SET LocationName = 'A site whose name runs on and on well past any sheet of paper one could print it on, twice over',
  TrnsLen0_25 = 6, TrnsLen25_1 = 6, TrnsLen1_3 = 12, TrnsLen3 = 35, LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20,
  Species1 = 999, Species1Text = 'Mixed or unknown species (Brown 1974 composite)', SpeciesPercent1 = 100,
  Species1DBH = 14, AgeClass = 3, AgeClassText = 'Slash 1 to 3 years old, and a long way past that',
  NeedlesRetainedPercent = 60,
  TPABrk1 = 0.5, TPABrk2 = 2.5, TPABrk3 = 12.25, TPABrk4 = 133.155, TPABrk5 = 538.765, TPABrk6 = 0,
  TPABrk7 = 0, DuffDepthAvg = 1.5, FuelBedDepthAvg = 8, tpaneedles = 0.5, tpatotal = 687.17,
  TPA3PlusSound = 671.92, TPA3PlusRotten = 0,
  Notes = 'First line of the notes.' || char(13) || char(10) || char(13) || char(10) || 'After an empty line: )sql" +
                            kLongWord + R"sql( and the rest.';
INSERT INTO Plot (ID, PlotNumber, TrnsSlope, FuelBedDepth1, DuffDepth1, ParticleCount0_25,
  TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, TPABrk7, DuffDepthAvg, FuelBedDepthAvg) VALUES
  (1, 1, 10, 8, 1.5, 4, 0.5, 2.5, 12.25, 266.31, 1077.53, 0, 0, 1.5, 8),
  (2, 2, 10, 8, 1.5, 4, 0.5, 2.5, 12.25, 0, 0, 0, 0, 1.5, 8);
INSERT INTO Material3Plus (PlotID, Species, SpeciesCode, dia1, dia2, dia3, TPABkr4, TPABkr5, TPABkr6, TPABkr7) VALUES
  (1, 'Mixed or unknown species (Brown 1974 composite)', 999, 4, 7.5, 12.5, 133.155, 538.765, 0, 0),
  (1, 'aspen', 746, 3, 0, 0, 0, 0, 0, 0);
)sql";

// The sheet's line: 8 inches of text (the viewer's and the printer's width).
constexpr double kLinePoints = 8 * 72;

struct Printed {
    std::vector<std::string> lines; // text after the six-character margin
    std::vector<double> widths;     // points each line takes, margin included
};

// UTF-8 characters of a text.
std::size_t Characters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Printed Print(const fs::path& file) {
    Printed out;
    for (const report::RtfParagraph& p : report::ReadRtfFile(file).paragraphs) {
        double points = 0;
        for (const report::RtfRun& r : p.runs) points += Characters(r.text) * r.sizeHalfPoints / 2.0 * 0.6;
        std::string t = p.text();
        // The cut mark as one character, so byte offsets are columns.
        for (std::size_t at; (at = t.find("\xE2\x80\xA6")) != std::string::npos;) t.replace(at, 3, "~");
        out.lines.push_back(t.size() > 6 ? t.substr(6) : std::string());
        out.widths.push_back(points);
    }
    return out;
}

// Whitespace-separated words of a line.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Where each word of a line ends (the column after its last character).
std::vector<std::size_t> WordEnds(const std::string& line) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) ends.push_back(i + 1);
    return ends;
}

const std::string* LineStarting(const Printed& p, const std::string& start) {
    for (const std::string& l : p.lines)
        if (l.rfind(start, 0) == 0) return &l;
    return nullptr;
}

class ReportWidth : public ::testing::Test {
protected:
    ReportWidth() : inv_(MakeInventory(folder_, "inv.spi", kPlanar)), db_(store::Database::open(inv_)) {
        site_ = report::ReadReportSiteValues(db_);
    }
    Printed Write(int which) {
        const fs::path out = folder_ / "report.rtf";
        if (which == 0) report::WritePlanarLoadingReport(db_, site_, out);
        else if (which == 1) report::WritePlanarInputReport(db_, site_, report::ReadPlotGridRows(db_), out);
        else report::WritePhotoLoadingReport(db_, site_, out);
        return Print(out);
    }
    TestFolder folder_;
    fs::path inv_;
    store::Database db_;
    report::ReportSiteValues site_;
};

TEST_F(ReportWidth, NoLineOfAnyReportIsWiderThanTheSheet) {
    for (int which = 0; which < 3; ++which) {
        const Printed p = Write(which);
        for (std::size_t i = 0; i < p.lines.size(); ++i)
            EXPECT_LE(p.widths[i], kLinePoints) << "report " << which << ": " << p.lines[i];
        // The notes keep their empty line, and the long word is broken at the edge, all of it
        // printed.
        if (which == 0) continue; // the planar intercept loading report has no notes
        const auto first = std::find(p.lines.begin(), p.lines.end(), "First line of the notes.");
        ASSERT_NE(first, p.lines.end()) << "report " << which;
        ASSERT_LT(first + 4, p.lines.end());
        EXPECT_EQ(first[1], "");
        EXPECT_EQ(first[2], "After an empty line: ");
        EXPECT_EQ(first[3], std::string(110, 'x'));
        EXPECT_EQ(first[4], std::string(20, 'x') + " and the rest.");
    }
}

// A plot of more than 1,000 tons per acre: each figure stays in its own column, with fewer
// decimals where it needs them, and the row still reads as twelve numbers.
TEST_F(ReportWidth, LargeLoadingsKeepTheirColumns) {
    const Printed p = Write(0);
    const std::string* plot1 = LineStarting(p, "  1   ");
    const std::string* plot2 = LineStarting(p, "  2   ");
    ASSERT_TRUE(plot1 && plot2);
    // 0.5, 2.5, 12.25, their sum 15.25, classes 266.31, 1077.53, 0, 0, their sum 1343.84, the plot
    // total 1359.09, depths 1.5 and 8 (figures by hand).
    EXPECT_EQ(Words(*plot1), (std::vector<std::string>{"1", "0.50", "2.50", "12.25", "15.25", "266.31", "1077.5",
                                                       "0.00", "0.00", "1343.8", "1359.1", "1.50", "8.00"}));
    // Every figure ends where the same figure of an ordinary plot does.
    EXPECT_EQ(WordEnds(*plot1), WordEnds(*plot2));
}

// The longest shipped species name is cut to its column with a mark, and its loadings stay
// under their headings: the species line's figures end where the total line's do.
TEST_F(ReportWidth, TheLongestSpeciesNameStaysInItsColumn) {
    const Printed loading = Write(0);
    const std::string* species = LineStarting(loading, "Mixed or unknown species");
    const std::string* total = LineStarting(loading, "Total:");
    ASSERT_TRUE(species && total);
    EXPECT_EQ(species->substr(0, 37), "Mixed or unknown species (Brown 197~ ");
    // 133.155, 538.765, 0, 0 and their sum 671.92 for the species; with aspen's zeros the same
    // total.
    const std::vector<std::string> words = Words(species->substr(37));
    EXPECT_EQ(words, (std::vector<std::string>{"133.16", "538.77", "0.00", "0.00", "671.92"}));
    const std::vector<std::size_t> ends = WordEnds(*species), totalEnds = WordEnds(*total);
    ASSERT_GE(ends.size(), 5u);
    EXPECT_EQ(std::vector<std::size_t>(ends.end() - 5, ends.end()),
              std::vector<std::size_t>(totalEnds.end() - 5, totalEnds.end()));

    // In the input report the name takes its 20 characters and the diameters their columns:
    // 4, 7.5 and 12.5 in. (12.5 fills its column, so it is printed as 13).
    const Printed inputs = Write(1);
    const std::string* line = LineStarting(inputs, "   1  Mixed");
    const std::string* aspen = LineStarting(inputs, "   1  aspen");
    ASSERT_TRUE(line && aspen);
    EXPECT_EQ(line->substr(0, 28), "   1  Mixed or unknown sp~  ");
    EXPECT_EQ(Words(line->substr(28)), (std::vector<std::string>{"4", "7.5", "13"}));
    // Each diameter ends in its column: 4 characters each after the plot, name and gaps.
    EXPECT_EQ(WordEnds(line->substr(28)), (std::vector<std::size_t>{4, 8, 12}));
    EXPECT_EQ(WordEnds(aspen->substr(28)), (std::vector<std::size_t>{4, 8, 12}));
}

} // namespace
