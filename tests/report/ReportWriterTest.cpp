// The writer's own lines: prefix, size codes, footer padding, page ends, the site block with
// hostile texts, and failures that name the file.
#include "ReportTestSupport.h"
#include "report/PlanarLoadingReport.h"
#include "report/ReportWriter.h"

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

const std::string kBlankLine = "\\par \\fs18       \\fs18  \r\n";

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
    EXPECT_NE(out.find("\r\n\\par \\fs18       \\fs16 3\"+ and 0\"-.24\"\r\n\\par \\fs18       \\fs18 \r\n"),
              std::string::npos);
    // The file ends with the last footer and the closing line.
    const std::string tail = "\\par \\fs18       \\fs16 Page: 1\\fs18\\page \f\r\n\\par \\fs18       \\fs18 \\par }\r\n";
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
        w.addToLinePosition(8.5); // a page the report broke past 9.25
        w.CloseReport(1);
    }
    EXPECT_EQ(countOf(ReadFile(folder / "b.tmp"), kBlankLine), 0);
}

TEST(ReportWriter, LaterPageHeaderEndsThePageBefore) {
    TestFolder folder;
    ReportWriter w(ReportSiteValues{});
    w.OpenReport(folder / "r.tmp", 18);
    int page = w.ReportPageHeader(true, "Title");
    w.addToLinePosition(9.0);
    page = w.ReportPageHeader(false, "Title");
    EXPECT_EQ(page, 2);
    EXPECT_EQ(w.linePosition(), 1.25);
    w.CloseReport(page);
    const std::string out = ReadFile(folder / "r.tmp");
    EXPECT_EQ(countOf(out, "\\page \f"), 2);
    EXPECT_EQ(countOf(out, "\\b Title\r\n"), 2);
    const auto pages = test::SplitPages(out);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Page: 1\\fs18\\page "), std::string::npos);
    EXPECT_NE(pages[1].find("Page: 2\\fs18\\page "), std::string::npos);
    EXPECT_EQ(test::RichTextProblems(out, w.documentHead()), "");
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
