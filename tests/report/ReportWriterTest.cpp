// The writer's own lines: prefix, size codes, footer padding, page ends, the site block with
// hostile texts, and failures that name the file.
#include "report/ReportWriter.h"
#include "ReportTestSupport.h"
#include "report/PlanarLoadingReport.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace sorrelby;
using namespace sorrelby::report;
using sorrelby::test::ReadFile;
using sorrelby::test::TestFolder;

namespace {

int countOf(const std::string& text, const std::string& piece) {
    int n = 0;
    for (auto pos = text.find(piece); pos != std::string::npos; pos = text.find(piece, pos + piece.size())) ++n;
    return n;
}

// Every line: paragraph mark, the fixed 9-point line height, normal size, the margin.
const std::string kPrefix = "\\par \\sl-180\\slmult0\\fs18       ";
const std::string kBlankLine = kPrefix + "\\fs18  \r\n";

void writeLines(ReportWriter& w, int n) {
    for (int i = 0; i < n; ++i) w.WriteReportLine("line " + std::to_string(i + 1), true);
}

TEST(ReportWriter, LinePrefixSizeCodesAndInchMarks) {
    TestFolder folder;
    ReportWriter w(ReportSiteValues{});
    w.OpenReport(folder / "r.tmp", 18);
    EXPECT_EQ(w.normalSizeCode(), "\\fs18");
    EXPECT_EQ(w.smallSizeCode(), "\\fs16");
    w.WriteReportLine("3^+ and 0^-.24^", true);
    w.WriteReportLine("", false);
    w.CloseReport(1);
    const std::string out = ReadFile(folder / "r.tmp");
    EXPECT_EQ(out.substr(0, out.find("\r\n")), ReportDocumentHead(18));
    // The head keeps its fonts, colour, tab and margins, and gives its own paragraph the
    // line height too.
    EXPECT_EQ(ReportDocumentHead(18),
              "{\\rtf1\\ansi\\deff0\\deftab5000{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fmodern\\fcharset2 "
              "Courier New;}{\\f2\\fswiss System;}}{\\colortbl\\red0\\green0\\blue0;}\\f0\\fs18"
              "\\margl200\\margr200\\margt200\\margb200\\sl-180\\slmult0\\par ");
    EXPECT_NE(out.find("\r\n" + kPrefix + "\\fs16 3\"+ and 0\"-.24\"\r\n" + kPrefix + "\\fs18 \r\n"),
              std::string::npos);
    // The file ends with the last footer, which starts no further page, and the closing line.
    const std::string tail = kPrefix + "\\fs16 Page: 1\\fs18 \f\r\n" + kPrefix + "\\fs18 \\par }\r\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST(ReportWriter, FooterFillsThePageFromItsPosition) {
    TestFolder folder;
    {
        ReportWriter w(ReportSiteValues{});
        w.OpenReport(folder / "a.tmp", 18);
        EXPECT_EQ(w.ReportPageHeader(true, "T"), 1);
        EXPECT_EQ(w.linePosition(), 1.25);
        w.CloseReport(1);
    }
    // From 1.25 down to 9.25 in eighths: 65 blank lines.
    EXPECT_EQ(countOf(ReadFile(folder / "a.tmp"), kBlankLine), 65);
    {
        ReportWriter w(ReportSiteValues{});
        w.OpenReport(folder / "b.tmp", 18);
        w.ReportPageHeader(true, "T");
        writeLines(w, 65); // down to 9.375, past the footer's depth
        EXPECT_EQ(w.linePosition(), 9.375);
        w.CloseReport(1);
    }
    EXPECT_EQ(countOf(ReadFile(folder / "b.tmp"), kBlankLine), 0);
}

TEST(ReportWriter, LaterPageHeaderEndsThePageBefore) {
    TestFolder folder;
    ReportWriter w(ReportSiteValues{});
    w.OpenReport(folder / "r.tmp", 18);
    int page = w.ReportPageHeader(true, "Title");
    writeLines(w, 72);
    page = w.ReportPageHeader(false, "Title");
    EXPECT_EQ(page, 2);
    EXPECT_EQ(w.linePosition(), 1.25);
    w.CloseReport(page);
    const std::string out = ReadFile(folder / "r.tmp");
    EXPECT_EQ(countOf(out, "\\page \f"), 1);
    EXPECT_EQ(countOf(out, "\f"), 2);
    EXPECT_EQ(countOf(out, "\\b Title\r\n"), 2);
    const auto pages = test::SplitPages(out);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Page: 1\\fs18\\page "), std::string::npos);
    const std::string lastFooter = "Page: 2\\fs18 ";
    ASSERT_GE(pages[1].size(), lastFooter.size());
    EXPECT_EQ(pages[1].substr(pages[1].size() - lastFooter.size()), lastFooter);
    EXPECT_EQ(pages[1].find("\\page"), std::string::npos);
    EXPECT_EQ(test::RichTextProblems(out, w.documentHead()), "");
}

TEST(ReportWriter, EnsureRoomBreaksBeforeTheDepthAndRepeatsTheHeading) {
    TestFolder folder;
    ReportWriter w(ReportSiteValues{});
    w.OpenReport(folder / "r.tmp", 18);
    w.ReportPageHeader(true, "Title");
    w.WriteHeading({{"Column heading"}, {"second heading line", false}});
    EXPECT_EQ(w.linePosition(), 1.5);
    // 72 more lines reach 10.5 exactly: they fit; the next asks for a new page.
    for (int i = 0; i < 72; ++i) EXPECT_EQ(w.EnsureRoom(1), 1) << i;
    writeLines(w, 72);
    EXPECT_EQ(w.linePosition(), ReportWriter::kPageDepth);
    EXPECT_EQ(w.EnsureRoom(1), 2);
    EXPECT_EQ(w.linePosition(), 1.5); // the header and the repeated heading
    // A block that does not fit starts the next page whole; one that fits stays.
    writeLines(w, 70);
    EXPECT_EQ(w.EnsureRoom(2), 2);
    EXPECT_EQ(w.EnsureRoom(3), 3);
    w.setContinuationHeading({});
    writeLines(w, 80);
    EXPECT_EQ(w.EnsureRoom(1), 4);
    EXPECT_EQ(w.linePosition(), 1.25);
    w.CloseReport(w.pageNumber());
    const std::string out = ReadFile(folder / "r.tmp");
    const auto pages = test::SplitPages(out);
    ASSERT_EQ(pages.size(), 4u);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(countOf(pages[p], "\\fs16 Column heading\r\n"), p < 3 ? 1 : 0) << p;
    EXPECT_EQ(countOf(out, "\\fs18 second heading line\r\n"), 3);
    EXPECT_EQ(test::RichTextProblems(out, w.documentHead()), "");
}

TEST(ReportWriter, FirstPageNamesTheFileAndWhenItWasProduced) {
    TestFolder folder;
    ReportSiteValues site;
    site.sourceFile = "/home/crew/" + std::string(60, 'x') + "/Bear {Creek}.spi";
    site.producedAt = "06/14/2026 16:05";
    ReportWriter w(site);
    w.OpenReport(folder / "r.tmp", 18);
    w.ReportPageHeader(true, "Title");
    EXPECT_EQ(w.linePosition(), 1.375);
    w.ReportPageHeader(false, "Title");
    EXPECT_EQ(w.linePosition(), 1.25);
    w.CloseReport(2);
    const std::string out = ReadFile(folder / "r.tmp");
    // A long path keeps its end, escaped; the line is on the first page only.
    const std::string tail = std::string(40, 'x') + "/Bear \\{Creek\\}.spi";
    EXPECT_NE(out.find("\\b0 File: \\b             ..." + tail + "\\b0    Produced: \\b 06/14/2026 16:05\r\n"),
              std::string::npos)
        << out.substr(0, 1200);
    EXPECT_EQ(countOf(out, "\\b0 File: "), 1);
    EXPECT_EQ(countOf(test::SplitPages(out)[0], "Produced:"), 1);
}

TEST(ReportWriter, SiteBlockPrintsHostileTextsAsTyped) {
    TestFolder folder;
    ReportSiteValues site;
    site.siteName = "Unit }{\\par 7^ \xC3\xA9";
    site.organization = "Org\fwith a form feed";
    site.acres = "40";
    site.takenBy = "{\\b0";
    site.dateTaken = "05/07/2024";
    ReportWriter w(site);
    w.OpenReport(folder / "r.tmp", 18);
    w.CloseReport(w.ReportPageHeader(true, "Title"));
    const std::string out = ReadFile(folder / "r.tmp");
    EXPECT_EQ(test::RichTextProblems(out, w.documentHead()), "");
    // The site name is padded by characters to 40 and escaped; its caret is an inch mark.
    const std::string name = "Unit \\}\\{\\\\par 7\" \\u233?";
    EXPECT_NE(out.find("\\b0 Site: \\b             " + name + std::string(40 - 16, ' ') + "\r\n"), std::string::npos);
    EXPECT_NE(out.find("\\b0 Organization: \\b     Org with a form feed\r\n"), std::string::npos);
    EXPECT_NE(out.find("\\b0 Taken By: \\b         \\{\\\\b0\r\n"), std::string::npos);
    EXPECT_EQ(countOf(out, "\f"), 1);
}

TEST(ReportWriter, UnwritableReportFileNamesTheFile) {
    TestFolder folder;
    const fs::path file = folder / "no such folder" / "tmp_rpt.tmp";
    ReportWriter w(ReportSiteValues{});
    try {
        w.OpenReport(file, 18);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(ReportWriter, AbandonedReportLeavesNoFile) {
    TestFolder folder;
    const fs::path file = folder / "tmp_rpt.tmp";
    test::WriteFile(file, "the previous report");
    {
        ReportWriter w(ReportSiteValues{});
        w.OpenReport(file, 18);
        w.ReportPageHeader(true, "Title");
    } // never closed: an error ended the report
    EXPECT_FALSE(fs::exists(file));

    // A report whose reading fails midway leaves no half-written file either.
    const fs::path broken = folder / "broken.db";
    store::Database::open(broken, store::OpenMode::Create)
        .exec("CREATE TABLE InventoryArea (LrgeBrk1, LrgeBrk2, LrgeBrk3);");
    auto db = store::Database::open(broken);
    EXPECT_THROW(WritePlanarLoadingReport(db, ReportSiteValues{}, file), store::DbError);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
