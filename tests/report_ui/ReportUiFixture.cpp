#include "ReportUiFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

namespace sorrelby::test {

bool FakeReportDialogs::choosePrinter(QWidget*, QPrinter& printer) {
    ++printDialogs;
    // Recorded before the printer is changed, so it holds the file name the caller prepared for a
    // print to file, not the fake's own pdfFile.
    proposedFile = printer.outputFileName();
    // An empty pdfFile stands for Cancel: the printer is left untouched and false returned.
    if (pdfFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    // A fromPage above zero selects a range: fromPage 2 and toPage 3 ask for the second and third
    // pages. With fromPage 0 the range is ignored and every page prints.
    printer.setPrintRange(fromPage > 0 ? QPrinter::PageRange : QPrinter::AllPages);
    printer.setFromTo(fromPage, toPage);
    return true;
}

bool FakeReportDialogs::printerSetup(QWidget*, QPrinter&) {
    ++setupDialogs;
    return true;
}

std::optional<QString> FakeReportDialogs::saveFile(QWidget*, const QString& title, const QString& folder,
                                                   const QString& filter, const QString& fileName) {
    // All four arguments are kept so tests can check what the dialog was opened with; an empty
    // saveAnswer answers Cancel.
    saveProposed = fileName;
    saveTitle = title;
    saveFolder = folder;
    saveFilter = filter;
    return saveAnswer;
}

bool FakeReportDialogs::askYesNo(QWidget*, const QString& text) {
    // Every question is logged, and each gets the same answer held in yes.
    questions << text;
    return yes;
}

void FakeReportDialogs::tell(QWidget*, const QString& text) {
    notices << text;
}

QString PdfText(const QString& pdfFile) {
    QProcess p;
    // -layout keeps columns where they stand on the page; the trailing "-" sends the text to
    // standard output instead of a file.
    p.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPageCount(const QString& pdfFile) {
    // pdftotext ends every page with a form feed.
    return PdfText(pdfFile).count(QLatin1Char('\f'));
}

QList<PdfWord> PdfWords(const QString& pdfFile) {
    QList<PdfWord> words;
    QProcess p;
    p.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // One pattern matches both page starts and word elements, so matches arrive in document order
    // and each word belongs to the page opened last.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // Starts at -1 so the first page tag brings it to 0; sheets count from zero.
    int sheet = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++sheet;
            continue;
        }
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        QString text = m.captured(5);
        // Undoes the escaping pdftotext applies to word text. &amp; goes last so a text "&lt;",
        // written as "&amp;lt;", comes back as "&lt;" and not "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // Coordinates are PDF points, 72 to the inch: an xMin of 144 becomes 2 inches from the
        // left edge.
        words << PdfWord{sheet, text, QRectF(QPointF(x0 / 72, y0 / 72), QPointF(x1 / 72, y1 / 72))};
    }
    return words;
}

QImage PdfSheetImage(const QString& pdfFile, int sheet, int dpi) {
    // The process id keeps concurrent test runs from writing the same temporary file.
    const QString prefix =
        QDir::temp().filePath(QStringLiteral("sorrelby-sheet-%1").arg(QCoreApplication::applicationPid()));
    QProcess p;
    // pdftoppm numbers pages from 1, so sheet 0 is rendered with -f 1 -l 1; -singlefile writes
    // prefix.pgm without a page suffix.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(sheet + 1), QStringLiteral("-l"),
                                         QString::number(sheet + 1), QStringLiteral("-singlefile"), pdfFile, prefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QImage image(prefix + QStringLiteral(".pgm"));
    // The image is already in memory, so the file can go at once.
    QFile::remove(prefix + QStringLiteral(".pgm"));
    return image.convertToFormat(QImage::Format_Grayscale8);
}

void SaveScreenshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Charts lay themselves out on posted events: let those run first.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void KeepPrintout(const QString& pdfFile, const QString& name) {
    const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    QFile::copy(pdfFile, target);
}

} // namespace sorrelby::test
