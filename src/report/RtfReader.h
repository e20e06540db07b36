#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sorrelby::report {

// A rich-text document reduced to what the reports use: paragraphs of text runs carrying
// bold, underline, size and font, page breaks, the font and colour tables and the page
// margins. Text is UTF-8. The reader knows the subset the report writer produces (groups,
// \par, \b, \ul and \ulth, \fsN, \fN, \page, tables, margins, escapes including \'hh and
// \uN) and skips every other control word, so a report opened and saved by a word
// processor still reads.

struct RtfRun {
    std::string text;
    bool bold = false;
    bool underline = false;
    int sizeHalfPoints = 24; // the format's default, 12 point
    int font = 0;            // index into the font table

    bool sameFormat(const RtfRun& other) const {
        return bold == other.bold && underline == other.underline && sizeHalfPoints == other.sizeHalfPoints &&
               font == other.font;
    }
};

struct RtfParagraph {
    std::vector<RtfRun> runs;
    // The paragraph starts a new page (a \page came before it).
    bool pageBreakBefore = false;
    // Size and font in force at the paragraph's end: the height of an empty line.
    int markSizeHalfPoints = 24;
    int markFont = 0;

    std::string text() const;
    // Only spaces, or nothing at all.
    bool isBlank() const;
};

struct RtfFont {
    int index = 0;
    std::string name;   // "Courier New"
    std::string family; // "modern", "swiss", "roman", ... or empty
};

struct RtfColor {
    int red = 0, green = 0, blue = 0;
};

struct RtfDocument {
    std::vector<RtfFont> fonts;
    std::vector<RtfColor> colors;
    int defaultFont = 0;
    std::optional<int> defaultTabTwips;
    std::optional<int> marginLeftTwips, marginRightTwips, marginTopTwips, marginBottomTwips;
    std::vector<RtfParagraph> paragraphs;

    const RtfFont* font(int index) const;
    // Paragraph texts, each ended by "\n"; a form feed "\f" stands before every paragraph
    // that starts a new page.
    std::string plainText() const;
    // Number of pages: one plus the page breaks.
    int pageCount() const;
};

// Thrown for text that is not a rich-text document at all.
class RtfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a rich-text document. Unbalanced groups and unknown control words are tolerated;
// text that does not start with "{\rtf" is refused with RtfError.
RtfDocument ReadRtf(std::string_view rtf);

// Reads a rich-text file; RtfError names the file when it cannot be read or is no
// rich-text document.
RtfDocument ReadRtfFile(const std::filesystem::path& file);

// Drops the blank paragraphs that end the document, and a page break they follow: a report's
// closing line is an empty paragraph, and the last footer of an older report ends with a page
// break; printing them would feed an empty line or an empty sheet.
void DropTrailingBlankPage(RtfDocument& doc);

} // namespace sorrelby::report
