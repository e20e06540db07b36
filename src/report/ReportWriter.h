#pragma once
#include "ReportSiteValues.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sorrelby::report {

// A report file that could not be created or written; the message names the file.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first line of every report file: font table (Courier New), one colour, default tab,
// the normal size, 200-twip margins and the fixed line height, then the outer group left
// open. Printing puts it in front of every page after the first, so each page is a
// document of its own.
std::string ReportDocumentHead(int baseSizeHalfPoints);

// The paragraph's fixed line height, the normal size's own ("\sl-180\slmult0" for 9-point
// text): every report line is exactly that high wherever the file is opened, so a word
// processor breaks the pages where the report does.
std::string ReportLineHeightCode(int baseSizeHalfPoints);

// One line of a heading that is written again at the top of every continuation page.
struct ReportHeadingLine {
    std::string text;
    bool small = true;
};

// Writes one rich-text report in a fixed-pitch layout: each report line is a paragraph of
// monospaced text whose columns are made with spaces, 1/8 inch high. The writer keeps the
// running line position (inches) of every line written; the reports ask for room before
// each line or block (EnsureRoom), so a page never runs past the depth a sheet holds. The
// writer adds the page header (title and site block, the file and the time of production
// on the first page), the headings a table repeats on its continuation pages, and the
// page-number footer, ending each page but the last with \page. Every page ends with a
// form feed, where printing splits the file. Lines in the file end with CR LF.
//
// Line texts are the report's own markup: "^" prints as an inch mark, "\b " / "\b0",
// "\ulth " / "\ulth0", size codes. Typed text must reach a line through FormatReportText,
// EscapeReportText or the site block, which escape it.
//
// Failing to create or write the file throws ReportError. A report that is abandoned (an
// exception before CloseReport) is removed, so no half-written file is left to be shown.
class ReportWriter {
public:
    // `site` supplies the header's site block on every page.
    explicit ReportWriter(ReportSiteValues site) : site_(std::move(site)) {}
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;
    ~ReportWriter();

    // Replaces `file` by a new report holding only the document head; base size in
    // half-points (18: 9-point text, small text 8 points).
    void OpenReport(const std::filesystem::path& file, int baseSizeHalfPoints);
    // "\par ", the line height, normal size, seven spaces (the visible margin of six), the
    // line's size code, one space and the text with every "^" made an inch mark. The line
    // position moves down 1/8 inch.
    void WriteReportLine(std::string_view text, bool small);
    // Ends the current page unless `firstPage`, writes the title, the five site lines (on
    // the first page a sixth naming the file and when it was produced) and the rule, sets
    // the line position to 1.25 (1.375 with the sixth line) and gives back the page number.
    // A continuation page then repeats the heading set by the report, if any.
    int ReportPageHeader(bool firstPage, std::string_view title);
    // Blank lines down to the depth of a full page, then "Page: n", \page and a form feed.
    void ReportPageFooter(int page);
    // Footer of the last page (no \page: nothing follows it), the closing line "\par }",
    // then the file is closed.
    void CloseReport(int page);

    // The deepest line position a report line may reach: the page header, 74 lines and the
    // footer fill a letter sheet inside the 200-twip margins.
    static constexpr double kPageDepth = 10.5;
    // Starts a new page (with the title of the first) unless `lines` more lines fit above
    // the page depth; gives back the current page number. Reports call it before each
    // line, and before a block that must stay together (a heading with its first line).
    int EnsureRoom(int lines);
    // The heading written again below the page header of each continuation page while a
    // table runs; an empty list ends it.
    void setContinuationHeading(std::vector<ReportHeadingLine> lines) { continuation_ = std::move(lines); }
    // Writes the lines and makes them the continuation heading.
    void WriteHeading(std::vector<ReportHeadingLine> lines);

    double linePosition() const { return linePosition_; }
    int pageNumber() const { return pageNumber_; }
    const std::string& documentHead() const { return head_; }
    const std::string& normalSizeCode() const { return normalSize_; }
    const std::string& smallSizeCode() const { return smallSize_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void writeFileLine(std::string_view line);
    void writeFooter(int page, bool last);
    [[noreturn]] void fail(const char* what);
    [[noreturn]] void fail(const char* what, int err);

    ReportSiteValues site_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::string normalSize_;
    std::string smallSize_;
    std::string head_;
    std::string lineHeight_;
    std::string title_;
    std::vector<ReportHeadingLine> continuation_;
    std::string line_; // reused buffer for one file line
    double linePosition_ = 0.0;
    int pageNumber_ = 0;
};

} // namespace sorrelby::report
