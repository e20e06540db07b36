#include "report/RtfReader.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using report::ReadRtf;
using report::RtfDocument;

namespace {

const std::string kHead =
    "{\\rtf1\\ansi\\deff0\\deftab5000{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fmodern\\fcharset2 Courier New;}"
    "{\\f2\\fswiss System;}}{\\colortbl\\red0\\green0\\blue0;}\\f0\\fs18\\margl200\\margr200\\margt200\\margb200\\par \r\n";

// A report line as the writer lays it out: paragraph mark, normal size, the margin of six
// visible spaces, the line's size code and the text.
std::string Line(const std::string& text, bool small = false) {
    return "\\par \\fs18       " + std::string(small ? "\\fs16 " : "\\fs18 ") + text + "\r\n";
}

} // namespace

TEST(RtfReaderTest, ReadsTheWritersLayoutWithBoldUnderlineSizesAndPages) {
    std::string rtf = kHead + Line("\\b Planar Intercept Loading") +
                      Line("\\b0 Site: \\b         Bear Creek") +
                      Line("\\b0\\ulth " + std::string(10, '_') + "\\ulth0", true) +
                      Line("Plot \\b    1.50\\b0 \\b   2.00\\b0") +
                      Line("Page: 1\\fs18 \\page \f", true) + Line("\\b Second page") +
                      Line("Page: 2\\fs18 \\page \f", true) + Line("\\par }");
    RtfDocument doc = ReadRtf(rtf);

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
    EXPECT_EQ(doc.pageCount(), 3) << "the last footer's break leaves an empty last page";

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
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, bool>>{
                        {"      Plot ", false}, {"   1.50  2.00", true}}));

    // The footer: the page number line, then the next page starts with its title.
    EXPECT_EQ(doc.paragraphs[6].text(), "      Page: 1");
    EXPECT_FALSE(doc.paragraphs[6].pageBreakBefore);
    EXPECT_TRUE(doc.paragraphs[7].pageBreakBefore);
    EXPECT_EQ(doc.paragraphs[7].text(), "");
    EXPECT_EQ(doc.paragraphs[8].text(), "      Second page");

    report::DropTrailingBlankPage(doc);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.paragraphs.back().text(), "      Page: 2");
}

TEST(RtfReaderTest, EscapesGiveTheirCharacters) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
        {"{\\rtf1\\ansi caf\\'e9 \\'80}", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"{\\rtf1 \\u8364?5 \\u-3?x}", "\xE2\x82\xAC" "5 \xEF\xBF\xBDx"},
        {"{\\rtf1 \\uc2\\u233 ab!}", "\xC3\xA9!"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"{\\rtf1 \\b  two}", " two"},
        {"{\\rtf1 one\\b\\i two\\b0three}", "onetwothree"},
        {"{\\rtf1 a\\tab b\\line c\\~d}", "a\tb\nc\xC2\xA0" "d"},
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
    EXPECT_THROW(ReadRtf(""), report::RtfError);
    test::TestFolder folder;
    EXPECT_THROW(report::ReadRtfFile(folder / "missing.rtf"), report::RtfError);
    test::WriteFile(folder / "x.rtf", "{\\rtf1 hello\\par }");
    EXPECT_EQ(report::ReadRtfFile(folder / "x.rtf").plainText(), "hello\n");
}
