/*
 * Writes and paginates one report file. OpenReport replaces the file and emits the document head.
 * WriteReportLine builds each paragraph in the reused buffer line_ and advances linePosition_,
 * which EnsureRoom, ReportPageHeader and writeFooter use to decide where pages end. CloseReport
 * writes the last footer and the closing brace. Every create, write or close failure goes through
 * fail, which deletes the partial file before throwing ReportError; the destructor also deletes
 * the file if it is still open, meaning CloseReport never ran.
 */
#include "ReportWriter.h"

#include "ReportFields.h"
#include "ReportText.h"

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace sorrelby::report {

namespace {

std::string sizeCode(int halfPoints) {
    return "\\fs" + std::to_string(halfPoints);
}

// The site block starts every value in the same column: labels are 14 characters wide.
constexpr const char* kSiteLabel = "\\b0 Site: \\b         ";
constexpr const char* kOrganizationLabel = "\\b0 Organization: \\b ";
constexpr const char* kAcresLabel = "\\b0 Acres:        \\b ";
constexpr const char* kTakenByLabel = "\\b0 Taken By: \\b     ";
constexpr const char* kDateLabel = "\\b0 Date Taken: \\b   ";
constexpr const char* kValueGap = "    ";
constexpr const char* kFileLabel = "\\b0 File: \\b         ";
constexpr const char* kProducedLabel = "\\b0    Produced: \\b ";
constexpr const char* kCoefficientsLabel = "\\b0 Coefficients: \\b ";
// A file path longer than this keeps its end, so the line stays within the sheet's width.
constexpr std::size_t kLongestPath = 60;
// The widest site value: the rest of a normal-size line after its label.
constexpr std::size_t kSiteValueWidth = 80;

// A site value as typed, cut to the line it has.
std::string siteValue(std::string_view typed) {
    return RichTextFromCharacters(CutToWidth(ReportCharacters(typed), kSiteValueWidth));
}

} // namespace

// The "{\rtf1" group opened here stays open; only CloseReport's final "\par }" closes it.
std::string ReportDocumentHead(int baseSizeHalfPoints) {
    return std::string("{\\rtf1\\ansi\\deff0\\deftab5000{\\fonttbl{\\f0\\fmodern Courier New;}"
                       "{\\f1\\fmodern\\fcharset2 Courier New;}{\\f2\\fswiss System;}}") +
           "{\\colortbl\\red0\\green0\\blue0;}" + "\\f0" + sizeCode(baseSizeHalfPoints) +
           "\\margl200\\margr200\\margt200\\margb200" + ReportLineHeightCode(baseSizeHalfPoints) + "\\par ";
}

std::string ReportLineHeightCode(int baseSizeHalfPoints) {
    // Negative: exactly this high, whatever the font would take.
    return "\\sl-" + std::to_string(baseSizeHalfPoints * 10) + "\\slmult0";
}

ReportWriter::~ReportWriter() {
    // The stream is only still open when CloseReport did not finish, so the file is an abandoned
    // report; removal errors go into ec and are ignored.
    if (out_.is_open()) {
        out_.close();
        std::error_code ec;
        fs::remove(file_, ec);
    }
}

void ReportWriter::fail(const char* what) {
    fail(what, errno);
}

void ReportWriter::fail(const char* what, int err) {
    std::string message = "The report file " + file_.string() + " could not be " + what;
    // With err 0 the message carries no reason, as when the stream failed without setting errno.
    if (err != 0) message += std::string(": ") + std::strerror(err);
    // The file is closed before removal; after CloseReport's own close this is skipped, and the
    // file has already been removed there.
    if (out_.is_open()) {
        out_.close();
        std::error_code ec;
        fs::remove(file_, ec);
    }
    throw ReportError(message);
}

void ReportWriter::OpenReport(const fs::path& file, int baseSizeHalfPoints) {
    file_ = file;
    std::error_code ec;
    // An old report is removed first; a missing file only sets ec and is not an error.
    fs::remove(file_, ec);
    // errno is cleared so fail() reports only what the open itself set.
    errno = 0;
    out_.open(file_, std::ios::binary | std::ios::trunc);
    if (!out_) fail("created");
    normalSize_ = sizeCode(baseSizeHalfPoints);
    // Small text is two half-points less: base 18 gives "\fs18" and "\fs16".
    smallSize_ = sizeCode(baseSizeHalfPoints - 2);
    head_ = ReportDocumentHead(baseSizeHalfPoints);
    lineHeight_ = ReportLineHeightCode(baseSizeHalfPoints);
    continuation_.clear();
    pageNumber_ = 1;
    linePosition_ = 0.0;
    writeFileLine(head_);
}

void ReportWriter::writeFileLine(std::string_view line) {
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.write("\r\n", 2);
    if (!out_) fail("written");
}

void ReportWriter::WriteReportLine(std::string_view text, bool small) {
    line_.assign("\\par ");
    line_ += lineHeight_;
    line_ += normalSize_;
    line_ += "       ";
    line_ += small ? smallSize_ : normalSize_;
    line_ += ' ';
    // Only the caller's text is scanned for carets, so the fixed prefix is never altered.
    const std::size_t start = line_.size();
    line_ += text;
    for (std::size_t i = start; i < line_.size(); ++i)
        if (line_[i] == '^') line_[i] = '"';
    writeFileLine(line_);
    linePosition_ += 1.0 / 8.0;
}

int ReportWriter::ReportPageHeader(bool firstPage, std::string_view title) {
    if (firstPage) {
        pageNumber_ = 1;
        title_ = title;
    } else {
        ReportPageFooter(pageNumber_);
        ++pageNumber_;
    }
    // The title is passed through unescaped, so callers must supply it as report markup.
    WriteReportLine("\\b " + std::string(title), false);
    std::u32string site = CutToWidth(ReportCharacters(site_.siteName), kSiteValueWidth);
    // The site name is padded with spaces to at least 40 characters.
    if (site.size() < 40) site.append(40 - site.size(), U' ');
    WriteReportLine(kSiteLabel + std::string(kValueGap) + RichTextFromCharacters(site), false);
    WriteReportLine(kOrganizationLabel + std::string(kValueGap) + siteValue(site_.organization), false);
    WriteReportLine(kAcresLabel + std::string(kValueGap) + siteValue(site_.acres), false);
    WriteReportLine(kTakenByLabel + std::string(kValueGap) + siteValue(site_.takenBy), false);
    WriteReportLine(kDateLabel + std::string(kValueGap) + siteValue(site_.dateTaken), false);
    // The origin line appears only on the first page, and only if the source file or the
    // production time is non-empty.
    const bool originLine = firstPage && !(site_.sourceFile.empty() && site_.producedAt.empty());
    if (originLine) {
        std::u32string path = ReportCharacters(site_.sourceFile);
        // Example: a 75-character path becomes "..." plus its last 57 characters, 60 in all.
        if (path.size() > kLongestPath) path = U"..." + path.substr(path.size() - (kLongestPath - 3));
        WriteReportLine(kFileLabel + std::string(kValueGap) + RichTextFromCharacters(path) + kProducedLabel +
                            EscapeReportText(site_.producedAt),
                        false);
    }
    // The coefficient set the figures rest on.
    const bool coefficientsLine = firstPage && !site_.coefficients.empty();
    if (coefficientsLine)
        WriteReportLine(kCoefficientsLabel + std::string(kValueGap) + EscapeReportText(site_.coefficients), false);
    WriteReportLine("\\b0\\ulth " + std::string(100, '_') + "\\ulth0", true);
    // The position is set outright rather than accumulated, overriding the steps the header lines
    // added; a first page with both optional lines gets 1.5.
    linePosition_ = 1.0 + 1.0 / 4.0 + (originLine ? 1.0 / 8.0 : 0.0) + (coefficientsLine ? 1.0 / 8.0 : 0.0);
    if (!firstPage)
        for (const ReportHeadingLine& line : continuation_) WriteReportLine(line.text, line.small);
    return pageNumber_;
}

void ReportWriter::ReportPageFooter(int page) {
    writeFooter(page, false);
}

void ReportWriter::writeFooter(int page, bool last) {
    while (!(linePosition_ > 9.5 - 1.0 / 4.0)) WriteReportLine(" ", false);
    // The footer line is small text. The last page gets only the form feed, because "\page" would
    // add an empty page before the closing line.
    WriteReportLine("Page: " + std::to_string(page) + normalSize_ + (last ? " \f" : "\\page \f"), true);
}

int ReportWriter::EnsureRoom(int lines) {
    // Example: at 10.25 with 3 lines, 10.25 + 0.375 = 10.625 exceeds 10.5, so a page starts. The
    // new page reuses title_, which was stored by the first-page header.
    if (linePosition_ + lines / 8.0 > kPageDepth) ReportPageHeader(false, title_);
    return pageNumber_;
}

void ReportWriter::WriteHeading(std::vector<ReportHeadingLine> lines) {
    for (const ReportHeadingLine& line : lines) WriteReportLine(line.text, line.small);
    // The lines are moved only after being written, since the loop reads them.
    continuation_ = std::move(lines);
}

void ReportWriter::CloseReport(int page) {
    writeFooter(page, true);
    WriteReportLine("\\par }", false);
    errno = 0;
    out_.close();
    if (out_.fail()) {
        // errno is saved before fs::remove can change it, so the message shows the close error.
        const int err = errno;
        std::error_code ec;
        fs::remove(file_, ec);
        fail("written", err);
    }
}

} // namespace sorrelby::report
