/*
 * Prints a report file, whose pages are split by form feeds, either to a printer as one job per
 * page or into a PDF file as one job. PrintReport handles the user's side: the print dialog, a
 * check that the file exists, the progress window and the closing message. PrintReportFile sends
 * file output through PrintToPdfFile. PrintPages cuts the report into pages, writes each to the
 * page file, reads it back as RTF and draws it.
 */
#include "ReportPrinting.h"

#include "PdfFile.h"
#include "PrintContext.h"
#include "PrintingWindow.h"
#include "ReportDialogs.h"
#include "RtfTextDocument.h"
#include "report/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sorrelby::report::ui {

namespace fs = std::filesystem;

namespace {

const char* const kPrinterError = "A printer error has occured, check printer";
constexpr double kTwipsPerInch = 1440.0;

// The printer's output file, as the print dialog left it; empty for a printer.
QString OutputFile(const QPrinter& printer) {
    return printer.outputFileName();
}

// Reads in binary so that form feeds and line ends come through unchanged; false when the file
// cannot be opened or a read fails.
bool ReadWholeFile(const fs::path& file, std::string& content) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWholeFile(const fs::path& file, const std::string& content) {
    std::error_code ec;
    // Any old file is removed first; when there is none, ec is set and ignored.
    fs::remove(file, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return !out.fail();
}

// The report's first line: the head every page after the first is printed with.
std::string DocumentHead(const std::string& report) {
    size_t end = report.find('\n');
    // The head keeps its newline, so "H\nA\fB" gives "H\n"; with no newline the whole report is
    // the head.
    std::string head = report.substr(0, end == std::string::npos ? report.size() : end + 1);
    return head;
}

} // namespace

// Turns the dialog's 1-based range into a 0-based span. With 5 pages and pages 2 to 9 chosen,
// first is 1 and last is min(4, 8) = 4. With no page range, or a from page of 0, the span is every
// page; a to page of 0 keeps the last page.
PageSpan PrintedPages(const QPrinter& printer, int pageCount) {
    PageSpan span{0, pageCount - 1};
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0) return span;
    span.first = printer.fromPage() - 1;
    if (printer.toPage() > 0) span.last = std::min(span.last, printer.toPage() - 1);
    return span;
}

bool ChoosePrinter(PrintContext& context, QWidget* parent) {
    // A cancel left from an earlier run is cleared here; a cancelled dialog sets the flag again,
    // so callers may test either the result or the flag.
    context.clearCancel();
    // A print to a file proposes the inventory's folder and a name after it and the printout.
    if (context.printer().outputFormat() == QPrinter::PdfFormat && !context.proposedPdfFile().isEmpty())
        context.printer().setOutputFileName(context.proposedPdfFile());
    if (!context.dialogs().choosePrinter(parent, context.printer())) {
        context.requestCancel();
        return false;
    }
    if (!context.printer().isValid()) context.showStatus(QString::fromLatin1(kPrinterError));
    return true;
}

void PrinterSetup(PrintContext& context, QWidget* parent) {
    try {
        context.dialogs().printerSetup(parent, context.printer());
        if (!context.printer().isValid()) context.showStatus(QStringLiteral("Error - Printer Setup"));
    } catch (...) {
        context.showStatus(QStringLiteral("Error - Printer Setup"));
    }
}

int DrawRichText(QTextDocument& doc, QPainter& painter, QPrinter& printer, const TwipMargins& margins,
                 bool newSheetFirst) {
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    // Margins in twips become device pixels: a 1440-twip left margin at 600 dpi puts the body 600
    // pixels in from the paper edge.
    const QRectF body(paper.left() + margins.left / kTwipsPerInch * dpiX,
                      paper.top() + margins.top / kTwipsPerInch * dpiY,
                      paper.width() - (margins.left + margins.right) / kTwipsPerInch * dpiX,
                      paper.height() - (margins.top + margins.bottom) / kTwipsPerInch * dpiY);

    doc.documentLayout()->setPaintDevice(&printer);
    doc.setDocumentMargin(0);
    doc.setPageSize(body.size());
    const int sheets = std::max(1, doc.pageCount());
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // newSheetFirst lets a caller drawing several documents in one job start this one on a
        // fresh sheet; a failed newPage gives -1.
        if ((sheet > 0 || newSheetFirst) && !printer.newPage()) return -1;
        painter.save();
        // Each sheet shows the slice of the document from sheet*height, shifted up to land at the
        // body's top, so sheet 2 draws document y from 2h to 3h.
        painter.translate(body.left(), body.top() - sheet * body.height());
        doc.drawContents(&painter, QRectF(0, sheet * body.height(), body.width(), body.height()));
        painter.restore();
    }
    return sheets;
}

int PrintRichText(QTextDocument& doc, QPrinter& printer, const TwipMargins& margins) {
    // Positions are measured from the paper's edges, whatever the printer cannot reach.
    printer.setFullPage(true);
    QPainter painter;
    // One painter per call makes each call its own printer job; -1 when begin or end fails.
    if (!painter.begin(&printer)) return -1;
    const int sheets = DrawRichText(doc, painter, printer, margins, false);
    if (!painter.end()) return -1;
    return sheets;
}

fs::path PrintPageFile(const store::ProgramFiles& files) {
    return files.folder / "__TempCM.tmp";
}

