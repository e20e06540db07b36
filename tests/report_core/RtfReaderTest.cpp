/*
 * Tests the rich-text reader. ReadRtf turns text into a document made of a font table, colours,
 * tab and margin settings, and paragraphs of runs that carry bold, underline and size, with a
 * page-break flag on the paragraph that starts a page. plainText joins the paragraphs with
 * newlines and marks breaks with a form feed, and DropTrailingBlankPage removes the empty page
 * that a final \page leaves behind. The tests cover escapes, grouping and \plain, refusal of input
 * that is not RTF, and a round trip through ReportWriter.
 */
#include "report/RtfReader.h"
#include "ReportLayoutFixture.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using report::ReadRtf;
using report::RtfDocument;

TEST(RtfReaderTest, ReadsTheWritersLayoutWithBoldUnderlineSizesAndPages) {
    // The space after a control word such as \b0 only ends the word, so it never reaches the text.
    std::string rtf = test::kReportHead + test::ReportLine("\\b Planar Intercept Loading") +
                      test::ReportLine("\\b0 Site: \\b         Bear Creek") +
                      test::ReportLine("\\b0\\ulth " + std::string(10, '_') + "\\ulth0", true) +
                      test::ReportLine("Plot \\b    1.50\\b0 \\b   2.00\\b0") +
                      test::ReportLine("Page: 1\\fs18 \\page \f", true) + test::ReportLine("\\b Second page") +
                      test::ReportLine("Page: 2\\fs18 \\page \f", true) + test::ReportLine("\\par }");
    RtfDocument doc = ReadRtf(rtf);

    // These counts and settings come from the fixture's report head, not from the report lines.
    ASSERT_EQ(doc.fonts.size(), 3u);
    EXPECT_EQ(doc.font(0)->name, "Courier New");
    EXPECT_EQ(doc.font(0)->family, "modern");
    EXPECT_EQ(doc.font(2)->name, "System");
    ASSERT_EQ(doc.colors.size(), 1u);
    EXPECT_EQ(doc.defaultTabTwips, 5000);
    EXPECT_EQ(doc.marginLeftTwips, 200);
    EXPECT_EQ(doc.marginBottomTwips, 200);

    // Two empty paragraphs (the head's and the first line's mark), then the lines.
    std::string text = doc.plainText();
    EXPECT_EQ(text.substr(0, 2), "\n\n");
    EXPECT_NE(text.find("\n      Planar Intercept Loading\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n      Site:         Bear Creek\n"), std::string::npos);
    // Each bold number field shows right beside the next: the space after \b0 ends it.
    EXPECT_NE(text.find("\n      Plot    1.50  2.00\n"), std::string::npos);
    // The last footer's \page starts a page with nothing on it, so three pages are counted.
    EXPECT_EQ(doc.pageCount(), 3) << "the last footer's break leaves an empty last page";

    // Paragraphs 0 and 1 are empty, 2 is the title, 3 the site, 4 the rule, 5 the numbers, 6 the
    // first footer, 7 the empty paragraph that opens page two, and 8 its title.
    const report::RtfParagraph& title = doc.paragraphs[2];
    ASSERT_EQ(title.runs.size(), 2u);
    EXPECT_FALSE(title.runs[0].bold);
    EXPECT_EQ(title.runs[0].text, "      ");
    EXPECT_TRUE(title.runs[1].bold);
    EXPECT_EQ(title.runs[1].sizeHalfPoints, 18);

    const report::RtfParagraph& rule = doc.paragraphs[4];
    ASSERT_EQ(rule.runs.size(), 2u);
    EXPECT_TRUE(rule.runs[1].underline);
    EXPECT_FALSE(rule.runs[1].bold);
    EXPECT_EQ(rule.runs[1].sizeHalfPoints, 16);
    EXPECT_EQ(rule.runs[1].text, std::string(10, '_'));

    const report::RtfParagraph& fields = doc.paragraphs[5];
    std::vector<std::pair<std::string, bool>> runs;
    for (const auto& r : fields.runs) runs.emplace_back(r.text, r.bold);
    // "\b    1.50" gives "   1.50", and "\b   2.00" gives "  2.00". Nothing non-bold comes between
    // them, so they merge into a single bold run "   1.50  2.00".
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, bool>>{{"      Plot ", false}, {"   1.50  2.00", true}}));

    // The footer: the page number line, then the next page starts with its title.
    EXPECT_EQ(doc.paragraphs[6].text(), "      Page: 1");
    EXPECT_FALSE(doc.paragraphs[6].pageBreakBefore);
    // The break belongs to the paragraph after the footer, not to the footer itself.
    EXPECT_TRUE(doc.paragraphs[7].pageBreakBefore);
    EXPECT_EQ(doc.paragraphs[7].text(), "");
    EXPECT_EQ(doc.paragraphs[8].text(), "      Second page");

    report::DropTrailingBlankPage(doc);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.paragraphs.back().text(), "      Page: 2");
}

