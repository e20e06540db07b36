#pragma once
#include "ReportSiteValues.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sorrelby::report {

// A report file that could not be created or written; the message names the file.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first line of every report file: font table (Courier New), one colour, default tab,
// the normal size and 200-twip margins, then the outer group left open. Printing puts it in
// front of every page after the first, so each page is a document of its own.
std::string ReportDocumentHead(int baseSizeHalfPoints);

// Writes one rich-text report in a fixed-pitch layout: each report line is a paragraph of
// monospaced text whose columns are made with spaces. Pages are broken by the reports
// themselves from the running line position (inches); the writer adds the page header
// (title and site block) and the page-number footer, ending each page with \page and a
// form feed. Lines in the file end with CR LF.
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
    // "\par ", normal size, seven spaces (the visible margin of six), the line's size code,
    // one space and the text with every "^" made an inch mark.
    void WriteReportLine(std::string_view text, bool small);
    // Ends the current page unless `firstPage`, writes the title, the five site lines and
    // the rule, sets the line position to 1.25 and gives back the page number.
    int ReportPageHeader(bool firstPage, std::string_view title);
    // Blank lines down to the depth of a full page, then "Page: n", \page and a form feed.
    void ReportPageFooter(int page);
    // Footer of the last page, the closing line "\par }", then the file is closed.
    void CloseReport(int page);

    double linePosition() const { return linePosition_; }
    void addToLinePosition(double inches) { linePosition_ += inches; }
    const std::string& documentHead() const { return head_; }
    const std::string& normalSizeCode() const { return normalSize_; }
    const std::string& smallSizeCode() const { return smallSize_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void writeFileLine(std::string_view line);
    [[noreturn]] void fail(const char* what);
    [[noreturn]] void fail(const char* what, int err);

    ReportSiteValues site_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::string normalSize_;
    std::string smallSize_;
    std::string head_;
    std::string line_; // reused buffer for one file line
    double linePosition_ = 0.0;
    int pageNumber_ = 0;
};

} // namespace sorrelby::report