namespace {

// The pages on the printer; a PDF file (named `shownFile` in messages) as one job.
ReportPrintResult PrintPages(QPrinter& printer, const fs::path& reportFile, const fs::path& pageFile,
                             const std::function<bool(int, int)>& beforePage, const QString& shownFile) {
    ReportPrintResult result;
    std::string report;
    if (!ReadWholeFile(reportFile, report)) {
        result.error =
            QStringLiteral("The report file %1 cannot be read.").arg(QString::fromStdString(reportFile.string()));
        return result;
    }
    // A printer gets one job per report page; a PDF file is one job holding every page, so
    // the user finds the whole report in the file chosen.
    const bool oneJob = !shownFile.isEmpty();
    QPainter job;
    if (oneJob) {
        printer.setFullPage(true);
        // When begin fails, the error is set and the loop below stops at its first character.
        if (!job.begin(&printer)) result.error = QStringLiteral("The file %1 cannot be written.").arg(shownFile);
    }
    const std::string head = DocumentHead(report);
    // The page count is the number of form feeds, because a page is printed only when its closing
    // form feed is read.
    const PageSpan span = PrintedPages(printer, static_cast<int>(std::count(report.begin(), report.end(), '\f')));
    const int pages = std::max(0, span.last - span.first + 1);
    if (span.empty()) result.error = QStringLiteral("The report has no pages in the range chosen.");
    int index = -1; // the report page at hand, from 0

    std::string page;
    for (char c : report) {
        if (!result.error.isEmpty()) break;
        if (c != '\f') {
            page += c;
            continue;
        }
        // Each page, even one outside the range, is written to the page file and closed with "\par
        // }". The next page starts with the head, so each written page begins as the report itself
        // does.
        if (!WriteWholeFile(pageFile, page + "\\par }\r\n")) {
            result.error =
                QStringLiteral("The page file %1 cannot be written.").arg(QString::fromStdString(pageFile.string()));
            break;
        }
        page = head;
        if (!span.holds(++index)) continue;
        RtfDocument rtf;
        try {
            rtf = ReadRtfFile(pageFile);
        } catch (const RtfError& e) {
            result.error = QString::fromStdString(e.what());
            break;
        }
        DropTrailingBlankPage(rtf);
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&printer);
        FillTextDocument(doc, rtf);

        // beforePage gets the 1-based number of the page about to print within the range, and the
        // range's size; false cancels before this page is drawn.
        if (beforePage && !beforePage(result.pages + 1, pages)) {
            result.cancelled = true;
            break;
        }
        // In one job, every page after the first starts on a new sheet.
        const int sheets = oneJob ? DrawRichText(doc, job, printer, TwipMargins{}, result.sheets > 0)
                                  : PrintRichText(doc, printer, TwipMargins{});
        if (sheets < 0) {
            result.error = QString::fromLatin1(kPrinterError);
            break;
        }
        ++result.pages;
        result.sheets += sheets;
        if (!oneJob) ++result.jobs;
    }
    // Ending the job finishes the PDF. A failed end counts as an error only when nothing else went
    // wrong, and jobs and outputFile are set only for a completed printout.
    if (oneJob && job.isActive()) {
        const bool written = job.end();
        if (!written && !result.cancelled && result.error.isEmpty())
            result.error = QStringLiteral("The file %1 cannot be written.").arg(shownFile);
        if (!result.cancelled && result.error.isEmpty()) {
            result.jobs = 1;
            result.outputFile = shownFile;
        }
    }
    return result;
}

} // namespace

ReportPrintResult PrintReportFile(QPrinter& printer, const fs::path& reportFile, const fs::path& pageFile,
                                  const std::function<bool(int, int)>& beforePage) {
    const QString outputFile = OutputFile(printer);
    if (outputFile.isEmpty()) return PrintPages(printer, reportFile, pageFile, beforePage, {});
    // A cancelled or failed printout leaves the file chosen as it was.
    ReportPrintResult result;
    // The lambda's return tells PrintToPdfFile whether to keep the temporary. A cancelled or
    // failed printout returns false, so its own error and cancelled flag stand.
    const QString error = PrintToPdfFile(printer, [&] {
        result = PrintPages(printer, reportFile, pageFile, beforePage, outputFile);
        return !result.cancelled && result.error.isEmpty();
    });
    // An error from PrintToPdfFile means the file was not written, so no job or output file is
    // reported.
    if (!error.isEmpty()) {
        result.error = error;
        result.jobs = 0;
        result.outputFile.clear();
    }
    return result;
}

ReportPrintResult PrintReport(PrintContext& context, const fs::path& reportFile, const fs::path& pageFile,
                              QWidget* parent) {
    if (!ChoosePrinter(context, parent) || context.cancelRequested()) {
        ReportPrintResult result;
        result.cancelled = true;
        return result;
    }
    if (!fs::exists(reportFile)) {
        ReportPrintResult result;
        result.error =
            QStringLiteral("The report file %1 cannot be read.").arg(QString::fromStdString(reportFile.string()));
        context.dialogs().tell(parent, result.error);
        return result;
    }
    PrintingWindow progress(context, parent);
    // start clears the cancel flag, so only a Cancel pressed in this window stops the printing.
    progress.start();
    const ReportPrintResult result = PrintReportFile(context.printer(), reportFile, pageFile, [&](int page, int pages) {
        progress.setProgress(page, pages);
        // Let the progress window blink and its Cancel be seen before each page.
        QApplication::processEvents();
        return !context.cancelRequested();
    });
    progress.close();
    if (!result.error.isEmpty()) {
        // The status line gets the general printer message, while the notice gives the specific
        // error.
        context.showStatus(QString::fromLatin1(kPrinterError));
        context.dialogs().tell(parent, QStringLiteral("Could not print the report:\n\n") + result.error);
    } else if (!result.outputFile.isEmpty()) {
        context.showStatus(QStringLiteral("Report printed to %1 (%2 %3)")
                               .arg(QDir::toNativeSeparators(result.outputFile))
                               .arg(result.sheets)
                               .arg(result.sheets == 1 ? QStringLiteral("page") : QStringLiteral("pages")));
    }
    return result;
}

} // namespace sorrelby::report::ui