TEST(RtfReaderTest, LastPageWithoutPageBreakLosesOnlyItsClosingLine) {
    // A raw form feed in the file is dropped, like raw CR and LF, so without \page there is no
    // second page.
    RtfDocument doc = report::ReadRtf(test::kReportHead + test::ReportLine("\\b Title") +
                                      test::ReportLine("Page: 1\\fs18 \f", true) + test::ReportLine("\\par }"));
    EXPECT_EQ(doc.pageCount(), 1);
    report::DropTrailingBlankPage(doc);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.paragraphs.back().text(), "      Page: 1");
}

TEST(RtfReaderTest, EscapesGiveTheirCharacters) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"{\\rtf1\\ansi caf\\'e9 \\'80}", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"{\\rtf1 \\u8364?5 \\u-3?x}", "\xE2\x82\xAC"
                                       "5 \xEF\xBF\xBDx"},
        {"{\\rtf1 \\uc2\\u233 ab!}", "\xC3\xA9!"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"{\\rtf1 \\b  two}", " two"},
        {"{\\rtf1 one\\b\\i two\\b0three}", "onetwothree"},
        {"{\\rtf1 a\\tab b\\line c\\~d}", "a\tb\nc\xC2\xA0"
                                          "d"},
        {"{\\rtf1 {\\*\\unknown hidden}{\\info{\\title t}}shown\f\r\n}", "shown"},
        {"{\\rtf1 unbalanced {group", "unbalanced group"},
    };
    for (const Case& c : cases) {
        RtfDocument doc = ReadRtf(c.rtf);
        ASSERT_EQ(doc.paragraphs.size(), 1u) << c.rtf;
        EXPECT_EQ(doc.paragraphs[0].text(), c.text) << c.rtf;
    }
}

TEST(RtfReaderTest, GroupsRestoreTheFormatAndPlainResetsIt) {
    // \plain sets the size back to 24 half-points rather than to the 20 set at the start.
    RtfDocument doc = ReadRtf("{\\rtf1\\fs20 a{\\b\\ul b}c\\b\\fs30 d\\plain e}");
    const auto& runs = doc.paragraphs.at(0).runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].sizeHalfPoints, 20);
    EXPECT_TRUE(runs[1].bold && runs[1].underline);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_FALSE(runs[2].bold || runs[2].underline);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].sizeHalfPoints, 30);
    EXPECT_FALSE(runs[4].bold);
    EXPECT_EQ(runs[4].sizeHalfPoints, 24);
}

TEST(RtfReaderTest, RefusesWhatIsNoRichText) {
    EXPECT_THROW(ReadRtf("plain text"), report::RtfError);
    // Empty input and plain text both raise RtfError, and a missing file raises the same error
    // instead of a stream failure.
    EXPECT_THROW(ReadRtf(""), report::RtfError);
    test::TestFolder folder;
    EXPECT_THROW(report::ReadRtfFile(folder / "missing.rtf"), report::RtfError);
    test::WriteFile(folder / "x.rtf", "{\\rtf1 hello\\par }");
    // The \par ends the paragraph, so the plain text ends with a newline.
    EXPECT_EQ(report::ReadRtfFile(folder / "x.rtf").plainText(), "hello\n");
}

