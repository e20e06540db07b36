// Typed text on its way into a report line: characters counted, hostile text made harmless.
#include "report/ReportText.h"
#include "report/ReportNotes.h"

#include <gtest/gtest.h>

using namespace sorrelby::report;

namespace {

TEST(EscapeReportText, HostileTextsPrintAsTyped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"back\\slash", "back\\\\slash"},
        {"{\\rtf1 injected}", "\\{\\\\rtf1 injected\\}"},
        {"\\par }", "\\\\par \\}"},
        {"caf\xC3\xA9", "caf\\u233?"},
        {"\xE2\x82\xAC", "\\u8364?"},
        {"\xEF\xBF\xBF", "\\u-1?"},
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"}, // outside the BMP: a surrogate pair
        {"caf\xE9", "caf\\u233?"},                   // not UTF-8: read as Latin-1
        {"\xC3", "\\u195?"},                         // a sequence cut short
        {"a\r\nb", "a b"},
        {"a\nb\tc", "a b c"},
        {"page\fbreak", "page break"}, // a typed form feed cannot split a page
        {"3^ logs", "3^ logs"},        // the writer makes the caret an inch mark
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(EscapeReportText(typed), expected) << typed;
}

TEST(ReportCharacters, CountsCharactersNotBytes) {
    EXPECT_EQ(ReportCharacters("caf\xC3\xA9").size(), 4u);
    EXPECT_EQ(ReportCharacters("line\r\nbreak").size(), 10u);
}

std::u32string repeat(const std::u32string& s, int n) {
    std::u32string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(WrapReportNotes, WrapsAtSpacesOnceALinePasses80) {
    const std::u32string text79 = repeat(U"abcd ", 15) + U"wxyz";
    ASSERT_EQ(text79.size(), 79u);
    EXPECT_EQ(WrapReportNotes(text79), std::vector<std::u32string>{text79});

    // 80 characters go through the wrapping, which never passes 80 before the last word.
    const std::u32string text80 = repeat(U"abcd ", 15) + U"vwxyz";
    EXPECT_EQ(WrapReportNotes(text80), std::vector<std::u32string>{text80});

    // A word wider than the sheet's line is broken at its edge.
    const std::u32string noSpaces(150, U'x');
    EXPECT_EQ(WrapReportNotes(noSpaces), (std::vector<std::u32string>{std::u32string(kNotesLineWidth, U'x'),
                                                                      std::u32string(150 - kNotesLineWidth, U'x')}));
    // A word that would take a line past the edge starts the next one.
    const std::u32string longWord = std::u32string(60, U'a') + U" " + std::u32string(70, U'b');
    EXPECT_EQ(WrapReportNotes(longWord),
              (std::vector<std::u32string>{std::u32string(60, U'a') + U" ", std::u32string(70, U'b')}));

    // Words of 30 characters: a line is written as soon as the third word takes it to 90.
    const std::u32string word = std::u32string(29, U'w') + U" ";
    const auto lines = WrapReportNotes(repeat(word, 7) + U"end");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], repeat(word, 3));
    EXPECT_EQ(lines[1], repeat(word, 3));
    EXPECT_EQ(lines[2], word + U"end");

    // A line that reaches exactly 80 takes one more word.
    const std::u32string to80 = repeat(U"abcd ", 16);
    const auto lines80 = WrapReportNotes(to80 + U"next one");
    ASSERT_EQ(lines80.size(), 2u);
    EXPECT_EQ(lines80[0], to80 + U"next ");
    EXPECT_EQ(lines80[1], U"one");

    EXPECT_TRUE(WrapReportNotes(U"").empty());
}

TEST(WrapReportNotes, EveryWordOnceInOrder) {
    std::u32string text;
    for (int i = 0; i < 200; ++i) text += std::u32string(1 + i % 13, static_cast<char32_t>(U'a' + i % 26)) + U" ";
    text += U"last";
    std::u32string joined;
    const auto lines = WrapReportNotes(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 < lines.size()) {
            EXPECT_GT(lines[i].size(), 80u);
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, text);
}

} // namespace
