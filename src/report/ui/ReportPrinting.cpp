#include "ReportPrinting.h"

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
QString OutputFile(const QPrinter& printer) { return printer.outputFileName(); }

bool ReadWholeFile(const fs::path& file, std::string& content) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteWholeFile(const fs::path& file, const std::string& content) {
    std::error_code ec;
    fs::remove(file, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    return !out.fail();
}

// The report's first line: the head every page after the first is printed with.
std::string DocumentHead(const std::string& report) {
    size_t end = report.find('\n');
    std::string head = report.substr(0, end == std::string::npos ? report.size() : end + 1);
    return head;
}

} // namespace

bool ChoosePrinter(PrintContext& context, QWidget* parent) {
    context.clearCancel();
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

int PrintRichText(QTextDocument& doc, QPrinter& printer, const TwipMargins& margins) {
    // Positions are measured from the paper's edges, whatever the printer cannot reach.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return -1;

    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    const QRectF body(paper.left() + margins.left / kTwipsPerInch * dpiX,
                      paper.top() + margins.top / kTwipsPerInch * dpiY,
                      paper.width() - (margins.left + margins.right) / kTwipsPerInch * dpiX,
                      paper.height() - (margins.top + margins.bottom) / kTwipsPerInch * dpiY);

    doc.documentLayout()->setPaintDevice(&printer);
    doc.setDocumentMargin(0);
    doc.setPageSize(body.size());
    const int sheets = std::max(1, doc.pageCount());
    for (int sheet = 0; sheet < sheets; ++sheet) {
        if (sheet > 0) printer.newPage();
        painter.save();
        painter.translate(body.left(), body.top() - sheet * body.height());
        doc.drawContents(&painter, QRectF(0, sheet * body.height(), body.width(), body.height()));
        painter.restore();
    }
    painter.end();
    return sheets;
}

QString JobOutputFile(const QString& chosenFile, int job) {
    if (chosenFile.isEmpty() || job <= 1) return chosenFile;
    QFileInfo info(chosenFile);
    QString suffix = info.suffix();
    QString name = info.completeBaseName() + QLatin1Char('-') + QString::number(job);
    if (!suffix.isEmpty()) name += QLatin1Char('.') + suffix;
    return info.dir().filePath(name);
}

fs::path PrintPageFile(const store::ProgramFiles& files) { return files.folder / "__TempCM.tmp"; }

ReportPrintResult PrintReport(PrintContext& context, const fs::path& reportFile, const fs::path& pageFile,
                              QWidget* parent) {
    ReportPrintResult result;
    if (!ChoosePrinter(context, parent) || context.cancelRequested()) {
        result.cancelled = true;
        return result;
    }
    std::string report;
    if (!ReadWholeFile(reportFile, report)) {
        result.error = QStringLiteral("The report file %1 cannot be read.").arg(QString::fromStdString(reportFile.string()));
        context.dialogs().tell(parent, result.error);
        return result;
    }

    PrintingWindow progress(context, parent);
    progress.start();

    QPrinter& printer = context.printer();
    const QString chosenFile = OutputFile(printer);
    const std::string head = DocumentHead(report);
    const int pages = static_cast<int>(std::count(report.begin(), report.end(), '\f'));

    std::string page;
    for (char c : report) {
        if (c != '\f') {
            page += c;
            continue;
        }
        if (!WriteWholeFile(pageFile, page + "\\par }\r\n")) {
            result.error = QStringLiteral("The page file %1 cannot be written.").arg(QString::fromStdString(pageFile.string()));
            break;
        }
        page = head;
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

        const int job = result.jobs + 1;
        progress.setProgress(job, pages);
        // Let the progress window blink and its Cancel be seen before each page.
        QApplication::processEvents();
        if (context.cancelRequested()) {
            result.cancelled = true;
            break;
        }
        if (!chosenFile.isEmpty()) printer.setOutputFileName(JobOutputFile(chosenFile, job));
        if (PrintRichText(doc, printer, TwipMargins{}) < 0) {
            result.error = QString::fromLatin1(kPrinterError);
            break;
        }
        result.jobs = job;
        if (!chosenFile.isEmpty()) result.outputFiles << printer.outputFileName();
    }
    if (!chosenFile.isEmpty()) printer.setOutputFileName(chosenFile);
    progress.close();
    if (!result.error.isEmpty()) {
        context.showStatus(QString::fromLatin1(kPrinterError));
        context.dialogs().tell(parent, QStringLiteral("Could not print the report:\n\n") + result.error);
    }
    return result;
}

} // namespace sorrelby::report::ui