#include "report/ReportFields.h"
#include "report/ReportWriter.h"

TEST(RtfReaderTest, ReadsWhatTheReportWriterWrote) {
    test::TestFolder folder;
    report::ReportSiteValues site;
    // Braces and a backslash in typed text must be escaped when written and come back unchanged.
    site.siteName = "Bear {Creek} \\ Unit";
    site.organization = "Sawtooth";
    site.acres = "120";
    site.takenBy = "J. Alder";
    site.dateTaken = "08/14/2026";
    const auto file = folder / "tmp_rpt.tmp";
    {
        report::ReportWriter writer(site);
        writer.OpenReport(file, 18);
        int page = writer.ReportPageHeader(true, "Loading 3^+");
        writer.WriteReportLine("\\ulth Plot\\ulth0  Tons", false);
        writer.WriteReportLine("  1 " + report::FormatReportNumber(std::optional<double>(1.5), 4, 2, false), true);
        page = writer.ReportPageHeader(false, "Loading 3^+");
        writer.WriteReportLine("second page", false);
        writer.CloseReport(page);
    }
    RtfDocument doc = report::ReadRtfFile(file);
    EXPECT_EQ(doc.font(doc.defaultFont)->name, "Courier New");
    report::DropTrailingBlankPage(doc);
    EXPECT_EQ(doc.pageCount(), 2);

    auto find = [&](const std::string& text) -> const report::RtfParagraph* {
        for (const auto& p : doc.paragraphs)
            if (p.text().find(text) != std::string::npos) return &p;
        return nullptr;
    };
    auto runOf = [](const report::RtfParagraph* p, const std::string& text) -> const report::RtfRun* {
        for (const auto& r : p->runs)
            if (r.text.find(text) != std::string::npos) return &r;
        return nullptr;
    };

    // The title was written with "3^+", and it reads back with an inch mark in place of the caret.
    const report::RtfParagraph* title = find("Loading 3\"+");
    ASSERT_NE(title, nullptr) << doc.plainText();
    EXPECT_EQ(title->text(), "      Loading 3\"+");
    EXPECT_TRUE(runOf(title, "Loading")->bold);

    const report::RtfParagraph* siteLine = find("Site:");
    ASSERT_NE(siteLine, nullptr);
    EXPECT_FALSE(runOf(siteLine, "Site:")->bold);
    EXPECT_TRUE(runOf(siteLine, "Bear")->bold);
    EXPECT_NE(siteLine->text().find("Bear {Creek} \\ Unit"), std::string::npos) << "typed text reads back as typed";

    const report::RtfParagraph* rule = find("_____");
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(runOf(rule, "___")->underline);
    EXPECT_EQ(runOf(rule, "___")->sizeHalfPoints, 16);

    const report::RtfParagraph* heading = find("Plot");
    EXPECT_TRUE(runOf(heading, "Plot")->underline);
    EXPECT_FALSE(runOf(heading, "Tons")->underline);

    const report::RtfParagraph* number = find("1.50");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(runOf(number, "1.50")->bold);
    EXPECT_EQ(runOf(number, "1.50")->sizeHalfPoints, 16);

    // The first page ends with its number, the second page starts with the header again.
    const std::string text = doc.plainText();
    const size_t pageOne = text.find("Page: 1");
    // The first form feed marks the break between page one and page two. The checks below require
    // page one's number to come before it, and the repeated header and second-page text after it.
    const size_t breakAt = text.find('\f');
    ASSERT_NE(pageOne, std::string::npos);
    EXPECT_LT(pageOne, breakAt);
    EXPECT_LT(breakAt, text.find("second page"));
    EXPECT_LT(breakAt, text.rfind("Loading 3\"+"));
    EXPECT_NE(text.find("Page: 2"), std::string::npos);
}
